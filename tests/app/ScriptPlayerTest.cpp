#include "app/ScriptPlayer.h"
#include "platform/backends/null/NullInput.h"
#include "platform/input/Input.h"
#include "platform/input/TextInput.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/InputModule.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/WidgetButton.h"
#include "support/EngineFixture.h"
#include "support/LifecycleJournal.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class Scripts : public Testing::EngineFixture {
protected:
    // The engine keeps the device; this reference lets the player's callback queue events straight
    // into it.
    NullInput& input = Input::Of(engine).SetDevice(std::make_unique<NullInput>());
    EventSystem& events = EventSystem::Of(engine);
    std::vector<std::string> seen;
    // Empty until Start. Declared last, so it is destroyed before the list and the input reference
    // that the tests' callbacks use.
    std::optional<ScriptPlayer> player;

    // A widget button centred at `at` (screen units from the lower left), 100 x 60.
    GameObject& Button(const std::string& name, Vector2 at) {
        GameObject& o = engine.CreateObject(name);
        o.transform().localPosition = {at.x, at.y, 0};
        auto& w = o.AddComponent<Widget>();
        w.size = {100, 60};
        w.raycastTarget = true;
        // The name is captured by copy because the click comes long after this call has returned.
        o.AddComponent<WidgetButton>().onClick().Connect([this, name] { seen.push_back("click " + name); }).Release();
        return o;
    }
    // A script that does not parse throws here, before any frame is run.
    void Start(const char* script) {
        player.emplace(engine, Script::Parse(script), [this](const InputEvent& e) { input.Queue(e); });
    }
    // Frames until the script is done (or `limit` frames have passed).
    int Play(int limit = 1000) {
        // Returns the number of engine steps. The player is asked again after its turn because it
        // may finish or quit there, and such a turn is not counted as a frame. The limit keeps a
        // script that never ends from hanging the test: 1000 frames are about 16.7 s of game time.
        int frames = 0;
        while (!player->done() && frames < limit && !engine.HasQuit()) {
            player->BeforeFrame();
            if (player->done() || engine.HasQuit()) break;
            engine.Step(FRAME);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Scripts, ATapOnANamedObjectPressesItsMiddleForTwoFramesAndClicksIt) {
    Button("Play", {200, 300});
    Start("tap Play\nwait 0.5\ntap Play");
    // The first frame is run by hand, since the Began phase would be over by the time Play
    // returns.
    player->BeforeFrame();
    engine.Step(FRAME);
    ASSERT_EQ(Input::Of(engine).touchCount(), 1);
    EXPECT_EQ(Input::Of(engine).touches()[0].position, (Vector2{200, 300}));
    EXPECT_EQ(Input::Of(engine).touches()[0].phase, TouchPhase::Began);
    const int frames = Play();
    EXPECT_FALSE(player->failed());
    // The second click shows that the first touch was let go.
    EXPECT_THAT(seen, ElementsAre("click Play", "click Play"));
    // Two held frames, half a second's wait, the second tap and its two frames.
    EXPECT_NEAR(frames + 1, 3 + 30 + 3, 1);
}

TEST_F(Scripts, APositionCountsFromTheTopLeftAsInAScreenshot) {
    // The screen is 720 high here, so 100 from the top is 720 - 100 = 620 from the bottom, the
    // button's middle. Without the flip the tap would land at y 100 and miss the button, which
    // spans 590 to 650.
    Button("Corner", {100, 620});
    Start("tap 100 100");
    Play();
    EXPECT_THAT(seen, ElementsAre("click Corner"));
}

struct Failure {
    const char* name;
    const char* script;
    // The whole text of the one error expected in the log.
    const char* line;
};

class ScriptFailures : public Scripts, public ::testing::WithParamInterface<Failure> {};

TEST_P(ScriptFailures, EndTheScriptWithALineSayingWhy) {
    Button("Play", {200, 300});
    // Its middle is left of the screen. The message gives positions as scripts do, so y 100 from
    // the bottom is reported as 720 - 100 = 620.
    Button("Far", {-500, 100});
    // Has neither a widget nor a rectangle, so no screen position can be worked out for it.
    engine.CreateObject("Plain");
    Start(GetParam().script);
    // Giving up on a 'wait for' takes 60 s, which is 3600 frames; the default limit of 1000 would
    // stop before the failure.
    Play(5000);
    EXPECT_TRUE(player->done());
    EXPECT_TRUE(player->failed());
    // Exactly one line: the failure is logged once, and nothing else is.
    EXPECT_THAT(log.Lines(), ElementsAre(Testing::LogCapture::Line{LogLevel::Error, GetParam().line}));
    EXPECT_TRUE(seen.empty());  // nothing after the failed step ran
}

// Most of these scripts go on to tap Play, a button that is there, so a player that carried on
// after the failure would record a click.
INSTANTIATE_TEST_SUITE_P(Steps, ScriptFailures,
                         ::testing::Values(Failure{"NoSuchObject", "wait 0.1\ntap Missing\ntap Play",
                                                   "Script line 2: can't tap: no object 'Missing' is shown"},
                                           Failure{"NothingThere", "tap 5 5\ntap Play",
                                                   "Script line 1: can't tap: nothing to tap at 5, 5"},
                                           Failure{"OffTheScreen", "tap 2000 10\ntap Play",
                                                   "Script line 1: can't tap: 2000, 10 is off the screen"},
                                           Failure{"ObjectOffTheScreen", "tap Far\ntap Play",
                                                   "Script line 1: can't tap: 'Far' is off the screen, at -500, 620"},
                                           Failure{"ObjectWithoutAPlace", "tap Plain\ntap Play",
                                                   "Script line 1: can't tap: 'Plain' has no place on the screen"},
                                           Failure{"NeverShown", "wait for Missing or Far\ntap Play",
                                                   "Script line 1: 'Missing' or 'Far' was not shown within 60 s"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scripts, KeysAreHeldForTheirSecondsAndTextIsTyped) {
    Start("key right 0.5\ntype ab\nkey backspace\nkey return");
    player->BeforeFrame();
    engine.Step(FRAME);
    EXPECT_TRUE(Input::Of(engine).GetKeyDown(KeyCode::RightArrow));
    // With the frame above this makes 29 of the 30 frames that 0.5 s takes, so the key must still
    // be down.
    for (int i = 0; i < 28; ++i) {
        player->BeforeFrame();
        engine.Step(FRAME);
    }
    EXPECT_TRUE(Input::Of(engine).GetKey(KeyCode::RightArrow));
    Play();
    EXPECT_FALSE(Input::Of(engine).GetKey(KeyCode::RightArrow));
    // True only in the frame of the release, so the script has to end right after that frame.
    EXPECT_TRUE(Input::Of(engine).GetKeyUp(KeyCode::Return));
    auto& text = TextInput::Of(engine);
    // No field exists in this test to take the input, so the text and the editing keys are still
    // waiting after the script. The arrow is not among them.
    EXPECT_EQ(text.TakeTyped(), "ab");
    EXPECT_THAT(text.TakeKeys(), ElementsAre(EditKey::Backspace, EditKey::Return));
}

// Two toolkit fields; the text typed after tapping the first belongs to it, also when the
// tap on the second follows at once.
TEST_F(Scripts, TextGoesToTheFieldTheTapBeforeItSelected) {
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Toolkit::Canvas>();
    // Toolkit fields get their taps through this event system and input module, which are separate
    // from the widgets' event system in the fixture.
    auto& system = engine.CreateObject("UI Events");
    system.AddComponent<Toolkit::EventSystem>();
    system.AddComponent<Toolkit::InputModule>();
    const auto field = [&](const char* name, float y) -> Toolkit::InputField& {
        auto& o = engine.CreateObject(name, &canvas);
        // Heights of 60 around y 100 and -100 leave a gap of 140 between the fields, so a tap on
        // one cannot hit the other.
        o.AddComponent<Toolkit::RectTransform>().Place({0.5f, 0.5f}, {0, y}, {400, 60});
        o.AddComponent<Toolkit::Image>();
        return o.AddComponent<Toolkit::InputField>();
    };
    auto& user = field("User", 100);
    auto& password = field("Password", -100);
    Start("tap Canvas/User\ntype demo\ntap Canvas/Password\ntype secret\ntap Canvas/User");
    Play();
    EXPECT_FALSE(player->failed());
    EXPECT_EQ(user.text(), "demo");
    EXPECT_EQ(password.text(), "secret");
}

// What the app shows once it is ready: the panel after a reply, the game after the start-up.
TEST_F(Scripts, WaitForLastsUntilOneOfItsObjectsIsShown) {
    auto& later = Button("Later", {200, 300});
    later.SetActive(false);
    Start("wait for Nowhere or Later\ntap Later");
    // One second of waiting, well within the 60 s limit. Neither the path that does not exist nor
    // the inactive button counts as shown, and neither is an error yet.
    for (int i = 0; i < 60; ++i) {
        player->BeforeFrame();
        engine.Step(FRAME);
    }
    EXPECT_TRUE(seen.empty());
    later.SetActive(true);
    Play();
    EXPECT_FALSE(player->failed());
    EXPECT_THAT(seen, ElementsAre("click Later"));
}

TEST_F(Scripts, ATapIfShownGoesOnWithoutAnObjectThatIsNotShown) {
    Button("Play", {200, 300});
    Button("Hidden", {600, 300}).SetActive(false);
    // One object does not exist and one is inactive; both taps are passed over without a log line,
    // where a plain tap would fail the script.
    Start("tap Missing if shown\ntap Hidden if shown\ntap Play if shown");
    Play();
    EXPECT_FALSE(player->failed());
    EXPECT_THAT(seen, ElementsAre("click Play"));
    EXPECT_TRUE(log.Lines().empty());
}

// A panel that an earlier run may leave in the way: a script plays either branch, and
// looking costs no frame.
TEST_F(Scripts, AnIfShownPlaysItsFirstBranchWhenAnObjectIsShownAndItsElseOtherwise) {
    Button("Play", {200, 300});
    Button("Hidden", {600, 300}).SetActive(false);
    Button("Other", {400, 300});
    // Neither Missing nor Hidden is shown, so the outer else runs: the nested block taps Play,
    // then Play is tapped again. Other is shown, so its else is skipped. The last block has no
    // else and does nothing.
    Start(
        "if shown Missing or Hidden\n"
        "  tap Other\n"
        "else\n"
        "  if shown Missing or Play\n"
        "    tap Play\n"
        "  end\n"
        "  tap Play\n"
        "end\n"
        "if shown Other\n"
        "  tap Other\n"
        "else\n"
        "  tap Play\n"
        "end\n"
        "if shown Hidden\n"
        "  tap Hidden\n"
        "end");
    const int frames = Play();
    EXPECT_FALSE(player->failed());
    EXPECT_THAT(seen, ElementsAre("click Play", "click Play", "click Other"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_NEAR(frames, 3 * 3, 1);  // the three taps alone
}

TEST_F(Scripts, PauseResumeAndQuitAreTheAppsOwn) {
    // The journal writes to the same list as the clicks, so the order of the app's events can be
    // checked.
    engine.CreateObject("App").AddComponent<Testing::LifecycleJournal>(seen);
    // The last tap would fail for want of an object; that the player has not failed shows that
    // nothing runs after quit.
    Start("pause\nwait 0.1\nresume\nquit\ntap Nothing");
    Play();
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_FALSE(player->failed());
    EXPECT_THAT(seen, ElementsAre("pause", "resume", "quit"));
}

}  // namespace
