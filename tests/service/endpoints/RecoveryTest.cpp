/*
 * Covers password recovery from the list of choices to the new password. A begin request names the
 * account and returns either questions with the lists n1 to n4 (method 1) or the three lists a1 to
 * a3 (method 2). An end request sends the choice back, and when it is right the reply holds the
 * player data whose id the reset request needs. Two wrong answers block an account for a day, so
 * tests with several wrong ones use separate accounts or move the clock. Some tests change the
 * database directly to reach states that these requests do not produce.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/PlayerRecords.h"
#include "records/RecoveryRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Kelvo::Framework::Web::AnswerData;
using Kelvo::Framework::Web::RecoverProcessBeginData;
using Kelvo::Framework::Web::RecoverProcessEndData;
using Kelvo::Framework::Web::UserLoginData;
using Testing::Fields;
using Testing::ServiceHarness;

using Answers = std::optional<std::vector<AnswerData>>;

// An absent list counts as 0, the same as a list without the text. Where 0 is the expected result,
// a separate check is needed to show that the list is there.
int Count(const Answers& list, const std::string& text) {
    return list ? static_cast<int>(
                      std::count_if(list->begin(), list->end(), [&](const AnswerData& a) { return a.answer == text; }))
                : 0;
}

// An absent list throws through value(). A text that is not offered marks the test as failed but
// lets it go on with an empty id.
std::string IdOf(const Answers& list, const std::string& text) {
    for (const auto& answer : list.value()) {
        if (answer.answer == text) return answer.id;
    }
    ADD_FAILURE() << text << " is not offered";
    return {};
}

class RecoveryTest : public testing::Test {
protected:
    // Every test starts with this account: method 1, question 3, answer Firulais. If registration
    // fails, the fatal assertion here keeps the test body from running.
    void SetUp() override {
        const auto reply =
            client->Post("/user/register", Testing::RegistrationForm("Marta", "old-pass", "3", "Firulais"));
        ASSERT_EQ(reply.status, 200);
    }
    // Takes raw fields, so that the tests of codes can leave out or empty the name, which the
    // overload below cannot.
    RecoverProcessBeginData Begin(const Fields& fields) {
        return Testing::ReadReply<RecoverProcessBeginData>(client->Post("/user/recover/begin", fields));
    }
    RecoverProcessBeginData Begin(const std::string& name) { return Begin({{"us", name}}); }
    RecoverProcessEndData End(const Fields& fields) {
        return Testing::ReadReply<RecoverProcessEndData>(client->Post("/user/recover/end", fields));
    }
    RecoverProcessEndData EndMethod1(const std::string& name, const std::string& question, const std::string& answer) {
        return End({{"us", name}, {"tq", "1"}, {"qs", question}, {"aw", answer}});
    }
    int Login(const std::string& name, const std::string& password) {
        return Testing::ReadReply<UserLoginData>(client->Post("/user/session", {{"us", name}, {"ps", password}})).s;
    }

    ServiceHarness service;
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
};

TEST_F(RecoveryTest, Method1OffersTheAccountsQuestionWithItsAnswerAmongDecoys) {
    // The account was registered as Marta, so this also shows that the name is found in another
    // letter case.
    const auto begin = Begin("marta");
    EXPECT_EQ(begin.s, 800);
    EXPECT_EQ(begin.m, "MSG_800");
    EXPECT_EQ(begin.tq, 1);
    ASSERT_TRUE(begin.qs);
    ASSERT_EQ(begin.qs->size(), 4u);
    for (const auto& question : *begin.qs) EXPECT_EQ(question.status, "1");
    // Lists go with questions by place: the third question's choices are in n3, which is why the
    // answer is looked for there and must be absent from the other three.
    EXPECT_EQ((*begin.qs)[2].id, "3");
    EXPECT_EQ(Count(begin.n3, "Firulais"), 1);
    for (const Answers* other : {&begin.n1, &begin.n2, &begin.n4}) {
        ASSERT_TRUE(*other);
        EXPECT_EQ(other->value().size(), 5u);
        EXPECT_EQ(Count(*other, "Firulais"), 0);
    }
    EXPECT_EQ(begin.n3->size(), 5u);
    // The a lists belong to method 2 and must be left out here.
    EXPECT_FALSE(begin.a1 || begin.a2 || begin.a3);
}

TEST_F(RecoveryTest, TheListsStayTheSameFromOneRequestToTheNext) {
    const auto first = Begin("Marta");
    const auto second = Begin("Marta");
    // Compares everything, ids and order included. If the decoys changed between requests, the
    // answer would be the choice that stays, and asking twice would reveal it.
    EXPECT_EQ(first, second);
}

TEST_F(RecoveryTest, DecoysAreNeverAnotherPlayersAnswer) {
    // Answers no pool holds ("Firulais" is a pet name of the pool: it may come as a decoy).
    ASSERT_EQ(client->Post("/user/register", Testing::RegistrationForm("Pablo", "pass-1234", "3", "Zorbaxq")).status,
              200);
    ASSERT_EQ(client->Post("/user/register", Testing::RegistrationForm("Lucas", "pass-1234", "3", "Quixblorp")).status,
              200);
    const auto lucas = Begin("Lucas");
    const auto pablo = Begin("Pablo");
    // All four lists are searched, because another player's answer could turn up under any
    // question.
    for (const Answers* list : {&lucas.n1, &lucas.n2, &lucas.n3, &lucas.n4}) EXPECT_EQ(Count(*list, "Zorbaxq"), 0);
    for (const Answers* list : {&pablo.n1, &pablo.n2, &pablo.n3, &pablo.n4}) EXPECT_EQ(Count(*list, "Quixblorp"), 0);
}

TEST_F(RecoveryTest, TheRightAnswerLeadsToANewPassword) {
    const auto end = EndMethod1("Marta", "3", "Firulais");
    EXPECT_EQ(end.s, 800);
    ASSERT_TRUE(end.player_data);
    EXPECT_EQ(end.player_data->username, "Marta");
    EXPECT_EQ(end.player_data->password, "");

    // The end reply hands over the id that the reset takes as pi; the new password is sent twice,
    // in psa and psb.
    const auto reset = Testing::ReadReply<Kelvo::Framework::Web::PasswordResetData>(
        client->Post("/user/reset", {{"pi", end.player_data->id}, {"psa", "new-pass"}, {"psb", "new-pass"}}));
    EXPECT_EQ(reset.s, 900);
    EXPECT_EQ(reset.m, "MSG_900");
    EXPECT_EQ(Login("Marta", "new-pass"), 200);
    // The old password must stop working, otherwise the reset would have added a password and not
    // replaced one.
    EXPECT_EQ(Login("Marta", "old-pass"), 203);
}

TEST_F(RecoveryTest, WrongAnswersAre807) {
    // Each on an account of its own: two wrong answers a day block an account's recovery.
    const std::vector<std::pair<std::string, std::string>> wrong = {
        {"2", "Firulais"}, {"3", "Toby"},    {"9", "Firulais"},
        {"x", "Firulais"}, {"3", "Firulai"}, {"3", std::string(40 * 1024, 'F')}};
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        const std::string name = "Marta" + std::to_string(i);
        ASSERT_EQ(client->Post("/user/register", Testing::RegistrationForm(name, "old-pass", "3", "Firulais")).status,
                  200);
        EXPECT_EQ(EndMethod1(name, wrong[i].first, wrong[i].second).s, 807) << wrong[i].first;
        // One wrong answer is below the limit of two, so the right one must still pass. It also
        // shows that the account itself was sound and the 807 came from the input.
        EXPECT_EQ(EndMethod1(name, "3", "Firulais").s, 800) << name;
    }
}

TEST_F(RecoveryTest, RepeatedWrongAnswersBlockRecoveryForADayButNotLogin) {
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(EndMethod1("Marta", "3", "Toby").s, 807);
    EXPECT_EQ(EndMethod1("Marta", "3", "Firulais").s, 808);  // the right answer is told to wait, not wrong
    // The day is counted to the second: 86399 seconds after the wrong answers recovery is still
    // blocked, at 86400 it opens. The try refused in between does not start the day again.
    service.Clock().Advance(24 * 60 * 60 - 1);
    EXPECT_EQ(EndMethod1("Marta", "3", "Firulais").s, 808);
    service.Clock().Advance(1);
    EXPECT_EQ(EndMethod1("Marta", "3", "Firulais").s, 800);

    // After the day and a success it again takes two wrong answers to block, so nothing is left
    // over from the first round.
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(EndMethod1("Marta", "3", "Toby").s, 807);
    EXPECT_EQ(EndMethod1("Marta", "3", "Firulais").s, 808);
    EXPECT_EQ(Login("Marta", "old-pass"), 200);
    // Signing in proves the owner, whose recovery opens again.
    EXPECT_EQ(EndMethod1("Marta", "3", "Firulais").s, 800);
}

// One request and the code it must get; the begin and end suites share it. The name becomes part
// of the test's name.
struct RecoveryCase {
    const char* name;
    Fields fields;
    int code;
};

class RecoveryBeginCodeTest : public RecoveryTest, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(RecoveryBeginCodeTest, AnswersTheCode) {
    const auto begin = Begin(GetParam().fields);
    EXPECT_EQ(begin.s, GetParam().code);
    EXPECT_EQ(begin.m, "MSG_" + std::to_string(GetParam().code));
    // A refused begin must carry no questions or choices, whatever the reason for the refusal.
    EXPECT_FALSE(begin.qs || begin.n1 || begin.a1);
}

// An absent name (802) and an empty one (801) are different errors. A name of 40 KiB is treated
// like any unknown one.
INSTANTIATE_TEST_SUITE_P(Codes, RecoveryBeginCodeTest,
                         testing::Values(RecoveryCase{"NoName", {}, 802}, RecoveryCase{"EmptyName", {{"us", ""}}, 801},
                                         RecoveryCase{"UnknownName", {{"us", "Nadie"}}, 806},
                                         RecoveryCase{"LongName", {{"us", std::string(40 * 1024, 'n')}}, 806}),
                         [](const auto& info) { return std::string(info.param.name); });

class RecoveryEndCodeTest : public RecoveryTest, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(RecoveryEndCodeTest, AnswersTheCodeAndOpensNoReset) {
    const auto end = End(GetParam().fields);
    EXPECT_EQ(end.s, GetParam().code);
    // The reset takes its id from player_data, so a refused answer must not contain it.
    EXPECT_FALSE(end.player_data);
}

// Each case breaks one thing and keeps the rest valid, so that the code can be put down to it.
// Marta's account uses method 1, so the complete method 2 request for her gets 804 for the method
// and not 805 for a field. The case without a third list needs demo2, whose account does use
// method 2.
INSTANTIATE_TEST_SUITE_P(
    Codes, RecoveryEndCodeTest,
    testing::Values(
        RecoveryCase{"NoName", {{"tq", "1"}, {"qs", "3"}, {"aw", "Firulais"}}, 802},
        RecoveryCase{"NoMethod", {{"us", "Marta"}, {"qs", "3"}, {"aw", "Firulais"}}, 804},
        RecoveryCase{"UnknownMethod", {{"us", "Marta"}, {"tq", "3"}, {"qs", "3"}, {"aw", "Firulais"}}, 804},
        RecoveryCase{
            "OtherMethodThanTheAccounts", {{"us", "Marta"}, {"tq", "2"}, {"a1", "x"}, {"a2", "y"}, {"a3", "z"}}, 804},
        RecoveryCase{"NoQuestion", {{"us", "Marta"}, {"tq", "1"}, {"aw", "Firulais"}}, 805},
        RecoveryCase{"NoAnswer", {{"us", "Marta"}, {"tq", "1"}, {"qs", "3"}}, 805},
        RecoveryCase{"Method2WithoutThirdList", {{"us", "demo2"}, {"tq", "2"}, {"a1", "x"}, {"a2", "y"}}, 805},
        RecoveryCase{"EmptyName", {{"us", ""}, {"tq", "1"}, {"qs", "3"}, {"aw", "Firulais"}}, 801},
        RecoveryCase{"EmptyAnswer", {{"us", "Marta"}, {"tq", "1"}, {"qs", "3"}, {"aw", ""}}, 801},
        RecoveryCase{"UnknownName", {{"us", "Nadie"}, {"tq", "1"}, {"qs", "3"}, {"aw", "Firulais"}}, 806}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecoveryTest, Method2OffersThreeListsAndTakesTheIdsOfTheRightChoices) {
    const auto begin = Begin("demo2");
    EXPECT_EQ(begin.s, 800);
    EXPECT_EQ(begin.tq, 2);
    // The reverse of method 1: no questions and no n lists, just the three a lists.
    EXPECT_FALSE(begin.qs || begin.n1);
    EXPECT_EQ(Count(begin.a1, "Verde"), 1);
    EXPECT_EQ(Count(begin.a2, "Gato"), 1);
    EXPECT_EQ(Count(begin.a3, "Fresa"), 1);

    const std::string verde = IdOf(begin.a1, "Verde");
    const std::string gato = IdOf(begin.a2, "Gato");
    const std::string fresa = IdOf(begin.a3, "Fresa");
    // Picks a real id from the third list that is not the right one: the first entry, or the
    // second if the first is Fresa. An invented id would not test a plausible wrong choice.
    const std::string other = begin.a3->front().id == fresa ? (*begin.a3)[1].id : begin.a3->front().id;
    const auto end2 = [&](const std::string& a1, const std::string& a2, const std::string& a3) {
        return End({{"us", "demo2"}, {"tq", "2"}, {"a1", a1}, {"a2", a2}, {"a3", a3}});
    };
    // Two right choices out of three are still a wrong answer, and the reply does not say which
    // one failed.
    EXPECT_EQ(end2(verde, gato, other).s, 807);
    // Method 2 wants the ids of the choices, so even the right texts are wrong. This is the second
    // failure, which is why the next request gets 808.
    EXPECT_EQ(end2("Verde", "Gato", "Fresa").s, 807);
    EXPECT_EQ(end2(gato, verde, fresa).s, 808);
    // Two wrong answers blocked the account's recovery for the day.
    service.Clock().Advance(24 * 60 * 60);
    const auto right = end2(verde, gato, fresa);
    EXPECT_EQ(right.s, 800);
    ASSERT_TRUE(right.player_data);
    EXPECT_EQ(right.player_data->username, "demo2");
}

TEST_F(RecoveryTest, AnAccountWhoseRecoveryDataIsGoneIs803) {
    // Takes away the question Marta's account refers to. The account still exists, so the code is
    // 803 and not the 806 of an unknown name.
    service.ExecuteOnDatabase("DELETE FROM questions WHERE id = '3';");
    EXPECT_EQ(Begin("Marta").s, 803);
    service.ExecuteOnDatabase("DELETE FROM recovery_choices WHERE list_key = 'a2';");
    EXPECT_EQ(Begin("demo2").s, 803);
}

TEST_F(RecoveryTest, AQuestionAddedLaterGetsAListOfDecoysThatThenStays) {
    // Question 1 is switched off as 9 is added, so four stay active: 2, 3, 4 and 9. Position 9
    // puts the new one last, so its choices are in n4.
    service.ExecuteOnDatabase(
        "UPDATE questions SET status = '0' WHERE id = '1';"
        "INSERT INTO questions (id, position, question, status) VALUES ('9', 9, 'Color?', '1');"
        "INSERT INTO decoys (pool, answer) VALUES ('question:9', 'Rojo'), ('question:9', 'Azul');");
    const auto first = Begin("Marta");
    ASSERT_TRUE(first.qs);
    ASSERT_EQ(first.qs->size(), 4u);
    EXPECT_EQ((*first.qs)[3].id, "9");
    ASSERT_TRUE(first.n4);
    // The pool of the new question holds two answers, so the list has two entries and is not
    // filled up to the usual five.
    EXPECT_EQ(first.n4->size(), 2u);
    // The list for the new question must be kept once it is made, like those from registration.
    EXPECT_EQ(Begin("Marta"), first);
    // The number sent in qs is the place among the active questions, not the id. With question 1
    // off, Marta's question 3 has moved to second place, so 2 is now right.
    EXPECT_EQ(EndMethod1("Marta", "2", "Firulais").s, 800);
}

}  // namespace
