#pragma once

#include "service/ServiceLog.h"
#include "service/db/Database.h"
#include "service/recovery/AccountFactory.h"

#include <filesystem>

namespace Service {

// Fills an empty database from the seed file: catalog texts, questions, the answer
// pools, the maker's games with their pictures, and the demo accounts. It runs once per
// database (the pools once more for a database seeded before there were pools); a later
// start keeps whatever the database holds. A start that stopped halfway is completed on
// the next one, without doubling anything.
class SeedLoader {
public:
    SeedLoader(Database& database, AccountFactory& accounts, ServiceLog& log)
        : _database(database), _accounts(accounts), _log(log) {}

    // Throws std::runtime_error naming the seed file and what is wrong with it.
    void LoadIfNew(const std::filesystem::path& seedFile);

private:
    Database& _database;
    AccountFactory& _accounts;
    ServiceLog& _log;
};

}  // namespace Service
