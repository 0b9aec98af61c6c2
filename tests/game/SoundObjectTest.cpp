/*
 * Taps and records sound objects and follows them through log lines, sprite names, rotation and
 * the speakers' peak level. A tap ends what ran before, plays the clip for the current mode, and
 * sets a rest timer from the length of the object's own animation clip. Record on the panel
 * captures the microphone for the whole seconds of the orchestra clip, after which the playback
 * button is clicked and the mode changes. Start must run before Object is used, and a microphone
 * must be added before the press that needs it.
 */
#include "SoundSceneFixture.h"

#include "platform/widgets/Slider.h"
#include "platform/widgets/SpriteWidget.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundObjects : public SoundSceneFixture {
protected:
    // Clearing the log at the end leaves out the start-up lines, so tests can list exactly what
    // their own actions write.
    void Start(const std::vector<Options>& objects = {Options{}}) {
        Build(objects);
        Frames(6, 0.1f);  // past the switch to normal mode
        log.Clear();
    }
    std::string SpriteShown(std::size_t i) { return Object(i).gameObject().GetComponent<SpriteWidget>()->spriteName(); }
    // Both animation clips turn the object about z: its own goes from 0 to 30 degrees over its
    // length, the rest clip from -5 to 5 in one second.
    float Pose(std::size_t i) { return Object(i).gameObject().transform().localEulerAngles.z; }
    ParticleSystem& Particles(std::size_t i) { return *Object(i).ps; }
};

TEST_F(SoundObjects, ANormalTapPlaysTheNormalSoundWithEverythingAndRestsAfterTheOwnClip) {
    Start();
    SoundObject& dog = Object(0);
    dog.gameObject().SendMessage("OnClick");
    EXPECT_THAT(log.Texts(), ElementsAre("Stop emission", "Play normal", "Start emission", "clip length 2"));
    EXPECT_EQ(dog.cachedAudio().clip(), dog.normalSound);
    EXPECT_TRUE(Particles(0).emissionEnabled());
    Frames(5, 0.1f);
    EXPECT_TRUE(dog.cachedAudio().IsPlaying());
    // 0.2 is the level of the normal clip; each clip in the fixture has its own, so the peak
    // identifies the sound.
    EXPECT_FLOAT_EQ(speakers.lastPeak(), 0.2f);
    // A quarter of the 2 s clip has passed, and a quarter of 30 degrees is 7.5.
    EXPECT_NEAR(Pose(0), 7.5f, 1e-3);
    // Each 0.1 s step changes the picture once, however long it is: from a through b, c, a, b to
    // c.
    EXPECT_EQ(SpriteShown(0), "c");
    EXPECT_TRUE(dog.gameObject().GetComponent<AnimatedSprite>()->active());
    Frames(6, 0.1f);  // the sound (1 s) has ended: the sprite stops on its first frame
    EXPECT_EQ(SpriteShown(0), "a");
    EXPECT_FALSE(dog.gameObject().GetComponent<AnimatedSprite>()->active());
    log.Clear();
    Frames(8, 0.1f);
    EXPECT_THAT(log.Texts(), IsEmpty());
    Frames(1, 0.1f);  // 2.0 s after the tap
    EXPECT_THAT(log.Texts(), ElementsAre("Stop emission"));
    EXPECT_FLOAT_EQ(Pose(0), -5.0f);  // "Default" at time 0
    EXPECT_FALSE(Particles(0).emissionEnabled());
    EXPECT_FALSE(dog.animDorrin->IsPlaying());
}

