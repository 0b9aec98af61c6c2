#pragma once

#include "platform/json/JsonFields.h"
#include "service/store/App.h"

#include <optional>
#include <string>
#include <vector>

namespace Service {

// The content file the service starts from ("content/seed.json"): what it loads into an
// empty database on first start, and the answer pools ("content/pools/").

struct SeedQuestion {
    std::string id;
    std::string question;
    std::string status;
    // The file under "pools/" beside the seed whose lines are the answers of the
    // question's kind that recovery offers beside the player's own (one per line).
    std::string pool;

    PIM_JSON_FIELDS(SeedQuestion, id, question, status, pool)
};

struct SeedText {
    std::string base;
    std::string en;
    std::string fr;

    PIM_JSON_FIELDS(SeedText, base, en, fr)
};

struct SeedTrophies {
    long long game_id = 0;
    int count = 0;

    PIM_JSON_FIELDS(SeedTrophies, game_id, count)
};

// A development account. With `question` and `answer` it recovers by method 1, with
// three `facts` by method 2.
struct SeedAccount {
    std::string username;
    std::string password;
    std::string edad;
    std::optional<std::string> question;
    std::optional<std::string> answer;
    std::optional<std::vector<std::string>> facts;
    std::vector<SeedTrophies> trophies;

    PIM_JSON_FIELDS(SeedAccount, username, password, edad, question, answer, facts, trophies)
};

struct Seed {
    std::vector<SeedQuestion> questions;
    SeedText terms;
    SeedText privacy;
    std::vector<App> apps;
    // Decoys of method 2's three lists, in order.
    std::vector<std::vector<std::string>> fact_decoys;
    std::vector<SeedAccount> demo_accounts;

    PIM_JSON_FIELDS(Seed, questions, terms, privacy, apps, fact_decoys, demo_accounts)
};

}  // namespace Service
