#include "app/GameScene.h"

#include "app/GameContent.h"
#include "game/AnimatedSprite.h"
#include "game/LanguageSelectionButton.h"
#include "game/Languages.h"
#include "game/ParticleScript.h"
#include "game/PickingManager.h"
#include "game/RecPanel.h"
#include "game/SoundObject.h"
#include "game/SoundObjectsManager.h"
#include "game/Tooltip.h"
#include "platform/audio/AudioFile.h"
#include "platform/audio/AudioMixer.h"
#include "platform/microphone/Microphone.h"
#include "platform/engine/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/Screen.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetLabel.h"
#include "platform/widgets/WidgetLocalization.h"
#include "platform/widgets/WidgetPanel.h"

using namespace Platform;

namespace {

GameObject& Place(Engine& engine, const std::string& name, GameObject* parent, Vector2 at, Vector2 size, bool hit) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().localPosition = {at.x, at.y, 0.0f};
    auto& widget = o.AddComponent<Widget>();
    widget.size = size;
    widget.raycastTarget = hit;
    return o;
}

GameObject& Button(Engine& engine, const std::string& name, GameObject* parent, Vector2 at, std::function<void()> action) {
    GameObject& o = Place(engine, name, parent, at, {120, 60}, true);
    o.AddComponent<WidgetButton>().onClick().Connect(std::move(action)).Release();
    return o;
}

void Tooltips(Engine& engine, GameObject& parent, const std::string& objectName, std::string_view s, std::string_view e,
              std::string_view u) {
    const std::pair<const char*, std::string_view> texts[] = {{"TooltipS", s}, {"TooltipE", e}, {"TooltipU", u}};
    for (const auto& [tag, text] : texts) {
        GameObject& tip = Place(engine, objectName, &parent, {0, 70}, {160, 40}, false);
        tip.SetTag(tag);
        tip.AddComponent<WidgetPanel>();
        tip.AddComponent<WidgetLabel>().text = std::string(text);
        tip.AddComponent<Tooltip>();
    }
}

std::shared_ptr<AnimationClip> Wiggle(float seconds) {
    auto clip = std::make_shared<AnimationClip>("Wiggle", seconds);
    clip->SetCurve("", AnimatedProperty::RotationZ, {{0, 0}, {seconds * 0.25f, 12}, {seconds * 0.75f, -12}, {seconds, 0}});
    clip->SetCurve("", AnimatedProperty::ScaleY, {{0, 1}, {seconds * 0.5f, 1.15f}, {seconds, 1}});
    return clip;
}

std::shared_ptr<AnimationClip> Rest() {
    auto clip = std::make_shared<AnimationClip>("Rest", 1.0f);
    clip->SetCurve("", AnimatedProperty::RotationZ, {{0, 0}});
    clip->SetCurve("", AnimatedProperty::ScaleY, {{0, 1}});
    return clip;
}

std::shared_ptr<AnimationClip> ShadowPulse() {
    auto clip = std::make_shared<AnimationClip>("Pulse", 0.8f);
    clip->SetCurve("", AnimatedProperty::ScaleX, {{0, 1}, {0.4f, 0.8f}, {0.8f, 1}});
    return clip;
}

void SoundObjectFor(Engine& engine, const GameContent::SoundObjectSpec& spec, GameObject& picture, PickingManager& pick,
                    const std::shared_ptr<AudioClip>& sample) {
    const std::string name(spec.name);
    GameObject& object = engine.CreateObject(name, &picture);
    object.transform().localPosition = {spec.x - GameContent::PICTURE_WIDTH / 2, spec.y - GameContent::PICTURE_HEIGHT / 2, 0};
    auto& widget = object.AddComponent<SpriteWidget>();
    widget.atlas = SpriteAtlas::Load(engine.resources(), "sprites/" + name, engine.log());
    widget.raycastTarget = true;
    widget.size = {GameContent::SPRITE_SIZE, GameContent::SPRITE_SIZE};
    auto& sprite = object.AddComponent<AnimatedSprite>();
    for (int f = 0; f < GameContent::SPRITE_FRAMES; ++f) sprite.SpriteNames.push_back(name + "_" + std::to_string(f));
    sprite.Frames = {0, 1, 2, 3, 2, 1};
    sprite.FPS = 12;
    auto& animation = object.AddComponent<Animation>();
    animation.SetClip(Wiggle(spec.ownClipSeconds));
    animation.AddClip(Rest(), "Default");
    object.AddComponent<AudioSource>();

    GameObject& shadow = Place(engine, "Shadow", &object, {0, -50}, {80, 12}, false);
    shadow.AddComponent<Animation>().SetClip(ShadowPulse());
    GameObject& sparkles = engine.CreateObject("Sparkles", &object);
    sparkles.AddComponent<ParticleScript>();
    auto& particles = sparkles.AddComponent<ParticleSystem>();
    particles.main.rateOverTime = 25;
    particles.main.startLifetime = 0.8f;
    particles.main.startSpeed = 60;
    particles.main.gravity = 40;

    auto& so = object.AddComponent<SoundObject>();
    so.pick = &pick;
    so.normalSound = AudioFile::Load(engine.resources(), "sounds/" + name + "_normal", engine.log());
    so.orchestralSound = AudioFile::Load(engine.resources(), "sounds/" + name + "_orchestra", engine.log());
    so.sampleRecordingSound = sample;

    GameObject& holder = engine.CreateObject("Rec", &object);
    holder.transform().localPosition = {0, -80, 0};
    GameObject& panel = Place(engine, "RecPanel", &holder, {0, 0}, {140, 50}, false);
    auto& rec = panel.AddComponent<RecPanel>();
    Button(engine, "RecButton", &panel, {-40, 0}, [&rec] { rec.Record(); });
    GameObject& bar = Place(engine, "TimeBar", &panel, {30, 0}, {80, 10}, false);
    rec.timeSlider = &bar.AddComponent<Slider>();
    so.recPanel = &rec;
}

}  // namespace

