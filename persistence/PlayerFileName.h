#pragma once

#include <string>
#include <string_view>

namespace Kelvo::Framework::Managers {

// A player id as it may stand in a file name: letters and digits pass unchanged (so the
// files of ordinary ids keep their names), every other byte becomes %XX. An id holding
// "/" or ".." can therefore never name a file outside the data directory.
[[nodiscard]] std::string PlayerFileName(std::string_view playerId);

}  // namespace Kelvo::Framework::Managers
