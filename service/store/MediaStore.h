#pragma once

#include "service/db/Database.h"

#include <optional>
#include <string>
#include <string_view>

namespace Service {

struct Media {
    std::string contentType;
    std::string bytes;
};

// The pictures the service serves, kept in the database so that no request path ever
// names a file.
class MediaStore {
public:
    explicit MediaStore(Database& database) : _database(database) {}

    [[nodiscard]] std::optional<Media> Find(std::string_view name);

private:
    Database& _database;
};

}  // namespace Service
