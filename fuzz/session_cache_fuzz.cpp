// A session cache file is read back from disk, where anything may have happened to it:
// whatever the bytes, reading it gives a cache or an error as reading its record does,
// a text the cache wrote is taken over as it is, and the cache's text and size
// are what serializing its record gives, also after a claim's merge and the size limit.
#include "core/KelvoSerialization.h"
#include "persistence/SessionCache.h"
#include "platform/text/Utf16Size.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Kelvo::Framework::Managers::SessionCache;
using Kelvo::Framework::Utils::KelvoSerialization;
using Kelvo::Framework::Web::ReportSessionsData;

void Check(bool holds) {
    if (!holds) std::abort();
}

// The UTF-16 size one byte at a time, as the rule reads, for any bytes.
std::int64_t Utf16BytesOneByOne(std::string_view text) {
    std::int64_t units = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        units += ((c & 0xC0) != 0x80) + ((c & 0xF8) == 0xF0);
    }
    return units * 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(Platform::Utf16ByteCount(text) == Utf16BytesOneByOne(text));
    auto record = KelvoSerialization::TryFromJson<ReportSessionsData>(text);
    // The load's own reading, which takes a text the cache wrote over as it is, agrees.
    auto loaded = SessionCache::Read(std::string(text));
    Check(static_cast<bool>(loaded) == static_cast<bool>(record));
    if (!record) return 0;
    auto& cache = *loaded;
    Check(cache.text() == KelvoSerialization::ToJson(*record));
    Check(SessionCache::OfOwnText(std::string(cache.text())).has_value());
    Check(cache.utf16Size() == Platform::Utf16ByteCount(cache.text()));
    Check(KelvoSerialization::FromJson<ReportSessionsData>(cache.text()) == *record);

    // A claim of the same sessions again adds none of them.
    Check(cache.AppendNew(record->game_sessions) == 0);
    const auto limit = cache.utf16Size() / 2;
    const auto trim = cache.ApplyLimit(limit, nullptr);
    Check(cache.empty() || cache.utf16Size() <= limit);
    record->game_sessions.erase(record->game_sessions.begin(),
                                record->game_sessions.begin() + static_cast<std::ptrdiff_t>(trim.sessions));
    Check(cache.text() == KelvoSerialization::ToJson(*record));
    Check(cache.utf16Size() == Platform::Utf16ByteCount(cache.text()));
    return 0;
}
