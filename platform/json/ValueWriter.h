/*
 * Walks a C++ value and appends its JSON to a JsonWriter, choosing the form at compile time by
 * type. WriteValue writes scalars itself and recurses into containers; WriteRecord does the same
 * for the fields of a record, in the order JsonFields gives them. Both place all brackets and
 * separators, since the writer only appends what it is handed.
 */
#pragma once

#include "platform/json/JsonFields.h"
#include "platform/json/JsonTypes.h"
#include "platform/json/JsonWriter.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

namespace Platform::Json {

template <class T>
void WriteValue(JsonWriter& writer, const T& value);

// Each separatedKey brings its own leading separator, so the first field drops one character to
// keep a comma from following the brace. The comma fold runs left to right, which keeps each key
// directly before its value.
template <Record T, std::size_t... I>
void WriteRecord(JsonWriter& writer, const T& record, std::index_sequence<I...>) {
    constexpr auto fields = T::JsonFields();
    writer.Punctuation('{');
    ((writer.Punctuation(std::get<I>(fields).separatedKey.substr(I == 0 ? 1 : 0)),
      WriteValue(writer, record.*std::get<I>(fields).member)),
     ...);
    writer.Punctuation('}');
}

template <class T>
void WriteValue(JsonWriter& writer, const T& value) {
    if constexpr (Record<T>) {
        constexpr std::size_t count = std::tuple_size_v<decltype(T::JsonFields())>;
        WriteRecord(writer, value, std::make_index_sequence<count>());
    } else if constexpr (Optional<T>) {
        if (value) {
            WriteValue(writer, *value);
        } else {
            // An empty optional keeps its key and is written as null, which ReadValue turns back
            // into an empty optional.
            writer.Null();
        }
    } else if constexpr (Vector<T>) {
        writer.Punctuation('[');
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i != 0) {
                writer.Punctuation(',');
            }
            WriteValue(writer, value[i]);
        }
        writer.Punctuation(']');
    } else if constexpr (StringMap<T>) {
        writer.Punctuation('{');
        bool first = true;
        // A std::map iterates in key order, so equal maps give equal text whatever their insertion
        // order.
        for (const auto& [key, item] : value) {
            if (!first) {
                writer.Punctuation(',');
            }
            first = false;
            // Keys here are runtime data, so they go through String to be quoted and escaped.
            writer.String(key);
            writer.Punctuation(':');
            WriteValue(writer, item);
        }
        writer.Punctuation('}');
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (Integer<T> && std::is_signed_v<T>) {
        writer.Integer(value);
    } else if constexpr (Integer<T>) {
        writer.Unsigned(value);
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
        writer.Number(value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

}  // namespace Platform::Json
