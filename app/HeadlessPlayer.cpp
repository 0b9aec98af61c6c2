#include "app/HeadlessPlayer.h"

#include "app/AppRoad.h"
#include "app/ScriptPlayer.h"
#include "app/StopSignal.h"
#include "platform/backends/null/NullInput.h"
#include "platform/backends/null/NullMicrophone.h"
#include "platform/backends/sdl/SdlSnapshot.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/PngCodec.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/microphone/Microphone.h"
#include "platform/render/SceneDrawing.h"

#include <cstdio>

using namespace Platform;

namespace {

// Close to one frame of 1/60 s, which is about 16.7 ms.
constexpr std::chrono::milliseconds NETWORK_PACE{16};

// Draws the scene anew into an off-screen image of the screen's size. `error` is filled by
// whichever of the two steps fails, and without a snapshot nothing is written.
bool WriteScreenshot(Engine& engine, const std::filesystem::path& path) {
    const Screen& screen = Screen::Of(engine);
    std::string error;
    auto snapshot = SdlSnapshot::Create(engine.log(), screen.width(), screen.height(), error);
    if (snapshot && PngCodec::Write(path, snapshot->Take(DrawScene(engine)), error)) {
        engine.log().Info("Screenshot written to " + path.string());
        return true;
    }
    engine.log().Error("Screenshot " + path.string() + " couldn't be written: " + error);
    return false;
}

}  // namespace

// The input device is handed over to Input, so the returned reference holds only while that device
// stays in place.
NullInput& UseHeadlessDevices(Engine& engine) {
    Microphone::Of(engine)
        .SetDevice(std::make_unique<NullMicrophone>())
        .AddDevice("Scripted microphone", NullMicrophone::Tone(220.0f, 0.4f));
    return Input::Of(engine).SetDevice(std::make_unique<NullInput>());
}

int PlayHeadless(Engine& engine, const HeadlessPlay& play) {
    NullInput& input = UseHeadlessDevices(engine);
    // The frames run far faster than real time: dated by the wall clock, a whole run would
    // fall in one second and its sessions would be alike.
    engine.clock().FollowFrames();
    AppRoad road(engine);
    std::optional<ScriptPlayer> script;
    if (play.script) script.emplace(engine, *play.script, [&input](const InputEvent& e) { input.Queue(e); });

    int code = 0;
    while (!engine.HasQuit()) {
        if (const int stopped = StopSignal::ExitCode(engine.log())) {
            code = stopped;
            break;
        }
        if (script) {
            script->BeforeFrame();
            if (script->failed() || (script->done() && !play.screenshot)) break;
        }
        if (engine.HasQuit()) break;
        // While a request runs, a frame lasts at least until the network has news or a
        // frame's real time has passed: game time then runs no faster than the clock, and
        // the requests' time-outs keep their meaning.
        Http::HttpClient::Of(engine).WaitForActivity(NETWORK_PACE);
        engine.Step(FRAME);
        if (play.screenshot && engine.time().unscaledTime + TIME_TOLERANCE >= play.screenshotAt) {
            code = WriteScreenshot(engine, *play.screenshot) ? 0 : 1;
            break;
        }
    }
    if (script && script->failed()) code = 1;
    std::printf("Played %.1f s in %lld frames.\n", engine.time().unscaledTime,
                static_cast<long long>(engine.time().frameCount));
    engine.Quit();
    return code;
}
