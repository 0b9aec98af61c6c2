/*
 * Checks which registration forms make an account and which code the others get: 300 for success,
 * 301 for a taken name, 302 for unequal passwords, 303 for an absent or empty field, 304 for a
 * value that is not allowed. The tests start from a complete form built by RegistrationForm and
 * change one thing in it, so that a code can be traced to that change. Names are compared after
 * folding letter case and accents' encoding, which a table of name pairs covers. Where it matters
 * that nothing was stored, a later registration with the same name shows it.
 */
#include "harness/ApiCalls.h"
#include "harness/ServiceHarness.h"
#include "records/PlayerRecords.h"

#include <gtest/gtest.h>

namespace {

using Kelvo::Framework::Web::UserLoginData;
using Kelvo::Framework::Web::UserRegistrationData;
using Testing::Fields;
using Testing::RegistrationForm;
using Testing::ServiceHarness;

class RegistrationTest : public testing::Test {
protected:
    UserRegistrationData Register(const Fields& fields) {
        return Testing::ReadReply<UserRegistrationData>(client->Post("/user/register", fields));
    }

    ServiceHarness service;
    std::unique_ptr<Testing::HttpsClient> client = service.Client();
};

TEST_F(RegistrationTest, ANewAccountCanLogInWithItsPassword) {
    // Accents, the plus sign and the blank all have special encodings in a form body. The login
    // below fails if any of them is changed on the way.
    const auto registered = Register(RegistrationForm("Ana Pérez", "río+sol 1", "2", "Juan", "05"));
    EXPECT_EQ(registered.s, 300);
    EXPECT_EQ(registered.m, "MSG_300");
    ASSERT_TRUE(registered.player_data);
    EXPECT_EQ(registered.player_data->username, "Ana Pérez");
    // The age was sent as 05 and comes back as 5, so it is kept as a number and not as the text
    // typed.
    EXPECT_EQ(registered.player_data->edad, "5");
    EXPECT_EQ(registered.player_data->password, "");

    const auto login =
        Testing::ReadReply<UserLoginData>(client->Post("/user/session", {{"us", "ana pérez"}, {"ps", "río+sol 1"}}));
    EXPECT_EQ(login.s, 200);
    ASSERT_TRUE(login.player_data);
    // The same id shows that the name in lower case led to this very account.
    EXPECT_EQ(login.player_data->id, registered.player_data->id);
}

TEST_F(RegistrationTest, ANameTakenInAnyLetterCaseIs301) {
    EXPECT_EQ(Register(RegistrationForm("Lucía", "pass-1234", "1", "Ana")).s, 300);
    EXPECT_EQ(Register(RegistrationForm("LUCÍA", "other-pass", "2", "Pedro")).s, 301);
    EXPECT_EQ(Register(RegistrationForm("demo", "other-pass", "2", "Pedro")).s, 301);
}

// Two names registered one after the other, and the code the second must get: 301 if both count as
// the same name, 300 if not.
struct SecondName {
    const char* name;
    std::string first;
    std::string second;
    int code;
};

class RegistrationSecondNameTest : public RegistrationTest, public testing::WithParamInterface<SecondName> {};

TEST_P(RegistrationSecondNameTest, IsTakenWhenItFoldsToTheFirst) {
    EXPECT_EQ(Register(RegistrationForm(GetParam().first, "pass-1234", "1", "Ana")).s, 300);
    EXPECT_EQ(Register(RegistrationForm(GetParam().second, "other-pass", "2", "Pedro")).s, GetParam().code);
}

// Case folding alone is not enough: é may be one character or an e followed by U+0301, and both
// must match. Final and ordinary sigma also fold together. The last two pairs must stay apart: a
// Cyrillic А only looks like the Latin letter, and the dotless ı is a letter of its own.
INSTANTIATE_TEST_SUITE_P(Names, RegistrationSecondNameTest,
                         testing::Values(SecondName{"CyrillicCase", "Марко", "марко", 301},
                                         SecondName{"UkrainianLetters", "Ґанна Їжак-Єва", "ґАННА їЖАК-єВА", 301},
                                         SecondName{"Latin1Case", "JOSÉ", "josé", 301},
                                         SecondName{"SharpS", "Straße", "STRASSE", 301},
                                         SecondName{"GreekFinalSigma", "Οδυσσεύς", "ΟΔΥΣΣΕΎΣ", 301},
                                         SecondName{"AccentComposedOrNot", "Jos\u00e9", "JOSE\u0301", 301},
                                         SecondName{"CyrillicLookalike", "Ana", "\u0410na", 300},
                                         SecondName{"DotlessI", "Iris", "Irıs", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistrationTest, DifferentPasswordsAre302) {
    Fields form = RegistrationForm("Mateo", "pass-1234", "1", "Ana");
    // Index 2 has to be one of the two password fields, so this depends on the order in which
    // RegistrationForm lists them.
    form[2].second = "pass-1235";
    EXPECT_EQ(Register(form).s, 302);
}

TEST_F(RegistrationTest, EveryFieldMissingOrEmptyIs303) {
    const Fields complete = RegistrationForm("Mateo", "pass-1234", "1", "Ana");
    for (std::size_t i = 0; i < complete.size(); ++i) {
        // Each round copies the complete form again, so that exactly one field is absent or empty
        // at a time. Both get 303, unlike in recovery, where the two have codes of their own.
        Fields missing = complete;
        missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_EQ(Register(missing).s, 303) << complete[i].first << " missing";
        Fields empty = complete;
        empty[i].second = "";
        EXPECT_EQ(Register(empty).s, 303) << complete[i].first << " empty";
    }
}

struct Capture {
    const char* name;
    Fields form;
};

// Returns the valid form with one field replaced. A new psa is copied to psb as well, since
// unequal passwords would be answered 302 before or instead of the 304 under test.
Fields With(const char* field, std::string value) {
    Fields form = RegistrationForm("Mateo", "pass-1234", "1", "Ana");
    for (auto& [name, current] : form) {
        if (name == field) current = value;
        if (std::string(field) == "psa" && name == "psb") current = value;
    }
    return form;
}

class RegistrationCaptureTest : public RegistrationTest, public testing::WithParamInterface<Capture> {};

TEST_P(RegistrationCaptureTest, IsRefusedWith304AndCreatesNothing) {
    EXPECT_EQ(Register(GetParam().form).s, 304);
    // Most of the refused forms use this same name. Had one been stored in spite of its 304, this
    // registration would get 301.
    EXPECT_EQ(Register(RegistrationForm("Mateo", "pass-1234", "1", "Ana")).s, 300);
}

// The numbers lie just outside the limits: ages 3 and 100 around 4 to 99, questions 0 and 5 around
// 1 to 4, lengths 41, 101 and 257 above 40, 100 and 256. The age with a leading blank shows that
// numbers are not trimmed, and the policy value must match in letter case. The escape in the name
// with a control character ends before the t, which is no hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(
    Values, RegistrationCaptureTest,
    testing::Values(Capture{"AgeThree", With("ed", "3")}, Capture{"AgeHundred", With("ed", "100")},
                    Capture{"AgeNotANumber", With("ed", "abc")}, Capture{"AgeNegative", With("ed", "-5")},
                    Capture{"AgeWithBlank", With("ed", " 7")}, Capture{"QuestionZero", With("qs", "0")},
                    Capture{"QuestionFive", With("qs", "5")}, Capture{"QuestionNotANumber", With("qs", "x")},
                    Capture{"PolicyRefused", With("pp", "False")}, Capture{"PolicyLowerCase", With("pp", "true")},
                    Capture{"NameWithLeadingBlank", With("us", " Mateo")},
                    Capture{"NameWithControl", With("us", "Ma\x01teo")}, Capture{"NameNotUtf8", With("us", "Mat\xff")},
                    Capture{"NameTooLong", With("us", std::string(41, 'm'))},
                    Capture{"LongName", With("us", std::string(40 * 1024, 'm'))},
                    Capture{"AnswerTooLong", With("aw", std::string(101, 'a'))},
                    Capture{"AnswerWithLineBreak", With("aw", "An\na")},
                    Capture{"PasswordTooLong", With("psa", std::string(257, 'p'))}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refused values: one account with the greatest name, password, answer and
// age allowed, and one with the lowest age, 4.
TEST_F(RegistrationTest, LimitsAreInclusive) {
    EXPECT_EQ(
        Register(RegistrationForm(std::string(40, 'n'), std::string(256, 'p'), "4", std::string(100, 'a'), "99")).s,
        300);
    EXPECT_EQ(Register(RegistrationForm("Mía", "pass-1234", "4", "Sol", "4")).s, 300);
}

}  // namespace
