/*
 * Runs PimApp's account calls against the local service and checks what is posted, what the
 * callback receives and, for a login, what becomes the current player and the stored session. A
 * typical test scripts a reply for a path, starts a call, and steps the engine until the callback
 * has written into a local variable. Those locals are captured by reference, so the wait has to
 * come before they go out of scope. Where a test gives no callback, it waits on the request count
 * or on the current player instead.
 */
#include "AccountsFixture.h"

#include <gmock/gmock.h>

#include <functional>

using namespace AccountsTesting;
using Kelvo::Framework::Utils::KelvoSerialization;
using Kelvo::Framework::Web::LoggedUserData;
using Kelvo::Framework::Web::RecoverProcessBeginData;
using Kelvo::Framework::Web::UserLoginData;
using Testing::Reply;

namespace {

// Adds the waiting that the tests share: Sent for calls judged by their request, LogIn for logins
// judged by their record. Both step the engine themselves, so a test can assert right after they
// return.
class AccountCalls : public AccountsFixture {
protected:
    // The newest request once `count` have arrived and every call has called back.
    Testing::RecordedRequest Sent(std::size_t count) {
        // The count must match exactly, so a call that posted twice would fail here. Waiting for
        // the running tasks to reach zero as well keeps one call's reply handling from overlapping
        // the next call.
        EXPECT_TRUE(StepUntil([&] { return service.RequestCount() == count && engine.tasks().runningCount() == 0; }));
        const auto requests = service.Requests();
        // The expectation above does not end the test, so the list may still be empty here.
        // Calling back() on an empty vector is undefined; a blank request makes the caller's
        // comparisons fail instead.
        return requests.empty() ? Testing::RecordedRequest{} : requests.back();
    }
    void AnswerLogin(Reply reply) { service.Answer("POST", LOGIN, std::move(reply)); }
    // Logs in and waits for the callback; none when it was not called.
    std::optional<std::optional<UserLoginData>> LogIn() {
        // The outer optional tells whether the callback ran, the inner one whether it brought a
        // record. A broken reply therefore gives a filled outer and an empty inner value, while a
        // callback that did not come leaves the outer one empty.
        std::optional<std::optional<UserLoginData>> got;
        PimApp::UserLogin("ana", "secret", [&](const std::optional<UserLoginData>& record) { got = record; });
        StepUntil([&] { return got.has_value(); });
        return got;
    }
};

// Every value goes as given, in the table's order; integers in decimal, the toggle as True or False.
TEST_F(AccountCalls, EachPostsItsFieldsInOrderToItsPath) {
    struct Case {
        std::function<void()> call;
        const char* path;
        const char* body;
    };
    // Escapes are lowercase hex of the UTF-8 bytes: the í of María is c3 ad, so it goes as %c3%ad.
    // A space goes as %20 and a plus as %2b, so the two stay distinct. Both ways of ending a
    // recovery post to one path and differ in tq, 1 or 2, and in the fields after it.
    const Case cases[] = {
        {[] { PimApp::UserLogin("Ana María", "p+ss w", {}); }, "/user/session", "us=Ana%20Mar%c3%ada&ps=p%2bss%20w"},
        {[] { PimApp::UserRegistration("ana", "a1", "a2", 3, "Señor", "7", false, {}); }, "/user/register",
         "us=ana&psa=a1&psb=a2&qs=3&aw=Se%c3%b1or&ed=7&pp=False"},
        {[] { PimApp::UserRegistration("", "", "", 1, "", "0", true, {}); }, "/user/register",
         "us=&psa=&psb=&qs=1&aw=&ed=0&pp=True"},
        {[] { PimApp::PasswordResetStart("ana", {}); }, "/user/recover/begin", "us=ana"},
        {[] { PimApp::PasswordResetEndMethod1("ana", 3, "Bigotes", {}); }, "/user/recover/end",
         "us=ana&tq=1&qs=3&aw=Bigotes"},
        {[] { PimApp::PasswordResetEndMethod2("ana", "11", "22", "33", {}); }, "/user/recover/end",
         "us=ana&tq=2&a1=11&a2=22&a3=33"},
        {[] { PimApp::PasswordReset("42", "n1", "n2", {}); }, "/user/reset", "pi=42&psa=n1&psb=n2"},
    };
    // The service counts requests over the whole test, so the expected number rises by one per
    // case and the seventh case waits for a count of 7.
    std::size_t count = 0;
    for (const auto& c : cases) {
        c.call();  // without a callback: still sent
        const auto sent = Sent(++count);
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.target, std::string("/wsmobile/v1") + c.path);
        EXPECT_EQ(sent.body, c.body) << c.path;
    }
}

TEST_F(AccountCalls, AnyStatusWithARecordCallsBackWithItAndBrokenRepliesWithNone) {
    // An empty `s` means that the callback must still come, but without a record.
    struct Case {
        Reply reply;
        std::optional<int> s;
    };
    const Case cases[] = {
        {{200, R"({"s":800,"m":"MSG_800","qs":[],"tq":1})"}, 800},
        {{500, R"({"s":801,"m":"MSG_801"})"}, 801},  // the status plays no part
        {{200, ""}, std::nullopt},
        {{200, "<html>Bad gateway</html>", "text/html"}, std::nullopt},
        {{200, R"({"s":"eight hundred"})"}, std::nullopt},
        {Reply::CutShort(R"({"s":800,"m":"MSG_800"})"), std::nullopt},
    };
    for (const auto& c : cases) {
        service.Answer("POST", "/wsmobile/v1/user/recover/begin", c.reply);
        // Declared inside the loop so that every reply starts with no callback seen; a value left
        // from the case before would end the wait at once.
        std::optional<std::optional<RecoverProcessBeginData>> got;
        PimApp::PasswordResetStart("ana", [&](const auto& record) { got = record; });
        ASSERT_TRUE(StepUntil([&] { return got.has_value(); })) << c.reply.body;
        EXPECT_EQ(got->has_value(), c.s.has_value()) << c.reply.body;
        // The comparison above is not fatal, so the record is tested again before it is read.
        if (c.s && *got) {
            EXPECT_EQ((*got)->s, *c.s);
        }
    }
    EXPECT_EQ(log.Count("Wrong string coming from the server"), 0u);  // the login's line alone
}

