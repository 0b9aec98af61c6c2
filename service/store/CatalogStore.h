#pragma once

#include "records/CatalogRecords.h"
#include "service/db/Database.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Service {

// A catalog text in the base language (Spanish), English and French.
struct CatalogText {
    std::string base;
    std::string en;
    std::string fr;
};

// The catalog content loaded from the seed: terms, privacy notice, the security
// questions and the pools that recovery decoys are drawn from.
class CatalogStore {
public:
    explicit CatalogStore(Database& database) : _database(database) {}

    // "terms" or "privacy".
    [[nodiscard]] std::optional<CatalogText> Text(std::string_view name);
    // Every question with its status, in catalogue order.
    [[nodiscard]] std::vector<Kelvo::Framework::Web::QuestionData> Questions();
    // Up to `count` different entries of the pool, drawn at random (in no useful order).
    [[nodiscard]] std::vector<std::string> DecoySample(std::string_view pool, std::size_t count);

private:
    Database& _database;
};

}  // namespace Service
