/*
 * Checks an address before the opener sees it, and logs a warning for both a refused address and a
 * failed opening.
 */
#include "platform/input/UrlHandler.h"

#include "platform/backends/null/NullUrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/http/WebAddress.h"

namespace Platform {

UrlHandler::UrlHandler(Engine& engine) : _log(engine.log()), _opener(std::make_unique<NullUrlOpener>(engine.log())) {}

UrlHandler& UrlHandler::Of(Engine& engine) { return engine.services().Get<UrlHandler>(); }

bool UrlHandler::OpenURL(const std::string& url) {
    // Must stay ahead of Open, as the opener is handed the address unchanged.
    if (!Http::IsWebAddress(url)) {
        _log.Warning("Address not opened: '" + url + "' is not an http or https address");
        return false;
    }
    // The opener reports success as an empty string.
    if (auto error = _opener->Open(url); !error.empty()) {
        _log.Warning("Address " + url + " could not be opened: " + error);
        return false;
    }
    return true;
}

}  // namespace Platform