// The reply carries the password "x", so the empty one read back from the store shows that it was
// removed before storing, not that it was missing from the start.
TEST_F(AccountCalls, ALoginMakesThePlayerCurrentAndStoresItWithoutItsPassword) {
    AnswerLogin(
        {200, R"({"s":200,"m":"MSG_200","player_data":{"id":"7","username":"ana","password":"x","edad":"6"}})"});
    const auto got = LogIn();
    ASSERT_TRUE(got && *got);
    EXPECT_EQ((**got).s, 200);
    EXPECT_EQ(PimApp::playerData().id, "7");
    EXPECT_EQ(PimApp::userAge(), "6");
    const auto stored = StoredSession();
    ASSERT_TRUE(stored);
    // The stored text is parsed rather than compared whole because its login date depends on when
    // the test runs; the date only has to be readable by PHPStringToDateTime.
    const auto logged = KelvoSerialization::FromJson<LoggedUserData>(*stored);
    ASSERT_TRUE(logged && logged->playerData);
    EXPECT_EQ(logged->playerData->username, "ana");
    EXPECT_EQ(logged->playerData->password, "");
    EXPECT_TRUE(PimApp::PHPStringToDateTime(logged->date_lastLogin));
    // Parsing would accept the fields in another order, so the raw text is checked for playerData
    // coming first.
    EXPECT_THAT(*stored, ::testing::StartsWith(R"({"playerData":{)"));
}

TEST_F(AccountCalls, ARefusalWithoutAPlayerLeavesTheDefaultPlayerAndTheStoreAlone) {
    // An earlier player is set so that the id "0" below can only come from handling the refusal.
    PimApp::SetPlayerData(PimApp::PlayerData("9", "earlier"));
    AnswerLogin({200, R"({"s":201,"m":"MSG_201"})"});
    const auto got = LogIn();
    ASSERT_TRUE(got && *got);
    EXPECT_EQ((**got).s, 201);
    EXPECT_EQ(PimApp::playerData().id, "0");  // the record's absent player replaced it
    EXPECT_FALSE(StoredSession());
}

// Unlike a refusal, a reply that yields no record leaves the earlier player in place. The second
// reply is valid JSON with a status of 200, but its player is a string instead of an object, and
// that costs the whole record.
TEST_F(AccountCalls, ABrokenLoginReplyChangesNothingAndSaysSo) {
    PimApp::SetPlayerData(PimApp::PlayerData("9", "earlier"));
    const Reply replies[] = {{200, "<html><body>Bad gateway</body></html>", "text/html"},
                             {200, R"({"s":200,"player_data":"ana"})"}};
    for (const auto& reply : replies) {
        AnswerLogin(reply);
        const auto got = LogIn();
        ASSERT_TRUE(got);
        EXPECT_FALSE(*got);
    }
    // The count is cumulative: two unreadable replies give 2, and the same 2 after the empty reply
    // shows that it added no line.
    EXPECT_EQ(log.Count("Wrong string coming from the server"), 2u);
    AnswerLogin({200, ""});  // a time-out's empty text: no line
    EXPECT_FALSE(*LogIn());
    EXPECT_EQ(log.Count("Wrong string coming from the server"), 2u);
    EXPECT_EQ(PimApp::playerData().id, "9");
    EXPECT_FALSE(StoredSession());
}

TEST_F(AccountCalls, ALoginWithoutACallbackStillTakesThePlayer) {
    AnswerLogin({200, R"({"s":200,"m":"MSG_200","player_data":{"id":"7","username":"ana"}})"});
    PimApp::UserLogin("ana", "secret", {});
    // With no callback to wait for, the change of player is the signal. The store is checked
    // without another step, so it must be written by the time the new player can be seen.
    ASSERT_TRUE(StepUntil([&] { return PimApp::playerData().id == "7"; }));
    EXPECT_TRUE(StoredSession());
}

// Several at once, each its own callback, in the order their replies come.
TEST_F(AccountCalls, RequestsRunSideBySide) {
    // The first call's reply is held back until Release, while the second is answered at once. If
    // the calls ran one after the other, the second could not finish first and the wait for one
    // callback would time out.
    service.Answer("POST", "/wsmobile/v1/user/recover/begin", Reply::Held(R"({"s":806})"));
    service.Answer("POST", "/wsmobile/v1/user/reset", {200, R"({"s":900})"});
    std::vector<int> order;
    PimApp::PasswordResetStart("ana", [&](const auto& r) { order.push_back(r ? r->s : 0); });
    PimApp::PasswordReset("7", "a", "a", [&](const auto& r) { order.push_back(r ? r->s : 0); });
    // Both requests must have arrived before the release, so the 900 is known to have come back
    // while the recovery was still open. A missing record would be noted as 0 and fail the order
    // check.
    ASSERT_TRUE(StepUntil([&] { return order.size() == 1 && service.RequestCount() == 2; }));
    service.Release();
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
    EXPECT_THAT(order, ::testing::ElementsAre(900, 806));
}

}  // namespace
