#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

class Engine;

// The web page that hosts the app when it runs embedded in one. A web build connects the
// bridge to the page; everywhere else there is none and calls have no effect.
class HostPage {
public:
    using Bridge = std::function<void(std::string_view function)>;

    explicit HostPage(Engine& /*engine*/) {}
    [[nodiscard]] static HostPage& Of(Engine& engine);

    void SetBridge(Bridge bridge) { _bridge = std::move(bridge); }
    // Whether a page hosts the app, so that a way to it leads somewhere.
    [[nodiscard]] bool connected() const { return static_cast<bool>(_bridge); }
    // Asks the page to call its script function `function` with no arguments.
    void Call(std::string_view function) const;

private:
    Bridge _bridge;
};

}  // namespace Platform
