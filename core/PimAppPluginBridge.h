#pragma once

#include <optional>
#include <string>

namespace Kelvo::Framework::Managers {

// The app's side of the maker's Android plugin: the active session (the last player who
// logged in) kept across runs. Catches nothing: a failing plugin call throws
// Platform::Android::AndroidException into the caller.
class PimAppPluginBridge {
public:
    // What was last stored, unchanged; none when nothing was.
    [[nodiscard]] static std::optional<std::string> GetLoggedUserInfo();
    static void SetLoggedUserInfo(const std::string& userInfo);
};

}  // namespace Kelvo::Framework::Managers