TEST_F(SoundObjects, ASecondTapCancelsThePendingRestAndStartsOver) {
    Start();
    SoundObject& dog = Object(0);
    dog.gameObject().SendMessage("OnClick");
    // The second tap falls 1.5 s after the first. The first rest was due at 2.0 s and the new one
    // is due at 3.5 s.
    Frames(15, 0.1f);
    dog.gameObject().SendMessage("OnClick");
    EXPECT_FLOAT_EQ(Pose(0), -5.0f);  // deactivated at once
    EXPECT_FLOAT_EQ(dog.cachedAudio().time(), 0.0f);
    log.Clear();
    Frames(10, 0.1f);  // past the first tap's rest time
    EXPECT_THAT(log.Texts(), IsEmpty());
    EXPECT_TRUE(dog.animDorrin->IsPlaying());
    // This reaches 3.5 s, where the second tap's own timer fires.
    Frames(10, 0.1f);
    EXPECT_THAT(log.Texts(), ElementsAre("Stop emission"));
}

// One object set-up, the exact lines its tap must log, and the rest that follows.
struct RestCase {
    SoundObjectOptions options;
    std::vector<std::string> tapLines;
    float restAfter;  // seconds; 0: never by a timer
};

class RestTimes : public SoundObjects, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTimes, TheOwnClipDecidesWhenAndWhetherTheObjectRests) {
    Start({GetParam().options});
    SoundObject& object = Object(0);
    object.gameObject().SendMessage("OnClick");
    EXPECT_EQ(log.Texts(), GetParam().tapLines);
    log.Clear();
    // Ten seconds are longer than the longest delay among the cases, 6 s, so a timer that was set
    // has fired by now.
    Frames(100, 0.1f);
    const auto& lines = log.Texts();
    if (GetParam().restAfter == 0.0f) {
        EXPECT_THAT(lines, IsEmpty());
        EXPECT_TRUE(Particles(0).emissionEnabled());
    } else {
        // One line in all: the object rests once and the timer does not repeat.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Stop emission"), 1);
    }
    EXPECT_EQ(object.IsInvoking("Deactivate"), false);
}

// A clip of length 0 rests after 6 s instead of at once. Without an own clip no timer is set and
// the particles go on. A missing "Default" state adds two lines but the rest still comes. Without
// sounds there is no "Start emission", while the timer runs as usual.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestTimes,
    ::testing::Values(
        RestCase{{.ownClipLength = 0.0f}, {"Stop emission", "Play normal", "Start emission", "clip length 0"}, 6.0f},
        RestCase{{.ownClip = false},
                 {"Stop emission", "Play normal", "Start emission", "SoundObject.Activate, no tiene animacion"},
                 0.0f},
        RestCase{{.ownClipLength = 1.5f, .restState = false},
                 {"No hay animacion default, pero no hay problema.",
                  "Animation 'Object 0' has no state named \"Default\"", "Stop emission", "Play normal",
                  "Start emission", "clip length 1.5"},
                 1.5f},
        RestCase{{.sounds = false}, {"Stop emission", "Play normal", "este no tiene sonido", "clip length 2"}, 2.0f}));

TEST_F(SoundObjects, TheZeroLengthClipRestsAfterSixSeconds) {
    Start({Options{.ownClipLength = 0.0f}});
    Object(0).gameObject().SendMessage("OnClick");
    // 59 steps make 5.9 s, so the timer is still pending; the next step reaches 6.0 s.
    Frames(59, 0.1f);
    EXPECT_TRUE(Object(0).IsInvoking("Deactivate"));
    Frames(1, 0.1f);
    EXPECT_FALSE(Object(0).IsInvoking("Deactivate"));
}

