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
#include "platform/engine/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/Screen.h"
#include "platform/microphone/Microphone.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetLabel.h"
#include "platform/widgets/WidgetLocalization.h"
#include "platform/widgets/WidgetLocalize.h"
#include "platform/widgets/WidgetPanel.h"
#include "ui/ParentalGate.h"

using namespace Platform;
using Kelvo::Framework::UI::ParentalGate;

namespace {

constexpr const char* RECORD_CAPTION = "<color=#D02828>\u25CF</color>";

GameObject& Place(Engine& engine, const std::string& name, GameObject* parent, Vector2 at, Vector2 size, bool hit) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().localPosition = {at.x, at.y, 0.0f};
    auto& widget = o.AddComponent<Widget>();
    widget.size = size;
    widget.raycastTarget = hit;
    return o;
}

// A widget showing a sprite of `atlas` at the sprite's own size.
GameObject& Face(Engine& engine, const std::string& name, GameObject* parent, Vector2 at,
                 const std::shared_ptr<SpriteAtlas>& atlas, const std::string& sprite, bool hit) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().localPosition = {at.x, at.y, 0.0f};
    auto& widget = o.AddComponent<SpriteWidget>();
    widget.atlas = atlas;
    widget.raycastTarget = hit;
    widget.SetSpriteName(sprite);
    widget.MakePixelPerfect();
    return o;
}

GameObject& Button(Engine& engine, const std::string& name, GameObject* parent, Vector2 at,
                   const std::shared_ptr<SpriteAtlas>& ui, const std::string& caption, std::function<void()> action,
                   const std::string& face = "button") {
    GameObject& o = Face(engine, name, parent, at, ui, face, true);
    o.AddComponent<WidgetLabel>().text = caption;
    o.AddComponent<WidgetButton>().onClick().Connect(std::move(action)).Release();
    return o;
}

void Tooltips(Engine& engine, GameObject& parent, const std::shared_ptr<SpriteAtlas>& ui, Vector2 at,
              const std::string& objectName, std::string_view s, std::string_view e, std::string_view u) {
    const std::pair<const char*, std::string_view> texts[] = {{"TooltipS", s}, {"TooltipE", e}, {"TooltipU", u}};
    for (const auto& [tag, text] : texts) {
        GameObject& tip = Face(engine, objectName, &parent, at, ui, "bubble", false);
        tip.SetTag(tag);
        tip.AddComponent<WidgetPanel>();
        tip.AddComponent<WidgetLabel>().text = std::string(text);
        tip.AddComponent<Tooltip>();
    }
}

