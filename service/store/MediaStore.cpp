/*
 * Fetches one picture by its exact name, its content type and bytes together, or nullopt when no
 * row has that name.
 */
#include "service/store/MediaStore.h"

namespace Service {

std::optional<Media> MediaStore::Find(std::string_view name) {
    return _database.Read([&](Connection& db) -> std::optional<Media> {
        Statement statement = db.Prepare("SELECT content_type, bytes FROM media WHERE name = ?1;");
        statement.Bind(1, name);
        if (!statement.Step()) return std::nullopt;
        return Media{statement.Text(0), statement.Text(1)};
    });
}

}  // namespace Service
