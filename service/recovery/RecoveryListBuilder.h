#pragma once

#include "service/store/RecoveryChoice.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Service {

// Draws a recovery list: the player's own answer, when there is one, at a random place
// among decoys. Decoys come from the pool of the question's kind (thousands of real
// answers, so a common answer is itself one of the pool's), never from other players,
// never equal to the answer whatever its letter case. Every choice, the answer too, is
// written the one way TextCase::Title writes, so none stands out by its letters' case.
class RecoveryListBuilder {
public:
    static constexpr std::size_t CHOICES = 5;

    // `decoys`: candidates drawn from the pool, more than needed (some may equal the answer).
    [[nodiscard]] static RecoveryList Build(std::string key, const std::vector<std::string>& decoys,
                                            const std::optional<std::string>& answer);
};

}  // namespace Service
