#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"
#include "records/PlayerRecords.h"
#include "records/RecoveryRecords.h"
#include "service/text/TextCase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

// An attacker who holds every file of the source (the shipped decoy pools among them)
// and only a victim's name, against players whose answers are everyday ones that no
// shipped file holds, on a service whose operator gave private decoy lists.
namespace {

using Kelvo::Framework::Web::AnswerData;
using Kelvo::Framework::Web::RecoverProcessBeginData;
using Kelvo::Framework::Web::RecoverProcessEndData;
using Service::TextCase;
using Testing::ServiceHarness;

constexpr int HELD_OUT_PLAYERS = 100;
constexpr int PRIVATE_PER_LIST = 250;

using Pools = std::map<std::string, std::set<std::string>>;

// Each shipped pool file's entries, folded.
Pools ShippedPools() {
    Pools pools;
    const auto folder = std::filesystem::path(PIM_SOURCE_DIR) / "service/content/pools";
    for (const char* pool : {"mothers.txt", "fathers.txt", "pets.txt", "schools.txt"}) {
        std::istringstream lines(Platform::FileReader::ReadAll(folder / pool).bytes);
        for (std::string line; std::getline(lines, line);) pools[pool].insert(TextCase::ToLower(line));
    }
    return pools;
}

std::set<std::string> AllOf(const Pools& pools) {
    std::set<std::string> all;
    for (const auto& [file, entries] : pools) all.insert(entries.begin(), entries.end());
    return all;
}

// Nicknames as families make them up: two or three syllables, now and then an accent
// or a second word. Made here, from a seed, so that no file lists them.
class Nicknames {
public:
    explicit Nicknames(std::set<std::string> avoid) : _avoid(std::move(avoid)) {}

    std::string Next() {
        for (;;) {
            std::vector<std::string> words = {Word()};
            if (_random() % 5 == 0) words.push_back(Word());
            std::ostringstream joined;
            for (std::size_t w = 0; w < words.size(); ++w) joined << (w ? " " : "") << words[w];
            const std::string name = joined.str();
            if (_avoid.insert(TextCase::ToLower(name)).second) return name;
        }
    }

private:
    std::string Word() {
        static const std::vector<std::string> SYLLABLES = {"ma", "lu", "chi", "to", "pe", "ri", "na", "co", "ye",
                                                           "su", "ba", "do",  "gu", "ti", "lo", "ne", "fa", "qui",
                                                           "za", "mo", "chu", "pi", "ru", "ca", "le"};
        std::string word;
        const int syllables = 2 + static_cast<int>(_random() % 2);
        for (int s = 0; s < syllables; ++s) word += SYLLABLES[_random() % SYLLABLES.size()];
        if (_random() % 8 == 0 && word.back() == 'a') word.replace(word.size() - 1, 1, "á");
        return TextCase::Title(word);
    }

    std::set<std::string> _avoid;
    std::mt19937 _random{20270104};
};

std::size_t Words(const std::string& text) {
    std::istringstream words(text);
    std::size_t count = 0;
    for (std::string word; words >> word;) ++count;
    return count;
}

bool BeyondAscii(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

// The fewest right picks out of `n`, each right with chance `p`, that chance alone
// reaches less than once in `odds` runs.
int BinomialBound(int n, double p, double odds) {
    double tail = 1.0;
    for (int k = 0; k <= n; ++k) {
        if (tail < 1.0 / odds) return k;
        tail -= std::exp(std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1) + k * std::log(p) +
                         (n - k) * std::log(1 - p));
    }
    return n + 1;
}

// Registers a player for each of `answers` (question 3, the pets) and plays the attacker
// on each one's list: per public test, the choice that no other shares, else any.
// Answers how often each test picked the answer.
std::map<std::string, int> Attack(const std::vector<std::string>& answers,
                                  const std::map<std::string, std::string>& privateLists) {
    const Pools pools = ShippedPools();
    ServiceHarness service([&](Service::ServiceOptions& o) {
        o.addressBudget = 10 * static_cast<int>(answers.size());
        std::filesystem::create_directories(o.dataDir / "decoys");
        for (const auto& [file, lines] : privateLists) {
            ASSERT_TRUE(Platform::AtomicFileWriter().Write(o.dataDir / "decoys" / file, lines, 0600));
        }
    });
    const auto client = service.Client();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(client
                      ->Post("/user/register",
                             Testing::RegistrationForm("jugador" + std::to_string(i), "pass-1234", "3", answers[i]))
                      .status,
                  200);
    }

