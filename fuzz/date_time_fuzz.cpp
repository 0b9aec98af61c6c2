// Dates come from the service and from files: whatever the text, `DateTime::Parse` gives
// a valid date or none, and a date it gave reads back the same from every form it takes.
#include "platform/system/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto date = Platform::DateTime::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!date) return 0;
    if (!date->IsValid()) std::abort();
    for (const char* format : {"%d-%02d-%02d %02d:%02d:%02d", "%d/%d/%dT%d:%d:%d", " %04d-%d-%d  %02d:%02d:%02d.5\t"}) {
        char text[64];
        std::snprintf(text, sizeof text, format, date->year, date->month, date->day, date->hour, date->minute,
                      date->second);
        if (Platform::DateTime::Parse(text) != date) std::abort();
    }
    return 0;
}
