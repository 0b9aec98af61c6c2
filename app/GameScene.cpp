/*
 * Builds the playing scene in code, as a tree of objects whose components are joined by plain
 * pointers. Build makes the camera and the PickingManager first, then the scrolling picture, the
 * creatures on it with their tooltips, the splash, the buttons and last the hint. That order
 * matters: creatures and buttons hold on to the one manager, and a creature's tooltips need the
 * creature to be there. The helpers above Build each make one kind of part, and sizes, positions
 * and file names come from GameContent. Presses reach the manager through small lambdas, so the
 * manager must live as long as the buttons do.
 */
#include "app/GameScene.h"

#include "app/GameContent.h"
#include "game/AnimatedSprite.h"
#include "game/IdleLoop.h"
#include "game/LanguageSelectionButton.h"
#include "game/Languages.h"
#include "game/ModeSelection.h"
#include "game/ParticleScript.h"
#include "game/PickingManager.h"
#include "game/RecPanel.h"
#include "game/RecordFeedback.h"
#include "game/ScreenAnchor.h"
#include "game/ScrollViewFit.h"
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

using Atlas = std::shared_ptr<SpriteAtlas>;

// Gives an area with a plain Widget and no sprite, for callers that add a Slider or WidgetLabel to
// it. `at` is relative to the parent, or to the scene when the parent is null, as for the scroll
// view. `hit` decides whether the area takes part in hit tests; decorations pass false.
GameObject& Place(Engine& engine, const std::string& name, GameObject* parent, Vector2 at, Vector2 size, bool hit) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().localPosition = {at.x, at.y, 0.0f};
    auto& widget = o.AddComponent<Widget>();
    widget.size = size;
    widget.raycastTarget = hit;
    return o;
}

// A widget showing a sprite of `atlas` at the sprite's own size.
GameObject& Face(Engine& engine, const std::string& name, GameObject* parent, Vector2 at, const Atlas& atlas,
                 const std::string& sprite, bool hit) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().localPosition = {at.x, at.y, 0.0f};
    auto& widget = o.AddComponent<SpriteWidget>();
    widget.atlas = atlas;
    widget.raycastTarget = hit;
    // The atlas is set before the name, which is looked up in it, and the pixel-perfect size comes
    // last because it depends on the chosen sprite.
    widget.SetSpriteName(sprite);
    widget.MakePixelPerfect();
    return o;
}

// Makes the button at its parent's origin; the caller then moves it, with AnchorAt or by setting
// localPosition as RecordPanel does. An empty caption adds no label, which leaves room for a glyph
// or a caption on a child object.
GameObject& PictureButton(Engine& engine, const std::string& name, GameObject* parent, const Atlas& ui,
                          const std::string& face, const std::string& caption, std::function<void()> action) {
    GameObject& o = Face(engine, name, parent, {}, ui, face, true);
    if (!caption.empty()) o.AddComponent<WidgetLabel>().text = caption;
    // Release lets go of the returned connection, so the handler stays connected after this
    // statement. Whatever `action` captures must therefore outlive the button.
    o.AddComponent<WidgetButton>().onClick().Connect(std::move(action)).Release();
    return o;
}

// The anchor is a fraction of the screen counted from the lower left: {0, 1} is the top left
// corner, {1, 1} the top right, {0.5, 0} the middle of the lower edge. The offset is added to that
// point, so from a top corner a negative y goes down into the screen.
void AnchorAt(GameObject& o, Vector2 anchor, Vector2 offset) {
    auto& a = o.AddComponent<ScreenAnchor>();
    a.anchor = anchor;
    a.offset = offset;
}

// Makes three bubbles on the same spot with the same object name, one per language. Only the tag
// tells them apart, so code that looks for one language has to go by tag. They take no hits, so a
// tap on a bubble is left to the object beneath.
void Tooltips(Engine& engine, GameObject& parent, const Atlas& ui, const std::string& face, Vector2 at,
              const std::string& objectName, std::string_view s, std::string_view e, std::string_view u) {
    const std::pair<const char*, std::string_view> texts[] = {{"TooltipS", s}, {"TooltipE", e}, {"TooltipU", u}};
    for (const auto& [tag, text] : texts) {
        GameObject& tip = Face(engine, objectName, &parent, at, ui, face, false);
        tip.SetTag(tag);
        tip.AddComponent<WidgetPanel>();
        tip.AddComponent<WidgetLabel>().text = std::string(text);
        tip.AddComponent<Tooltip>();
    }
}

