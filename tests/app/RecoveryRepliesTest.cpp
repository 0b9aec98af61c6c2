// The recovery panels with replies the reference service does not send: inactive and
// fifth questions, missing candidate lists, no reply at each step, and awkward texts.
#include "CannedServiceFixture.h"
#include "accounts/PasswordResetPanel.h"
#include "localization/KelvoLanguage.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Text.h"
#include "ui/PimAppUI.h"

using Kelvo::Framework::Localization::KelvoLanguage;
using Kelvo::Framework::UI::EAlertType;
using Kelvo::Framework::UI::PasswordResetPanel;
using Kelvo::Framework::UI::PimAppUI;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

// Each prefix ends in a slash, so that At can append a control's name to it. Opened gets the same
// panels written out without the slash.
constexpr const char* FIND = "PasswordResetPanel/PanelPasswordReset/";
constexpr const char* METHOD1 = "PasswordResetMethod1Panel/Panel1Method/";
constexpr const char* METHOD2 = "PasswordResetMethod2Panel/Panel2Method/";
constexpr const char* NEW_PASSWORD = "PasswordResetNewPasswordPanel/PanelPasswordNew/";

// Builds a JSON list of candidates whose ids and texts differ by a hyphen: Answers("n3", 3,
// "n3-2") gives ids n31, n32 and n33 with texts n3-1, n3-2 and n3-3, the second with status 0. The
// difference lets a test tell from the posted form whether the id or the text was sent. `inactive`
// is compared with the text, so an id passed there would switch nothing off.
std::string Answers(const std::string& prefix, int count, const std::string& inactive = "") {
    std::string list;
    for (int i = 1; i <= count; ++i) {
        const std::string text = prefix + "-" + std::to_string(i);
        list += std::string(i > 1 ? "," : "") + R"({"id":")" + prefix + std::to_string(i) + R"(","answer":")" + text +
                R"(","status":")" + (text == inactive ? "0" : "1") + "\"}";
    }
    return "[" + list + "]";
}

// A method-1 start whose question i is active when statuses[i] is '1', with a list per
// question of the first four.
std::string Method1(const std::string& statuses) {
    // Ids and texts count from 1 while `statuses` counts from 0: "1011" makes "Pregunta 2" the
    // inactive one.
    std::string qs;
    for (std::size_t i = 0; i < statuses.size(); ++i)
        qs += std::string(i ? "," : "") + R"({"id":")" + std::to_string(i + 1) + R"(","question":"Pregunta )" +
              std::to_string(i + 1) + R"(","status":")" + statuses[i] + "\"}";
    // The four lists are sent however long `statuses` is, so a fifth question has none of its own.
    // Only n3 holds an inactive candidate, its middle one, which lets a test see both that the
    // right list was taken and that it was filtered.
    return R"({"s":800,"m":"MSG_800","tq":1,"qs":[)" + qs + R"(],"n1":)" + Answers("n1", 2) + R"(,"n2":)" +
           Answers("n2", 2) + R"(,"n3":)" + Answers("n3", 3, "n3-2") + R"(,"n4":)" + Answers("n4", 2) + "}";
}

// The id 77 is what the reset step must later post as "pi", whatever name was typed at the start.
constexpr const char* ENDED = R"({"s":800,"m":"MSG_800","player_data":{"id":"77","username":"ana"}})";

}  // namespace