TEST_F(SoundObjects, EachModePlaysItsClipAndRecordModeKeepsTheCurrentOne) {
    Start();
    SoundObject& dog = Object(0);
    // Returns the clip now set and the second log line. That line names the sound in the modes
    // that choose one; record mode chooses none, so "Start emission" moves up into its place.
    const auto tapIn = [&](const std::function<void(PickingManager&)>& setter) {
        setter(*pick);
        log.Clear();
        dog.gameObject().SendMessage("OnClick");
        return std::make_pair(dog.cachedAudio().clip(), log.Texts().at(1));
    };
    EXPECT_EQ(tapIn([](PickingManager& p) { p.SetOrquestraMode(); }),
              std::make_pair(dog.orchestralSound, std::string("Play orchestra")));
    // The orchestra tap must come first: it leaves a clip other than the normal one, which shows
    // that record mode keeps what is there.
    EXPECT_EQ(tapIn([](PickingManager& p) { p.SetRecordMode(); }),
              std::make_pair(dog.orchestralSound, std::string("Start emission")));
    // Nothing has been recorded yet, so playback mode uses the sample.
    EXPECT_EQ(tapIn([](PickingManager& p) { p.SetPlayBackMode(); }),
              std::make_pair(dog.sampleRecordingSound, std::string("Play recording")));
    EXPECT_EQ(tapIn([](PickingManager& p) { p.SetNormalMode(); }),
              std::make_pair(dog.normalSound, std::string("Play normal")));
}

TEST_F(SoundObjects, WhileASoundPlaysTheTimeBarRisesFromZeroToOne) {
    Start();
    Slider& bar = *Object(0).recPanel->timeSlider;
    Object(0).gameObject().SendMessage("OnClick");
    std::vector<float> values;
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.1f);
        values.push_back(bar.value());
    }
    // The normal sound lasts 1 s, so after n steps of 0.1 s the bar stands at n / 10.
    EXPECT_NEAR(values[0], 0.1f, 1e-4);
    EXPECT_NEAR(values[4], 0.5f, 1e-4);
    EXPECT_NEAR(values[8], 0.9f, 1e-4);
    // The tenth value is left out, because the sound reaches its end in that step.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.begin() + 9));
}

class Recording : public SoundObjects {
protected:
    // Leaves a single object in record mode just after the press. The given length is that of the
    // orchestra clip, which decides how long the capture lasts.
    void StartRecording(float orchestraLength) {
        Start({Options{.orchestraLength = orchestraLength}});
        pick->SetRecordMode();
        engine.Step(0.1f);  // the record panel starts
        log.Clear();
        // Taken right before the press, as tests measure the playback click from this moment.
        recordedAt = engine.time().time;
        Object(0).recPanel->Record();
    }
    double recordedAt = 0.0;
};

TEST_F(Recording, AVoiceOfThreePointSevenSecondsGivesAThreeSecondCaptureAndPlaybackAtFourSeconds) {
    microphone.AddDevice("Built-in", NullMicrophone::Tone(330, 0.5f));
    StartRecording(3.7f);
    SoundObject& dog = Object(0);
    Slider& bar = *dog.recPanel->timeSlider;
    EXPECT_THAT(log.Texts(), ElementsAre("RecPanel.Record", "SoundObjecr.Record",
                                         "SoundObject.Record: Object 0 records for 3.7 s", "Start emission"));
    EXPECT_TRUE(bar.gameObject().activeSelf());
    // The press does not set the flag itself; the capture begins in a later frame, within the next
    // 0.3 s.
    EXPECT_FALSE(dog.recording);
    Frames(3, 0.1f);
    EXPECT_TRUE(dog.recording);
    EXPECT_TRUE(dog.cachedAudio().IsPlaying());
    double clickedAt = 0.0;
    // The limit of 10 s ends the loop if the click never comes.
    while (playbackClicks == 0 && engine.time().time - recordedAt < 10.0) {
        EXPECT_FLOAT_EQ(speakers.lastPeak(), 0.0f);  // monitored, never heard
        engine.Step(0.1f);
        clickedAt = engine.time().time;
    }
    EXPECT_EQ(playbackClicks, 1);
    // The clock moves in steps of 0.1 s, so the click may be seen up to one step after 4 s.
    EXPECT_GE(clickedAt - recordedAt, 4.0);
    EXPECT_LT(clickedAt - recordedAt, 4.1);
    EXPECT_FALSE(dog.recording);
    EXPECT_FALSE(bar.gameObject().activeSelf());
    ASSERT_TRUE(dog.recordedAudioClip);
    // Only whole seconds are captured: 3.7 becomes 3.
    EXPECT_FLOAT_EQ(dog.recordedAudioClip->length(), 3.0f);
    // Sample 1000 of the clip equals sample 1000 of the tone, so the capture starts with the
    // tone's first sample and runs at 44100 per second.
    EXPECT_FLOAT_EQ(dog.recordedAudioClip->data()[1000], NullMicrophone::Tone(330, 0.5f)(1000, 44100));
    // The volume is back at 1 after the silent monitoring; otherwise the playback below could not
    // be heard.
    EXPECT_FLOAT_EQ(dog.cachedAudio().volume(), 1.0f);

    log.Clear();
    dog.gameObject().SendMessage("OnClick");
    EXPECT_EQ(log.Texts().at(1), "Play recording");
    EXPECT_EQ(dog.cachedAudio().clip(), dog.recordedAudioClip);
    engine.Step(0.1f);
    // The tone peaks at 0.5 and the sample clip at 0.4, so a value over 0.45 can only be the new
    // recording.
    EXPECT_GT(speakers.lastPeak(), 0.45f);
}

