// The registration panel with catalogues and replies the reference service does not send:
// inactive and fifth questions, no reply, and texts that must reach the service exactly.
#include "CannedServiceFixture.h"
#include "accounts/RegisterPanel.h"
#include "localization/KelvoLanguage.h"
#include "platform/backends/sdl/SdlSnapshot.h"
#include "platform/render/SceneDrawing.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/Text.h"
#include "ui/PimAppUI.h"

using Kelvo::Framework::Localization::KelvoLanguage;
using Kelvo::Framework::UI::EAlertType;
using Kelvo::Framework::UI::PimAppUI;
using Kelvo::Framework::UI::RegisterPanel;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

constexpr const char* FORM = "RegisterPanel/PanelRegister/";

// A catalogue whose entry i is active when statuses[i] is '1'.
std::string Catalogue(const std::string& statuses) {
    std::string list;
    for (std::size_t i = 0; i < statuses.size(); ++i)
        list += std::string(i ? "," : "") + R"({"id":")" + std::to_string(i + 1) + R"(","question":"Pregunta )" +
                std::to_string(i + 1) + R"(","status":")" + statuses[i] + "\"}";
    return R"({"s":400,"m":"MSG_400","cat_question":[)" + list + "]}";
}

}  // namespace

class RegisterPanelReplies : public CannedServiceFixture {
protected:
    static std::string Field(const std::string& name) { return Path(std::string(FORM) + name); }
    static const Kelvo::Framework::UI::AlertPanel& Alert() { return *PimAppUI::Instance()->alertPanel; }
    static std::string AlertText() { return Alert().labels[static_cast<std::size_t>(Alert().curretAlertType)]->text; }
    static const RegisterPanel& Panel() {
        return static_cast<const RegisterPanel&>(*PimAppUI::Instance()->registerPanel);
    }

    // The app up to the registration panel, the catalogue as given.
    std::unique_ptr<Run> OpenRegistration(const Testing::TempDir& device, const std::string& catalogue) {
        Answer("GET", "/catalog/question", {200, catalogue});
        auto run = Start(device);
        EXPECT_TRUE(AtTheLoginPanel(*run));
        EXPECT_TRUE(run->user.Tap(Path("LoginPanel/PanelLogin/RegisterButton")));
        EXPECT_TRUE(Opened(*run, "RegisterPanel/PanelRegister"));
        return run;
    }
    static void Fill(Run& run, const std::string& name, const std::string& password, int question,
                     const std::string& answer) {
        auto& user = run.user;
        ASSERT_TRUE(user.Retype(Field("User Name"), name));
        ASSERT_TRUE(user.Retype(Field("Password"), password));
        ASSERT_TRUE(user.Retype(Field("Confirm Password"), password));
        ASSERT_TRUE(user.Choose(Field("Question"), question));
        ASSERT_TRUE(user.Retype(Field("Answer Row/Answer"), answer));
        ASSERT_TRUE(user.Retype(Field("Answer Row/Age"), "8"));
        user.Wait(2.6);  // any age or name alert gone
    }
    static void SendAndWait(Run& run) {
        ASSERT_TRUE(run.user.Tap(Field("Register Button")));
        ASSERT_TRUE(run.user.WaitUntil([] { return Alert().curretAlertType != EAlertType::Progress; }));
    }
};

// The option's place among the offered questions is sent, which the service counts alike;
// the text shown is the one of the question's place in the catalogue.
TEST_F(RegisterPanelReplies, TheChosenQuestionIsSentByItsPlaceAmongTheOfferedOnes) {
    struct Case {
        const char* statuses;
        int option;
        const char* sent;
        std::vector<std::string> shown;
    };
    const RegisterPanel reference;
    const auto& es = reference.QuestionEs;
    const Case cases[] = {
        {"1111", 2, "3", {es[0], es[1], es[2], es[3]}},
        {"1011", 1, "2", {es[0], es[2], es[3]}},
        {"1011", 2, "3", {es[0], es[2], es[3]}},
        {"0111", 0, "1", {es[1], es[2], es[3]}},
        {"11111", 4, "5", {es[0], es[1], es[2], es[3], "Pregunta 5"}},  // past the built-in texts, the catalogue's
        {"10201", 1, "2", {es[0], "Pregunta 5"}},                       // a status that is not 1 is inactive
    };
    Answer("POST", "/user/register", {200, R"({"s":301,"m":"MSG_301"})"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statuses);
        Testing::TempDir device;
        const std::size_t before = FormsTo("/user/register").size();
        auto run = OpenRegistration(device, Catalogue(c.statuses));
        EXPECT_EQ(run->user.Options(Field("Question")), c.shown);
        Fill(*run, "ana", "clave-1", c.option, "Toby");
        ASSERT_TRUE(run->user.Tap(Field("Accept Privacy Policy")));
        SendAndWait(*run);
        const auto forms = FormsTo("/user/register");
        ASSERT_EQ(forms.size(), before + 1);
        EXPECT_THAT(forms.back(),
                    ElementsAre(Pair("us", "ana"), Pair("psa", "clave-1"), Pair("psb", "clave-1"), Pair("qs", c.sent),
                                Pair("aw", "Toby"), Pair("ed", "8"), Pair("pp", "True")));
    }
}

