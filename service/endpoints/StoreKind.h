#pragma once

#include "service/store/App.h"

#include <optional>
#include <string>
#include <string_view>

namespace Service {

// The store a device installs from, as the form field "so" names it.
enum class StoreKind { Android, Ios, Windows };

class StoreKinds {
public:
    // "android", "ios" or "windows"; anything else is none.
    [[nodiscard]] static std::optional<StoreKind> FromOs(std::string_view so);
    [[nodiscard]] static const std::string& Link(const App& app, StoreKind store);
    [[nodiscard]] static const std::string& Version(const App& app, StoreKind store);
};

}  // namespace Service
