/*
 * Feeds SDL events to the pump and checks what comes out in the engine, the input and the text
 * field service. The fixture opens a window, installs an SDL input device and joins both to the
 * engine through the pump, while a journal component records the notifications objects receive.
 * Most events go straight to Handle; the pointer test goes through SDL's own queue and Pump. State
 * that follows the keyboard's owner is brought up to date by Pump, so that call comes before each
 * check.
 */
#include "SdlDrivers.h"
#include "platform/backends/sdl/SdlEventPump.h"
#include "platform/backends/sdl/SdlInput.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/input/Input.h"
#include "platform/input/TextInput.h"
#include "support/EngineFixture.h"
#include "support/LifecycleJournal.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class WindowEvents : public Testing::EngineFixture {
protected:
    // Runs before any fixture is constructed. The window opens in a member initialiser, so
    // choosing the drivers in SetUp would be too late.
    static void SetUpTestSuite() { Testing::UseSdlDummyDrivers(); }

    // Window and input come before the pump, which is built from both. The device passes to the
    // engine's Input, and the fixture keeps only a reference.
    std::unique_ptr<SdlWindow> window = Open();
    SdlInput& input = Input::Of(engine).SetDevice(std::make_unique<SdlInput>());
    SdlEventPump pump{engine, input, *window};
    std::vector<std::string> seen;

    // SetUp runs once all members are constructed, so the journal can be given the vector although
    // it is declared last.
    void SetUp() override { engine.CreateObject("App").AddComponent<Testing::LifecycleJournal>(seen); }

    static std::unique_ptr<SdlWindow> Open() {
        std::string whyNot;
        auto window = SdlWindow::Open("test", 1280, 720, whyNot);
        EXPECT_NE(window, nullptr) << whyNot;
        return window;
    }
    void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        pump.Handle(e);
    }
};

// Losing focus and then minimising is one trip to the background, so five events give three
// notifications.
TEST_F(WindowEvents, MinimisingOrLosingFocusPausesOnceAndComingBackResumesOnce) {
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_THAT(seen, ElementsAre("pause", "resume", "pause"));
}

TEST_F(WindowEvents, ThePlayerMayTakeTheBackgroundInsteadOfThePauseNotification) {
    std::vector<bool> told;
    // With a callback the pump tells the player instead of the engine's objects, so the journal
    // stays empty. Losing focus while already hidden isn't told again.
    SdlEventPump own{engine, input, *window, [&told](bool background) { told.push_back(background); }};
    for (const Uint8 event : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_SHOWN}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        own.Handle(e);
    }
    EXPECT_THAT(told, ElementsAre(true, false));
    EXPECT_THAT(seen, ::testing::IsEmpty());
}

TEST_F(WindowEvents, AWindowUncoveredResizedOrBackAsksForARedrawOnce) {
    EXPECT_TRUE(pump.TakeRedraw());  // nothing drawn yet
    EXPECT_FALSE(pump.TakeRedraw());
    for (const Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        Push(event);
        EXPECT_TRUE(pump.TakeRedraw()) << static_cast<int>(event);
        EXPECT_FALSE(pump.TakeRedraw());
    }
    Push(SDL_WINDOWEVENT_MOVED);
    EXPECT_FALSE(pump.TakeRedraw());
}

TEST_F(WindowEvents, ClosingTheWindowQuitsTheApp) {
    Push(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_THAT(seen, ElementsAre("quit"));
}

// SDL counts y from the top, the engine from the bottom: 720 - 180 = 540. The position is read
// after a Step, which follows the Pump.
TEST_F(WindowEvents, PointerEventsReachTheInputInTheScreensFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 640;
    e.motion.y = 180;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    pump.Pump();
    engine.Step(0.02f);
    EXPECT_EQ(Input::Of(engine).mousePosition(), (Vector3{640, 540, 0}));
}

TEST_F(WindowEvents, TextInputIsOnOnlyWhileAFieldHasTheKeyboard) {
    auto& text = TextInput::Of(engine);
    // Only the address matters, as the token that must match between claiming and releasing the
    // keyboard.
    const int field = 0;
    pump.Pump();
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);

    text.ClaimKeyboard(&field, Rect{{300, 300}, {500, 340}});
    pump.Pump();
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, "n", sizeof e.edit.text);
    pump.Handle(e);
    EXPECT_EQ(text.composition(), "n");
    e = {};
    // Committed text ends the composition, so the "n" in progress must be gone afterwards and not
    // appear in the typed text.
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "\xC3\xB1", sizeof e.text.text);
    pump.Handle(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_BACKSPACE;
    e.key.repeat = 1;  // held: every repeat deletes
    pump.Handle(e);
    e.key.repeat = 0;
    e.key.keysym.sym = SDLK_TAB;
    pump.Handle(e);
    // The event still holds Tab from the lines above; adding Shift turns it into BackTab.
    e.key.keysym.mod = KMOD_LSHIFT;
    pump.Handle(e);
    EXPECT_EQ(text.composition(), "");
    EXPECT_EQ(text.TakeTyped(), "\xC3\xB1");
    EXPECT_THAT(text.TakeKeys(), ElementsAre(EditKey::Backspace, EditKey::Tab, EditKey::BackTab));

    text.ReleaseKeyboard(&field);
    pump.Pump();
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
}

}  // namespace
