/*
 * Defines the one optional value that a control's event passes to an operation, and the kinds that
 * describe it. ArgumentKindOf derives a kind from a C++ type at compile time, ArgumentFrom checks
 * a value written in a file against a kind, and ArgumentKindName words a kind for messages. A
 * written value of the wrong kind gives an empty optional, not an exception.
 */
#pragma once

#include "platform/json/JsonValue.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Platform::Prefab {

// What a control's event hands the operation it calls: nothing, or one value. The kinds
// stand in the order of the variant's alternatives.
using CallArgument = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgumentKind { None, Flag, Whole, Number, Text };

// const and references are dropped first, so `const std::string&` is Text. Otherwise the match is
// exact: double or const char* does not compile, rather than being converted.
template <class T>
[[nodiscard]] constexpr ArgumentKind ArgumentKindOf() {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return ArgumentKind::Flag;
    } else if constexpr (std::is_same_v<D, int>) {
        return ArgumentKind::Whole;
    } else if constexpr (std::is_same_v<D, float>) {
        return ArgumentKind::Number;
    } else {
        static_assert(std::is_same_v<D, std::string>, "an event or operation carries bool, int, float or text");
        return ArgumentKind::Text;
    }
}

[[nodiscard]] inline std::string_view ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "nothing";
        case ArgumentKind::Flag: return "true or false";
        case ArgumentKind::Whole: return "a whole number";
        case ArgumentKind::Number: return "a number";
        case ArgumentKind::Text: return "a text";
    }
    return "a value";
}

// A fixed argument as a file writes it, if it is of `kind`.
[[nodiscard]] inline std::optional<CallArgument> ArgumentFrom(const Json::Value& value, ArgumentKind kind) {
    using Kind = Json::Value::Kind;
    switch (kind) {
        case ArgumentKind::Flag:
            if (value.Is(Kind::Bool)) return value.AsBool();
            break;
        case ArgumentKind::Whole:
            // The range is tested before the cast because converting a double that int cannot hold
            // is undefined. 3.0 gives 3; 3.5 and 3000000000 give nothing.
            if (value.Is(Kind::Number) && std::trunc(value.AsNumber()) == value.AsNumber() &&
                std::abs(value.AsNumber()) <= std::numeric_limits<int>::max())
                return static_cast<int>(value.AsNumber());
            break;
        case ArgumentKind::Number:
            // Rounds to float precision: 16777217 becomes 16777216.
            if (value.Is(Kind::Number)) return static_cast<float>(value.AsNumber());
            break;
        case ArgumentKind::Text:
            if (value.Is(Kind::String)) return value.AsString();
            break;
        // No value fits None, so even a written null is refused.
        case ArgumentKind::None: break;
    }
    return std::nullopt;
}

}  // namespace Platform::Prefab