TEST_F(Recording, AtSixtyFramesASecondThePlaybackClickIsAtExactlyFourSeconds) {
    microphone.AddDevice("Built-in", NullMicrophone::Tone(330, 0.5f));
    StartRecording(3.7f);
    int frames = 0;
    while (playbackClicks == 0 && frames < 1000) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    // Four seconds at 60 frames each; a click one frame late would give 241.
    EXPECT_EQ(frames, 240);
}

struct FailedRecording {
    // Used as the suffix of the generated test name.
    const char* name;
    bool microphone;
    float orchestraLength;
    std::string error;
};

class FailedRecordings : public Recording, public ::testing::WithParamInterface<FailedRecording> {};

TEST_P(FailedRecordings, LeaveTheBarAtZeroTheFlagClearAndTheSampleInPlace) {
    if (GetParam().microphone) microphone.AddDevice("Built-in", NullMicrophone::Tone(330, 0.5f));
    StartRecording(GetParam().orchestraLength);
    SoundObject& dog = Object(0);
    Frames(60, 0.1f);
    // The press writes four lines before this one, so the error has index 4.
    EXPECT_EQ(log.Lines().at(4).text, GetParam().error);
    EXPECT_EQ(log.Lines().at(4).level, LogLevel::Error);
    // After a failure the bar stays visible, unlike after a finished recording, which hides it.
    EXPECT_TRUE(dog.recPanel->timeSlider->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(dog.recPanel->timeSlider->value(), 0.0f);
    EXPECT_FALSE(dog.recording);
    EXPECT_EQ(dog.recordedAudioClip, dog.sampleRecordingSound);
    EXPECT_EQ(playbackClicks, 0);
    log.Clear();
    dog.gameObject().SendMessage("OnClick");  // still playable, in record mode its current clip
    EXPECT_EQ(dog.cachedAudio().clip(), dog.normalSound);
    EXPECT_TRUE(dog.cachedAudio().IsPlaying());
}

// A voice of 0.8 s has 0 whole seconds, which is below the minimum of 1 that a capture accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRecordings,
    ::testing::Values(FailedRecording{"NoMicrophone", false, 3.7f, "SoundObject.Record: no microphone"},
                      FailedRecording{"VoiceUnderASecond", true, 0.8f,
                                      "Microphone capture refused: length must be 1 to 3600 seconds (was 0)"}),
    [](const ::testing::TestParamInfo<FailedRecording>& info) { return std::string(info.param.name); });

