/*
 * Fills C++ values from a parsed simdjson DOM, picking the reader at compile time from the type of
 * the target. ReadValue is the centre of the recursion: it settles null first, then passes
 * records, vectors and maps to functions that call it again for their children. A mismatch throws
 * JsonError; those three catch it on the way up and throw it on with their own element index or
 * member name, so the location is added from the inside out. Nothing is rolled back on a throw, so
 * the target keeps whatever was filled before it.
 */
#pragma once

#include "platform/json/JsonError.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonTypes.h"

#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace Platform::Json {

// Reading fills a value that already holds its default: a member the text lacks, or
// a null, leaves it as it is, except that null empties an optional.
template <class T>
void ReadValue(simdjson::dom::element element, T& value);

// simdjson stores a number as INT64, as UINT64 when it is too large for that, or as DOUBLE when it
// has a fraction or exponent, so all three can hold a value that fits T. value_unsafe skips the
// type check that the case label has already made.
template <Integer T>
T ReadInteger(simdjson::dom::element element) {
    using simdjson::dom::element_type;
    bool inRange = false;
    T result{};
    switch (element.type()) {
        case element_type::INT64: {
            const std::int64_t number = element.get_int64().value_unsafe();
            inRange = std::in_range<T>(number);
            // The cast runs even when the number doesn't fit; inRange then makes the function
            // throw before the result is used. For an 8-bit unsigned T, 300 casts to 44 but is
            // refused.
            result = static_cast<T>(number);
            break;
        }
        case element_type::UINT64: {
            const std::uint64_t number = element.get_uint64().value_unsafe();
            inRange = std::in_range<T>(number);
            result = static_cast<T>(number);
            break;
        }
        case element_type::DOUBLE: {
            // 1e3 or 2.0 count as integers; 2.5 does not.
            const double number = element.get_double().value_unsafe();
            if (std::trunc(number) != number) {
                throw JsonError("expected an integer, found a fraction");
            }
            // Casting a double outside the integer's range is undefined, so the bounds are tested
            // first. Both are exact doubles: -2^63 is the least int64, and 2^64 is the first value
            // past uint64. A number beyond them enters neither branch and leaves inRange false.
            // -0.0 isn't below zero, so it takes the second branch and gives 0.
            if (number < 0 && number >= -0x1p63) {
                const auto whole = static_cast<std::int64_t>(number);
                inRange = std::in_range<T>(whole);
                result = static_cast<T>(whole);
            } else if (number >= 0 && number < 0x1p64) {
                const auto whole = static_cast<std::uint64_t>(number);
                inRange = std::in_range<T>(whole);
                result = static_cast<T>(whole);
            }
            break;
        }
        default: throw JsonError("expected an integer");
    }
    if (!inRange) {
        throw JsonError("number out of range");
    }
    return result;
}

// get_double also converts stored integers, so 3 is accepted where a double is wanted; a string or
// a bool is not.
template <class T>
T ReadFloatingPoint(simdjson::dom::element element) {
    double number = 0;
    if (element.get_double().get(number)) {
        throw JsonError("expected a number");
    }
    if constexpr (std::is_same_v<T, float>) {
        // Halfway between the largest float and the next power of two rounds to infinity.
        if (std::abs(number) >= 0x1.ffffffp127) {
            throw JsonError("number out of range");
        }
    }
    return static_cast<T>(number);
}

template <Vector T>
void ReadVector(simdjson::dom::element element, T& items) {
    simdjson::dom::array array;
    if (element.get_array().get(array)) {
        throw JsonError("expected an array");
    }
    // An array replaces the default contents, even when it is empty; only null leaves them.
    items.clear();
    items.reserve(array.size());
    for (const simdjson::dom::element item : array) {
        try {
            // The element is appended with its default value before it is read, so a null keeps
            // its place: [1, null] gives two ints, 1 and 0. It also means that size() - 1 is the
            // index of the element that failed.
            ReadValue(item, items.emplace_back());
        } catch (const JsonError& error) {
            throw error.InElement(items.size() - 1);
        }
    }
}

