#pragma once

#include "platform/json/JsonFields.h"
#include "records/CatalogRecords.h"
#include "records/PlayerRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace Kelvo::Framework::Web {

// Reply of the recovery start; `s` is an ERecoverProcessResult. Method `tq` 1 asks
// the questions `qs` with the choices n1..n4, one array per question position;
// method 2 asks three questions with the choices a1..a3.
struct RecoverProcessBeginData {
    int s = 0;
    std::string m;
    std::optional<std::vector<QuestionData>> qs;
    std::optional<std::vector<AnswerData>> n1;
    std::optional<std::vector<AnswerData>> n2;
    std::optional<std::vector<AnswerData>> n3;
    std::optional<std::vector<AnswerData>> n4;
    std::optional<std::vector<AnswerData>> a1;
    std::optional<std::vector<AnswerData>> a2;
    std::optional<std::vector<AnswerData>> a3;
    int tq = 0;

    bool operator==(const RecoverProcessBeginData&) const = default;

    PIM_JSON_FIELDS(RecoverProcessBeginData, s, m, qs, n1, n2, n3, n4, a1, a2, a3, tq)
};

// Reply of the recovery end: the player whose password is to be reset.
struct RecoverProcessEndData {
    int s = 0;
    std::string m;
    std::optional<PlayerData> player_data;

    bool operator==(const RecoverProcessEndData&) const = default;

    PIM_JSON_FIELDS(RecoverProcessEndData, s, m, player_data)
};

// Reply of the password reset; `s` is an EResetPasswordResult.
struct PasswordResetData {
    int s = 0;
    std::string m;

    bool operator==(const PasswordResetData&) const = default;

    PIM_JSON_FIELDS(PasswordResetData, s, m)
};

}  // namespace Kelvo::Framework::Web
