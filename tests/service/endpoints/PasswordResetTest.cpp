/*
 * Follows a forgotten password from the recovery answer to the new login. A correct answer opens a
 * ten-minute window for that player, and a reset needs an open window and closes it when it
 * succeeds. Code 900 means the password was set, 901 that the request was refused, and 902 that
 * the two entries differ. Tests confirm the outcome by logging in, not just by the reply's code.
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
using Testing::Fields;
using Testing::ServiceHarness;

// The demo player "demo" recovers by question 3, answer "Bigotes".
class PasswordResetTest : public testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the calling test, so later failures in a test
    // may just follow from one here.
    void Recover() {
        const auto end = Testing::ReadReply<RecoverProcessEndData>(
            client->Post("/user/recover/end", {{"us", "demo"}, {"tq", "1"}, {"qs", "3"}, {"aw", "Bigotes"}}));
        ASSERT_EQ(end.s, 800);
        ASSERT_EQ(end.player_data.value().id, demo);
    }
    int Reset(const Fields& fields) {
        return Testing::ReadReply<PasswordResetData>(client->Post("/user/reset", fields)).s;
    }
    int Reset(const std::string& password, const std::string& confirmation, const std::string& id) {
        // The id is the last argument here but goes out as "pi"; the two-argument form fills in
        // demo's id.
        return Reset({{"pi", id}, {"psa", password}, {"psb", confirmation}});
    }
    int Reset(const std::string& password, const std::string& confirmation) {
        return Reset(password, confirmation, demo);
    }
    int Login(const std::string& password) {
        return Testing::ReadReply<UserLoginData>(client->Post("/user/session", {{"us", "demo"}, {"ps", password}})).s;
    }

    ServiceHarness service;
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
    // Uses client, which uses service, so these members must stay in this order.
    std::string demo = Testing::PlayerId(*client, "demo", "demo-pim-2024");
    std::string demo2 = Testing::PlayerId(*client, "demo2", "demo2-pim-2024");
};

TEST_F(PasswordResetTest, WithoutARecoveryNoPasswordIsSet) {
    EXPECT_EQ(Reset("taken-over", "taken-over"), 901);
    EXPECT_EQ(Login("taken-over"), 203);
    // The old password still works, so the refused reset changed nothing.
    EXPECT_EQ(Login("demo-pim-2024"), 200);
}

TEST_F(PasswordResetTest, ARecoveryAllowsOneReset) {
    Recover();
    EXPECT_EQ(Reset("first-new", "first-new"), 900);
    // The first reset used up the window, so a second needs a new recovery.
    EXPECT_EQ(Reset("second-new", "second-new"), 901);
    EXPECT_EQ(Login("first-new"), 200);
    EXPECT_EQ(Login("second-new"), 203);
}

TEST_F(PasswordResetTest, TheWindowIsTenMinutes) {
    Recover();
    service.Clock().Advance(10 * 60);
    // Exactly 600 seconds is still in time; 601 is too late. The successful reset closed the
    // window, hence the second Recover().
    EXPECT_EQ(Reset("in-time", "in-time"), 900);

    Recover();
    service.Clock().Advance(10 * 60 + 1);
    EXPECT_EQ(Reset("too-late", "too-late"), 901);
    EXPECT_EQ(Login("in-time"), 200);
}

TEST_F(PasswordResetTest, TheWindowIsThePlayersOwn) {
    Recover();
    // demo's recovery gives no right over demo2, and the refused attempt leaves demo's own window
    // open for the next line.
    EXPECT_EQ(Reset("not-mine", "not-mine", demo2), 901);
    EXPECT_EQ(Reset("mine", "mine", demo), 900);
}

TEST_F(PasswordResetTest, DifferentPasswordsAre902AndLeaveTheWindowOpen) {
    Recover();
    EXPECT_EQ(Reset("typo-one", "typo-two"), 902);
    EXPECT_EQ(Reset("typed-right", "typed-right"), 900);
    EXPECT_EQ(Login("typed-right"), 200);
}

TEST_F(PasswordResetTest, MissingEmptyOrOversizedFieldsAre901AndKeepTheWindow) {
    Recover();
    // Each refusal up to the 257-character password must leave the window open; the final 900
    // proves that none of them used it up.
    EXPECT_EQ(Reset({{"psa", "a-pass"}, {"psb", "a-pass"}}), 901);
    EXPECT_EQ(Reset({{"pi", demo}, {"psb", "a-pass"}}), 901);
    EXPECT_EQ(Reset({{"pi", demo}, {"psa", "a-pass"}}), 901);
    EXPECT_EQ(Reset("", ""), 901);
    EXPECT_EQ(Reset("a-pass", "a-pass", ""), 901);
    EXPECT_EQ(Reset("a-pass", "a-pass", "one"), 901);
    EXPECT_EQ(Reset(std::string(257, 'p'), std::string(257, 'p')), 901);
    EXPECT_EQ(Reset("a-pass", "a-pass"), 900);
}

TEST_F(PasswordResetTest, AResetLiftsALoginBlock) {
    // Five failures block the name. The clock is never advanced, so the login at the end works
    // only because the reset cleared the block.
    for (int attempt = 0; attempt < 5; ++attempt) (void)Login("forgotten");
    EXPECT_EQ(Login("demo-pim-2024"), 201);
    Recover();
    EXPECT_EQ(Reset("remembered", "remembered"), 900);
    EXPECT_EQ(Login("remembered"), 200);
}

}  // namespace
