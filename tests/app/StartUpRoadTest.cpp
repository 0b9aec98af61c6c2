// The start-up road from the splash to the first game session: the version check and its
// panel, the stored session or the login panel, offline play, and what a broken reply does.
#include "GateKeys.h"
#include "RoadFixture.h"
#include "platform/backends/null/NullUrlOpener.h"
#include "platform/input/UrlHandler.h"

#include <gmock/gmock.h>

using namespace AppTesting;
using ::testing::ElementsAre;
using Testing::Reply;

namespace {

// Adds the login panel to RoadFixture. The tests give the servers their replies before Start() and
// then run the road forward until the state they want to see comes up.
class StartUpRoad : public RoadFixture {
protected:
    Kelvo::Framework::UI::LoginPanel* Login() { return ui().loginPanel.Get(); }
    // Runs the app forward while it waits, so it moves time on as well as answering. It gives
    // false when the panel has not opened by the time RunUntil gives up, which is why callers
    // assert on it.
    bool LoginShown() {
        return RunUntil([&] { return Open(Login()); });
    }
};

TEST_F(StartUpRoad, WithoutAConnectionNoPanelOpensAndTheDefaultPlayerPlaysOffline) {
    // The 503 is what stands for having no connection: the probe's server does reply, but not with
    // a success.
    probe.Answer("GET", "/", {503, "", "text/plain"});
    Start();
    ASSERT_TRUE(RunUntil([&] { return road->inGame(); }));
    EXPECT_TRUE(Posts().empty());  // no connection, no version check
    // The connection is probed twice, before the version check and again before the choice between
    // online and offline, so a failed first probe does not spare the second.
    EXPECT_EQ(probe.RequestCount(), 2u);
    EXPECT_FALSE(PimApp::internetAvailable());
    EXPECT_EQ(PimApp::currentGameSesion()->player_id, "0");
    // A game session that has just begun has no length yet, so its end equals its start.
    EXPECT_EQ(PimApp::currentGameSesion()->date_start, PimApp::currentGameSesion()->date_end);
    EXPECT_FALSE(Open(Login()));
    EXPECT_FALSE(Open(ui().activeSessionPanel.Get()));
    EXPECT_EQ(log.Count("Console: No Internet available, initialized in offline mode"), 1u);
}

TEST_F(StartUpRoad, NoNewerVersionOpensTheLoginPanelAfterASecondProbe) {
    Start();
    ASSERT_TRUE(LoginShown());
    // A lower bound on the engine's unscaled clock: the login panel must not be open before five
    // seconds have passed.
    EXPECT_GE(engine.time().unscaledTime, 5.0);
    EXPECT_EQ(probe.RequestCount(), 2u);
    const auto requests = Posts();
    ASSERT_EQ(requests.size(), 1u);
    // The body is compared as one string, so the order of the fields counts as well as their
    // values.
    EXPECT_EQ(requests[0].body, "so=android&game_id=1&version=1.0.0");  // exactly these three fields
    EXPECT_EQ(Login()->versionLabel->text, "v1.0.0");                   // the version the check sent
    EXPECT_FALSE(Login()->closeButton->gameObject().activeSelf());
    EXPECT_FALSE(Login()->loginButton->interactable);
    EXPECT_TRUE(PimApp::internetAvailable());
    EXPECT_FALSE(PimApp::isInitialized());
    // LineOf gives -1 for a line that was not logged. Without this check a missing "version
    // updated" would still pass the comparison below, as -1 is less than the place of the other
    // line.
    EXPECT_GE(LineOf("version updated"), 0);
    EXPECT_LT(LineOf("version updated"), LineOf("Skipping check version, start login"));
}

// The version check's lines are diagnostics: without `debug` it says nothing anywhere.
TEST_F(StartUpRoad, WithoutDebugTheVersionCheckLogsNothing) {
    Start();
    // The flag is cleared through the instance after Start(), so that the road LoginShown() runs
    // next has debug off.
    PimApp::Instance()->debug = false;
    ASSERT_TRUE(LoginShown());
    EXPECT_EQ(LineOf("Sending: ----> ", true), -1);
    EXPECT_EQ(LineOf("Request version received: ", true), -1);
    EXPECT_EQ(LineOf("version updated"), -1);
    EXPECT_EQ(LineOf("Skipping check version, start login"), -1);
    EXPECT_EQ(LineOf("Console: Internet available, checking version request"), -1);
    // The second probe's line is written whatever debug says.
    EXPECT_EQ(log.Count("Console: Internet available, initialized in online mode"), 1u);
}

// One reply to the version check and the trace it must leave. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct BadVersionReply {
    const char* name;
    Reply reply;
    const char* note;  // what the log says happened; empty: nothing but the skip
};

