#pragma once

#include "platform/json/JsonFields.h"

#include <filesystem>
#include <string>

namespace Service {

// The service's settings file: the app token that every request must carry, and the
// PostgreSQL connection string of a service that keeps its data there (none: SQLite).
struct ConfigFile {
    std::string token;
    std::string database;

    PIM_JSON_FIELDS(ConfigFile, token, database)

    // Throws std::runtime_error when the file is missing, unreadable, or its token is
    // not 40 lowercase hexadecimal digits.
    [[nodiscard]] static ConfigFile Read(const std::filesystem::path& file);
};

}  // namespace Service
