/*
 * Loads a JSON seed into the database in stages, using two marks in seed_state to tell what is
 * still to do. With both marks present LoadIfNew returns at once. Otherwise it parses and
 * validates the seed, stores the content (unless marked) and the pools in one Write, then makes
 * the demo accounts and sets the content mark last. Inserts pass over rows that conflict with
 * existing ones, so an unfinished load can go through the same stages again.
 */
#include "service/seed/SeedLoader.h"

#include "platform/json/Json.h"
#include "platform/storage/FileReader.h"
#include "service/seed/SeedRecords.h"
#include "service/store/TrophyStore.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Service {

namespace {

// Set only after the demo accounts, whereas the pools mark is set along with the pools. A first
// start that stops in between leaves the pools mark alone, and the next start goes through
// everything again.
constexpr const char* SEED_MARK = "content";
// The pools came after the content: a database seeded before gets them on its next start.
constexpr const char* POOLS_MARK = "pools";

// LoadIfNew catches just this type and adds the seed file's name to it; other exceptions pass
// through unchanged.
struct Problem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool IsMarked(Database& database, const char* mark) {
    return database.Read([&](Connection& db) {
        Statement statement = db.Prepare("SELECT 1 FROM seed_state WHERE name = ?1;");
        statement.Bind(1, mark);
        return statement.Step();
    });
}

void Mark(Connection& db, const char* mark) {
    // When, for whoever reads the database; nothing goes by it.
    const auto loadedAt =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // On a repeated load the conflict clause keeps the first row and its time, so marking twice
    // does no harm.
    db.Prepare("INSERT INTO seed_state (name, loaded_at) VALUES (?1, ?2) ON CONFLICT DO NOTHING;")
        .Bind(1, mark)
        .Bind(2, static_cast<std::int64_t>(loadedAt))
        .Run();
}

// Goes by the suffix alone and is case-sensitive: "a.png" is accepted, "a.PNG" throws.
std::string ContentType(const std::string& picture) {
    if (picture.ends_with(".png")) return "image/png";
    if (picture.ends_with(".jpg") || picture.ends_with(".jpeg")) return "image/jpeg";
    throw Problem("picture " + picture + " is neither PNG nor JPEG");
}

// These names are joined to a directory path. With no separators allowed and no leading dot, the
// result stays directly inside that directory: "cover-1.png" passes, "../x" does not.
bool IsFileName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

// Runs before the first write, so a seed refused here changes nothing in the database. LoadIfNew
// also relies on it when it reads the optional fields of accounts.
void Validate(const Seed& seed) {
    if (seed.questions.empty()) throw Problem("no security questions");
    std::set<std::string> ids;
    for (const SeedQuestion& question : seed.questions) {
        // The set's insert reports false for an id already seen. The finished set then serves to
        // check the questions that accounts name.
        if (question.id.empty() || !ids.insert(question.id).second) throw Problem("question ids must be unique");
        if (!question.pool.empty() && !IsFileName(question.pool)) {
            throw Problem("pool of question " + question.id + " is not a file name");
        }
    }
    for (const SeedAccount& account : seed.demo_accounts) {
        // Facts take precedence when an account has both kinds of data. The decoy lists are
        // demanded only here, so a seed whose accounts all use questions may leave them out.
        if (account.facts) {
            if (account.facts->size() != 3) throw Problem("account " + account.username + " needs three facts");
            if (seed.fact_decoys.size() != 3) throw Problem("fact_decoys needs three lists");
        } else if (!account.question || !account.answer || !ids.contains(*account.question)) {
            throw Problem("account " + account.username + " needs a catalogue question and an answer, or facts");
        }
    }
    for (const App& app : seed.apps) {
        if (!IsFileName(app.picture)) throw Problem("picture of app " + std::to_string(app.id) + " is not a file name");
    }
}

// Answers per statement: one round trip each to a database server, not one per answer.
constexpr std::size_t DECOYS_PER_STATEMENT = 256;

void StoreDecoys(Connection& db, const std::string& pool, const std::vector<std::string>& answers) {
    for (std::size_t first = 0; first < answers.size(); first += DECOYS_PER_STATEMENT) {
        // 600 answers go out as 256, 256 and 88. An empty list never enters the loop, which avoids
        // a VALUES clause without rows.
        const std::size_t count = std::min(DECOYS_PER_STATEMENT, answers.size() - first);
        std::string sql = "INSERT INTO decoys (pool, answer) VALUES ";
        // All rows share ?1 for the pool, so answer i is parameter i + 2: two answers give "(?1,
        // ?2), (?1, ?3)", and a full batch ends at ?257.
        for (std::size_t i = 0; i < count; ++i) sql += (i ? ", (?1, ?" : "(?1, ?") + std::to_string(i + 2) + ")";
        Statement insert = db.Prepare(sql + " ON CONFLICT DO NOTHING;");
        insert.Bind(1, pool);
        for (std::size_t i = 0; i < count; ++i) insert.Bind(static_cast<int>(i + 2), answers[first + i]);
        insert.Run();
    }
}

void StorePools(Connection& db, const Seed& seed, const std::filesystem::path& poolDir) {
    // Clearing first keeps answers that have left a pool file from lingering when an unfinished
    // load is repeated. Pools whose names lack this prefix are untouched.
    db.ExecuteScript("DELETE FROM decoys WHERE pool LIKE 'question:%';");
    for (const SeedQuestion& question : seed.questions) {
        if (question.pool.empty()) continue;
        const auto file = Platform::FileReader::ReadAll(poolDir / question.pool);
        if (!file) throw Problem("cannot read pool " + (poolDir / question.pool).string());
        std::istringstream lines(file.bytes);
        std::vector<std::string> answers;
        // Blank lines are not answers and are dropped. Moving from `line` is fine because getline
        // clears it before reading the next one.
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) answers.push_back(std::move(line));
        }
        StoreDecoys(db, AccountFactory::QuestionPool(question.id), answers);
    }
    // Written in the same Write as the answers, and also when no question names a pool, so later
    // starts do not come back for them.
    Mark(db, POOLS_MARK);
}

