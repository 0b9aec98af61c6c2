/*
 * Checks that a password reset cannot be had by trying out player ids. A recovery opens a reset
 * for one id and for the address that recovered it, so the tests use clients on two loopback
 * addresses. Failed resets draw on a budget per address, which the tests set to suit the number of
 * tries they make.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/PlayerRecords.h"
#include "records/RecoveryRecords.h"

#include <gtest/gtest.h>

namespace {

using Kelvo::Framework::Web::PasswordResetData;
using Kelvo::Framework::Web::RecoverProcessEndData;
using Kelvo::Framework::Web::UserLoginData;
using Kelvo::Framework::Web::UserRegistrationData;
using Testing::ServiceHarness;

int Reset(Testing::HttpsClient& client, const std::string& id, const std::string& password) {
    return Testing::ReadReply<PasswordResetData>(
               client.Post("/user/reset", {{"pi", id}, {"psa", password}, {"psb", password}}))
        .s;
}

// "demo" recovers from 127.0.0.2; the attacker sits at 127.0.0.3.
class ResetSprayTest : public testing::Test {
protected:
    std::string Recover() {
        const auto end = Testing::ReadReply<RecoverProcessEndData>(
            owner->Post("/user/recover/end", {{"us", "demo"}, {"tq", "1"}, {"qs", "3"}, {"aw", "Bigotes"}}));
        // A non-fatal check, with value_or behind it: a failed recovery is reported here and
        // returns a default id instead of throwing.
        EXPECT_EQ(end.s, 800);
        return end.player_data.value_or(Kelvo::Framework::Web::PlayerData{}).id;
    }

    // The 40 leaves room for the 31 failed resets of ASprayFromAnotherAddressTakesNoAccount, so
    // there each is refused for its id and not for a spent budget.
    ServiceHarness service{[](Service::ServiceOptions& o) { o.addressBudget = 40; }};
    std::unique_ptr<Testing::HttpsClient> owner = service.ClientFrom("127.0.0.2");
    std::unique_ptr<Testing::HttpsClient> attacker = service.ClientFrom("127.0.0.3");
};

TEST_F(ResetSprayTest, PlayerIdsCannotBeCounted) {
    std::vector<long long> ids;
    for (const char* name : {"uno", "dos", "tres"}) {
        const auto registered = Testing::ReadReply<UserRegistrationData>(
            owner->Post("/user/register", Testing::RegistrationForm(name, "pass-1234", "1", "Ana")));
        ASSERT_EQ(registered.s, 300);
        const std::string id = registered.player_data.value().id;
        EXPECT_GE(id.size(), 12u) << id;
        ids.push_back(std::stoll(id));
    }
    // The distance is taken without its sign, because ids need not rise from one account to the
    // next.
    EXPECT_GT(std::llabs(ids[1] - ids[0]), 1000);
    EXPECT_GT(std::llabs(ids[2] - ids[1]), 1000);
}

TEST_F(ResetSprayTest, ASprayFromAnotherAddressTakesNoAccount) {
    const std::string id = Recover();
    for (int guess = 1; guess <= 30; ++guess) EXPECT_EQ(Reset(*attacker, std::to_string(guess), "taken"), 901);
    // Even the right id is refused from another address, with the same code as a wrong guess.
    EXPECT_EQ(Reset(*attacker, id, "taken"), 901);
    // The refused tries must not have used up the reset that the owner's recovery opened.
    EXPECT_EQ(Reset(*owner, id, "mine-again"), 900);
    EXPECT_EQ(Testing::ReadReply<UserLoginData>(owner->Post("/user/session", {{"us", "demo"}, {"ps", "mine-again"}})).s,
              200);
}

TEST_F(ResetSprayTest, FailedResetsDrawOnTheAddressBudget) {
    // A service of its own with a budget of 4, since the fixture's 40 would take many more
    // requests to spend.
    ServiceHarness strict([](Service::ServiceOptions& o) { o.addressBudget = 4; });
    const auto sprayer = strict.ClientFrom("127.0.0.3");
    for (int guess = 1; guess <= 4; ++guess) EXPECT_EQ(Reset(*sprayer, std::to_string(guess), "taken"), 901);
    // The password is right, so the 201 comes from the budget that the four failed resets used up.
    EXPECT_EQ(
        Testing::ReadReply<UserLoginData>(sprayer->Post("/user/session", {{"us", "demo"}, {"ps", "demo-pim-2024"}})).s,
        201);
}

}  // namespace
