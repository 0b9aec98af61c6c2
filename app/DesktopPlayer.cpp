#include "app/DesktopPlayer.h"

#include "app/AppRoad.h"
#include "app/ScriptPlayer.h"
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

using namespace Platform;

namespace {

// A frame that took longer than this (a stall, a debugger) counts as this long: the
// game's time goes on smoothly instead of jumping.
constexpr double LONGEST_FRAME = 0.1;
// The game counts some things per frame (a held arrow key scrolls so much a frame), as
// on a phone at 60 Hz; faster screens, or presents that do not wait, wait here instead.
constexpr double SHORTEST_FRAME = 1.0 / 60.0;

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int PlayInWindow(Engine& engine, SdlWindow& window, const std::optional<Script>& script) {
    SdlInput& input = Input::Of(engine).SetDevice(std::make_unique<SdlInput>());
    if (auto speakers = SdlAudioOutput::Open(engine.log())) AudioMixer::Of(engine).SetOutput(std::move(speakers));
    Microphone::Of(engine).SetDevice(std::make_unique<SdlMicrophone>(engine.log()));
    UrlHandler::Of(engine).SetOpener(std::make_unique<SdlUrlOpener>());
    SdlFonts fonts(SdlFonts::DefaultPath(), engine.log());
    SdlRenderer renderer(window.renderer(), fonts);
    engine.log().Info("Window drawn by SDL's " + window.rendererName() + " renderer");

    const Screen& screen = Screen::Of(engine);
    const Vector2 screenSize{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    auto draw = engine.AddRenderer([&] {
        renderer.Draw(DrawScene(engine), window.ViewportFor(screenSize));
        window.Present();
    });
    SdlEventPump pump(engine, input, window);
    AppRoad road(engine);
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(engine, *script, [&input](const InputEvent& e) { input.Queue(e); });

    double last = Now();
    while (!engine.HasQuit()) {
        const double start = Now();
        pump.Pump();
        if (player) {
            player->BeforeFrame();
            if (player->done()) break;
        }
        if (engine.HasQuit()) break;
        engine.Step(static_cast<float>(std::clamp(start - last, 0.0, LONGEST_FRAME)));
        last = start;
        // A millisecond early, so a present that waits for the screen is not missed.
        const double spent = Now() - start;
        if (spent < SHORTEST_FRAME - 0.001) SDL_Delay(static_cast<Uint32>((SHORTEST_FRAME - 0.001 - spent) * 1000.0));
    }
    const int code = player && player->failed() ? 1 : 0;
    engine.Quit();
    return code;
}
