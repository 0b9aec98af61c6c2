/*
 * Passes addresses and host function names on to the page's PimWeb script.
 */
#include "platform/backends/web/WebUrlOpener.h"

#include "platform/input/HostPage.h"

#include <emscripten.h>

namespace Platform {

namespace {
// clang-format off
EM_JS(void, pim_open_url, (const char* url), { PimWeb.openUrl(UTF8ToString(url)); });
EM_JS(void, pim_call_host, (const char* name), { PimWeb.callHost(UTF8ToString(name)); });
// clang-format on
}  // namespace

std::string WebUrlOpener::Open(const std::string& url) {
    pim_open_url(url.c_str());
    return {};
}

void WebUrlOpener::ConnectHostPage(Engine& engine) {
    // A string_view need not end in the zero that UTF8ToString looks for, hence the copy.
    HostPage::Of(engine).SetBridge([](std::string_view function) { pim_call_host(std::string(function).c_str()); });
}

}  // namespace Platform