// Tilts one way, then the other, while stretching once in the middle. For the dog's 1.6 s the
// angle is 8 at 0.4 s and -8 at 1.2 s, and the height peaks at 1.1 at 0.8 s. Both curves end on
// their starting values, so the clip can stop or repeat without a jump.
std::shared_ptr<AnimationClip> Wiggle(float seconds) {
    auto clip = std::make_shared<AnimationClip>("Wiggle", seconds);
    clip->SetCurve("", AnimatedProperty::RotationZ,
                   {{0, 0}, {seconds * 0.25f, 8}, {seconds * 0.75f, -8}, {seconds, 0}});
    clip->SetCurve("", AnimatedProperty::ScaleY, {{0, 1}, {seconds * 0.5f, 1.1f}, {seconds, 1}});
    return clip;
}

// Holds the two properties that Wiggle moves at their neutral values, so that a wiggle cut short
// doesn't leave the creature tilted or stretched. A property added to Wiggle needs its neutral
// value here too.
std::shared_ptr<AnimationClip> Rest() {
    auto clip = std::make_shared<AnimationClip>("Rest", 1.0f);
    clip->SetCurve("", AnimatedProperty::RotationZ, {{0, 0}});
    clip->SetCurve("", AnimatedProperty::ScaleY, {{0, 1}});
    return clip;
}

// The record panel below a creature: the record button with its pulsing ring, the time
// bar and the countdown.
RecPanel& RecordPanel(Engine& engine, GameObject& object, const Atlas& ui, RecordFeedback& feedback) {
    GameObject& holder = engine.CreateObject("Rec", &object);
    // The creature's position is its centre, so half the height and 6 more pixels lead just below
    // its lower edge: -105 - 6 = -111.
    holder.transform().localPosition = {0, -GameContent::CREATURE_HEIGHT / 2.0f - 6, 0};
    GameObject& panel = Face(engine, "RecPanel", &holder, {0, 0}, ui, "panel", false);
    auto& rec = panel.AddComponent<RecPanel>();
    GameObject& ring = Face(engine, "Ring", &panel, {-62, 0}, ui, "ring", false);
    // The ring shares the button's centre at -62 and is hidden until the feedback, which gets its
    // pointer below, has a use for it.
    ring.SetActive(false);
    // Capturing `rec` by reference works because the button is a child of the very panel object
    // that carries the component.
    GameObject& button = PictureButton(engine, "RecButton", &panel, ui, "rec", "", [&rec] { rec.Record(); });
    button.transform().localPosition = {-62, 0, 0};
    GameObject& bar = Place(engine, "TimeBar", &panel, {18, 0}, {80, 12}, false);
    rec.timeSlider = &bar.AddComponent<Slider>();
    GameObject& countdown = Place(engine, "Countdown", &panel, {78, 0}, {36, 50}, false);
    feedback.ring = &ring;
    feedback.countdown = &countdown.AddComponent<WidgetLabel>();
    feedback.recordButton = button.GetComponent<SpriteWidget>();
    return rec;
}

