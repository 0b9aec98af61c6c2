/*
 * Connects the engine to the browser's input, sound, microphone and links, and runs it one
 * animation frame at a time. Each frame fits the screen to the canvas, lets a script act, then
 * steps the engine through the clock. When the tab is hidden, the input's background signal
 * reaches the clock, whose suspension signal pauses both sound devices and makes frames return
 * early. The callbacks registered here hold `this`, so the player has to stay at one address.
 */
#include "app/web/WebPlayer.h"

#include "platform/audio/AudioMixer.h"
#include "platform/backends/web/WebAudioOutput.h"
#include "platform/backends/web/WebInput.h"
#include "platform/backends/web/WebMicrophone.h"
#include "platform/backends/web/WebUrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/UrlHandler.h"
#include "platform/microphone/Microphone.h"
#include "platform/render/SceneDrawing.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace {

// As in a window: as tall as the picture, from a square to the whole picture wide.
constexpr int SCREEN_HEIGHT = 720;
constexpr int NARROWEST_SCREEN = 720;
constexpr int WIDEST_SCREEN = 2560;

// The browser's clock counts in milliseconds; the player's clock is given seconds.
double Now() { return emscripten_get_now() / 1000.0; }

// clang-format off
// What a frame's work took (ms), for the page's figures (bench/web).
EM_JS(void, pim_frame_worked, (double ms), { PimWeb.frameWorked(ms); });
// clang-format on

}  // namespace

WebPlayer::WebPlayer(Engine& engine, std::optional<Script> script)
    : _engine(engine),
      _input(Input::Of(engine).SetDevice(std::make_unique<WebInput>(engine))),
      _speakers(&AudioMixer::Of(engine).SetOutput(std::make_unique<WebAudioOutput>())),
      _clock(engine),
      _road(engine) {
    // Scripted events join the same input queue as the device's, so `_input` has to be set before
    // the script player is made.
    if (script) _script.emplace(engine, std::move(*script), [this](const InputEvent& e) { _input.Queue(e); });
    WebMicrophone& microphone = Microphone::Of(engine).SetDevice(std::make_unique<WebMicrophone>(engine.log()));
    UrlHandler::Of(engine).SetOpener(std::make_unique<WebUrlOpener>());
    WebUrlOpener::ConnectHostPage(engine);
    _background = _input.background().Connect([this](bool hidden) { _clock.SetInBackground(hidden, Now()); });
    _devices = _clock.suspension().Connect([this, &microphone](bool suspended) {
        _speakers->SetPaused(suspended);
        microphone.SetPaused(suspended);
    });
    _draw = engine.AddRenderer([this] {
        // A canvas resized meanwhile has lost its picture.
        const bool resized =
            _viewport.pixelWidth != WebCanvas::PixelWidth() || _viewport.pixelHeight != WebCanvas::PixelHeight();
        if (_presenter.Take(DrawScene(_engine), _viewport, resized)) _canvas.Draw(_presenter.shown(), _viewport);
    });
}

void WebPlayer::FitScreen() {
    const int pixelWidth = WebCanvas::PixelWidth();
    const int pixelHeight = WebCanvas::PixelHeight();
    Screen& screen = Screen::Of(_engine);
    // A 1920x1080 canvas gives 720 * 1920 / 1080 = 1280. A 390x844 one gives 333, which the clamp
    // below raises to 720. The lower bound of 1 avoids dividing by zero while the canvas has no
    // height.
    const auto width =
        static_cast<int>(std::lround(static_cast<double>(SCREEN_HEIGHT) * pixelWidth / std::max(1, pixelHeight)));
    screen.SetSize(std::clamp(width, NARROWEST_SCREEN, WIDEST_SCREEN), SCREEN_HEIGHT);
    _viewport = Viewport::Fit({static_cast<float>(screen.width()), static_cast<float>(screen.height())}, pixelWidth,
                              pixelHeight);
    // Input and drawing have to share one viewport, or a tap would miss what is shown under it.
    _input.SetViewport(_viewport);
}

void WebPlayer::Frame() {
    if (_engine.HasQuit()) {
        emscripten_cancel_main_loop();
        return;
    }
    // Returning before the script's turn keeps a hidden tab from using up its frames.
    if (_clock.IsSuspended()) return;
    const double start = emscripten_get_now();
    FitScreen();
    // Comes before the step, as the script player requires; the flag makes the outcome logged
    // once.
    if (_script && !_scriptOver) {
        _script->BeforeFrame();
        if (_script->done()) {
            _scriptOver = true;
            _engine.log().Info(_script->failed() ? "Script failed" : "Script done");
        }
    }
    _clock.Step(Now());
    pim_frame_worked(emscripten_get_now() - start);
}

void WebPlayer::Start() {
    // A rate of 0 follows the browser's animation frames, and false lets this call return instead
    // of unwinding the caller's stack.
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebPlayer*>(self)->Frame(); }, this, 0, false);
}
