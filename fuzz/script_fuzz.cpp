// Scripts are files a user writes: whatever the bytes, reading one gives its steps or a
// ScriptError naming a line of the text, never a crash or another error.
#include "app/Script.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    try {
        const auto script = Script::Parse(text);
        int previous = 0;
        for (const auto& step : script.steps()) {
            if (step.line <= previous || step.line > lines || step.seconds < 0.0) std::abort();
            previous = step.line;
        }
    } catch (const ScriptError& error) {
        if (error.line() < 1 || error.line() > lines) std::abort();
    }
    return 0;
}