// Puts one creature together from its row in the table. The name picks the atlas, the frames and
// the two sounds, so a wrong name breaks all of them at once. The `sample` and `refused` clips are
// the same for every creature and are loaded once by the caller.
void SoundObjectFor(Engine& engine, const GameContent::SoundObjectSpec& creature, GameObject& picture,
                    PickingManager& pick, const std::shared_ptr<AudioClip>& sample,
                    const std::shared_ptr<AudioClip>& refused, const Atlas& ui) {
    const std::string name(creature.name);
    GameObject& object = engine.CreateObject(name, &picture);
    // The table counts from the picture's lower left corner, but a child's position counts from
    // the picture's centre. The dog at (300, 160) lands at (300 - 1280, 160 - 360) = (-980, -200).
    object.transform().localPosition = {creature.x - GameContent::PICTURE_WIDTH / 2,
                                        creature.y - GameContent::PICTURE_HEIGHT / 2, 0};
    // The sprite holds the creature and the room of its name: a tap on either plays it.
    auto& widget = object.AddComponent<SpriteWidget>();
    widget.atlas = SpriteAtlas::Load(engine.resources(), "sprites/" + name, engine.log());
    widget.raycastTarget = true;
    // The size is fixed by the constants instead of being taken from a sprite, so the tap area is
    // the same for all creatures.
    widget.size = {GameContent::CREATURE_WIDTH, GameContent::CREATURE_HEIGHT};
    auto& sprite = object.AddComponent<AnimatedSprite>();
    for (int f = 0; f < GameContent::SPRITE_FRAMES; ++f) sprite.SpriteNames.push_back(name + "_" + std::to_string(f));
    // Indices into SpriteNames, up and back without repeating the two end frames, so the loop runs
    // smoothly. Six steps at 12 frames a second take half a second. Each index must stay below
    // SPRITE_FRAMES.
    sprite.Frames = {0, 1, 2, 3, 2, 1};
    sprite.FPS = 12;
    auto& animation = object.AddComponent<Animation>();
    // The wiggle lasts exactly as long as a tap keeps the creature active. The resting clip is
    // found under the key "Default", not under its own name.
    animation.SetClip(Wiggle(creature.ownClipSeconds));
    animation.AddClip(Rest(), "Default");
    object.AddComponent<AudioSource>();

    GameObject& sparkles = engine.CreateObject("Sparkles", &object);
    sparkles.transform().localPosition = {0, 20, 0};
    sparkles.AddComponent<ParticleScript>();
    auto& particles = sparkles.AddComponent<ParticleSystem>();
    // With 25 particles a second living 0.9 s each, about 22 are in the air at a time.
    particles.main.rateOverTime = 25;
    particles.main.startLifetime = 0.9f;
    particles.main.startSpeed = 150;
    particles.main.startSize = 10;
    particles.main.spreadDegrees = 60;
    particles.main.startColor = {1.0f, 0.95f, 0.6f, 1.0f};
    particles.main.gravity = 160;

    auto& so = object.AddComponent<SoundObject>();
    so.pick = &pick;
    // For the dog these two load sounds/dog_normal and sounds/dog_orchestra.
    so.normalSound = AudioFile::Load(engine.resources(), "sounds/" + name + "_normal", engine.log());
    so.orchestralSound = AudioFile::Load(engine.resources(), "sounds/" + name + "_orchestra", engine.log());
    so.sampleRecordingSound = sample;
    so.refusedSound = refused;
    auto& idle = object.AddComponent<IdleLoop>();
    idle.blinkSprite = name + "_blink";
    idle.hopSprite = name + "_hop";
    idle.phase = creature.idlePhase;

    // The feedback and the sound object are wired in both directions: the feedback points to `so`,
    // and `so` gets the record panel that drives the recording.
    auto& feedback = object.AddComponent<RecordFeedback>();
    feedback.soundObject = &so;
    GameObject& mark = Face(engine, "Recorded", &object, {60, 34}, ui, "mark", false);
    mark.SetActive(false);
    feedback.mark = &mark;
    // RecordPanel also fills in the feedback's ring, countdown and record button, so the feedback
    // is complete only after this call.
    so.recPanel = &RecordPanel(engine, object, ui, feedback);
}

// One row of the mode table. `glyph` is a sprite in the ui atlas, and `set` takes the manager as
// an argument, so the rows themselves capture nothing.
struct Mode {
    const char* name;
    EPickingMode mode;
    const char* glyph;
    const char* caption;  // key of the widget package's labels
    std::function<void(PickingManager&)> set;
};