// Drives the recovery panels against replies set with Answer. A reply has to be set before the tap
// that sends its request, and a later Answer for the same path takes over from the earlier one,
// which the retry tests rely on. What the panels posted is read back with FormsTo.
class RecoveryReplies : public CannedServiceFixture {
protected:
    static std::string At(const char* panel, const std::string& name) { return Path(std::string(panel) + name); }
    // Looked up on each call and never stored, because some tests start several apps in turn. It
    // needs a running app, since the pointers are followed unchecked.
    static const Kelvo::Framework::UI::AlertPanel& Alert() { return *PimAppUI::Instance()->alertPanel; }
    // The enum value is the index, so `labels` has to keep the order of EAlertType.
    static std::string AlertText() { return Alert().labels[static_cast<std::size_t>(Alert().curretAlertType)]->text; }
    static std::string Sheet(const std::string& key) { return KelvoLanguage::Get(key, PasswordResetPanel::SHEET); }
    // Reads the flag without tapping. The path must name an object that has a Button, as both
    // lookups are dereferenced directly.
    static bool Enabled(const PanelDriver& user, const std::string& path) {
        return user.Find(path)->GetComponent<Platform::Toolkit::Button>()->interactable;
    }
    // Waits for the alert to say `key` of the recovery sheet as an error, then for it to go.
    static ::testing::AssertionResult ToldError(Run& run, const std::string& key) {
        // All three conditions are needed. Type and text can outlive an alert that has been
        // hidden, so without the activeSelf check a second wait for the same key could be met by
        // the first alert's leftovers.
        if (!run.user.WaitUntil([&] {
                return Alert().gameObject().activeSelf() && Alert().curretAlertType == EAlertType::Error &&
                       AlertText() == Sheet(key);
            }))
            return ::testing::AssertionFailure()
                   << "the alert never told " << key << "; it shows '" << AlertText() << "'";
        // The pause has to outlast the alert. The retry tests expect the same key several times in
        // a row, and an alert still on screen would pass for the next one.
        run.user.Wait(2.6);
        return ::testing::AssertionSuccess();
    }

    // The app up to the recovery panel with `name` typed in.
    std::unique_ptr<Run> OpenRecovery(const Testing::TempDir& device, const std::string& name) {
        // The checks in this helper are EXPECT because ASSERT returns without a value, which a
        // function that returns a pointer cannot do. After a failure here the test therefore still
        // runs on.
        auto run = Start(device);
        EXPECT_TRUE(AtTheLoginPanel(*run));
        EXPECT_TRUE(run->user.Tap(Path("LoginPanel/PanelLogin/RecoverButton")));
        EXPECT_TRUE(Opened(*run, "PasswordResetPanel/PanelPasswordReset"));
        EXPECT_TRUE(run->user.TypeInto(At(FIND, "User Name"), name));
        return run;
    }
    // A failed ASSERT leaves only this helper, not the test, so callers follow it with their own
    // check of the panel or the alert.
    static void Find(Run& run) { ASSERT_TRUE(run.user.Tap(At(FIND, "Find Button"))); }
};

// An inactive question is not offered, and the options are numbered without it: the
// third option takes the third list and sends 3, as the service numbers its lists.
TEST_F(RecoveryReplies, Method1TakesTheListAndTheNumberOfTheOptionsPlace) {
    // Question 2 is inactive, so the options are 1, 3 and 4. Index 2 is then "Pregunta 4", yet the
    // candidates come from n3 and the form says qs=3: the place among the options counts, not the
    // question's own id.
    Answer("POST", "/user/recover/begin", {200, Method1("1011")});
    Answer("POST", "/user/recover/end", {200, R"({"s":807,"m":"MSG_807"})"});
    Testing::TempDir device;
    auto run = OpenRecovery(device, "ana");
    auto& user = run->user;
    Find(*run);
    ASSERT_TRUE(Opened(*run, "PasswordResetMethod1Panel/Panel1Method"));
    EXPECT_THAT(user.Options(At(METHOD1, "Question")), ElementsAre("Pregunta 1", "Pregunta 3", "Pregunta 4"));
    ASSERT_TRUE(user.Choose(At(METHOD1, "Question"), 2));
    EXPECT_THAT(user.Options(At(METHOD1, "Answer")), ElementsAre("n3-1", "n3-3"));  // n3, and only the active
    EXPECT_FALSE(Enabled(user, At(METHOD1, "Continue Button")));
    // Index 1 is counted in the filtered list, so it means n3-3 and not the inactive n3-2.
    ASSERT_TRUE(user.Choose(At(METHOD1, "Answer"), 1));
    EXPECT_TRUE(Enabled(user, At(METHOD1, "Continue Button")));
    ASSERT_TRUE(user.Tap(At(METHOD1, "Continue Button")));
    EXPECT_TRUE(ToldError(*run, "MSG_807"));
    // The single inner matcher also proves that exactly one form was posted. This method sends the
    // answer's text, "n3-3", where its id would be "n33".
    EXPECT_THAT(FormsTo("/user/recover/end"),
                ElementsAre(ElementsAre(Pair("us", "ana"), Pair("tq", "1"), Pair("qs", "3"), Pair("aw", "n3-3"))));
}