// The parameter comes in through WithParamInterface because StartUpRoad already brings the
// fixture; TestWithParam would bring in a second test base.
class BadVersionReplies : public StartUpRoad, public ::testing::WithParamInterface<BadVersionReply> {};

// The road goes on to the login, the access icon goes out, and the log says why.
TEST_P(BadVersionReplies, AreNoNewerVersion) {
    service.Answer("POST", VERSION, GetParam().reply);
    Start();
    ASSERT_TRUE(LoginShown());
    EXPECT_FALSE(Open(ui().versionUpdatePanel.Get()));
    EXPECT_FALSE(ui().accessIcon->gameObject().activeSelf());
    EXPECT_EQ(log.Count("Skipping check version, start login"), 1u);
    if (*GetParam().note != '\0') {
        EXPECT_EQ(log.Count(GetParam().note), 1u);
    }
    // The notes a case does not expect must be absent. For "Html" the deserializing line occurs
    // once and the request line not at all; for "Empty", whose note is empty, neither may occur.
    // The comparison goes through std::string so that it looks at the text and not at the
    // pointers.
    for (const char* note : {"Error request version update", "Error deserializing data"})
        if (std::string(note) != GetParam().note) {
            EXPECT_EQ(log.Count(note), 0u) << note;
        }
}

