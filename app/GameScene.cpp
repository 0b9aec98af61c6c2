#include "app/GameScene.h"

#include "app/AppComponents.h"
#include "app/CreatureMotion.h"
#include "app/GameContent.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"
#include "platform/microphone/Microphone.h"
#include "platform/prefab/SceneFile.h"
#include "platform/system/SystemInfo.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/WidgetLocalization.h"

#include <map>
#include <string>
#include <vector>

using namespace Platform;
using Json::Value;

namespace {

// The widget package's own label languages, resource "labels/game"; `current` is the
// start language on a device whose language has no labels.
struct LabelLanguage {
    std::string name;
    std::map<std::string, std::string> texts;
    PIM_JSON_FIELDS(LabelLanguage, name, texts)
};
struct Labels {
    std::string current;
    std::vector<LabelLanguage> languages;
    PIM_JSON_FIELDS(Labels, current, languages)
};

void AddLabels(Engine& engine) {
    const auto text = engine.resources().LoadText("labels/game", ".json");
    auto labels = Json::TryRead<Labels>(text.value_or(""));
    if (!labels) {
        engine.log().Error(std::string("The game's labels couldn't be loaded: ") + labels.error().what());
        return;
    }
    auto& localization = WidgetLocalization::Of(engine);
    std::string start = labels->current;
    const std::string device(SystemLanguageName(engine.system().systemLanguage));
    for (auto& language : labels->languages) {
        if (language.name == device) start = device;
        localization.AddLanguage(language.name, std::move(language.texts));
    }
    localization.SetLanguage(start);
}

Value Pair(float x, float y) { return Value::Array{x, y}; }

// Half the record panel's height (its picture, ui/panel.svg), and a little room.
constexpr float REC_PANEL_HALF_HEIGHT = 39.0f;

// What the scene file takes from the content list, which the content generator draws and
// synthesises from too: the picture's size, and each sound object's place on it (from the
// picture's centre), its clips' lengths, its frames and its name bubble's texts.
Value::Object Parameters() {
    Value::Array creatures;
    for (const auto& creature : GameContent::SOUND_OBJECTS) {
        const std::string name(creature.name);
        Value::Array frames;
        for (int f = 0; f < GameContent::SPRITE_FRAMES; ++f) frames.emplace_back(name + "_" + std::to_string(f));
        const float x = creature.x - GameContent::PICTURE_WIDTH / 2;
        const float y = creature.y - GameContent::PICTURE_HEIGHT / 2;
        creatures.emplace_back(Value::Object{
            {"name", name},
            {"position", Pair(x, y)},
            {"reaction", CreatureMotion::Reaction(creature, x, y)},
            {"rest", CreatureMotion::Rest(creature, x, y)},
            {"limbs", CreatureMotion::Limbs(creature)},
            {"voiceAt", CreatureMotion::VoiceAt(creature)},
            {"voiceDegrees", CreatureMotion::VoiceDegrees(creature)},
            {"idlePhase", creature.idlePhase},
            {"spriteNames", std::move(frames)},
            {"tooltipS", std::string(creature.tooltipS)},
            {"tooltipE", std::string(creature.tooltipE)},
            {"tooltipU", std::string(creature.tooltipU)},
        });
    }
    const auto height = static_cast<float>(GameContent::CREATURE_HEIGHT);
    return {
        {"pictureWidth", GameContent::PICTURE_WIDTH},
        {"pictureSize", Pair(GameContent::PICTURE_WIDTH, GameContent::PICTURE_HEIGHT)},
        {"creatureSize", Pair(GameContent::CREATURE_WIDTH, height)},
        // The name bubble over the room the sprite keeps for it; the record panel just above,
        // clear of the creature's feet and of what it stands on.
        {"bubbleAt", Pair(0, height / 2.0f - static_cast<float>(GameContent::CREATURE_LABEL_ROOM) / 2.0f)},
        {"recAt", Pair(0, height / 2.0f + REC_PANEL_HALF_HEIGHT)},
        {"creatures", std::move(creatures)},
    };
}

}  // namespace

namespace GameScene {

// Build is handed over as a function, so registering creates no objects.
void Register(Engine& engine, int buildIndex) { engine.RegisterScene(buildIndex, NAME, Build); }

void Build(Engine& engine) {
    // Made in this order, the device pollers run mixer, microphone, input, then taps.
    static_cast<void>(AudioMixer::Of(engine));
    static_cast<void>(Microphone::Of(engine));
    static_cast<void>(EventSystem::Of(engine));
    AddLabels(engine);
    (void)Prefab::Instantiate(engine, PimAppContent::AppComponents(), "scenes/Game", nullptr, Parameters());
}

}  // namespace GameScene