template <StringMap T>
void ReadStringMap(simdjson::dom::element element, T& entries) {
    simdjson::dom::object object;
    if (element.get_object().get(object)) {
        throw JsonError("expected an object");
    }
    entries.clear();
    for (const simdjson::dom::key_value_pair entry : object) {
        // A fresh item for each entry keeps a repeated key from mixing with its earlier value. The
        // last one wins: {"a":1,"a":2} stores 2, and a null in second place would store the
        // default.
        typename T::mapped_type item{};
        try {
            ReadValue(entry.value, item);
        } catch (const JsonError& error) {
            throw error.InMember(entry.key);
        }
        entries.insert_or_assign(std::string(entry.key), std::move(item));
    }
}

// A tuple can be indexed only by a constant, so the names are copied into an array that ReadRecord
// can search with a runtime index.
template <Record T, std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> FieldNames(std::index_sequence<I...>) {
    constexpr auto fields = T::JsonFields();
    return {std::get<I>(fields).name...};
}

template <Record T, std::size_t... I>
void ReadField(std::size_t index, simdjson::dom::element element, T& record, std::index_sequence<I...>) {
    constexpr auto fields = T::JsonFields();
    const auto readAt = [&](const auto& field) {
        try {
            ReadValue(element, record.*field.member);
        } catch (const JsonError& error) {
            throw error.InMember(field.name);
        }
    };
    (void)((index == I && (readAt(std::get<I>(fields)), true)) || ...);
}

template <Record T>
void ReadRecord(simdjson::dom::element element, T& record) {
    simdjson::dom::object object;
    if (element.get_object().get(object)) {
        throw JsonError("expected an object");
    }
    constexpr auto indices = std::make_index_sequence<std::tuple_size_v<decltype(T::JsonFields())>>();
    static constexpr auto names = FieldNames<T>(indices);
    // Members usually come in declaration order, so the one after the last match is
    // tried first; unknown members are skipped.
    std::size_t expected = 0;
    for (const simdjson::dom::key_value_pair member : object) {
        std::size_t index = expected;
        // The bound is tested before the name because `expected` equals the field count after the
        // last field. With fields a, b, c and text b, c, a: b misses at 0 and is found by the scan
        // at 1, c matches at once at 2, and a starts past the end and is found by the scan at 0.
        if (index >= names.size() || names[index] != member.key) {
            index = 0;
            while (index < names.size() && names[index] != member.key) {
                ++index;
            }
        }
        if (index < names.size()) {
            ReadField(index, member.value, record, indices);
            // Moved only on a match, so an unknown member in between doesn't disturb the run. A
            // repeated member is read again into the same field.
            expected = index + 1;
        }
    }
}

template <class T>
void ReadValue(simdjson::dom::element element, T& value) {
    if (element.is_null()) {
        if constexpr (Optional<T>) {
            value.reset();
        }
        return;
    }
    if constexpr (Record<T>) {
        ReadRecord(element, value);
    } else if constexpr (Optional<T>) {
        // emplace builds a new default value, so an optional record doesn't keep members from its
        // earlier content, while a plain record does.
        ReadValue(element, value.emplace());
    } else if constexpr (Vector<T>) {
        ReadVector(element, value);
    } else if constexpr (StringMap<T>) {
        ReadStringMap(element, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string_view text;
        if (element.get_string().get(text)) {
            throw JsonError("expected a string");
        }
        value.assign(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (element.get_bool().get(value)) {
            throw JsonError("expected true or false");
        }
    } else if constexpr (Integer<T>) {
        value = ReadInteger<T>(element);
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
        value = ReadFloatingPoint<T>(element);
    } else {
        // The condition depends on T, so the assertion fires only when this branch is instantiated
        // for an unsupported type.
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

}  // namespace Platform::Json
