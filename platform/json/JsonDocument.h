#pragma once

#include <simdjson.h>

#include <string_view>

namespace Platform::Json {

// Parses and validates the whole of `text` (UTF-8 included, nesting up to 1024 levels)
// and returns its root; throws JsonError when it is not JSON. The root lives in this
// thread's parser and stays valid until the thread's next parse. The parser keeps the
// buffers of the largest document its thread has read, for the next one.
[[nodiscard]] simdjson::dom::element ParseDocument(std::string_view text);

}  // namespace Platform::Json