// Lays out the four mode tiles from the left and the three helper buttons from the right. A new
// mode needs a row here and its caption key in each language table of LanguageButtons.
void ModeButtons(Engine& engine, PickingManager& pick, const Atlas& ui) {
    GameObject& modes = engine.CreateObject("Modes");
    auto& selection = modes.AddComponent<ModeSelection>();
    selection.pick = &pick;
    const Mode list[] = {
        {"01 Normal", EPickingMode::Normal, "glyph_sounds", "Sounds", [](PickingManager& p) { p.SetNormalMode(); }},
        {"02 Orchestra", EPickingMode::Orquestra, "glyph_orchestra", "Orchestra",
         [](PickingManager& p) { p.SetOrquestraMode(); }},
        {"03 Record", EPickingMode::Record, "glyph_record", "Record", [](PickingManager& p) { p.SetRecordMode(); }},
        {"04 Playback", EPickingMode::Playback, "glyph_listen", "Listen",
         [](PickingManager& p) { p.SetPlayBackMode(); }},
    };
    float x = 64;  // along the top left, where a child's hand finds them
    for (const auto& mode : list) {
        // `set` is copied into the lambda because `list` is gone when this function returns, while
        // the button lives on.
        GameObject& b =
            PictureButton(engine, mode.name, &modes, ui, "tile", "", [&pick, set = mode.set] { set(pick); });
        AnchorAt(b, {0, 1}, {x, -64});
        Face(engine, "Glyph", &b, {0, 12}, ui, mode.glyph, false);
        GameObject& caption = Place(engine, "Caption", &b, {0, -34}, {100, 28}, false);
        // The label gets no text here; it comes from the localization by the key on the next line.
        caption.AddComponent<WidgetLabel>();
        caption.AddComponent<WidgetLocalize>().key = mode.caption;
        selection.buttons.push_back({mode.mode, b.GetComponent<SpriteWidget>()});
        // The tiles stand 112 pixels apart, at x = 64, 176, 288 and 400.
        x += 112;
    }
    // The number is the distance from the right edge. Home hands its action to
    // ParentalGate::Request as a callback instead of calling the manager directly.
    const std::tuple<const char*, const char*, float, std::function<void()>> helpers[] = {
        {"Help", "<color=#2A6FD0>?</color>", 200,
         [&engine] {
             // The tooltips are looked up at the press, not when the button is made, because the
             // hint's tooltips are created after these buttons.
             for (Tooltip* t : engine.FindObjectsOfType<Tooltip>()) t->Show();
         }},
        {"Home", "<color=#E07A10>\u2302</color>", 124,
         [&pick] { ParentalGate::Request(pick, [&pick] { pick.Home(); }); }},
        {"Rain", "<color=#2A8FE0>\u2602</color>", 48, [&pick] { pick.WaterDropParticle(); }},
    };
    for (const auto& [name, caption, fromRight, action] : helpers)
        AnchorAt(PictureButton(engine, name, &modes, ui, "round", caption, action), {1, 1}, {-fromRight, -112});
}

