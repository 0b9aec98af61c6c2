#pragma once

#include "game/AnimatedSprite.h"
#include "game/PickingManager.h"
#include "game/RecPanel.h"
#include "game/SoundObject.h"
#include "game/SoundObjectsManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "platform/backends/null/NullInput.h"
#include "platform/backends/null/NullMicrophone.h"
#include "platform/input/Input.h"
#include "platform/microphone/Microphone.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/WidgetButton.h"
#include "support/EngineFixture.h"

#include <map>
#include <vector>

// How one sound object of the test scene is made.
struct SoundObjectOptions {
    float ownClipLength = 2.0f;
    bool ownClip = true;
    bool restState = true;
    bool sounds = true;
    float orchestraLength = 1.5f;
};

// The smallest sound-play scene: a controller, a manager and the sound objects a test
// asks for, each with a record panel, a sprite animation, particles and its own
// animation ("Wiggle" as default clip, "Default" as rest pose), plus the playback button.
class SoundSceneFixture : public Testing::EngineFixture {
protected:
    Platform::NullAudioOutput& speakers =
        Platform::AudioMixer::Of(engine).SetOutput(std::make_unique<Platform::NullAudioOutput>());
    Platform::NullMicrophone& microphone =
        Platform::Microphone::Of(engine).SetDevice(std::make_unique<Platform::NullMicrophone>());
    Platform::NullInput& input = Platform::Input::Of(engine).SetDevice(std::make_unique<Platform::NullInput>());
    PickingManager* pick = nullptr;
    SoundObjectsManager* manager = nullptr;
    Platform::ScrollView* scroll = nullptr;
    int playbackClicks = 0;

    using Options = SoundObjectOptions;

    static std::shared_ptr<Platform::AudioClip> Level(const std::string& name, float level, float seconds) {
        auto clip = Platform::AudioClip::Create(name, static_cast<int>(seconds * 44100), 1, 44100);
        std::vector<float> data(static_cast<std::size_t>(clip->samples()), level);
        clip->SetData(data, 0);
        return clip;
    }

    // Builds the scene; the objects are created when it returns, started at the next frame.
    void Build(const std::vector<Options>& objects);
    SoundObject& Object(std::size_t i) { return *_objects.at(i); }
    Platform::GameObject& Check(const std::string& tag) { return *_tagged.at(tag); }

private:
    std::vector<SoundObject*> _objects;
    std::map<std::string, Platform::GameObject*> _tagged;
};