void StoreContent(Connection& db, const Seed& seed, const std::filesystem::path& mediaDir) {
    Statement question = db.Prepare(
        "INSERT INTO questions (id, position, question, status) VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO NOTHING;");
    // Positions follow the seed's order and count from 1. One prepared statement serves all rows
    // and is reset after each.
    for (std::size_t i = 0; i < seed.questions.size(); ++i) {
        const SeedQuestion& entry = seed.questions[i];
        question.Bind(1, entry.id)
            .Bind(2, static_cast<std::int64_t>(i + 1))
            .Bind(3, entry.question)
            .Bind(4, entry.status);
        question.Run();
        question.Reset();
    }
    // Bounded on both sides because Validate checks the number of lists only when some account has
    // facts.
    for (std::size_t k = 0; k < seed.fact_decoys.size() && k < AccountFactory::FACT_LISTS.size(); ++k) {
        StoreDecoys(db, std::string(AccountFactory::FACT_LISTS[k]), seed.fact_decoys[k]);
    }
    Statement text =
        db.Prepare("INSERT INTO catalog_texts (name, base, en, fr) VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO NOTHING;");
    text.Bind(1, "terms").Bind(2, seed.terms.base).Bind(3, seed.terms.en).Bind(4, seed.terms.fr).Run();
    text.Reset();
    text.Bind(1, "privacy").Bind(2, seed.privacy.base).Bind(3, seed.privacy.en).Bind(4, seed.privacy.fr).Run();

    Statement app = db.Prepare(
        "INSERT INTO apps (id, slug, title, brief, picture, appstore, googleplay, windows_store, apk, ios_version, "
        "android_version, windows_version, recommended) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
        "?13) "
        "ON CONFLICT DO NOTHING;");
    Statement media =
        db.Prepare("INSERT INTO media (name, content_type, bytes) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING;");
    for (const App& entry : seed.apps) {
        app.Bind(1, static_cast<std::int64_t>(entry.id))
            .Bind(2, entry.slug)
            .Bind(3, entry.title)
            .Bind(4, entry.brief)
            .Bind(5, entry.picture)
            .Bind(6, entry.appstore)
            .Bind(7, entry.googleplay)
            .Bind(8, entry.windows_store)
            .Bind(9, entry.apk)
            .Bind(10, entry.ios_version)
            .Bind(11, entry.android_version)
            .Bind(12, entry.windows_version)
            .Bind(13, entry.recommended ? 1 : 0)
            .Run();
        app.Reset();
        // A picture that cannot be read ends the load with a Problem instead of being passed over,
        // so the content mark is not set.
        const auto picture = Platform::FileReader::ReadAll(mediaDir / entry.picture);
        if (!picture) throw Problem("cannot read picture " + (mediaDir / entry.picture).string());
        media.Bind(1, entry.picture).Bind(2, ContentType(entry.picture)).BindBlob(3, picture.bytes).Run();
        media.Reset();
    }
}

}  // namespace

void SeedLoader::LoadIfNew(const std::filesystem::path& seedFile) {
    // Read before anything is written; it decides below whether the content and accounts are made
    // or just the pools.
    const bool seeded = IsMarked(_database, SEED_MARK);
    if (seeded && IsMarked(_database, POOLS_MARK)) return;
    try {
        const auto text = Platform::FileReader::ReadAll(seedFile);
        if (!text) throw Problem("cannot read it");
        const auto seed = Platform::Json::TryRead<Seed>(text.bytes);
        if (!seed) throw Problem(seed.error().what());
        Validate(*seed);
        _database.Write([&](Connection& db) {
            if (!seeded) StoreContent(db, *seed, seedFile.parent_path() / "media");
            StorePools(db, *seed, seedFile.parent_path() / "pools");
        });
        // The content mark says that the accounts were dealt with on an earlier start; only the
        // pools were lacking.
        if (seeded) return;

        for (const SeedAccount& entry : seed->demo_accounts) {
            std::optional<Account> account;
            // Validate has made sure that there are exactly three facts, or else both a question
            // and an answer, so the dereferences below need no check of their own.
            if (entry.facts) {
                account = _accounts.CreateWithFacts(entry.username, entry.password, entry.edad,
                                                    {(*entry.facts)[0], (*entry.facts)[1], (*entry.facts)[2]});
            } else {
                account = _accounts.CreateWithQuestion(entry.username, entry.password, entry.edad, *entry.question,
                                                       *entry.answer);
            }
            // Without an account there is no id to give trophies to, so the entry is passed over
            // and the load goes on.
            if (!account) continue;
            _database.Write([&](Connection& db) {
                for (const SeedTrophies& trophies : entry.trophies) {
                    TrophyStore::Add(db, account->id, trophies.game_id, trophies.count);
                }
            });
        }
        // Set any earlier, a stop among the accounts would leave the rest unmade for good, since
        // the next start would take the database as seeded.
        _database.Write([](Connection& db) { Mark(db, SEED_MARK); });
        _log.Info("pimapp-service: database filled from " + seedFile.string());
    } catch (const Problem& problem) {
        throw std::runtime_error("seed " + seedFile.string() + ": " + problem.what());
    }
}

}  // namespace Service
