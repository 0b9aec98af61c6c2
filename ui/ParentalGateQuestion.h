#pragma once

#include <string>

namespace Platform {
class Random;
}

namespace Kelvo::Framework::UI {

// A product of two one-digit numbers, asked in words: a grown-up who reads answers it in a
// moment, a child who cannot read has nothing to copy. Every answer has two digits.
class ParentalGateQuestion {
public:
    static constexpr int LOWEST_FACTOR = 4;
    static constexpr int HIGHEST_FACTOR = 9;

    ParentalGateQuestion() = default;
    ParentalGateQuestion(int first, int second) : _first(first), _second(second) {}

    // A question whose answer differs from `previous`'s, so a new one is never the old one
    // with its factors swapped.
    [[nodiscard]] static ParentalGateQuestion After(const ParentalGateQuestion& previous, Platform::Random& random);

    [[nodiscard]] int first() const noexcept { return _first; }
    [[nodiscard]] int second() const noexcept { return _second; }
    [[nodiscard]] int answer() const noexcept { return _first * _second; }

    // The question in the current language: the sheet's "QUESTION" with "{0}" and "{1}"
    // replaced by the factors' words ("NUMBER_7").
    [[nodiscard]] std::string Words() const;

private:
    int _first = 0;
    int _second = 0;
};

}  // namespace Kelvo::Framework::UI
