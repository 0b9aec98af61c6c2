#pragma once

#include "service/db/Database.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Service {

// The store the settings name: a PostgreSQL server for a connection string, else the
// SQLite file `file`.
[[nodiscard]] std::unique_ptr<Database> OpenDatabase(const std::string& connectionString,
                                                     const std::filesystem::path& file, std::uintmax_t walLimitBytes,
                                                     std::size_t connections);

}  // namespace Service
