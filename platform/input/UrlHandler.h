#pragma once

#include "platform/input/UrlOpener.h"

#include <memory>
#include <string>

namespace Platform {

class Engine;
class Log;

// Opens addresses (store pages, links the service names) with the platform's browser or
// store app. Only http and https addresses reach the system: a link from outside never
// opens a file, a local program or another scheme's handler. The null backend is the
// default; a desktop player installs its own.
class UrlHandler {
public:
    explicit UrlHandler(Engine& engine);

    [[nodiscard]] static UrlHandler& Of(Engine& engine);

    template <class T>
    T& SetOpener(std::unique_ptr<T> opener) {
        T& ref = *opener;
        _opener = std::move(opener);
        return ref;
    }

    // Whether the system took the address; a refusal or failure is logged as a warning.
    bool OpenURL(const std::string& url);

private:
    Log& _log;
    std::unique_ptr<UrlOpener> _opener;
};

}  // namespace Platform
