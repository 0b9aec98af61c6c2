// Service replies come from outside: whatever the bytes, reading one is a record or a
// JsonError, and what we write of a record, or of any text, reads back.
#include "core/KelvoSerialization.h"
#include "records/RecoveryRecords.h"

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

using Kelvo::Framework::Utils::KelvoSerialization;
using Kelvo::Framework::Web::RecoverProcessBeginData;

void ReadReply(std::string_view text) {
    const auto reply = KelvoSerialization::TryFromJson<RecoverProcessBeginData>(text);
    if (!reply) return;
    if (KelvoSerialization::FromJson<RecoverProcessBeginData>(KelvoSerialization::ToJson(*reply)) != *reply) {
        std::abort();
    }
}

// The bytes as a message: written with U+FFFD for what is not UTF-8, read back unchanged
// when it all was.
void WriteText(std::string_view text) {
    RecoverProcessBeginData reply;
    reply.m = text;
    const auto back = KelvoSerialization::FromJson<RecoverProcessBeginData>(KelvoSerialization::ToJson(reply));
    if (!back || (simdjson::validate_utf8(text) && back->m != text)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadReply(text);
    WriteText(text);
    return 0;
}
