/*
 * Checks what the service keeps in its database and data directory, and when it refuses to start.
 * StorageTest works over HTTPS, then looks behind the replies with queries and raw file contents.
 * Several tests alter the stored state and call Restart, so that the next start has to upgrade or
 * complete it. StartRefusalTest starts a WebService directly and compares the text of the error it
 * throws.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"
#include "records/PlayerRecords.h"
#include "records/RecoveryRecords.h"
#include "service/db/Connection.h"
#include "service/options/ServiceOptions.h"
#include "service/text/TextCase.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using Kelvo::Framework::Web::RecoverProcessBeginData;
using Kelvo::Framework::Web::UserLoginData;
using Kelvo::Framework::Web::UserRegistrationData;
using Testing::ServiceHarness;

std::string JournalMode(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode;", -1, &statement, nullptr);
    std::string mode;
    // The text belongs to the statement, so it has to be copied before sqlite3_finalize releases
    // it.
    if (sqlite3_step(statement) == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return mode;
}

// Recent writes can still be in the write-ahead log and not yet in the main file, so a search for
// leaked text needs both.
std::string FilesOf(const std::filesystem::path& dataDir) {
    std::string bytes;
    for (const char* name : {"pimapp-service.db", "pimapp-service.db-wal"}) {
        bytes += Platform::FileReader::ReadAll(dataDir / name).bytes;
    }
    return bytes;
}

class StorageTest : public testing::Test {
protected:
    // Takes a new client for each call, so no connection has to survive a Restart. Returns the
    // record's result code, not the HTTP status.
    int Login(const std::string& name, const std::string& password) {
        return Testing::ReadReply<UserLoginData>(
                   service.Client()->Post("/user/session", {{"us", name}, {"ps", password}}))
            .s;
    }

    ServiceHarness service;
};

TEST_F(StorageTest, TheDatabaseIsAtTheCurrentLayoutAndSQLiteInWalMode) {
    // PostgreSQL has no local database file to ask; the layout number below applies to both
    // databases.
    if (!service.OnPostgres()) {
        EXPECT_EQ(JournalMode(service.DataDir() / "pimapp-service.db"), "wal");
    }
    EXPECT_EQ(service.LayoutVersion(), 3);
}

TEST_F(StorageTest, PasswordsAreKeptOnlyAsSaltedArgon2idHashes) {
    const auto client = service.Client();
    // The two accounts share one password on purpose: the count of distinct hashes at the end
    // depends on it.
    ASSERT_EQ(
        client->Post("/user/register", Testing::RegistrationForm("Nico", "Contraseña-Muy-Secreta", "1", "Ana")).status,
        200);
    ASSERT_EQ(
        client->Post("/user/register", Testing::RegistrationForm("Nica", "Contraseña-Muy-Secreta", "1", "Ana")).status,
        200);
    EXPECT_EQ(FilesOf(service.DataDir()).find("Contraseña-Muy-Secreta"), std::string::npos);
    EXPECT_EQ(FilesOf(service.DataDir()).find("demo-pim-2024"), std::string::npos);
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM players WHERE password_hash NOT LIKE '$argon2id$%' "
                                  "OR answer_hash NOT LIKE 'sealed:%';"),
              0);
    // The players are demo, demo2, Nico and Nica. Without a salt the last two would have the same
    // hash, and the count would be 3.
    EXPECT_EQ(service.QueryNumber("SELECT count(DISTINCT password_hash) FROM players;"), 4);
}

TEST_F(StorageTest, ARestartKeepsEverythingAndDoesNotSeedAgain) {
    ASSERT_EQ(
        service.Client()->Post("/user/register", Testing::RegistrationForm("Nico", "pass-1234", "1", "Ana")).status,
        200);
    // Taken before the restart, so that seeding a second time would show as a difference.
    const auto questions = service.QueryNumber("SELECT count(*) FROM questions;");
    const auto choices = service.QueryNumber("SELECT count(*) FROM recovery_choices;");
    service.Restart();
    EXPECT_EQ(Login("Nico", "pass-1234"), 200);
    EXPECT_EQ(Login("demo", "demo-pim-2024"), 200);
    // The two seeded accounts and Nico.
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM players;"), 3);
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM questions;"), questions);
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM recovery_choices;"), choices);
}

// The key the service stored for a name before it folded names in every alphabet.
std::string KeyBefore(const std::string& name) { return Service::TextCase::ToLower(name); }

// Rebuilds a database of layout 2 by hand, restarts the service to upgrade it, and then tries
// logins, recovery and registration. Names that now fold to the same key must stay separate
// accounts, and those without such a twin become reachable in other spellings.
TEST_F(StorageTest, AccountsStoredBeforeNamesWereFoldedInEveryAlphabetKeepWorking) {
    // "Марко" and "марко" were two accounts then. Each is registered under a name of
    // its own and then given the name and key it would have had.
    const std::vector<std::pair<std::string, std::string>> stored = {{"Марко", "pass-upper"},
                                                                     {"марко", "pass-lower"},
                                                                     {"Олена", "pass-olena"},
                                                                     {"JOSÉ", "pass-jose"},
                                                                     {"Straße", "pass-strasse"}};
    auto client = service.Client();
    std::map<std::string, std::string> ids;
    for (const auto& [name, password] : stored) {
        // The map grows by one account per round, so the placeholders run from 0 to 4 and do not
        // collide.
        const std::string placeholder = "placeholder " + std::to_string(ids.size());
        ASSERT_EQ(client->Post("/user/register", Testing::RegistrationForm(placeholder, password, "1", "Ana")).status,
                  200);
        // The id has to be fetched while the account still answers to its placeholder; the update
        // below takes that name away.
        ids[name] = Testing::PlayerId(*client, placeholder, password);
        service.ExecuteOnDatabase("UPDATE players SET username = '" + name + "', username_key = '" + KeyBefore(name) +
                                  "' WHERE id = " + ids[name] + ";");
    }
    // Removing this table and lowering the number to 2 presents the next start with the older
    // layout. The checks after the restart expect layout 3 and the same number of players.
    service.ExecuteOnDatabase("DROP TABLE IF EXISTS shared_name_keys;");
    service.SetLayoutVersion(2);
    const auto players = service.QueryNumber("SELECT count(*) FROM players;");
    service.Restart();
    // The earlier client was connected to the service as it ran before the restart.
    client = service.Client();
    EXPECT_EQ(service.LayoutVersion(), 3);
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM players;"), players);

    struct Attempt {
        std::string typed;
        std::string password;
        // The account it logs in to; none: refused.
        std::string account;
    };
    // Марко and марко share a folded key, so they log in by their exact spelling, while МАРКО
    // could mean either and is refused even with a right password. Олена has no twin and may be
    // typed in another case. Case folding turns ß into ss, which is how STRASSE reaches Straße.
    for (const Attempt& attempt : std::vector<Attempt>{{"Марко", "pass-upper", "Марко"},
                                                       {"марко", "pass-lower", "марко"},
                                                       {"МАРКО", "pass-upper", ""},
                                                       {"мАРКО", "pass-lower", ""},
                                                       {"олена", "pass-olena", "Олена"},
                                                       {"josé", "pass-jose", "JOSÉ"},
                                                       {"STRASSE", "pass-strasse", "Straße"},
                                                       {"straße", "pass-strasse", "Straße"}}) {
        const auto login = Testing::ReadReply<UserLoginData>(
            client->Post("/user/session", {{"us", attempt.typed}, {"ps", attempt.password}}));
        EXPECT_EQ(login.s, attempt.account.empty() ? 203 : 200) << attempt.typed;
        // Comparing ids shows which of the twin accounts was reached, which the code 200 alone
        // would not. A refused login must bring no player data, so both sides are then empty.
        EXPECT_EQ(login.player_data ? login.player_data->id : "", attempt.account.empty() ? "" : ids[attempt.account])
            << attempt.typed;
    }
    // Recovery has to find both twins by their exact spelling too.
    for (const char* name : {"Марко", "марко"}) {
        EXPECT_EQ(Testing::ReadReply<RecoverProcessBeginData>(client->Post("/user/recover/begin", {{"us", name}})).s,
                  800)
            << name;
    }
    // A name stays taken in spellings nobody registered: МАРКО folds to the key of the twins and
    // strasse to that of Straße, so both get 301.
    for (const char* name : {"Марко", "марко", "МАРКО", "ОЛЕНА", "strasse"}) {
        EXPECT_EQ(Testing::ReadReply<UserRegistrationData>(
                      client->Post("/user/register", Testing::RegistrationForm(name, "pass-new", "1", "Ana")))
                      .s,
                  301)
            << name;
    }
}

TEST_F(StorageTest, ASeedStoppedHalfwayIsCompletedWithoutDoubling) {
    // Imitates a seeding that stopped midway: its record of progress and the second demo account
    // are gone, while the questions, the first account and its trophies are already there.
    service.ExecuteOnDatabase("DELETE FROM seed_state; DELETE FROM players WHERE username = 'demo2';");
    service.Restart();
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM players;"), 2);
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM questions;"), 4);
    EXPECT_EQ(Login("demo2", "demo2-pim-2024"), 200);
    // Seeding again must not add to what the first demo account already has, so its trophies stay
    // at 3.
    EXPECT_EQ(service.QueryNumber("SELECT count FROM trophies WHERE game_id = 1 AND player_id = "
                                  "(SELECT id FROM players WHERE username = 'demo');"),
              3);
}

TEST_F(StorageTest, WhatWasTypedAsANameIsNotKeptForTheLockout) {
    const auto client = service.Client();
    // The second text stands for a password typed into the name field by mistake. Neither belongs
    // to an account, so both fail with 203.
    for (const char* typed : {"Nombre-Tecleado", "Clave-Puesta-Como-Nombre"}) {
        EXPECT_EQ(Testing::ReadReply<UserLoginData>(client->Post("/user/session", {{"us", typed}, {"ps", "x"}})).s,
                  203);
    }
    (void)client->Post("/user/recover/end", {{"us", "demo"}, {"tq", "1"}, {"qs", "3"}, {"aw", "Respuesta-Mala"}});
    const std::string files = FilesOf(service.DataDir());
    // The lower-case forms would reveal a stored folded name, and the shortened one a copy that
    // was cut off.
    for (const char* typed : {"Nombre-Tecleado", "nombre-tecleado", "clave-puesta-como-nombre", "Clave-Puesta"}) {
        EXPECT_EQ(files.find(typed), std::string::npos) << typed;
    }
    // The files do contain demo as a username, so searching them would prove nothing here. The
    // subjects of the failures are looked at instead, after the wrong recovery answer for that
    // account.
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM failures WHERE subject LIKE '%demo%';"), 0);
}

TEST(StorageFilesTest, DatabaseAndKeysArePrivateWhateverTheDirectory) {
    Testing::TempDir dir;
    const auto data = dir.path() / "shared";
    std::filesystem::create_directories(data);
    // Mode 0775 lets the group and others into the directory, so privacy has to come from the mode
    // of each file.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all | std::filesystem::perms::group_all |
                                           std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    ServiceHarness service([&](Service::ServiceOptions& o) { o.dataDir = data; });
    ASSERT_EQ(
        Testing::ReadReply<UserLoginData>(service.Client()->Post("/user/session", {{"us", "demo"}, {"ps", "wrong"}})).s,
        203);
    // Counting keeps the test from passing when nothing matches. With SQLite the database, its
    // -wal and -shm files and two keys make five.
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // The prefix also matches the files SQLite puts beside the database, which hold its data
        // as well.
        if (!entry.is_regular_file() || !(name.starts_with("pimapp-service.db") || name.ends_with(".key"))) continue;
        ++checked;
        // The mask leaves the nine permission bits, which must be exactly 0600.
        EXPECT_EQ(entry.status().permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
    }
    // On PostgreSQL the database's files are the server's: the keys remain.
    EXPECT_GE(checked, service.OnPostgres() ? 2 : 5);
}

class StartRefusalTest : public testing::Test {
protected:
    // Returns the message of the runtime_error thrown by Start. A start that succeeds gives
    // "started", which matches no expected message and so fails the comparison.
    std::string StartError(const Service::ServiceOptions& options) {
        Service::ServiceLog log;
        Testing::ManualClock clock;
        Service::WebService service(options, clock, log);
        try {
            service.Start();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "started";
    }
    // Port 0 lets the system pick a free port, so tests do not collide. The hash settings are kept
    // tiny because these tests are about starting, not hashing.
    Service::ServiceOptions Options() {
        Service::ServiceOptions options;
        options.port = 0;
        options.probePort = 0;
        options.dataDir = dir.path() / "data";
        options.hashOps = 1;
        options.hashMemKib = 8;
        options.token = ServiceHarness::TOKEN;
        return options;
    }

    Testing::TempDir dir;
};

TEST_F(StartRefusalTest, ADatabaseOfANewerServiceIsLeftAlone) {
    ServiceHarness first([&](Service::ServiceOptions& o) { o.dataDir = dir.path() / "data"; });
    // The first service has to let go of the database before its layout number is changed and
    // another one opens it.
    first.Stop();
    first.SetLayoutVersion(7);
    auto options = Options();
    // On PostgreSQL the data directory alone would not lead to the first service's database.
    options.database = first.Options().database;
    EXPECT_EQ(StartError(options), "the database was written by a newer pimapp-service (layout 7)");
}

TEST_F(StartRefusalTest, AnUnusableSeedSaysWhatIsWrong) {
    const auto seed = dir.path() / "seed.json";
    auto options = Options();
    options.seedFile = seed;
    // Nothing has been written to this path yet, so the first attempt meets a missing file.
    EXPECT_EQ(StartError(options), "seed " + seed.string() + ": cannot read it");
    ASSERT_TRUE(Platform::AtomicFileWriter().Write(seed, R"({"questions": [{"id": "1"}, {"id": "1"}]})", 0644));
    EXPECT_EQ(StartError(options), "seed " + seed.string() + ": question ids must be unique");
    // The catalogue holds just question 1, while the account refers to question 2.
    ASSERT_TRUE(Platform::AtomicFileWriter().Write(
        seed, R"({"questions": [{"id": "1"}], "demo_accounts": [{"username": "x", "question": "2", "answer": "y"}]})",
        0644));
    EXPECT_EQ(StartError(options),
              "seed " + seed.string() + ": account x needs a catalogue question and an answer, or facts");
}

TEST_F(StartRefusalTest, APortInUseSaysSo) {
    ServiceHarness running;
    auto options = Options();
    // The harness keeps listening on this port until the test ends, so the second service cannot
    // bind it.
    options.port = running.Service().port();
    EXPECT_EQ(StartError(options),
              "cannot listen for HTTPS on 127.0.0.1:" + std::to_string(options.port) + " (is the port in use?)");
}

}  // namespace
