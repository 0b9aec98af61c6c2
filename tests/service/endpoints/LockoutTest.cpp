/*
 * Measures how many logins and registrations the service evaluates before it refuses more.
 * ClientFrom picks the loopback address a client comes from, which separates limits per address
 * from limits per account. The tests read the result codes, compare the number of hashes before
 * and after, and move the harness's clock forward instead of waiting.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/PlayerRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace {

using Kelvo::Framework::Web::UserLoginData;
using Kelvo::Framework::Web::UserRegistrationData;
using Testing::ServiceHarness;

// Returns the record's code: 200 for a login, 203 for a wrong name or password, and 201 once the
// limit is reached, even with the right password.
int Login(Testing::HttpsClient& client, const std::string& name, const std::string& password) {
    return Testing::ReadReply<UserLoginData>(client.Post("/user/session", {{"us", name}, {"ps", password}})).s;
}

TEST(LockoutTest, ParallelGuessesEvaluateNoMoreThanTheAllowedNumber) {
    // A hash slow enough that the guesses overlap, and a request thread for each.
    ServiceHarness service([](Service::ServiceOptions& o) {
        o.hashMemKib = 4096;
        o.threads = 64;
        o.connectionsPerAddress = 100;
    });
    constexpr int GUESSES = 60;
    std::vector<std::unique_ptr<Testing::HttpsClient>> clients;
    for (int i = 0; i < GUESSES; ++i) {
        clients.push_back(service.Client());
        // Connects each client beforehand, so that the guesses and not the handshakes coincide.
        ASSERT_EQ(clients.back()->Get("/catalog/question").status, 200);
    }
    // The counter is cumulative, so the check uses the difference.
    const auto hashesBefore = service.Service().hashesComputed();
    std::atomic<int> evaluatedWrong{0};
    std::latch start(GUESSES);
    std::vector<std::thread> guessers;
    for (int i = 0; i < GUESSES; ++i) {
        // The thread needs its own i, since the loop goes on changing it.
        guessers.emplace_back([&, i] {
            start.arrive_and_wait();
            const int code = Login(*clients[static_cast<std::size_t>(i)], "demo", "guess-" + std::to_string(i));
            if (code == 203) ++evaluatedWrong;
        });
    }
    for (auto& guesser : guessers) guesser.join();
    EXPECT_LE(evaluatedWrong.load(), 4);
    EXPECT_LE(service.Service().hashesComputed() - hashesBefore, 5u);
    // Comes after the hash count, which this login must not disturb.
    EXPECT_EQ(Login(*clients[0], "demo", "demo-pim-2024"), 201);
}

TEST(LockoutTest, GuessesFromOneAddressDoNotLockTheAccountForOthers) {
    ServiceHarness service;
    const auto attacker = service.ClientFrom("127.0.0.2");
    // Six wrong guesses are one more than the five that may be evaluated for an account.
    for (int attempt = 0; attempt < 6; ++attempt) (void)Login(*attacker, "demo", "guess");
    EXPECT_EQ(Login(*attacker, "demo", "demo-pim-2024"), 201);
    // The same account still opens from another address, so failures are counted per address and
    // account together.
    EXPECT_EQ(Login(*service.ClientFrom("127.0.0.3"), "demo", "demo-pim-2024"), 200);
}

TEST(LockoutTest, AnAddressHasOneBudgetForFailuresOverAllNames) {
    ServiceHarness service([](Service::ServiceOptions& o) { o.addressBudget = 6; });
    const auto attacker = service.ClientFrom("127.0.0.2");
    int evaluated = 0;
    // A new name each time keeps any one account below its own limit, leaving the budget of the
    // address as what stops the guesses.
    for (int name = 0; name < 20; ++name) {
        if (Login(*attacker, "name" + std::to_string(name), "guess") == 203) ++evaluated;
    }
    // With a budget of 6, five of the twenty guesses are answered 203 and the other fifteen get
    // another code.
    EXPECT_EQ(evaluated, 5);
    EXPECT_EQ(Login(*attacker, "demo", "demo-pim-2024"), 201);
    EXPECT_EQ(Login(*service.ClientFrom("127.0.0.3"), "demo", "demo-pim-2024"), 200);
    // The budget is usable again after 15 minutes, 900 seconds on the harness's clock.
    service.Clock().Advance(15 * 60);
    EXPECT_EQ(Login(*attacker, "demo", "demo-pim-2024"), 200);
}

TEST(LockoutTest, RegistrationsDrawOnTheAddressBudget) {
    ServiceHarness service([](Service::ServiceOptions& o) { o.addressBudget = 3; });
    const auto registrar = service.ClientFrom("127.0.0.2");
    const auto registerAs = [&](Testing::HttpsClient& client, const std::string& name) {
        return Testing::ReadReply<UserRegistrationData>(
                   client.Post("/user/register", Testing::RegistrationForm(name, "pass-1234", "1", "Ana")))
            .s;
    };
    // Successful registrations spend the budget too: three use it up, and the fourth gets 304.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(registerAs(*registrar, "nuevo" + std::to_string(i)), 300);
    EXPECT_EQ(registerAs(*registrar, "nuevo3"), 304);
    EXPECT_EQ(registerAs(*service.ClientFrom("127.0.0.3"), "nuevo4"), 300);
}

}  // namespace

TEST(LockoutTest, RightPasswordsSpendTheAddressBudgetToo) {
    // Logins that succeed still cost a hash each: one address must not fill the hashing
    // pool with them.
    ServiceHarness service([](Service::ServiceOptions& o) {
        o.addressBudget = 8;
        // The 24 clients share one address, so the connection limit must not be what turns them
        // away.
        o.connectionsPerAddress = 100;
    });
    constexpr int LOGINS = 24;
    std::vector<std::unique_ptr<Testing::HttpsClient>> clients;
    for (int i = 0; i < LOGINS; ++i) clients.push_back(service.ClientFrom("127.0.0.2"));
    const auto hashesBefore = service.Service().hashesComputed();
    std::atomic<int> admitted{0};
    std::latch start(LOGINS);
    std::vector<std::thread> players;
    for (int i = 0; i < LOGINS; ++i) {
        players.emplace_back([&, i] {
            start.arrive_and_wait();
            if (Login(*clients[static_cast<std::size_t>(i)], "demo", "demo-pim-2024") == 200) ++admitted;
        });
    }
    for (auto& player : players) player.join();
    // The passwords are right, so the number is exact: 8 get in and 16 are refused.
    EXPECT_EQ(admitted.load(), 8);
    // Eight hashes for 24 requests means that the refused ones cost none.
    EXPECT_EQ(service.Service().hashesComputed() - hashesBefore, 8u);
    EXPECT_EQ(Login(*service.ClientFrom("127.0.0.3"), "demo", "demo-pim-2024"), 200);
    // Moving the clock by 900 seconds gives the address its budget back.
    service.Clock().Advance(15 * 60);
    EXPECT_EQ(Login(*clients[0], "demo", "demo-pim-2024"), 200);
}
