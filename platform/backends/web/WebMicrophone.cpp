/*
 * Offers the browser's microphone as a single device called NAME, through the page's PimWeb
 * script; other names are refused or ignored. Samples are pulled by Read, not pushed.
 */
#include "platform/backends/web/WebMicrophone.h"

#include "platform/log/Log.h"

#include <emscripten.h>

namespace Platform {

namespace {
// clang-format off
EM_JS(int, pim_mic_refused, (), { return PimWeb.micRefused() ? 1 : 0; });
// Counts UTF-8 bytes, plus one for the zero that stringToUTF8 writes at the end.
EM_JS(int, pim_mic_reason_length, (), { return lengthBytesUTF8(PimWeb.micRefusal()) + 1; });
EM_JS(void, pim_mic_reason, (char* to, int size), { stringToUTF8(PimWeb.micRefusal(), to, size); });
EM_JS(void, pim_mic_open, (int frequency), { PimWeb.micOpen(frequency); });
// HEAPF32 counts in floats, so the byte address is divided by four: 4096 becomes element 1024. The
// subarray is a view, so the script writes straight into the caller's buffer.
EM_JS(int, pim_mic_take, (float* to, int most), {
    return PimWeb.micTake(HEAPF32.subarray(to >> 2, (to >> 2) + most));
});
EM_JS(void, pim_mic_close, (), { PimWeb.micClose(); });
EM_JS(void, pim_mic_pause, (int paused), { PimWeb.micPause(paused !== 0); });
// clang-format on

constexpr int CHUNK = 4096;
}  // namespace

std::vector<std::string> WebMicrophone::Devices() const {
    if (pim_mic_refused() == 0) return {NAME};
    if (!_refusalTold) {
        _refusalTold = true;
        std::string reason(static_cast<std::size_t>(pim_mic_reason_length()), '\0');
        pim_mic_reason(reason.data(), static_cast<int>(reason.size()));
        reason.resize(reason.find('\0'));
        _log.Warning("The browser gives no microphone (" + reason + "): recording is off");
    }
    return {};
}

bool WebMicrophone::Open(const std::string& device, int frequency) {
    if (device != NAME || pim_mic_refused() != 0) return false;
    pim_mic_open(frequency);
    return true;
}

void WebMicrophone::Read(const std::string& device, double /*seconds*/, std::vector<float>& out) {
    if (device != NAME) return;
    // Grows by a chunk, then trims to what was taken. With 5000 samples waiting it takes 4096,
    // then 904, and the short chunk ends the loop.
    for (;;) {
        const std::size_t at = out.size();
        out.resize(at + CHUNK);
        const int taken = pim_mic_take(out.data() + at, CHUNK);
        out.resize(at + static_cast<std::size_t>(taken));
        if (taken < CHUNK) return;
    }
}

void WebMicrophone::Close(const std::string& device) {
    if (device == NAME) pim_mic_close();
}

void WebMicrophone::SetPaused(bool paused) { pim_mic_pause(paused ? 1 : 0); }

}  // namespace Platform
