/*
 * Lays out a timetable of taps, key holds and callbacks on a HeadlessRunner, then lets the runner
 * play it against the engine. The microphone is installed and the scene registered first, since
 * the timed steps load that scene and record from that device. Times are in seconds from
 * StartingNow, and the pauses between steps leave room for sounds, scrolling and the recording.
 */
#include "app/PlayMinute.h"

#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "platform/backends/null/NullMicrophone.h"
#include "platform/microphone/Microphone.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/WidgetLocalization.h"

#include <cstdio>

using namespace Platform;

// The result is 0 however the taps went; what happened is to be read from the printed output.
int PlayMinute(Engine& engine) {
    // A scripted voice: a 220 Hz hum the recording will capture.
    Microphone::Of(engine).SetDevice(std::make_unique<NullMicrophone>()).AddDevice(
        "Scripted microphone", NullMicrophone::Tone(220.0f, 0.4f));
    HeadlessRunner run(engine);
    run.StartingNow();
    GameScene::Register(engine);
    run.At(0.0, "load the game scene", [&] { engine.LoadScene(GameScene::BUILD_INDEX); });
    run.TapAt(0.2, "Scroll View/Picture/dog");  // still in orchestra mode
    run.TapAt(1.0, "Scroll View/Picture/cat");
    run.TapAt(3.5, "Scroll View/Picture/bird");
    // The key is held from 5.0 to 6.5, so it is up again well before the tap at 8.0.
    run.HoldKeyAt(5.0, 1.5, KeyCode::RightArrow);
    run.TapAt(8.0, "Modes/02 Orchestra");
    run.TapAt(8.5, "Scroll View/Picture/frog");
    run.TapAt(12.0, "Languages/Button English");
    run.TapAt(13.0, "Languages/Button Ukrainian");
    run.TapAt(14.0, "Modes/03 Record");
    // Six seconds pass before the next tap, which leaves time for the recording before the frog is
    // played back.
    run.TapAt(15.0, "Scroll View/Picture/frog/Rec/RecPanel/RecButton");
    run.TapAt(21.0, "Scroll View/Picture/frog");  // playback mode: the voice just recorded
    run.TapAt(25.0, "Scroll View/Picture/bell");  // and the sample of one not recorded
    run.TapAt(29.0, "Modes/01 Normal");
    run.TapAt(29.5, "Scroll View/Picture/bell");
    run.TapAt(30.5, "Scroll View/Picture/bell");  // again before it rests
    run.HoldKeyAt(33.0, 2.0, KeyCode::LeftArrow);
    run.TapAt(36.0, "Languages/Button Spanish");
    run.TapAt(37.0, "Modes/Help");
    run.TapAt(38.0, "Languages/Labels");
    // The callback runs half a second after the tap on the labels button, so it prints the
    // language that tap has led to.
    run.At(38.5, "", [&] {
        std::printf("label language now %s\n", WidgetLocalization::Of(engine).language().c_str());
    });
    run.TapAt(39.0, "Modes/Rain");
    run.TapAt(40.0, "Scroll View/Picture/dog");
    run.TapAt(42.0, "Modes/Home");
    // Quit comes one second before the 61-second limit given to Run. If no ScrollView is found,
    // only the scroll report is skipped.
    run.At(60.0, "the minute is over", [&] {
        if (const auto* scroll = engine.FindObjectOfType<ScrollView>())
            std::printf("picture scrolled to %.0f px of %.0f\n", scroll->scrollX(), scroll->MaxScroll());
        engine.Quit();
    });
    const int lines = run.Run(61.0);
    std::printf("Played %.1f s in %lld frames; %d log lines.\n", engine.time().unscaledTime,
                static_cast<long long>(engine.time().frameCount), lines);
    return 0;
}