TEST_F(RecoveryReplies, AFifthQuestionShowsWithNothingToChoose) {
    Answer("POST", "/user/recover/begin", {200, Method1("11111")});
    Testing::TempDir device;
    auto run = OpenRecovery(device, "ana");
    auto& user = run->user;
    Find(*run);
    ASSERT_TRUE(Opened(*run, "PasswordResetMethod1Panel/Panel1Method"));
    // Index 4 is the fifth question, for which Method1 builds no list. The panel has to show an
    // empty answer list and keep the button off instead of reading past the fourth.
    ASSERT_TRUE(user.Choose(At(METHOD1, "Question"), 4));
    EXPECT_THAT(user.Options(At(METHOD1, "Answer")), IsEmpty());
    EXPECT_FALSE(Enabled(user, At(METHOD1, "Continue Button")));
    ASSERT_TRUE(user.Choose(At(METHOD1, "Question"), 0));  // and the panel goes on working
    EXPECT_THAT(user.Options(At(METHOD1, "Answer")), ElementsAre("n1-1", "n1-2"));
    EXPECT_THAT(Errors(*run), IsEmpty());
}

TEST_F(RecoveryReplies, Method2WithoutTheFirstOrThirdListOffersNothingThere) {
    // Only a2 is in the reply. The panel still opens, with the outer two lists empty.
    Answer("POST", "/user/recover/begin",
           {200, std::string(R"({"s":800,"m":"MSG_800","tq":2,"a2":)") + Answers("a2", 3) + "}"});
    Testing::TempDir device;
    auto run = OpenRecovery(device, "ana");
    auto& user = run->user;
    Find(*run);
    ASSERT_TRUE(Opened(*run, "PasswordResetMethod2Panel/Panel2Method"));
    EXPECT_THAT(user.Options(At(METHOD2, "Answers 1")), IsEmpty());
    EXPECT_THAT(user.Options(At(METHOD2, "Answers 2")), ElementsAre("a2-1", "a2-2", "a2-3"));
    EXPECT_THAT(user.Options(At(METHOD2, "Answers 3")), IsEmpty());
    // One choice out of three is not enough: with nothing to pick in the outer lists, the button
    // has to stay off.
    ASSERT_TRUE(user.Choose(At(METHOD2, "Answers 2"), 2));
    EXPECT_FALSE(Enabled(user, At(METHOD2, "Continue Button")));
    EXPECT_THAT(Errors(*run), IsEmpty());
}

TEST_F(RecoveryReplies, AStartWithoutItsMethodsDataIsAnUnknownUser) {
    // The first reply names method 1 but has neither questions nor lists. The second names method
    // 2 and lacks a2, though a1 and a3 are there. Compare the test above, where a1 and a3 are
    // missing and the panel opens: it is a2 that decides. The status 800 alone must not open a
    // panel.
    for (const char* reply :
         {R"({"s":800,"m":"MSG_800","tq":1})", R"({"s":800,"m":"MSG_800","tq":2,"a1":[],"a3":[]})"}) {
        SCOPED_TRACE(reply);
        Answer("POST", "/user/recover/begin", {200, reply});
        // Each reply gets its own directory and app, so nothing of the first round can affect the
        // second.
        Testing::TempDir device;
        auto run = OpenRecovery(device, "ana");
        Find(*run);
        EXPECT_TRUE(ToldError(*run, "ERROR_806"));
        EXPECT_FALSE(run->user.Shown(Path("PasswordResetMethod1Panel")));
        EXPECT_FALSE(run->user.Shown(Path("PasswordResetMethod2Panel")));
    }
}

