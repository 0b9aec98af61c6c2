#pragma once

#include "service/db/Database.h"
#include "service/store/App.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Service {

class AppStore {
public:
    explicit AppStore(Database& database) : _database(database) {}

    [[nodiscard]] std::optional<App> Find(std::int64_t id);
    // The games to recommend from inside game `playing`, which is never among them.
    [[nodiscard]] std::vector<App> Recommended(std::int64_t playing);

private:
    Database& _database;
};

}  // namespace Service