TEST_F(RegisterPanelReplies, WithoutAReplyTheFormStaysForAnotherTry) {
    Testing::TempDir device;
    auto run = OpenRegistration(device, Catalogue("1111"));
    Fill(*run, "ana", "clave-1", 0, "Luz");
    ASSERT_TRUE(run->user.Tap(Field("Accept Privacy Policy")));
    for (auto reply : {Testing::Reply{200, "<html><body>Bad gateway</body></html>", "text/html"},
                       Testing::Reply::CutShort(R"({"s":300,"m":"MSG_300"})"), Testing::Reply{200, ""}}) {
        Answer("POST", "/user/register", reply);
        SendAndWait(*run);
        EXPECT_EQ(Alert().curretAlertType, EAlertType::Error);
        EXPECT_EQ(AlertText(), KelvoLanguage::Get("ERROR_NO_INTERNET", RegisterPanel::SHEET));
        run->user.Wait(2.6);
        EXPECT_TRUE(run->user.Shown(Field("Register Button")));
        EXPECT_EQ(Panel().userNameField->text(), "ana");
    }
    Answer("POST", "/user/register", {200, R"({"s":300,"m":"MSG_300"})"});
    SendAndWait(*run);
    EXPECT_EQ(AlertText(), KelvoLanguage::Get("MSG_300", RegisterPanel::SHEET));
}

// Quotes, ampersands, equals and percent signs, emoji, bytes that are no UTF-8 and ten
// thousand characters reach the service byte for byte, and the panel goes on working. (No
// password here begins with its user name: typing it would pass through the name, which
// the same-name check tells at once.)
TEST_F(RegisterPanelReplies, AwkwardTextsAreSentExactly) {
    const std::string awkward = "a\"b'c&d=e%f+g h🐱\xff\xfe\xc3(";
    const std::string longText(10000, 'x');
    Answer("POST", "/user/register", {200, R"({"s":304,"m":"MSG_304"})"});
    Testing::TempDir device;
    auto run = OpenRegistration(device, Catalogue("1111"));
    ASSERT_TRUE(run->user.Tap(Field("Accept Privacy Policy")));
    for (const auto& [name, password, answer] :
         {std::tuple{awkward, "1" + awkward, "2" + awkward}, std::tuple{longText, "p" + longText, "a" + longText}}) {
        Fill(*run, name, password, 3, answer);
        // Drawn as a user would see it: no byte sequence or length stops the frame.
        std::string error;
        const auto snapshot = Platform::SdlSnapshot::Create(run->engine.log(), 640, 360, error);
        ASSERT_NE(snapshot, nullptr) << error;
        EXPECT_EQ(snapshot->Take(Platform::DrawScene(run->engine)).width, 640);
        SendAndWait(*run);
        EXPECT_EQ(AlertText(), KelvoLanguage::Get("MSG_304", RegisterPanel::SHEET));
        // Compared whole, so that a failure does not print ten thousand characters.
        const std::vector<std::pair<std::string, std::string>> sent{{"us", name},  {"psa", password}, {"psb", password},
                                                                    {"qs", "4"},   {"aw", answer},    {"ed", "8"},
                                                                    {"pp", "True"}};
        EXPECT_TRUE(FormsTo("/user/register").back() == sent);
        run->user.Wait(2.6);
        EXPECT_EQ(Panel().userNameField->text(), name);
    }
    EXPECT_THAT(Errors(*run), ::testing::IsEmpty());
}
