#pragma once

#include "platform/json/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace Kelvo::Framework::Utils {

// The one way the app turns records into JSON and back: service replies, cache files
// and stored sessions. FromJson throws Platform::Json::JsonError on text that is not
// JSON of the record's shape; where that is to be expected, TryFromJson answers instead.
class KelvoSerialization {
public:
    template <class T>
    [[nodiscard]] static std::string ToJson(const T& value) {
        return Platform::Json::Write(value);
    }

    // No record, no text.
    template <class T>
    [[nodiscard]] static std::string ToJson(const std::optional<T>& value) {
        return value ? Platform::Json::Write(*value) : std::string();
    }

    // An empty text is no record; members the text lacks keep the record's defaults.
    template <class T>
    [[nodiscard]] static std::optional<T> FromJson(std::string_view serializedState) {
        return Platform::Json::Read<T>(serializedState);
    }

    // The record, or the error FromJson would throw; the empty text is an error here.
    template <class T>
    [[nodiscard]] static Platform::Json::ReadResult<T> TryFromJson(std::string_view serializedState) {
        return Platform::Json::TryRead<T>(serializedState);
    }
};

}  // namespace Kelvo::Framework::Utils
