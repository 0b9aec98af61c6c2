/*
 * Looks up fixed texts, security questions and random decoy answers, each in a single read on the
 * database. Results are built row by row inside the read callback. A name without a row gives
 * nullopt, while an empty table or pool gives an empty vector.
 */
#include "service/store/CatalogStore.h"

#include "service/security/Secrets.h"

#include <algorithm>
#include <set>

namespace Service {

std::optional<CatalogText> CatalogStore::Text(std::string_view name) {
    return _database.Read([&](Connection& db) -> std::optional<CatalogText> {
        Statement statement = db.Prepare("SELECT base, en, fr FROM catalog_texts WHERE name = ?1;");
        statement.Bind(1, name);
        if (!statement.Step()) return std::nullopt;
        return CatalogText{statement.Text(0), statement.Text(1), statement.Text(2)};
    });
}

std::vector<Kelvo::Framework::Web::QuestionData> CatalogStore::Questions() {
    return _database.Read([](Connection& db) {
        Statement statement = db.Prepare("SELECT id, question, status FROM questions ORDER BY position;");
        std::vector<Kelvo::Framework::Web::QuestionData> questions;
        while (statement.Step()) {
            questions.push_back({statement.Text(0), statement.Text(1), statement.Text(2)});
        }
        return questions;
    });
}

std::vector<std::string> CatalogStore::DecoySample(std::string_view pool, std::size_t count) {
    return _database.Read([&](Connection& db) {
        Statement size = db.Prepare("SELECT count(*) FROM decoys WHERE pool = ?1;");
        size.Bind(1, pool);
        const auto entries = static_cast<std::uint32_t>(size.Step() ? size.Integer(0) : 0);
        // The set drops repeated draws, so the loop goes on until enough different offsets are in.
        // The smaller of count and entries bounds it: asking 5 of a pool of 3 ends with all three,
        // and an empty pool draws nothing.
        std::set<std::uint32_t> picked;
        while (picked.size() < std::min<std::size_t>(count, entries)) picked.insert(Secrets::RandomBelow(entries));
        // The fixed order gives every offset one row of its own. The set is walked upwards, so the
        // answers come back sorted by text.
        Statement at = db.Prepare("SELECT answer FROM decoys WHERE pool = ?1 ORDER BY answer LIMIT 1 OFFSET ?2;");
        std::vector<std::string> answers;
        for (const std::uint32_t offset : picked) {
            at.Bind(1, pool).Bind(2, static_cast<std::int64_t>(offset));
            if (at.Step()) answers.push_back(at.Text(0));
            at.Reset();
        }
        return answers;
    });
}

}  // namespace Service
