#include "app/DesktopPlayer.h"

#include "app/AppRoad.h"
#include "app/DesktopPlayerClock.h"
#include "app/DesktopPlayerPresenter.h"
#include "app/ScriptPlayer.h"
#include "app/StopSignal.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backends/sdl/SdlAudioOutput.h"
#include "platform/backends/sdl/SdlEventPump.h"
#include "platform/backends/sdl/SdlFonts.h"
#include "platform/backends/sdl/SdlInput.h"
#include "platform/backends/sdl/SdlMicrophone.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/backends/sdl/SdlUrlOpener.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/UrlHandler.h"
#include "platform/microphone/Microphone.h"
#include "platform/render/SceneDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace {

// The game counts some things per frame (a held arrow key scrolls so much a frame), as
// on a phone at 60 Hz; faster screens, or presents that do not wait, wait here instead.
constexpr double SHORTEST_FRAME = 1.0 / 60.0;
// In the background nothing runs: the player sleeps until the window has news.
constexpr int BACKGROUND_WAIT_MS = 250;
// The screen is as tall as the picture; its width follows the window's shape, from a
// square (the controls still fit side by side) to the whole picture.
constexpr int SCREEN_HEIGHT = 720;
constexpr int NARROWEST_SCREEN = 720;
constexpr int WIDEST_SCREEN = 2560;

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

Vector2 ScreenSize(Engine& engine) {
    const Screen& screen = Screen::Of(engine);
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

// A window of another shape shows more or less of the picture, never bars beside it.
void FitScreenTo(Engine& engine, const SdlWindow& window) {
    const Viewport now = window.ViewportFor(ScreenSize(engine));
    if (now.pixelWidth < 1 || now.pixelHeight < 1) return;
    const auto width =
        static_cast<int>(std::lround(static_cast<double>(SCREEN_HEIGHT) * now.pixelWidth / now.pixelHeight));
    Screen::Of(engine).SetSize(std::clamp(width, NARROWEST_SCREEN, WIDEST_SCREEN), SCREEN_HEIGHT);
}

}  // namespace

int PlayInWindow(Engine& engine, SdlWindow& window, const std::optional<Script>& script) {
    SdlInput& input = Input::Of(engine).SetDevice(std::make_unique<SdlInput>());
    SdlAudioOutput* speakers = nullptr;
    if (auto output = SdlAudioOutput::Open(engine.log()))
        speakers = &AudioMixer::Of(engine).SetOutput(std::move(output));
    SdlMicrophone& microphone = Microphone::Of(engine).SetDevice(std::make_unique<SdlMicrophone>(engine.log()));
    UrlHandler::Of(engine).SetOpener(std::make_unique<SdlUrlOpener>());
    SdlFonts fonts(SdlFonts::DefaultPath(), engine.log());
    SdlRenderer renderer(window.renderer(), fonts);
    engine.log().Info("Window drawn by SDL's " + window.rendererName() + " renderer");

    DesktopPlayerClock clock(engine);
    auto devices = clock.suspension().Connect([&](bool suspended) {
        if (speakers != nullptr) speakers->SetPaused(suspended);
        microphone.SetPaused(suspended);
    });
    SdlEventPump pump(engine, input, window, [&](bool background) { clock.SetInBackground(background, Now()); });

    DesktopPlayerPresenter presenter;
    auto draw = engine.AddRenderer([&] {
        const Viewport viewport = window.ViewportFor(ScreenSize(engine));
        if (!presenter.Take(DrawScene(engine), viewport, pump.TakeRedraw())) return;
        renderer.Draw(presenter.shown(), viewport);
        window.Present();
    });
    AppRoad road(engine);
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(engine, *script, [&input](const InputEvent& e) { input.Queue(e); });

    int code = 0;
    while (!engine.HasQuit()) {
        if (const int stopped = StopSignal::ExitCode(engine.log())) {
            code = stopped;
            break;
        }
        const double start = Now();
        if (clock.IsSuspended()) {
            pump.Wait(BACKGROUND_WAIT_MS);
            continue;
        }
        pump.Pump();
        if (player) {
            player->BeforeFrame();
            if (player->done()) break;
        }
        if (engine.HasQuit() || clock.IsSuspended()) continue;
        FitScreenTo(engine, window);
        clock.Step(start);
        // A millisecond early, so a present that waits for the screen is not missed.
        const double spent = Now() - start;
        if (spent < SHORTEST_FRAME - 0.001) SDL_Delay(static_cast<Uint32>((SHORTEST_FRAME - 0.001 - spent) * 1000.0));
    }
    if (player && player->failed()) code = 1;
    engine.Quit();
    return code;
}