// The mend: a step that gets no record (or an end without its player) says so with the
// sheet's ERROR_NO_INTERNET and leaves its panel usable, so the same step can be tried again.
TEST_F(RecoveryReplies, EachStepWithoutARecordCanBeTriedAgain) {
    // The first reply has status 200 but no JSON in its body, so the status alone cannot stand for
    // success. The same two replies serve all three steps.
    const Testing::Reply noRecords[] = {{200, "<html><body>502 Bad Gateway</body></html>", "text/html"},
                                        Testing::Reply::CutShort(R"({"s":800,"m":"MSG_800","tq":1})")};
    Testing::TempDir device;
    auto run = OpenRecovery(device, "ana");
    auto& user = run->user;
    // The name was typed once, in OpenRecovery. Each round only taps Find again, so the failed
    // tries must leave the panel ready to send.
    for (const auto& reply : noRecords) {
        Answer("POST", "/user/recover/begin", reply);
        Find(*run);
        EXPECT_TRUE(ToldError(*run, "ERROR_NO_INTERNET"));
        EXPECT_TRUE(user.Shown(At(FIND, "Find Button")));
    }
    Answer("POST", "/user/recover/begin", {200, Method1("1111")});
    Find(*run);
    ASSERT_TRUE(Opened(*run, "PasswordResetMethod1Panel/Panel1Method"));
    // Chosen once, before the loop. The later taps on Continue choose nothing again, so the
    // choices have to survive each failed end.
    ASSERT_TRUE(user.Choose(At(METHOD1, "Question"), 0));
    ASSERT_TRUE(user.Choose(At(METHOD1, "Answer"), 0));
    // The third reply is a whole record with the good status 800 but no player_data. Without it
    // there is no id to post at the reset step, so it has to be treated like no record at all.
    for (const auto& reply : {noRecords[0], noRecords[1], Testing::Reply{200, R"({"s":800,"m":"MSG_800"})"}}) {
        Answer("POST", "/user/recover/end", reply);
        ASSERT_TRUE(user.Tap(At(METHOD1, "Continue Button")));
        EXPECT_TRUE(ToldError(*run, "ERROR_NO_INTERNET"));
        EXPECT_TRUE(user.Shown(At(METHOD1, "Continue Button")));
    }
    Answer("POST", "/user/recover/end", {200, ENDED});
    ASSERT_TRUE(user.Tap(At(METHOD1, "Continue Button")));
    ASSERT_TRUE(Opened(*run, "PasswordResetNewPasswordPanel/PanelPasswordNew"));
    ASSERT_TRUE(user.TypeInto(At(NEW_PASSWORD, "New Password"), "nueva"));
    ASSERT_TRUE(user.TypeInto(At(NEW_PASSWORD, "Confirm New Password"), "nueva"));
    // As with the choices before, both password fields are filled once and must hold through the
    // failed saves.
    for (const auto& reply : noRecords) {
        Answer("POST", "/user/reset", reply);
        ASSERT_TRUE(user.Tap(At(NEW_PASSWORD, "Save Button")));
        EXPECT_TRUE(ToldError(*run, "ERROR_NO_INTERNET"));
        EXPECT_TRUE(user.Shown(At(NEW_PASSWORD, "Save Button")));
    }
    Answer("POST", "/user/reset", {200, R"({"s":900,"m":"MSG_900"})"});
    ASSERT_TRUE(user.Tap(At(NEW_PASSWORD, "Save Button")));
    ASSERT_TRUE(Opened(*run, "LoginPanel/PanelLogin"));
    // back() takes the last post, since the failed saves went to the same path. The 77 comes from
    // ENDED, which ties the reset to the player the end step named.
    EXPECT_THAT(FormsTo("/user/reset").back(),
                ElementsAre(Pair("pi", "77"), Pair("psa", "nueva"), Pair("psb", "nueva")));
}