// A 200 whose body can't be read is a deserializing error. A transfer cut short or an error status
// is a request error, even though the body sent with it names a version. An empty body or an empty
// list leaves no note. The "s" of 500 inside the JSON is not the HTTP status: NewerVersion gets
// the same value with a 200.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadVersionReplies,
    ::testing::Values(
        BadVersionReply{
            "Html", {200, "<html><body>Bad gateway</body></html>", "text/html"}, "Error deserializing data"},
        BadVersionReply{"Empty", {200, ""}, ""},
        BadVersionReply{"Truncated", Reply::CutShort(R"({"s":500,"version":[{"googleplay":"https://x/y"}]})"),
                        "Error request version update"},
        BadVersionReply{"WrongShape", {200, R"({"s":500,"version":"2.0.0"})"}, "Error deserializing data"},
        BadVersionReply{"ErrorStatus",
                        {500, R"({"s":500,"version":[{"googleplay":"https://x/y"}]})"},
                        "Error request version update"},
        BadVersionReply{"EmptyList", {200, R"({"s":500,"m":"MSG_500","version":[]})"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A platform and the link its update panel must carry.
struct Store {
    Platform::RuntimePlatform platform;
    const char* link;
};

class NewerVersion : public StartUpRoad, public ::testing::WithParamInterface<Store> {};

// The link of the device's store; the second button goes on with the start-up.
TEST_P(NewerVersion, OpensTheUpdatePanelWhoseButtonsOpenTheStoreOrGoOn) {
    // The platform is set before Start(), so the road already knows the device when the reply's
    // links are read.
    engine.system().platform = GetParam().platform;
    auto& opener = Platform::UrlHandler::Of(engine).SetOpener(std::make_unique<Platform::NullUrlOpener>(engine.log()));
    service.Answer("POST", VERSION,
                   {200, R"({"s":500,"m":"MSG_500","version":[{"appstore":"https://store.example/ios/sonidos",)"
                         R"("googleplay":"https://store.example/android/sonidos",)"
                         R"("windows_store":"https://store.example/windows/sonidos"},{"googleplay":"https://old"}]})"});
    Start();
    auto* panel = ui().versionUpdatePanel.Get();
    // Waits for the log line and not for the open panel, so that the half second before the panel
    // grows can be measured from here.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("new version found"); }));
    EXPECT_EQ(panel->link, GetParam().link);
    RunFor(0.45);
    EXPECT_EQ(panel->transform().localScale.x, 0.0f);  // it opens after half a second
    // Now 1.15 seconds after the version was found, which covers the delay and the opening
    // animation.
    RunFor(0.7);
    EXPECT_EQ(panel->transform().localScale.x, 1.0f);
    EXPECT_EQ(panel->image, "PimApp/Icon");
    panel->button->onClick.Emit();
    EXPECT_THAT(opener.opened(), ::testing::IsEmpty());  // a grown-up answers first
    Testing::GateKeys::AnswerRightly(*ui().parentalGate);
    EXPECT_THAT(opener.opened(), ElementsAre(GetParam().link));
    RunFor(2.0);
    EXPECT_TRUE(Open(panel));  // the store alone leads nowhere else
    // Still only the first probe: the road stands at this panel, and the second probe comes once
    // the other button is pressed.
    EXPECT_EQ(probe.RequestCount(), 1u);

    // This button is looked up by its path, since panel->button is the one that leads to the
    // store.
    panel->gameObject()
        .FindChild("PanelUpdate/ContinueButton")
        ->GetComponent<Platform::Toolkit::Button>()
        ->onClick.Emit();
    ASSERT_TRUE(LoginShown());
    EXPECT_FALSE(Open(panel));
    EXPECT_EQ(probe.RequestCount(), 2u);
}

// Linux has no link of its own in the reply and gets the Android one.
INSTANTIATE_TEST_SUITE_P(
    Stores, NewerVersion,
    ::testing::Values(Store{Platform::RuntimePlatform::Android, "https://store.example/android/sonidos"},
                      Store{Platform::RuntimePlatform::IPhonePlayer, "https://store.example/ios/sonidos"},
                      Store{Platform::RuntimePlatform::WindowsPlayer, "https://store.example/windows/sonidos"},
                      Store{Platform::RuntimePlatform::LinuxPlayer, "https://store.example/android/sonidos"}));

TEST_F(StartUpRoad, AStoredActiveSessionOpensItsPanelWithoutASecondProbe) {
    StoreActiveSession("42", "ana");
    Start();
    auto* panel = ui().activeSessionPanel.Get();
    ASSERT_TRUE(RunUntil([&] { return Open(panel); }));
    // The extra second gives an unwanted second probe or login panel time to show itself before
    // the checks below.
    RunFor(1.0);
    EXPECT_EQ(probe.RequestCount(), 1u);
    EXPECT_EQ(panel->userNameLabel->text, "ana");
    EXPECT_FALSE(Open(Login()));
}

// Whatever the store holds, the panel offers both choices; confirming then plays as the
// player the app already has, the default one.
TEST_F(StartUpRoad, AnUnreadableStoredSessionStillOffersBothChoices) {
    // The text breaks off inside the player's data, after an id that begins with 4. Nothing of it
    // may be used: the label stays empty and the player keeps the id "0".
    Kelvo::Framework::Managers::PimAppPluginBridge::SetLoggedUserInfo("{\"playerData\": {\"id\": 4");
    // With no trophies to show, the game session can start right after the confirmation.
    service.Answer("POST", TROPHIES, {200, R"({"s":600,"m":"MSG_600","trophies":0})"});
    Start();
    auto* panel = ui().activeSessionPanel.Get();
    ASSERT_TRUE(RunUntil([&] { return Open(panel); }));
    RunFor(0.6);
    EXPECT_EQ(panel->userNameLabel->text, "");
    EXPECT_GE(LineOf("The stored active session is unreadable: ", true), 0);
    panel->ConfirmUser();
    ASSERT_TRUE(RunUntil([&] { return road->inGame(); }));
    EXPECT_EQ(PimApp::playerData().id, "0");
    EXPECT_TRUE(PimApp::internetAvailable());
}

TEST_F(StartUpRoad, DenyingWithAConnectionShowsTheLoginPanelAtOnce) {
    StoreActiveSession("42", "ana");
    Start();
    auto* panel = ui().activeSessionPanel.Get();
    ASSERT_TRUE(RunUntil([&] { return Open(panel); }));
    RunFor(0.6);
    panel->DenyUser();
    ASSERT_TRUE(RunUntil([&] { return !Open(panel); }));
    // Checked without running any further: by the time the session panel has closed, the login
    // panel must be open already.
    EXPECT_TRUE(Open(Login()));
    EXPECT_TRUE(Login()->panelLogin->activeSelf());
    EXPECT_EQ(PimApp::playerData().id, "0");
    // Denying leads to the login and not into a game session, so the app is not initialized yet.
    EXPECT_FALSE(PimApp::isInitialized());
}

}  // namespace
