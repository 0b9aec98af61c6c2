/*
 * Checks how little the password recovery endpoints give away to someone guessing answers. The
 * begin request returns lists of choices for a name, and the end request takes one answer and
 * returns a code: 800 for right, 807 for wrong, 808 for blocked. The main test collects choices
 * through many accounts, then looks for anything in later lists that marks the real answer. The
 * others cover letter case, the daily limit on wrong answers, and the hashing work spent on
 * unknown names.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "platform/storage/FileReader.h"
#include "records/RecoveryRecords.h"
#include "service/text/TextCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

using Kelvo::Framework::Web::AnswerData;
using Kelvo::Framework::Web::RecoverProcessBeginData;
using Kelvo::Framework::Web::RecoverProcessEndData;
using Service::TextCase;
using Testing::ServiceHarness;

using Lists = std::vector<std::vector<AnswerData>>;

// Gives back four lists in question order in every case. An absent list becomes an empty one, so
// the size check in the main test reports it.
Lists ListsOf(const RecoverProcessBeginData& begin) {
    Lists lists;
    for (const auto* list : {&begin.n1, &begin.n2, &begin.n3, &begin.n4})
        lists.push_back(list->value_or(std::vector<AnswerData>{}));
    return lists;
}

// How a text is written: are the words' first letters upper case, and the others lower?
std::pair<bool, bool> Shape(const std::string& text) {
    bool initialsUpper = true;
    bool restLower = true;
    std::string spaced = text;
    // A hyphen starts a new word, so in a double name such as Ana-Luz both A and L are tested as
    // initials.
    std::replace(spaced.begin(), spaced.end(), '-', ' ');
    std::istringstream words(spaced);
    for (std::string word; words >> word;) {
        // Texts are UTF-8: a first byte with the high bit set is taken to begin a two-byte letter,
        // as in É (C3 89). Initials of three or more bytes would be cut in the middle.
        const std::size_t first = (static_cast<unsigned char>(word[0]) & 0x80) ? 2 : 1;
        const std::string initial = word.substr(0, first);
        const std::string rest = word.substr(first);
        // Characters without letter case pass both tests. "Ana maría" gives {false, true}, because
        // the m equals its own lower case and not its upper case.
        initialsUpper = initialsUpper && TextCase::ToUpper(initial) == initial;
        restLower = restLower && TextCase::ToLower(rest) == rest;
    }
    return {initialsUpper, restLower};
}

// Reads a pool from the source tree, one answer a line, so the test works with the same text files
// that are kept with the service's content.
std::vector<std::string> Pool(const char* name) {
    std::istringstream lines(
        Platform::FileReader::ReadAll(std::filesystem::path(PIM_SOURCE_DIR) / "service/content/pools" / name).bytes);
    std::vector<std::string> pool;
    for (std::string line; std::getline(lines, line);) pool.push_back(line);
    return pool;
}

// An attacker who registered throw-away accounts and noted every choice their lists
// offered, against players whose answers are common ones, drawn from the pools and
// typed in lower case.
class RecoveryGuessingTest : public testing::Test {
protected:
    // Question numbers cycle through 1 to 4 over these accounts, so question 1 gets seven of them
    // and the others six each.
    static constexpr int THROWAWAYS = 25;

    RecoverProcessBeginData Begin(const std::string& name) {
        return Testing::ReadReply<RecoverProcessBeginData>(client->Post("/user/recover/begin", {{"us", name}}));
    }
    // Sends recovery method 1 (tq), which takes a question number and the answer as text.
    int End(const std::string& name, int question, const std::string& answer) {
        return Testing::ReadReply<RecoverProcessEndData>(
                   client->Post("/user/recover/end",
                                {{"us", name}, {"tq", "1"}, {"qs", std::to_string(question)}, {"aw", answer}}))
            .s;
    }
    // A failed ASSERT here ends this helper but not the calling test, so the name is printed to
    // show which account went wrong.
    void Register(const std::string& name, int question, const std::string& answer) {
        ASSERT_EQ(Testing::ReadReply<Kelvo::Framework::Web::UserRegistrationData>(
                      client->Post("/user/register",
                                   Testing::RegistrationForm(name, "pass-1234", std::to_string(question), answer)))
                      .s,
                  300)
            << name;
    }

    ServiceHarness service{[](Service::ServiceOptions& o) { o.addressBudget = 1000; }};
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
};

TEST_F(RecoveryGuessingTest, NeitherLetterCaseNorLearnedPoolsSingleOutTheAnswer) {
    std::set<std::string> learned;
    for (int i = 0; i < THROWAWAYS; ++i) {
        Register("throwaway" + std::to_string(i), 1 + i % 4, "Xq" + std::to_string(i));
        for (const auto& list : ListsOf(Begin("throwaway" + std::to_string(i)))) {
            // Stored in lower case, so that a choice counts as known however a later list writes
            // it.
            for (const auto& choice : list) learned.insert(TextCase::ToLower(choice.answer));
        }
    }

    const std::vector<std::vector<std::string>> pools = {Pool("mothers.txt"), Pool("fathers.txt"), Pool("pets.txt"),
                                                         Pool("schools.txt")};
    int singledOut = 0;
    for (int victim = 0; victim < 12; ++victim) {
        const int question = 1 + victim % 4;
        const auto& pool = pools[static_cast<std::size_t>(question - 1)];
        ASSERT_GT(pool.size(), 1000u);
        // The step of 157 spreads the victims over the pool, and the remainder keeps the index in
        // range. Victim 3 gets question 4 and entry 471 of the schools.
        const std::string answer = TextCase::ToLower(pool[static_cast<std::size_t>(victim * 157) % pool.size()]);
        const std::string name = "victim" + std::to_string(victim);
        Register(name, question, answer);

        std::set<std::pair<bool, bool>> shapes;
        std::vector<std::string> unseen;
        std::string offered;
        for (const auto& list : ListsOf(Begin(name))) {
            ASSERT_EQ(list.size(), 5u);
            for (const auto& choice : list) {
                shapes.insert(Shape(choice.answer));
                if (!learned.contains(TextCase::ToLower(choice.answer))) unseen.push_back(choice.answer);
                if (TextCase::ToLower(choice.answer) == answer) offered = choice.answer;
            }
        }
        // The answer was registered in lower case. One shape over all twenty choices means that
        // the lists do not show it as it was typed, next to decoys written otherwise.
        EXPECT_EQ(shapes.size(), 1u) << name << ": the choices are written in different letter cases";
        // A victim counts as singled out when exactly one choice was never seen before and that
        // choice is the answer. With several unseen choices, nothing tells them apart.
        if (unseen.size() == 1 && TextCase::ToLower(unseen[0]) == answer) ++singledOut;
        ASSERT_FALSE(offered.empty()) << answer;
        // The offered spelling can differ from the registered one, so it has to be accepted as it
        // stands or the player could not pick it.
        EXPECT_EQ(End(name, question, offered), 800) << "the answer as offered: " << offered;
    }
    EXPECT_EQ(singledOut, 0);
}

TEST_F(RecoveryGuessingTest, AnswersAreComparedWithoutRegardToCase) {
    Register("Marta", 3, "Firulais");
    EXPECT_EQ(End("Marta", 3, "FIRULAIS"), 800);
    EXPECT_EQ(End("Marta", 3, "firulais"), 800);
    // One letter short is wrong: letter case is ignored, the rest of the text is not.
    EXPECT_EQ(End("Marta", 3, "Firulai"), 807);
}

TEST_F(RecoveryGuessingTest, TwoWrongAnswersADayBlockTheAccountsRecoveryFromAnyAddress) {
    // Made on the player's own device: the guessers' addresses never signed in to it.
    ASSERT_EQ(service.ClientFrom("127.0.0.5")
                  ->Post("/user/register", Testing::RegistrationForm("Marta", "pass-1234", "3", "Firulais"))
                  .status,
              200);
    EXPECT_EQ(End("Marta", 3, "Toby"), 807);
    EXPECT_EQ(End("Marta", 3, "Luna"), 807);
    EXPECT_EQ(End("Marta", 3, "Firulais"), 808);  // too many tries, not a wrong answer
    // A second address gets 808 with the right answer, so the block belongs to the account and not
    // to the address that guessed.
    const auto elsewhere = service.ClientFrom("127.0.0.9");
    EXPECT_EQ(Testing::ReadReply<RecoverProcessEndData>(
                  elsewhere->Post("/user/recover/end", {{"us", "Marta"}, {"tq", "1"}, {"qs", "3"}, {"aw", "Firulais"}}))
                  .s,
              808);
    service.Clock().Advance(24 * 60 * 60);
    EXPECT_EQ(End("Marta", 3, "Firulais"), 800);
}

TEST_F(RecoveryGuessingTest, AnUnknownNameCostsTheSameHashAsAWrongAnswer) {
    Register("Marta", 3, "Firulais");
    // Counts the hashes of one request as the difference of the service's running total, so no
    // other request may run in between.
    const auto hashesOf = [&](const std::string& name) {
        const auto before = service.Service().hashesComputed();
        (void)End(name, 3, "Toby");
        return service.Service().hashesComputed() - before;
    };
    EXPECT_EQ(hashesOf("Nadie"), hashesOf("Marta"));
    // Equal counts alone would also hold if neither name were hashed, so the number itself is
    // checked. This is the second wrong answer for Nadie, still within the two that are judged
    // before a block.
    EXPECT_EQ(hashesOf("Nadie"), 1u);
}

}  // namespace
