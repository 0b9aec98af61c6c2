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
    [[nodiscard]] std::vector<std::string> DecoyPool(std::string_view pool);

private:
    Database& _database;
};

}  // namespace Service
