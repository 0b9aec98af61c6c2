#pragma once

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonFields.h"
#include "platform/json/ReadResult.h"
#include "platform/json/SizeEstimate.h"
#include "platform/json/ValueReader.h"
#include "platform/json/ValueWriter.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Json {

// Compact JSON of a record (or of any value a record field may hold): members in
// declaration order, an empty optional as null.
template <class T>
[[nodiscard]] std::string Write(const T& value) {
    // Room for some escapes on top, so that the text rarely has to move while it grows.
    const std::size_t estimate = EstimateSize(value);
    JsonWriter writer(estimate + estimate / 8);
    WriteValue(writer, value);
    return std::move(writer).Take();
}

// The value that `text` describes, starting from T's defaults. An empty text is no
// value; anything that is not JSON of T's shape throws JsonError.
template <class T>
[[nodiscard]] std::optional<T> Read(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const simdjson::dom::element root = ParseDocument(text);
    if (root.is_null()) {
        throw JsonError("expected a value, found null");
    }
    std::optional<T> value(std::in_place);
    ReadValue(root, *value);
    return value;
}

// Read for text that may well be broken (files, replies, resources): the value, or the
// error Read would throw. The empty text holds no value, so here it is an error too.
template <class T>
[[nodiscard]] ReadResult<T> TryRead(std::string_view text) {
    try {
        if (auto value = Read<T>(text)) return std::move(*value);
        return JsonError("empty text");
    } catch (const JsonError& error) {
        return error;
    }
}

}  // namespace Platform::Json