std::shared_ptr<AnimationClip> Wiggle(float seconds) {
    auto clip = std::make_shared<AnimationClip>("Wiggle", seconds);
    clip->SetCurve("", AnimatedProperty::RotationZ,
                   {{0, 0}, {seconds * 0.25f, 12}, {seconds * 0.75f, -12}, {seconds, 0}});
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

void SoundObjectFor(Engine& engine, const GameContent::SoundObjectSpec& creature, GameObject& picture,
                    PickingManager& pick, const std::shared_ptr<AudioClip>& sample,
                    const std::shared_ptr<SpriteAtlas>& ui) {
    const std::string name(creature.name);
    GameObject& object = engine.CreateObject(name, &picture);
    object.transform().localPosition = {creature.x - GameContent::PICTURE_WIDTH / 2,
                                        creature.y - GameContent::PICTURE_HEIGHT / 2, 0};
    auto& widget = object.AddComponent<SpriteWidget>();
    widget.atlas = SpriteAtlas::Load(engine.resources(), "sprites/" + name, engine.log());
    widget.raycastTarget = true;
    widget.size = {GameContent::SPRITE_SIZE, GameContent::SPRITE_SIZE};
    auto& sprite = object.AddComponent<AnimatedSprite>();
    for (int f = 0; f < GameContent::SPRITE_FRAMES; ++f) sprite.SpriteNames.push_back(name + "_" + std::to_string(f));
    sprite.Frames = {0, 1, 2, 3, 2, 1};
    sprite.FPS = 12;
    auto& animation = object.AddComponent<Animation>();
    animation.SetClip(Wiggle(creature.ownClipSeconds));
    animation.AddClip(Rest(), "Default");
    object.AddComponent<AudioSource>();

    // Just below the creature's round body.
    Face(engine, "Shadow", &object, {0, -50}, ui, "shadow", false).AddComponent<Animation>().SetClip(ShadowPulse());
    GameObject& sparkles = engine.CreateObject("Sparkles", &object);
    sparkles.AddComponent<ParticleScript>();
    auto& particles = sparkles.AddComponent<ParticleSystem>();
    particles.main.rateOverTime = 25;
    particles.main.startLifetime = 0.9f;
    particles.main.startSpeed = 130;
    particles.main.startSize = 8;
    particles.main.spreadDegrees = 60;
    particles.main.startColor = {1.0f, 0.95f, 0.6f, 1.0f};
    particles.main.gravity = 160;

    auto& so = object.AddComponent<SoundObject>();
    so.pick = &pick;
    so.normalSound = AudioFile::Load(engine.resources(), "sounds/" + name + "_normal", engine.log());
    so.orchestralSound = AudioFile::Load(engine.resources(), "sounds/" + name + "_orchestra", engine.log());
    so.sampleRecordingSound = sample;

    GameObject& holder = engine.CreateObject("Rec", &object);
    holder.transform().localPosition = {0, -80, 0};
    GameObject& panel = Face(engine, "RecPanel", &holder, {0, 0}, ui, "panel", false);
    auto& rec = panel.AddComponent<RecPanel>();
    Button(
        engine, "RecButton", &panel, {-46, 0}, ui, RECORD_CAPTION, [&rec] { rec.Record(); }, "round");
    GameObject& bar = Place(engine, "TimeBar", &panel, {26, 0}, {76, 10}, false);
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
    const auto ui = SpriteAtlas::Load(engine.resources(), "sprites/ui", engine.log());

    GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();

    GameObject& controller = engine.CreateObject("PickingManager");
    auto& pick = controller.AddComponent<PickingManager>();
    pick.cursors = {"sprites/cursor_normal", "sprites/cursor_orchestra", "sprites/cursor_record",
                    "sprites/cursor_playback"};

    GameObject& view = Place(engine, "Scroll View", nullptr, {w / 2, h / 2}, {w, h}, false);
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.viewWidth = w;
    scroll.contentWidth = GameContent::PICTURE_WIDTH;
    pick.scrollView = &scroll;
    // Its left edge at the view's left edge when the view is not scrolled.
    GameObject& picture = Face(engine, "Picture", &view, {(GameContent::PICTURE_WIDTH - w) / 2, 0},
                               SpriteAtlas::Load(engine.resources(), "sprites/picture", engine.log()), "picture", true);
    picture.GetComponent<Widget>()->size = {GameContent::PICTURE_WIDTH, GameContent::PICTURE_HEIGHT};
    pick.soundObjectsManager = &picture.AddComponent<SoundObjectsManager>();
    const auto sample = AudioFile::Load(engine.resources(), "sounds/sample_recording", engine.log());
    for (const auto& creature : GameContent::SOUND_OBJECTS) SoundObjectFor(engine, creature, picture, pick, sample, ui);

    // Over the picture, so drawn after it: a splash of drops in the middle of the screen.
    GameObject& drop = engine.CreateObject("WaterDrop");
    drop.transform().localPosition = {w / 2, h / 2, 0};
    drop.AddComponent<ParticleScript>();
    auto& waterDrop = drop.AddComponent<ParticleSystem>();
    waterDrop.main.playOnAwake = false;
    waterDrop.main.loop = false;
    waterDrop.main.rateOverTime = 0;
    waterDrop.main.bursts = {{0.0f, 30}};
    waterDrop.main.startLifetime = 1.4f;
    waterDrop.main.startSpeed = 180;
    waterDrop.main.startSize = 12;
    waterDrop.main.startColor = {0.4f, 0.65f, 1.0f, 0.9f};
    waterDrop.main.gravity = 300;
    waterDrop.main.spreadDegrees = 80;
    pick.waterDrop = &waterDrop;

    GameObject& modes = engine.CreateObject("Modes");
    struct Mode {
        const char* name;
        const char* caption;
        std::function<void(PickingManager&)> set;
        const char* tooltip;
        std::string_view s, e, u;
    };
    const Mode list[] = {
        {"01 Normal", "\u266A", [](PickingManager& p) { p.SetNormalMode(); }, "Tooltip_norm", "Sonidos", "Sounds",
         "Звуки"},
        {"02 Orchestra", "\u266B", [](PickingManager& p) { p.SetOrquestraMode(); }, "Tooltip_orch", "Orquesta",
         "Orchestra", "Оркестр"},
        {"03 Record", RECORD_CAPTION, [](PickingManager& p) { p.SetRecordMode(); }, "Tooltip_rec", "Grabar", "Record",
         "Запис"},
        {"04 Playback", "<color=#209040>\u25B6</color>", [](PickingManager& p) { p.SetPlayBackMode(); }, "Tooltip_play",
         "Escuchar", "Listen", "Слухати"},
    };
    float x = 80;  // along the top left, each with its tooltip below it
    for (const auto& mode : list) {
        GameObject& b =
            Button(engine, mode.name, &modes, {x, h - 50}, ui, mode.caption, [&pick, set = mode.set] { set(pick); });
        Tooltips(engine, b, ui, {0, -52}, mode.tooltip, mode.s, mode.e, mode.u);
        x += 130;
    }
    for (const auto& creature : GameContent::SOUND_OBJECTS)
        Tooltips(engine, *picture.FindChild(std::string(creature.name)), ui, {0, 72},
                 "Tooltip_" + std::string(creature.name), creature.tooltipS, creature.tooltipE, creature.tooltipU);

    // The tooltip languages and the labels' language along the top right, the helpers below.
    GameObject& languages = engine.CreateObject("Languages");
    languages.AddComponent<Languages>();
    const std::tuple<const char*, const char*, std::function<void(PickingManager&)>> buttons[] = {
        {"Spanish", "ES", [](PickingManager& p) { p.SetSpanishkMode(); }},
        {"English", "EN", [](PickingManager& p) { p.SetEnglishkMode(); }},
        {"Ukrainian", "UK", [](PickingManager& p) { p.SetUkrainianMode(); }}};
    float lx = w - 500;
    for (const auto& [tag, caption, set] : buttons) {
        GameObject& b = Button(engine, std::string("Button ") + tag, &languages, {lx, h - 50}, ui, caption,
                               [&pick, set = set] { set(pick); });
        GameObject& mark = Place(engine, "Check", &b, {46, 20}, {36, 36}, false);
        mark.AddComponent<WidgetLabel>().text = "<color=#1E9E3C>\u2714</color>";
        mark.SetTag(tag);
        lx += 130;
    }
    auto& labels = WidgetLocalization::Of(engine);
    labels.AddLanguage("English", {{"Modes", "Modes"}});
    labels.AddLanguage("Spanish", {{"Modes", "Modos"}});
    labels.AddLanguage("Ukrainian", {{"Modes", "Режими"}});
    labels.SetLanguage("Spanish");
    GameObject& labelsButton = Face(engine, "Labels", &languages, {lx + 20, h - 50}, ui, "wide", true);
    labelsButton.AddComponent<WidgetLabel>();
    labelsButton.AddComponent<WidgetLocalize>().key = "Modes";
    labelsButton.AddComponent<LanguageSelectionButton>();

    Button(engine, "Help", &modes, {w - 370, h - 130}, ui, "?", [&engine] {
        for (Tooltip* t : engine.FindObjectsOfType<Tooltip>()) t->Show();
    });
    Button(engine, "Home", &modes, {w - 240, h - 130}, ui, "\u2302",
           [&pick] { ParentalGate::Request(pick, [&pick] { pick.Home(); }); });
    Button(engine, "Rain", &modes, {w - 110, h - 130}, ui, "\u2602", [&pick] { pick.WaterDropParticle(); });
}

}  // namespace GameScene
