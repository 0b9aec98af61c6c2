#include "SdlDrivers.h"
#include "platform/backends/sdl/SdlEventPump.h"
#include "platform/backends/sdl/SdlInput.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/input/Input.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/TextInput.h"
#include "support/EngineFixture.h"
#include "support/LifecycleJournal.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class WindowEvents : public Testing::EngineFixture {
protected:
    static void SetUpTestSuite() { Testing::UseSdlDummyDrivers(); }

    std::unique_ptr<SdlWindow> window = Open();
    SdlInput& input = Input::Of(engine).SetDevice(std::make_unique<SdlInput>());
    SdlEventPump pump{engine, input, *window};
    std::vector<std::string> seen;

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

TEST_F(WindowEvents, MinimisingOrLosingFocusPausesOnceAndComingBackResumesOnce) {
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_THAT(seen, ElementsAre("pause", "resume", "pause"));
}

TEST_F(WindowEvents, ClosingTheWindowQuitsTheApp) {
    Push(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_THAT(seen, ElementsAre("quit"));
}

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
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Toolkit::Canvas>();
    engine.CreateObject("EventSystem").AddComponent<Toolkit::EventSystem>();
    auto& fieldObject = engine.CreateObject("Field", &canvas);
    fieldObject.AddComponent<Toolkit::RectTransform>().Place({0, 0}, {300, 300}, {200, 40});
    fieldObject.AddComponent<Toolkit::Image>();
    fieldObject.AddComponent<Toolkit::InputField>();
    pump.Pump();
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);

    Toolkit::EventSystem::Current(engine)->SetSelectedGameObject(&fieldObject);
    pump.Pump();
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, "n", sizeof e.edit.text);
    pump.Handle(e);
    auto& text = Toolkit::TextInput::Of(engine);
    EXPECT_EQ(text.composition(), "n");
    e = {};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "\xC3\xB1", sizeof e.text.text);
    pump.Handle(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_BACKSPACE;
    e.key.repeat = 1;  // held: every repeat deletes
    pump.Handle(e);
    EXPECT_EQ(text.composition(), "");
    EXPECT_EQ(text.TakeTyped(), "\xC3\xB1");
    EXPECT_THAT(text.TakeKeys(), ElementsAre(Toolkit::EditKey::Backspace));

    Toolkit::EventSystem::Current(engine)->SetSelectedGameObject(nullptr);
    pump.Pump();
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
}

}  // namespace
