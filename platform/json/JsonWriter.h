#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform::Json {

// Compact JSON text built in one buffer. The caller places the punctuation; the writer
// renders values. Numbers use the shortest text that reads back to the same value.
class JsonWriter {
public:
    explicit JsonWriter(std::size_t expectedSize) { _text.reserve(expectedSize); }

    void Punctuation(char c) { _text += c; }
    void Punctuation(std::string_view text) { _text += text; }

    void Null() { _text += "null"; }
    void Bool(bool value) { _text += value ? std::string_view("true") : std::string_view("false"); }
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    // JSON has no NaN or infinity; those are written as null.
    void Number(double value);
    void Number(float value);
    void String(std::string_view value);

    [[nodiscard]] std::string Take() && { return std::move(_text); }

private:
    // NaN and infinity as null, negative zero so that it keeps its sign.
    bool WroteSpecialNumber(double value);

    std::string _text;
};

}  // namespace Platform::Json
