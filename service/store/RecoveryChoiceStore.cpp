/*
 * Stores the answers offered for recovering an account, sealed in the database and opened again on
 * reading. List and ListOrAdd return plain answers, while Insert writes just what it is given, so
 * sealing has to come before it. SealStored brings rows that were stored in clear, and the answer
 * hashes in players, to the sealed form.
 */
#include "service/store/RecoveryChoiceStore.h"

#include <stdexcept>
#include <utility>

namespace Service {

// Seals the answers only. Key, ids and order stay readable, since rows are found by the key and
// sorted by position without opening them.
RecoveryList RecoveryChoiceStore::Sealed(const RecoverySeal& seal, const RecoveryList& list) {
    RecoveryList sealed{list.key, {}};
    for (const RecoveryChoice& choice : list.choices)
        sealed.choices.push_back({choice.id, seal.Seal(RecoverySeal::CHOICE, choice.answer)});
    return sealed;
}

std::vector<RecoveryChoice> RecoveryChoiceStore::Read(Connection& db, std::int64_t playerId,
                                                      std::string_view key) const {
    Statement statement = db.Prepare(
        "SELECT choice_id, answer FROM recovery_choices WHERE player_id = ?1 AND list_key = ?2 ORDER BY position;");
    statement.Bind(1, playerId).Bind(2, key);
    std::vector<RecoveryChoice> choices;
    while (statement.Step()) {
        auto answer = _seal.Open(RecoverySeal::CHOICE, statement.Text(1));
        // One answer that does not open fails the whole list, so a caller never gets a list with a
        // choice silently left out.
        if (!answer) throw std::runtime_error("a recovery choice does not open with the recovery key");
        choices.push_back({statement.Text(0), std::move(*answer)});
    }
    return choices;
}

std::vector<RecoveryChoice> RecoveryChoiceStore::List(std::int64_t playerId, std::string_view key) {
    return _database.Read([&](Connection& db) { return Read(db, playerId, key); });
}

std::vector<RecoveryChoice> RecoveryChoiceStore::ListOrAdd(std::int64_t playerId, const RecoveryList& list) {
    if (auto stored = List(playerId, list.key); !stored.empty()) return stored;
    return _database.Write([&](Connection& db) {
        // Read again inside the write, because another request may have added the list since the
        // first look. Whichever was stored first wins, and both callers then offer the same
        // choices under the same ids.
        std::vector<RecoveryChoice> stored = Read(db, playerId, list.key);
        if (!stored.empty()) return stored;
        Insert(db, playerId, Sealed(_seal, list));
        // The plain list is returned, not the sealed copy, to match what Read gives on the next
        // call.
        return list.choices;
    });
}

void RecoveryChoiceStore::Insert(Connection& db, std::int64_t playerId, const RecoveryList& list) {
    Statement insert = db.Prepare(
        "INSERT INTO recovery_choices (player_id, list_key, position, choice_id, answer) VALUES (?1, ?2, ?3, ?4, ?5);");
    // The index becomes the position, from 0, and is what lets Read return the choices in the
    // order offered.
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

// Rows are picked by the lack of the "sealed:" prefix, so those that already carry it are not
// sealed a second time. Choices and hashes change in the same write.
void RecoveryChoiceStore::SealStored() {
    struct Clear {
        std::int64_t id;
        std::string key;
        std::int64_t position;
        std::string text;
    };
    _database.Write([&](Connection& db) {
        // Read whole before any is rewritten: a statement still stepping would meet them.
        std::vector<Clear> choices;
        Statement readChoices = db.Prepare(
            "SELECT player_id, list_key, position, answer FROM recovery_choices WHERE answer NOT LIKE 'sealed:%';");
        while (readChoices.Step()) {
            choices.push_back(
                {readChoices.Integer(0), readChoices.Text(1), readChoices.Integer(2), readChoices.Text(3)});
        }
        Statement sealChoice = db.Prepare(
            "UPDATE recovery_choices SET answer = ?4 WHERE player_id = ?1 AND list_key = ?2 AND position = ?3;");
        for (const Clear& choice : choices) {
            sealChoice.Bind(1, choice.id)
                .Bind(2, choice.key)
                .Bind(3, choice.position)
                .Bind(4, _seal.Seal(RecoverySeal::CHOICE, choice.text))
                .Run();
            sealChoice.Reset();
        }
        // The same struct serves for the hashes, with key and position left unused: a player's row
        // is found by id alone. They are sealed under ANSWER_HASH, not CHOICE, so whoever opens
        // them must name that same purpose.
        std::vector<Clear> hashes;
        Statement readHashes = db.Prepare("SELECT id, answer_hash FROM players WHERE answer_hash NOT LIKE 'sealed:%';");
        while (readHashes.Step()) hashes.push_back({readHashes.Integer(0), "", 0, readHashes.Text(1)});
        Statement sealHash = db.Prepare("UPDATE players SET answer_hash = ?2 WHERE id = ?1;");
        for (const Clear& hash : hashes) {
            sealHash.Bind(1, hash.id).Bind(2, _seal.Seal(RecoverySeal::ANSWER_HASH, hash.text)).Run();
            sealHash.Reset();
        }
    });
}

}  // namespace Service