TEST_F(Recording, ASecondPressWhileTheCaptureStartsIsIgnored) {
    microphone.AddDevice("Built-in", NullMicrophone::Tone(330, 0.5f));
    StartRecording(2.0f);
    engine.Step(0.1f);
    Object(0).recPanel->Record();
    Frames(40, 0.1f);
    EXPECT_EQ(playbackClicks, 1);
    // Both presses reach the object, but only the first gets as far as the line that announces a
    // recording.
    EXPECT_EQ(log.Count("SoundObjecr.Record"), 2u);
    EXPECT_EQ(log.Count("SoundObject.Record: Object 0 records for 2 s"), 1u);
}

TEST_F(Recording, WhileOneCapturesARecordPressOnAnotherIsRefusedWithAShortSound) {
    microphone.AddDevice("Built-in", NullMicrophone::Tone(330, 0.5f));
    // StartRecording builds one object only, so this test sets up its two by hand.
    Start({Options{.orchestraLength = 2.0f}, Options{.orchestraLength = 2.0f}});
    pick->SetRecordMode();
    engine.Step(0.1f);
    SoundObject& dog = Object(0);
    SoundObject& cat = Object(1);
    dog.recPanel->Record();
    Frames(10, 0.1f);
    log.Clear();
    cat.recPanel->Record();
    // A refused press ends after these two lines: no length is announced and no emission starts.
    EXPECT_THAT(log.Texts(), ElementsAre("RecPanel.Record", "SoundObjecr.Record"));
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(speakers.lastPeak(), 0.6f);  // the refusal, over a capture monitored at volume 0
    Frames(40, 0.1f);
    EXPECT_EQ(playbackClicks, 1);
    ASSERT_TRUE(dog.recordedAudioClip);
    EXPECT_FLOAT_EQ(dog.recordedAudioClip->length(), 2.0f);
    // Captured to its end: nothing cut it short after the second press.
    const auto last = static_cast<std::int64_t>(dog.recordedAudioClip->samples() - 1);
    EXPECT_FLOAT_EQ(dog.recordedAudioClip->data()[static_cast<std::size_t>(last)],
                    NullMicrophone::Tone(330, 0.5f)(last, 44100));
    // The refused object still has the sample it began with.
    EXPECT_EQ(cat.recordedAudioClip, cat.sampleRecordingSound);
    EXPECT_EQ(pick->pickingMode, EPickingMode::Playback);
}

TEST_F(Recording, ATapInAnotherModeDuringTheCaptureLeavesTheCaptureAsTheRecording) {
    microphone.AddDevice("Built-in", NullMicrophone::Tone(330, 0.5f));
    StartRecording(2.0f);
    SoundObject& dog = Object(0);
    Frames(10, 0.1f);
    // Kept here because the tap below replaces the clip on the audio source; the pointer is
    // compared with the finished recording.
    const auto capture = dog.cachedAudio().clip();
    pick->SetNormalMode();
    dog.gameObject().SendMessage("OnClick");
    EXPECT_EQ(dog.cachedAudio().clip(), dog.normalSound);
    Frames(30, 0.1f);
    EXPECT_EQ(playbackClicks, 1);
    EXPECT_EQ(dog.recordedAudioClip, capture);
    EXPECT_FLOAT_EQ(dog.recordedAudioClip->length(), 2.0f);
}

TEST_F(Recording, WithoutAMicrophoneEveryPressSaysSoWithAShortSoundAndTheLogOnce) {
    StartRecording(2.0f);
    SoundObject& dog = Object(0);
    for (int press = 0; press < 3; ++press) {
        // The first press was made by StartRecording, so only the later rounds press again, each 3
        // s after the last.
        if (press > 0) {
            Frames(30, 0.1f);
            dog.recPanel->Record();
        }
        engine.Step(0.1f);
        EXPECT_FLOAT_EQ(speakers.lastPeak(), 0.6f) << press;
    }
    // The log is not cleared between presses, so this count covers all three.
    EXPECT_EQ(log.Count("SoundObject.Record: no microphone"), 1u);
    EXPECT_EQ(playbackClicks, 0);
}