namespace GameScene {

void Register(Engine& engine, int buildIndex) { engine.RegisterScene(buildIndex, NAME, Build); }

void Build(Engine& engine) {
    // Made in this order, the device pollers run mixer, microphone, input, then taps.
    static_cast<void>(AudioMixer::Of(engine));
    static_cast<void>(Microphone::Of(engine));
    static_cast<void>(EventSystem::Of(engine));
    const Screen& screen = Screen::Of(engine);
    const auto w = static_cast<float>(screen.width());
    const auto h = static_cast<float>(screen.height());

    GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();

    GameObject& controller = engine.CreateObject("PickingManager");
    auto& pick = controller.AddComponent<PickingManager>();
    pick.cursors = {"sprites/cursor_normal", "sprites/cursor_orchestra", "sprites/cursor_record", "sprites/cursor_playback"};
    GameObject& drop = engine.CreateObject("WaterDrop", &controller);
    drop.AddComponent<ParticleScript>();
    auto& waterDrop = drop.AddComponent<ParticleSystem>();
    waterDrop.main.playOnAwake = false;
    waterDrop.main.loop = false;
    waterDrop.main.rateOverTime = 0;
    waterDrop.main.bursts = {{0.0f, 30}};
    pick.waterDrop = &waterDrop;

    GameObject& view = Place(engine, "Scroll View", nullptr, {0, 0}, {w, h}, false);
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.viewWidth = w;
    scroll.contentWidth = GameContent::PICTURE_WIDTH;
    pick.scrollView = &scroll;
    GameObject& picture = Place(engine, "Picture", &view, {GameContent::PICTURE_WIDTH / 2, h / 2},
                                {GameContent::PICTURE_WIDTH, GameContent::PICTURE_HEIGHT}, true);
    pick.soundObjectsManager = &picture.AddComponent<SoundObjectsManager>();
    const auto sample = AudioFile::Load(engine.resources(), "sounds/sample_recording", engine.log());
    for (const auto& spec : GameContent::SOUND_OBJECTS) SoundObjectFor(engine, spec, picture, pick, sample);

    GameObject& modes = engine.CreateObject("Modes");
    struct Mode {
        const char* name;
        std::function<void(PickingManager&)> set;
        const char* tooltip;
        std::string_view s, e, u;
    };
    const Mode list[] = {
        {"01 Normal", [](PickingManager& p) { p.SetNormalMode(); }, "Tooltip_norm", "Sonidos", "Sounds", "Звуки"},
        {"02 Orchestra", [](PickingManager& p) { p.SetOrquestraMode(); }, "Tooltip_orch", "Orquesta", "Orchestra", "Оркестр"},
        {"03 Record", [](PickingManager& p) { p.SetRecordMode(); }, "Tooltip_rec", "Grabar", "Record", "Запис"},
        {"04 Playback", [](PickingManager& p) { p.SetPlayBackMode(); }, "Tooltip_play", "Escuchar", "Listen", "Слухати"},
    };
    float x = 90;  // a row of mode buttons along the top, a row of helpers below it
    for (const auto& mode : list) {
        GameObject& b = Button(engine, mode.name, &modes, {x, h - 50}, [&pick, set = mode.set] { set(pick); });
        Tooltips(engine, b, mode.tooltip, mode.s, mode.e, mode.u);
        x += 140;
    }
    for (const auto& spec : GameContent::SOUND_OBJECTS)
        Tooltips(engine, *picture.FindChild(std::string(spec.name)), "Tooltip_" + std::string(spec.name), spec.tooltipS,
                 spec.tooltipE, spec.tooltipU);
    Button(engine, "Help", &modes, {90, h - 120}, [&engine] {
        for (Tooltip* t : engine.FindObjectsOfType<Tooltip>()) t->Show();
    });
    Button(engine, "Home", &modes, {230, h - 120}, [&pick] { pick.Home(); });
    Button(engine, "Rain", &modes, {370, h - 120}, [&pick] { pick.WaterDropParticle(); });

    GameObject& languages = engine.CreateObject("Languages");
    languages.AddComponent<Languages>();
    const std::pair<const char*, std::function<void(PickingManager&)>> buttons[] = {
        {"Spanish", [](PickingManager& p) { p.SetSpanishkMode(); }},
        {"English", [](PickingManager& p) { p.SetEnglishkMode(); }},
        {"Ukrainian", [](PickingManager& p) { p.SetUkrainianMode(); }}};
    float lx = w - 520;
    for (const auto& [tag, set] : buttons) {
        GameObject& b = Button(engine, std::string("Button ") + tag, &languages, {lx, h - 50}, [&pick, set = set] { set(pick); });
        GameObject& mark = Place(engine, "Check", &b, {40, 20}, {24, 24}, false);
        mark.SetTag(tag);
        lx += 130;
    }
    auto& labels = WidgetLocalization::Of(engine);
    labels.AddLanguage("English", {{"Modes", "Modes"}});
    labels.AddLanguage("Spanish", {{"Modes", "Modos"}});
    labels.AddLanguage("Ukrainian", {{"Modes", "Режими"}});
    labels.SetLanguage("Spanish");
    Place(engine, "Labels", &languages, {lx, h - 50}, {120, 60}, true).AddComponent<LanguageSelectionButton>();
}

}  // namespace GameScene
