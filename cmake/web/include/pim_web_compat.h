// What the web toolchain's libc++ (LLVM 14's) lacks of C++20 and the tree uses, included
// before every file of the web build: floating-point to_chars and from_chars, the two
// range algorithms in use and make_unique_for_overwrite. Each behaves as the standard's.
#pragma once
#ifdef __cplusplus
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace std {

namespace pim_web {

// The shortest "%.*g" text that reads back as the same value.
template <class T>
to_chars_result ShortestToChars(char* first, char* last, T value) {
    char text[64];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else {
        for (int precision = 1; precision <= 17; ++precision) {
            length = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
            if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
        }
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc{}};
}

template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
    // No leading space, plus sign or hexadecimal form: strtod would take them, from_chars not.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'n' || *p == 'I' || *p == 'N') ||
        (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')))
        return {first, errc::invalid_argument};
    char text[128];
    const auto length = std::min<ptrdiff_t>(last - first, static_cast<ptrdiff_t>(sizeof text) - 1);
    std::memcpy(text, first, static_cast<size_t>(length));
    text[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text, &end);
    if (end == text) return {first, errc::invalid_argument};
    if (errno == ERANGE || (is_same_v<T, float> && std::isfinite(read) && std::isinf(static_cast<float>(read))))
        return {first + (end - text), errc::result_out_of_range};
    value = static_cast<T>(read);
    return {first + (end - text), errc{}};
}

}  // namespace pim_web

inline to_chars_result to_chars(char* first, char* last, double value) {
    return pim_web::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return pim_web::ShortestToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return pim_web::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return pim_web::FromChars(first, last, value);
}

template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}

namespace ranges {
template <class Range, class Compare = std::less<>>
void sort(Range&& range, Compare compare = {}) {
    std::sort(std::begin(range), std::end(range), compare);
}
template <class Range, class Value>
auto find(Range&& range, const Value& value) {
    return std::find(std::begin(range), std::end(range), value);
}
}  // namespace ranges

}  // namespace std
#endif
