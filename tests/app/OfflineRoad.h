#pragma once

#include "web/PimComunications.h"

#include <string_view>

namespace AppTesting {

// How the error lines of failed requests and probes begin: a run without the service
// expects them.
inline constexpr std::string_view CONNECTION_ERROR = "Internet connection error: ";

// The app's own resource folder with the maker's service out of reach (every address on
// port 0), so that a test never meets a local service that happens to run: the start-up
// takes its offline road. Call once the test's engine exists.
inline void TakeTheOfflineRoad() {
    using Kelvo::Framework::Managers::PimComunications;
    PimComunications::UseSettings(PimComunications::Settings().Offline());
}

}  // namespace AppTesting
