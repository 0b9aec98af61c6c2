#pragma once

#include "platform/json/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace Kelvo::Framework::Utils {

// The one way the app turns records into JSON and back: service replies, cache files
// and stored sessions. Reading throws Platform::Json::JsonError on text that is not
// JSON of the record's shape; callers that can fall back catch it.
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
};

}  // namespace Kelvo::Framework::Utils
