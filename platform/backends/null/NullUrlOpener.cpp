/*
 * Keeps each address in call order and logs it, starting no browser.
 */
#include "platform/backends/null/NullUrlOpener.h"

#include "platform/log/Log.h"

namespace Platform {

std::string NullUrlOpener::Open(const std::string& url) {
    _opened.push_back(url);
    _log.Info("Opening " + url + " (no browser here)");
    return {};
}

}  // namespace Platform
