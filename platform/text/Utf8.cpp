/*
 * Hands the whole text to simdjson's validator and returns its verdict.
 */
#include "platform/text/Utf8.h"

#include <simdjson.h>

namespace Platform {

bool IsValidUtf8(std::string_view text) noexcept { return simdjson::validate_utf8(text); }

}  // namespace Platform