    std::map<std::string, std::function<std::string(const std::string&)>> tests = {
        {"word count", [](const std::string& t) { return std::to_string(Words(t)); }},
        {"letters beyond ASCII", [](const std::string& t) { return std::to_string(BeyondAscii(t)); }},
        {"length", [](const std::string& t) { return std::to_string(t.size()); }},
        {"letter case", [](const std::string& t) { return std::to_string(TextCase::Title(t) == t); }},
    };
    for (const auto& pool : pools) {
        const std::set<std::string>& entries = pool.second;
        tests["in " + pool.first] = [&entries](const std::string& t) {
            return std::to_string(entries.contains(TextCase::ToLower(t)));
        };
    }
    std::map<std::string, int> singledOut;
    std::mt19937 attacker(7);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto begin = Testing::ReadReply<RecoverProcessBeginData>(
            client->Post("/user/recover/begin", {{"us", "jugador" + std::to_string(i)}}));
        const std::vector<AnswerData> list = begin.n3.value_or(std::vector<AnswerData>{});
        const std::string answer = TextCase::ToLower(answers[i]);
        EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                [&](const AnswerData& c) { return TextCase::ToLower(c.answer) == answer; }),
                  1);
        if (list.empty()) continue;
        for (const auto& [name, test] : tests) {
            std::map<std::string, std::vector<std::string>> byValue;
            for (const AnswerData& choice : list) byValue[test(choice.answer)].push_back(choice.answer);
            std::vector<std::string> standing;
            for (const auto& [value, choices] : byValue) {
                if (choices.size() == 1) standing.push_back(choices[0]);
            }
            if (standing.empty() || standing.size() == list.size()) {
                standing.clear();
                for (const AnswerData& choice : list) standing.push_back(choice.answer);
            }
            singledOut[name] += TextCase::ToLower(standing[attacker() % standing.size()]) == answer ? 1 : 0;
        }
    }
    EXPECT_EQ(Testing::ReadReply<RecoverProcessEndData>(
                  client->Post("/user/recover/end", {{"us", "jugador0"}, {"tq", "1"}, {"qs", "3"}, {"aw", answers[0]}}))
                  .s,
              800);
    return singledOut;
}

void ExpectChance(const std::map<std::string, int>& singledOut, int players) {
    const int bound = BinomialBound(players, 1.0 / 5, 1e6);
    for (const auto& [test, count] : singledOut) EXPECT_LT(count, bound) << "singled out by " << test;
}

TEST(DecoyGuessingTest, AnAnswerThatNoShippedListHoldsIsNotSingledOut) {
    Nicknames nicknames(AllOf(ShippedPools()));
    std::map<std::string, std::string> privateLists;
    for (int question = 1; question <= 4; ++question) {
        std::string lines;
        for (int i = 0; i < PRIVATE_PER_LIST; ++i) lines += nicknames.Next() + "\n";
        privateLists["question-" + std::to_string(question) + ".txt"] = lines;
    }
    std::vector<std::string> answers;
    for (int i = 0; i < HELD_OUT_PLAYERS; ++i) answers.push_back(nicknames.Next());
    ExpectChance(Attack(answers, privateLists), HELD_OUT_PLAYERS);
}

TEST(DecoyGuessingTest, AnAnswerFromAnotherQuestionsListIsNotSingledOut) {
    // A mother's name given for the pet, as players do.
    const Pools pools = ShippedPools();
    std::vector<std::string> answers;
    for (const std::string& name : pools.at("mothers.txt")) {
        const bool elsewhere = std::any_of(pools.begin(), pools.end(), [&](const auto& pool) {
            return pool.first != "mothers.txt" && pool.second.contains(name);
        });
        if (!elsewhere && answers.size() < HELD_OUT_PLAYERS) answers.push_back(TextCase::Title(name));
    }
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(HELD_OUT_PLAYERS));
    ExpectChance(Attack(answers, {}), HELD_OUT_PLAYERS);
}

}  // namespace
