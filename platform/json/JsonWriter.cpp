#include "platform/json/JsonWriter.h"

#include "platform/json/JsonString.h"

#include <charconv>
#include <cmath>

namespace Platform::Json {

namespace {

struct Digits {
    char text[32] = {};
    std::size_t length = 0;

    [[nodiscard]] std::string_view View() const noexcept { return {text, length}; }
};

template <class N>
Digits Shortest(N value) noexcept {
    Digits digits;
    const char* end = std::to_chars(digits.text, digits.text + sizeof digits.text, value).ptr;
    digits.length = static_cast<std::size_t>(end - digits.text);
    return digits;
}

// Readers take every number as a double. A float's shortest text can, in rare cases
// (7.038531e-26), round to a double that rounds to a neighbouring float; such a
// float is written with the digits of its exact double instead.
Digits ShortestReadingBackAsFloat(float value) noexcept {
    const Digits digits = Shortest(value);
    double back = 0;
    std::from_chars(digits.text, digits.text + digits.length, back);
    return static_cast<float>(back) == value ? digits : Shortest(static_cast<double>(value));
}

}  // namespace

void JsonWriter::Integer(std::int64_t value) { _text += Shortest(value).View(); }

void JsonWriter::Unsigned(std::uint64_t value) { _text += Shortest(value).View(); }

void JsonWriter::Number(double value) {
    if (WroteSpecialNumber(value)) {
        return;
    }
    _text += Shortest(value).View();
}

void JsonWriter::Number(float value) {
    if (WroteSpecialNumber(value)) {
        return;
    }
    _text += ShortestReadingBackAsFloat(value).View();
}

bool JsonWriter::WroteSpecialNumber(double value) {
    if (!std::isfinite(value)) {
        Null();
        return true;
    }
    if (value == 0 && std::signbit(value)) {
        // "-0" would read back as the integer 0.
        _text += "-0.0";
        return true;
    }
    return false;
}

void JsonWriter::String(std::string_view value) { AppendJsonString(_text, value); }

}  // namespace Platform::Json
