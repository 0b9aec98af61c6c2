#pragma once

#include "service/store/RecoveryChoice.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Service {

// Draws a recovery list: the player's own answer, when there is one, at a random place
// among decoys from the pool. Decoys are never other players' answers, never equal to
// the answer whatever its letter case, and written in the answer's case, so that a
// lower-case answer among capitalised names does not stand out.
class RecoveryListBuilder {
public:
    static constexpr std::size_t CHOICES = 5;

    [[nodiscard]] static RecoveryList Build(std::string key, const std::vector<std::string>& pool,
                                            const std::optional<std::string>& answer);
};

}  // namespace Service
