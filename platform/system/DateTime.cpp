/*
 * Parses and checks calendar dates with a small forward-reading cursor. `Parse` takes the fields
 * from left to right, checking just their digit counts and separators, and leaves the ranges to
 * one `IsValid` call at the end.
 */
#include "platform/system/DateTime.h"

#include <cctype>

namespace Platform {

namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; `IsValid` tests it before calling.
int DaysIn(int year, int month) {
    static constexpr int DAYS_IN_MONTH[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : DAYS_IN_MONTH[month - 1];
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : _text(text) {}
    bool AtEnd() const { return _pos == _text.size(); }
    // The '\0' at the end matches no digit, blank or separator, so the loops below stop there
    // without a bounds test.
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_pos;
        return true;
    }
    // 1 to maxDigits decimal digits.
    std::optional<int> Number(int maxDigits) {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (_text[_pos++] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }
    void SkipDigits() {
        while (std::isdigit(static_cast<unsigned char>(Peek()))) ++_pos;
    }
    void SkipBlanks() {
        while (Peek() == ' ' || Peek() == '\t') ++_pos;
    }

private:
    std::string_view _text;
    std::size_t _pos = 0;
};

}  // namespace

bool DateTime::IsValid() const noexcept {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysIn(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Cursor in(text);
    in.SkipBlanks();
    DateTime d;
    auto year = in.Number(4);
    if (!year) return std::nullopt;
    const char sep = in.Peek();
    if (sep != '-' && sep != '/') return std::nullopt;
    in.Take(sep);
    auto month = in.Number(2);
    // The second separator must equal the first: "2024-01/05" is refused.
    if (!month || !in.Take(sep)) return std::nullopt;
    auto day = in.Number(2);
    if (!day) return std::nullopt;
    d.year = *year;
    d.month = *month;
    d.day = *day;

    // A space may start a time or just trail the date, so blanks are skipped and a time is
    // expected if text remains. Without one the time stays 00:00:00.
    if (in.Take('T') || (in.Peek() == ' ' && (in.SkipBlanks(), !in.AtEnd()))) {
        auto hour = in.Number(2);
        if (!hour || !in.Take(':')) return std::nullopt;
        auto minute = in.Number(2);
        if (!minute) return std::nullopt;
        d.hour = *hour;
        d.minute = *minute;
        if (in.Take(':')) {
            auto second = in.Number(2);
            if (!second) return std::nullopt;
            d.second = *second;
            // Cut off, not rounded: 45.999 gives second 45.
            if (in.Take('.')) in.SkipDigits();
        }
    }
    in.SkipBlanks();
    // Leftover text such as a zone "Z" is refused, and so is an impossible day such as 2023-02-29.
    if (!in.AtEnd() || !d.IsValid()) return std::nullopt;
    return d;
}

}  // namespace Platform
