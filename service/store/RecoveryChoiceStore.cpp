/*
 * Stores a recovery list as one row per choice, with the position column keeping the order
 * offered. Read and Insert work on a connection handed to them, so ListOrAdd can check and store
 * within a single write.
 */
#include "service/store/RecoveryChoiceStore.h"

namespace Service {

std::vector<RecoveryChoice> RecoveryChoiceStore::Read(Connection& db, std::int64_t playerId, std::string_view key) {
    Statement statement = db.Prepare(
        "SELECT choice_id, answer FROM recovery_choices WHERE player_id = ?1 AND list_key = ?2 ORDER BY position;");
    statement.Bind(1, playerId).Bind(2, key);
    std::vector<RecoveryChoice> choices;
    while (statement.Step()) {
        choices.push_back({statement.Text(0), statement.Text(1)});
    }
    return choices;
}

std::vector<RecoveryChoice> RecoveryChoiceStore::List(std::int64_t playerId, std::string_view key) {
    return _database.Read([&](Connection& db) { return Read(db, playerId, key); });
}

std::vector<RecoveryChoice> RecoveryChoiceStore::ListOrAdd(std::int64_t playerId, const RecoveryList& list) {
    // A list that exists is answered by a read alone, without a write.
    if (auto stored = List(playerId, list.key); !stored.empty()) return stored;
    return _database.Write([&](Connection& db) {
        // Looks again inside the write, because another request may have stored a list since the
        // first look. Its list then wins and is returned, so both requests offer the same choices.
        std::vector<RecoveryChoice> stored = Read(db, playerId, list.key);
        if (!stored.empty()) return stored;
        Insert(db, playerId, list);
        return list.choices;
    });
}

void RecoveryChoiceStore::Insert(Connection& db, std::int64_t playerId, const RecoveryList& list) {
    Statement insert = db.Prepare(
        "INSERT INTO recovery_choices (player_id, list_key, position, choice_id, answer) VALUES (?1, ?2, ?3, ?4, ?5);");
    // An empty list writes no row, so a later ListOrAdd would still find nothing stored.
    for (std::size_t position = 0; position < list.choices.size(); ++position) {
        insert.Bind(1, playerId)
            .Bind(2, list.key)
            .Bind(3, static_cast<std::int64_t>(position))
            .Bind(4, list.choices[position].id)
            .Bind(5, list.choices[position].answer)
            .Run();
        insert.Reset();
    }
}

}  // namespace Service
