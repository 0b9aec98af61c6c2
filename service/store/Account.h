#pragma once

#include "records/PlayerRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Service {

// A player account as the service keeps it. The password and the recovery proof are
// only ever held as Argon2id hashes.
struct Account {
    std::int64_t id = 0;
    std::string username;
    std::string passwordHash;
    std::string avatar;
    std::string edad;
    std::string status = "1";
    // 1: the security question `questionId`, proven by the answer whose hash is
    // `answerHash`; 2: three choice lists, proven by the ids of the right choices.
    int recoveryMethod = 1;
    std::optional<std::string> questionId;
    std::string answerHash;
    // The answer was hashed in lower case (accounts made before keep the case typed).
    bool answerFolded = true;

    // The record the app receives: never the password hash, nor anything of recovery.
    [[nodiscard]] Kelvo::Framework::Web::PlayerData ToPlayerData() const;
};

}  // namespace Service