TEST_F(RecoveryReplies, Method2WithoutARecordCanBeTriedAgain) {
    const std::string start = std::string(R"({"s":800,"m":"MSG_800","tq":2,"a1":)") + Answers("a1", 2) + R"(,"a2":)" +
                              Answers("a2", 2) + R"(,"a3":)" + Answers("a3", 2) + "}";
    Answer("POST", "/user/recover/begin", {200, start});
    Testing::TempDir device;
    auto run = OpenRecovery(device, "ana");
    auto& user = run->user;
    Find(*run);
    ASSERT_TRUE(Opened(*run, "PasswordResetMethod2Panel/Panel2Method"));
    // Index 1 is the second candidate of each list, so list 1 gives the text "a1-2" with the id
    // "a12".
    for (int k = 1; k <= 3; ++k) ASSERT_TRUE(user.Choose(At(METHOD2, "Answers " + std::to_string(k)), 1));
    // The cut text begins like a good end, so this checks that a partial record does not open the
    // new password panel.
    Answer("POST", "/user/recover/end", Testing::Reply::CutShort(ENDED));
    ASSERT_TRUE(user.Tap(At(METHOD2, "Continue Button")));
    EXPECT_TRUE(ToldError(*run, "ERROR_NO_INTERNET"));
    Answer("POST", "/user/recover/end", {200, ENDED});
    ASSERT_TRUE(user.Tap(At(METHOD2, "Continue Button")));
    ASSERT_TRUE(Opened(*run, "PasswordResetNewPasswordPanel/PanelPasswordNew"));
    // The candidates' ids are sent, not their texts.
    EXPECT_THAT(FormsTo("/user/recover/end").back(), ElementsAre(Pair("us", "ana"), Pair("tq", "2"), Pair("a1", "a12"),
                                                                 Pair("a2", "a22"), Pair("a3", "a32")));
}

TEST_F(RecoveryReplies, AwkwardNamesAndPasswordsAreSentExactly) {
    // Holds the characters that separate or escape form fields, quotes, a four-byte emoji and
    // bytes that are not valid UTF-8: ff and fe never occur in it, and c3 needs a continuation
    // byte, which "(" is not. A hex escape swallows every hex digit after it, so the character
    // following \xc3 must not be one.
    const std::string awkward = "a\"b'c&d=e%f+g h🐱\xff\xfe\xc3(";
    const std::string longText(10000, 'y');
    Answer("POST", "/user/recover/begin", {200, Method1("1111")});
    Answer("POST", "/user/recover/end", {200, ENDED});
    Answer("POST", "/user/reset", {200, R"({"s":902,"m":"MSG_902"})"});
    // The same text serves as user name and as password, so each round starts a new app from the
    // login panel.
    for (const std::string& text : {awkward, longText}) {
        Testing::TempDir device;
        auto run = OpenRecovery(device, text);
        auto& user = run->user;
        Find(*run);
        ASSERT_TRUE(Opened(*run, "PasswordResetMethod1Panel/Panel1Method"));
        ASSERT_TRUE(user.Choose(At(METHOD1, "Question"), 0));
        ASSERT_TRUE(user.Choose(At(METHOD1, "Answer"), 0));
        ASSERT_TRUE(user.Tap(At(METHOD1, "Continue Button")));
        ASSERT_TRUE(Opened(*run, "PasswordResetNewPasswordPanel/PanelPasswordNew"));
        ASSERT_TRUE(user.TypeInto(At(NEW_PASSWORD, "New Password"), text));
        // The leading 2 makes the fields differ, so the form shows which one went into psa and
        // which into psb. It also shows that the panel posts unequal passwords and leaves the
        // refusal to the service.
        ASSERT_TRUE(user.TypeInto(At(NEW_PASSWORD, "Confirm New Password"), "2" + text));
        ASSERT_TRUE(user.Tap(At(NEW_PASSWORD, "Save Button")));
        EXPECT_TRUE(ToldError(*run, "MSG_902"));
        // Compared whole, so that a failure does not print ten thousand characters.
        const std::vector<std::pair<std::string, std::string>> begin{{"us", text}};
        const std::vector<std::pair<std::string, std::string>> reset{{"pi", "77"}, {"psa", text}, {"psb", "2" + text}};
        EXPECT_TRUE(FormsTo("/user/recover/begin").back() == begin);
        EXPECT_TRUE(FormsTo("/user/reset").back() == reset);
        EXPECT_TRUE(user.Shown(At(NEW_PASSWORD, "Save Button")));
    }
}
