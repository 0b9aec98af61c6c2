/*
 * Registers accounts over HTTPS, then reads the recovery columns and database files directly to
 * see that neither choices nor answer hashes can be read there. The API side goes through
 * OfferedChoices and End, the storage side through StoredRecoveryTexts and the harness's SQL
 * calls. The first test covers what a running service writes. The second puts clear text back into
 * the rows and expects a restart to seal it, with the same choices offered and the same answer
 * accepted.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "platform/storage/FileReader.h"
#include "records/RecoveryRecords.h"
#include "service/db/Connection.h"
#include "service/security/PasswordHasher.h"
#include "service/text/TextCase.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

// Someone who copied the database, without the data folder's recovery key, against
// the recovery of every account in it.
namespace {

using Kelvo::Framework::Web::RecoverProcessBeginData;
using Kelvo::Framework::Web::RecoverProcessEndData;
using Service::TextCase;
using Testing::ServiceHarness;

// Name and answer of each account, registered with question 3. The last answer in lower case is
// RARE_ANSWER, so the file search below has something real to miss.
const std::vector<std::pair<std::string, std::string>> PLAYERS = {{"Lupe", "Lupita"},
                                                                  {"Chucho", "Chuy"},
                                                                  {"Pepa", "Colegio Azul"},
                                                                  {"Marta", "Firulais"},
                                                                  {"Tona", "Tlacuachito Veloz"}};
// An answer in no decoy pool (the database holds the pools, with the everyday answers).
constexpr const char* RARE_ANSWER = "tlacuachito veloz";

// Every text the recovery stores, as the store returns it.
std::vector<std::string> StoredRecoveryTexts(const ServiceHarness& service) {
    std::vector<std::string> texts;
    const auto db = service.OpenDatabase();
    for (const char* sql : {"SELECT answer FROM recovery_choices;", "SELECT answer_hash FROM players;"}) {
        Service::Statement statement = db->Prepare(sql);
        while (statement.Step()) texts.push_back(statement.Text(0));
    }
    return texts;
}

// Gathers the choices of all lists in one begin reply, by choice id. A list absent from the reply
// counts as empty, and an id that came twice would keep its last text.
std::map<std::string, std::string> OfferedChoices(Testing::HttpsClient& client, const std::string& name) {
    const auto begin = Testing::ReadReply<RecoverProcessBeginData>(client.Post("/user/recover/begin", {{"us", name}}));
    std::map<std::string, std::string> choices;
    for (const auto* list : {&begin.n1, &begin.n2, &begin.n3, &begin.n4, &begin.a1, &begin.a2, &begin.a3}) {
        for (const auto& choice : list->value_or(std::vector<Kelvo::Framework::Web::AnswerData>{}))
            choices[choice.id] = choice.answer;
    }
    return choices;
}

// The question sent is the 3 that the accounts registered with; the tests take a result of 800 as
// an accepted answer.
int End(Testing::HttpsClient& client, const std::string& name, const std::string& answer) {
    return Testing::ReadReply<RecoverProcessEndData>(
               client.Post("/user/recover/end", {{"us", name}, {"tq", "1"}, {"qs", "3"}, {"aw", answer}}))
        .s;
}

TEST(RecoveryAtRestTest, ACopiedDatabaseShowsNoChoiceAndNoAnswerHash) {
    ServiceHarness service;
    const auto client = service.Client();
    std::vector<std::string> offered;
    for (const auto& [name, answer] : PLAYERS) {
        ASSERT_EQ(client->Post("/user/register", Testing::RegistrationForm(name, "pass-1234", "3", answer)).status,
                  200);
    }
    for (const auto& name : {"Lupe", "Chucho", "Pepa", "Marta", "Tona", "demo", "demo2"}) {
        // Both sides are lowered before they are compared, so a stored choice is found whatever
        // its case.
        for (const auto& [id, text] : OfferedChoices(*client, name)) offered.push_back(TextCase::ToLower(text));
    }
    // With few or no choices gathered, the search below would pass without proving anything; the
    // check for empty stored texts has the same purpose.
    ASSERT_GT(offered.size(), 100u);

    const auto stored = StoredRecoveryTexts(service);
    ASSERT_FALSE(stored.empty());
    const std::set<std::string> choices(offered.begin(), offered.end());
    for (const std::string& text : stored) {
        // A bare hash would let its reader try the few offered choices one by one, so the hash has
        // to be sealed as well.
        EXPECT_FALSE(text.starts_with("$argon2")) << "an answer hash to try the choices on: " << text;
        EXPECT_FALSE(choices.contains(TextCase::ToLower(text))) << text;
        // Nothing but hexadecimal digits after the mark: no name can be read in it.
        EXPECT_TRUE(text.starts_with("sealed:") && text.find_first_not_of("0123456789abcdef", 7) == std::string::npos)
            << text;
    }
    // These files exist only when the database is SQLite. The write-ahead log is read too, because
    // recent rows can still be there and not yet in the main file.
    if (!service.OnPostgres()) {
        std::string files;
        for (const char* name : {"pimapp-service.db", "pimapp-service.db-wal"})
            files += TextCase::ToLower(Platform::FileReader::ReadAll(service.DataDir() / name).bytes);
        EXPECT_EQ(files.find(RARE_ANSWER), std::string::npos);
    }
    // Sealing must not cost the owner the recovery: each answer still has to be accepted.
    for (const auto& [name, answer] : PLAYERS) EXPECT_EQ(End(*client, name, answer), 800) << name;
}

TEST(RecoveryAtRestTest, WhatWasStoredInClearIsSealedAtTheNextStartAndStillProves) {
    ServiceHarness service;
    const auto client = service.Client();
    ASSERT_EQ(client->Post("/user/register", Testing::RegistrationForm("Marta", "pass-1234", "3", "Firulais")).status,
              200);
    // As a service before sealing left it: the choices and the answer's hash in clear.
    const auto choices = OfferedChoices(*client, "Marta");
    for (const auto& [id, text] : choices) {
        service.ExecuteOnDatabase("UPDATE recovery_choices SET answer = '" + text + "' WHERE choice_id = '" + id +
                                  "';");
    }
    // The hash is made from the lower-case answer, while End below sends "Firulais", so the
    // service has to lower an answer before it checks it.
    const Service::PasswordHasher hasher(1, 8 * 1024);
    service.ExecuteOnDatabase("UPDATE players SET answer_hash = '" + hasher.Hash("firulais") +
                              "' WHERE username = 'Marta';");
    // Rows in clear are still served unchanged before the restart, so a difference found after it
    // would come from the sealing.
    EXPECT_EQ(OfferedChoices(*client, "Marta"), choices);

    service.Restart();
    // A null would not be counted, since NOT LIKE yields null for it; the choices and the accepted
    // answer below show that the values are still there.
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM recovery_choices WHERE answer NOT LIKE 'sealed:%';"), 0);
    EXPECT_EQ(service.QueryNumber("SELECT count(*) FROM players WHERE answer_hash NOT LIKE 'sealed:%';"), 0);
    const auto again = service.Client();
    EXPECT_EQ(OfferedChoices(*again, "Marta"), choices);
    EXPECT_EQ(End(*again, "Marta", "Firulais"), 800);
}

}  // namespace
