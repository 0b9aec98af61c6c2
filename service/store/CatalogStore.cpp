#include "service/store/CatalogStore.h"

namespace Service {

std::optional<CatalogText> CatalogStore::Text(std::string_view name) {
    return _database.WithConnection([&](Connection& db) -> std::optional<CatalogText> {
        Statement statement = db.Prepare("SELECT base, en, fr FROM catalog_texts WHERE name = ?1;");
        statement.Bind(1, name);
        if (!statement.Step()) return std::nullopt;
        return CatalogText{statement.Text(0), statement.Text(1), statement.Text(2)};
    });
}

std::vector<Kelvo::Framework::Web::QuestionData> CatalogStore::Questions() {
    return _database.WithConnection([](Connection& db) {
        Statement statement = db.Prepare("SELECT id, question, status FROM questions ORDER BY position;");
        std::vector<Kelvo::Framework::Web::QuestionData> questions;
        while (statement.Step()) {
            questions.push_back({statement.Text(0), statement.Text(1), statement.Text(2)});
        }
        return questions;
    });
}

std::vector<std::string> CatalogStore::DecoyPool(std::string_view pool) {
    return _database.WithConnection([&](Connection& db) {
        Statement statement = db.Prepare("SELECT answer FROM decoys WHERE pool = ?1 ORDER BY answer;");
        statement.Bind(1, pool);
        std::vector<std::string> answers;
        while (statement.Step()) answers.push_back(statement.Text(0));
        return answers;
    });
}

}  // namespace Service
