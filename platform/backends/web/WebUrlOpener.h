#pragma once

#include "platform/input/UrlOpener.h"

namespace Platform {

class Engine;

// Addresses open in a new tab, and the hosting page's script functions are called by
// name (HostPage): the browser's ways out of the app, both behind the parental gate.
class WebUrlOpener : public UrlOpener {
public:
    [[nodiscard]] std::string Open(const std::string& url) override;
    // Connects HostPage::Of(engine) to the page that holds the app's frame, or the tab.
    static void ConnectHostPage(Engine& engine);
};

}  // namespace Platform
