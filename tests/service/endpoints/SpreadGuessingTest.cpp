#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/PlayerRecords.h"
#include "records/RecoveryRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>

// Guessers who spread their attempts over many client addresses and many days, against
// limits that must still leave the owner a way in.
namespace {

using Kelvo::Framework::Web::RecoverProcessBeginData;
using Kelvo::Framework::Web::RecoverProcessEndData;
using Kelvo::Framework::Web::UserLoginData;
using Kelvo::Framework::Web::UserRegistrationData;
using Testing::HttpsClient;
using Testing::ServiceHarness;

constexpr std::int64_t BLOCK_SECONDS = 15 * 60;
constexpr std::int64_t DAY = 24 * 60 * 60;

std::string Address(int i) { return "127.0.0." + std::to_string(i); }

int Login(HttpsClient& client, const std::string& name, const std::string& password) {
    return Testing::ReadReply<UserLoginData>(client.Post("/user/session", {{"us", name}, {"ps", password}})).s;
}

int Begin(HttpsClient& client, const std::string& name) {
    return Testing::ReadReply<RecoverProcessBeginData>(client.Post("/user/recover/begin", {{"us", name}})).s;
}

int End(HttpsClient& client, const std::string& name, const std::string& answer) {
    return Testing::ReadReply<RecoverProcessEndData>(
               client.Post("/user/recover/end", {{"us", name}, {"tq", "1"}, {"qs", "3"}, {"aw", answer}}))
        .s;
}

int Register(HttpsClient& client, const std::string& name) {
    return Testing::ReadReply<UserRegistrationData>(
               client.Post("/user/register", Testing::RegistrationForm(name, "pass-1234", "3", "Firulais")))
        .s;
}

// Runs `attempt(client, address, round)` from `addresses` addresses (127.0.0.2 up), all
// at once, `rounds` times each; answers how many answered `counted`.
int FromManyAddresses(const ServiceHarness& service, int addresses, int rounds, int counted,
                      const std::function<int(HttpsClient&, int, int)>& attempt) {
    std::vector<std::unique_ptr<HttpsClient>> clients;
    for (int a = 0; a < addresses; ++a) clients.push_back(service.ClientFrom(Address(2 + a)));
    std::atomic<int> hits{0};
    std::latch start(addresses);
    std::vector<std::thread> threads;
    for (int a = 0; a < addresses; ++a) {
        threads.emplace_back([&, a] {
            start.arrive_and_wait();
            for (int round = 0; round < rounds; ++round) {
                if (attempt(*clients[static_cast<std::size_t>(a)], a, round) == counted) ++hits;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    return hits.load();
}

TEST(SpreadGuessingTest, PasswordGuessesFromManyAddressesShareOneBudgetPerName) {
    ServiceHarness service([](Service::ServiceOptions& o) { o.nameLoginBudget = 10; });
    const auto owner = service.ClientFrom("127.0.0.200");
    ASSERT_EQ(Login(*owner, "demo", "demo-pim-2024"), 200);

    const auto hashesBefore = service.Service().hashesComputed();
    // 60 addresses with four guesses each: under every address's own limit.
    const int tried = FromManyAddresses(service, 60, 4, 203, [](HttpsClient& client, int a, int round) {
        return Login(client, "demo", "guess-" + std::to_string(a) + "-" + std::to_string(round));
    });
    EXPECT_LE(tried, 10);
    EXPECT_LE(service.Service().hashesComputed() - hashesBefore, 10u);

    // The owner's address is not slowed down; a new one waits out the block period.
    EXPECT_EQ(Login(*owner, "demo", "demo-pim-2024"), 200);
    const auto fresh = service.ClientFrom("127.0.0.201");
    EXPECT_EQ(Login(*fresh, "demo", "demo-pim-2024"), 201);
    service.Clock().Advance(BLOCK_SECONDS);
    EXPECT_EQ(Login(*fresh, "demo", "demo-pim-2024"), 200);
}

TEST(SpreadGuessingTest, RegistrationsFromManyAddressesShareOneBudget) {
    ServiceHarness service([](Service::ServiceOptions& o) {
        o.addressBudget = 5;
        o.registrationTotalBudget = 12;
    });
    const int made = FromManyAddresses(service, 10, 5, 300, [](HttpsClient& client, int a, int round) {
        return Register(client, "nuevo" + std::to_string(a) + "x" + std::to_string(round));
    });
    EXPECT_EQ(made, 12);
    service.Clock().Advance(BLOCK_SECONDS);
    EXPECT_EQ(Register(*service.ClientFrom("127.0.0.200"), "tarde"), 300);
}

TEST(SpreadGuessingTest, RecoveryStartsAreLimitedPerAddressAndInTotal) {
    ServiceHarness service([](Service::ServiceOptions& o) {
        o.beginAddressBudget = 5;
        o.beginTotalBudget = 30;
    });
    const auto owner = service.ClientFrom("127.0.0.200");
    ASSERT_EQ(Register(*owner, "Marta"), 300);

    // Listing names: half of them the player's, half unknown ones.
    std::vector<std::atomic<int>> answered(12);
    const int listed = FromManyAddresses(service, 12, 8, 0, [&](HttpsClient& client, int a, int round) {
        const int code = Begin(client, round % 2 == 0 ? "Marta" : "nombre" + std::to_string(a * 8 + round));
        if (code == 800 || code == 806) ++answered[static_cast<std::size_t>(a)];
        return code == 800 || code == 806 ? 0 : 1;
    });
    EXPECT_EQ(listed, 30);
    for (const auto& count : answered) EXPECT_LE(count.load(), 5);

    // The player's own address still starts; a new one waits out the block period.
    EXPECT_EQ(Begin(*owner, "Marta"), 800);
    const auto fresh = service.ClientFrom("127.0.0.201");
    EXPECT_EQ(Begin(*fresh, "Marta"), 808);
    service.Clock().Advance(BLOCK_SECONDS);
    EXPECT_EQ(Begin(*fresh, "Marta"), 800);
    EXPECT_EQ(Begin(*fresh, "nadie"), 806);
}

TEST(SpreadGuessingTest, GuessersCannotSpendTheOwnersRecoveryAllowance) {
    ServiceHarness service;
    const auto owner = service.ClientFrom("127.0.0.200");
    ASSERT_EQ(Register(*owner, "Marta"), 300);
    // Two are told wrong, the rest that recovery rests; none gets through.
    const int wrong = FromManyAddresses(service, 8, 2, 807,
                                        [](HttpsClient& client, int, int) { return End(client, "Marta", "Toby"); });
    EXPECT_EQ(wrong, 2);
    EXPECT_EQ(End(*service.ClientFrom("127.0.0.201"), "Marta", "Firulais"), 808);
    EXPECT_EQ(End(*owner, "Marta", "Firulais"), 800);
}

TEST(SpreadGuessingTest, PatientGuessingEndsUntilTheAccountSignsInAgain) {
    // Two tries a day, each day from new addresses, through the list's choices.
    ServiceHarness service;
    const auto owner = service.ClientFrom("127.0.0.200");
    ASSERT_EQ(Register(*owner, "Marta"), 300);
    const std::vector<std::string> guesses = {"Toby", "Luna", "Rocky", "Max", "Firulais"};
    int address = 2;
    std::vector<int> codes;
    for (std::size_t day = 0; day < 5; ++day) {
        for (int tryOfDay = 0; tryOfDay < 2; ++tryOfDay) {
            const auto guesser = service.ClientFrom(Address(address++));
            codes.push_back(End(*guesser, "Marta", guesses[std::min(codes.size(), guesses.size() - 1)]));
        }
        service.Clock().Advance(DAY);
    }
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 800), 0) << "the answer fell to patient guessing";

    // Days later it is still closed, also for the right answer from a new address; the
    // owner signs in, and it opens.
    service.Clock().Advance(30 * DAY);
    const auto newDevice = service.ClientFrom(Address(address++));
    EXPECT_EQ(End(*newDevice, "Marta", "Firulais"), 808);
    ASSERT_EQ(Login(*owner, "Marta", "pass-1234"), 200);
    EXPECT_EQ(End(*newDevice, "Marta", "Firulais"), 800);
}

}  // namespace