// The tooltip languages and the labels' language along the top right.
void LanguageButtons(Engine& engine, PickingManager& pick, const Atlas& ui) {
    GameObject& languages = engine.CreateObject("Languages");
    languages.AddComponent<Languages>();
    const std::tuple<const char*, const char*, std::function<void(PickingManager&)>> buttons[] = {
        {"Spanish", "ES", [](PickingManager& p) { p.SetSpanishkMode(); }},
        {"English", "EN", [](PickingManager& p) { p.SetEnglishkMode(); }},
        {"Ukrainian", "UK", [](PickingManager& p) { p.SetUkrainianMode(); }}};
    // Counts down, so the buttons run left to right at 300, 232 and 164 pixels from the edge; the
    // wide labels button follows at 64.
    float fromRight = 300;
    for (const auto& [tag, caption, set] : buttons) {
        GameObject& b = PictureButton(engine, std::string("Button ") + tag, &languages, ui, "button", caption,
                                      [&pick, set = set] { set(pick); });
        AnchorAt(b, {1, 1}, {-fromRight, -40});
        GameObject& mark = Place(engine, "Check", &b, {26, 18}, {40, 40}, false);
        mark.AddComponent<WidgetLabel>().text = "<color=#1E9E3C>\u2714</color>";
        // The tag goes on the check mark, not on the button. The button carries the language in
        // its name instead.
        mark.SetTag(tag);
        fromRight -= 68;
    }
    // The three tables share the same five keys. These must match the captions in ModeButtons and
    // the "Modes" key below letter for letter.
    auto& labels = WidgetLocalization::Of(engine);
    labels.AddLanguage("English", {{"Modes", "Modes"},
                                   {"Sounds", "Sounds"},
                                   {"Orchestra", "Orchestra"},
                                   {"Record", "Record"},
                                   {"Listen", "Listen"}});
    labels.AddLanguage("Spanish", {{"Modes", "Modos"},
                                   {"Sounds", "Sonidos"},
                                   {"Orchestra", "Orquesta"},
                                   {"Record", "Grabar"},
                                   {"Listen", "Escuchar"}});
    labels.AddLanguage("Ukrainian", {{"Modes", "Режими"},
                                     {"Sounds", "Звуки"},
                                     {"Orchestra", "Оркестр"},
                                     {"Record", "Запис"},
                                     {"Listen", "Слухати"}});
    // This sets the language of the labels only once its table has been added. The ES, EN and UK
    // buttons above go through the manager's own setters instead.
    labels.SetLanguage("Spanish");
    // Not a PictureButton: the face takes hits itself and LanguageSelectionButton handles them on
    // the same object, without a callback from here.
    GameObject& labelsButton = Face(engine, "Labels", &languages, {}, ui, "wide", true);
    AnchorAt(labelsButton, {1, 1}, {-64, -40});
    labelsButton.AddComponent<WidgetLabel>();
    labelsButton.AddComponent<WidgetLocalize>().key = "Modes";
    labelsButton.AddComponent<LanguageSelectionButton>();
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
    const Screen& screen = Screen::Of(engine);
    const auto w = static_cast<float>(screen.width());
    const auto h = static_cast<float>(screen.height());
    // One atlas, shared by all the panels, buttons and bubbles through the pointer.
    const auto ui = SpriteAtlas::Load(engine.resources(), "sprites/ui", engine.log());

    GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();

    GameObject& controller = engine.CreateObject("PickingManager");
    auto& pick = controller.AddComponent<PickingManager>();
    // Listed in the same order as the modes in ModeButtons: normal, orchestra, record, playback.
    pick.cursors = {"sprites/cursor_normal", "sprites/cursor_orchestra", "sprites/cursor_record",
                    "sprites/cursor_playback"};

    // Centred on the screen at the full screen size. The view takes no hits itself; the picture
    // inside it does.
    GameObject& view = Place(engine, "Scroll View", nullptr, {w / 2, h / 2}, {w, h}, false);
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.viewWidth = w;
    scroll.contentWidth = GameContent::PICTURE_WIDTH;
    pick.scrollView = &scroll;
    // Its left edge at the view's left edge when the view is not scrolled.
    GameObject& picture = Face(engine, "Picture", &view, {(GameContent::PICTURE_WIDTH - w) / 2, 0},
                               SpriteAtlas::Load(engine.resources(), "sprites/picture", engine.log()), "picture", true);
    // The offset above counts on this width. On a screen 1280 wide the picture's centre is 640
    // right of the view's centre, and half its width back to the left is -640, the view's left
    // edge.
    picture.GetComponent<Widget>()->size = {GameContent::PICTURE_WIDTH, GameContent::PICTURE_HEIGHT};
    view.AddComponent<ScrollViewFit>().content = &picture;
    pick.soundObjectsManager = &picture.AddComponent<SoundObjectsManager>();
    const auto sample = AudioFile::Load(engine.resources(), "sounds/sample_recording", engine.log());
    const auto refused = AudioFile::Load(engine.resources(), "sounds/refused", engine.log());
    for (const auto& creature : GameContent::SOUND_OBJECTS)
        SoundObjectFor(engine, creature, picture, pick, sample, refused, ui);
    // A second pass, as FindChild must already find the creature under the name SoundObjectFor
    // gave it. The bubble's height is 105 - 20 = 85 above the centre, the middle of the 40 pixels
    // kept for the name.
    for (const auto& creature : GameContent::SOUND_OBJECTS)
        Tooltips(engine, *picture.FindChild(std::string(creature.name)), ui, "bubble",
                 {0, GameContent::CREATURE_HEIGHT / 2.0f - GameContent::CREATURE_LABEL_ROOM / 2.0f},
                 "Tooltip_" + std::string(creature.name), creature.tooltipS, creature.tooltipE, creature.tooltipU);

    // Over the picture, so drawn after it: a splash of drops in the middle of the screen.
    GameObject& drop = engine.CreateObject("WaterDrop");
    AnchorAt(drop, {0.5f, 0.5f}, {});
    drop.AddComponent<ParticleScript>();
    auto& waterDrop = drop.AddComponent<ParticleSystem>();
    // Nothing falls until the splash is asked for. It is then a single burst of 30 drops at time
    // zero, with no steady rate and no repeat.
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

    ModeButtons(engine, pick, ui);
    LanguageButtons(engine, pick, ui);
    // The help button's hint, hidden at first (the tooltip named "Tooltip_norm" starts so).
    GameObject& hint = engine.CreateObject("Hint");
    // The hint has no widget of its own; it is just the anchored parent, 36 pixels above the lower
    // edge, on which the three bubbles sit.
    AnchorAt(hint, {0.5f, 0.0f}, {0, 36});
    Tooltips(engine, hint, ui, "hint", {}, "Tooltip_norm", "Toca un animal y escucha", "Tap an animal and listen",
             "Торкнись звірятка і слухай");
}

}  // namespace GameScene
