#pragma once

#include <cstddef>

namespace Service {

// Longest texts an account accepts, in UTF-8 bytes. Longer ones are refused before any
// work, so a huge field costs nothing but its transfer.
struct AccountRules {
    static constexpr std::size_t MAX_NAME_BYTES = 40;
    static constexpr std::size_t MAX_PASSWORD_BYTES = 256;
    static constexpr std::size_t MAX_ANSWER_BYTES = 100;
    static constexpr int MIN_AGE = 4;
    static constexpr int MAX_AGE = 99;
};

}  // namespace Service
