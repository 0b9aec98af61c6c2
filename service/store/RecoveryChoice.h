#pragma once

#include <string>
#include <vector>

namespace Service {

// One offered answer of a recovery list; `id` is random, so it tells nothing of the
// answer or its place.
struct RecoveryChoice {
    std::string id;
    std::string answer;
};

// The choices of one list, in the order offered. `key` is the question id for
// method 1 and "a1", "a2", "a3" for method 2.
struct RecoveryList {
    std::string key;
    std::vector<RecoveryChoice> choices;
};

}  // namespace Service
