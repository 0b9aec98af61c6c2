#pragma once

#include "web/PimComunications.h"

namespace AppTesting {

// The app's own resource folder with the maker's service out of reach (every address on
// port 0), so that a test never meets a local service that happens to run: the start-up
// takes its offline road. Call once the test's engine exists.
inline void TakeTheOfflineRoad() {
    using Kelvo::Framework::Managers::PimComunications;
    PimComunications::UseSettings(PimComunications::Settings().Offline());
}

}  // namespace AppTesting
