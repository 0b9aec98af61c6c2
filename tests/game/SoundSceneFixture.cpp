/*
 * Builds the scene the sound tests share: a controller with the picking manager, a scroll view
 * with a picture, language marks, the requested sound objects with their record panels, and a
 * playback button. Everything is created in one construction scope, so components can be linked to
 * each other before the scene runs. Build fills pick, scroll, manager and the object list, on
 * which the tests and helpers rely.
 */
#include "SoundSceneFixture.h"

#include "platform/widgets/Slider.h"
#include "platform/widgets/SpriteWidget.h"

using namespace Platform;

void SoundSceneFixture::Build(const std::vector<Options>& objects) {
    auto scope = engine.Construct();
    GameObject& controller = engine.CreateObject("Controller");
    pick = &controller.AddComponent<PickingManager>();
    pick->cursors = {"cursor_normal", "cursor_orchestra", "cursor_record", "cursor_playback"};
    GameObject& view = engine.CreateObject("Scroll View");
    scroll = &view.AddComponent<ScrollView>();
    scroll->contentWidth = 100000;
    pick->scrollView = scroll;
    GameObject& picture = engine.CreateObject("Picture", &view);
    manager = &picture.AddComponent<SoundObjectsManager>();
    pick->soundObjectsManager = manager;

    for (const char* tag : {"Spanish", "English", "Ukrainian"}) {
        GameObject& mark = engine.CreateObject(std::string("Check ") + tag);
        mark.SetTag(tag);
        _tagged[tag] = &mark;
    }
    auto atlas = std::make_shared<SpriteAtlas>(
        SpriteAtlas::Description{"sprites/test", {{"a", 0, 0, 10, 10}, {"b", 10, 0, 12, 10}, {"c", 22, 0, 14, 10}}});
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Options& o = objects[i];
        GameObject& object = engine.CreateObject("Object " + std::to_string(i), &picture);
        // Object 0 stands at x 200 and object 1 at 500, far enough apart that sprites at most 14
        // pixels wide do not overlap.
        object.transform().localPosition = {200.0f + 300.0f * static_cast<float>(i), 300.0f, 0.0f};
        auto& widget = object.AddComponent<SpriteWidget>();
        widget.atlas = atlas;
        widget.raycastTarget = true;
        auto& sprite = object.AddComponent<AnimatedSprite>();
        sprite.SpriteNames = {"a", "b", "c"};
        sprite.Frames = {0, 1, 2};
        auto& animation = object.AddComponent<Animation>();
        if (o.ownClip) {
            auto wiggle = std::make_shared<AnimationClip>("Wiggle", o.ownClipLength);
            // The turn is spread over the clip's length, so the angle gives the time played: 7.5
            // degrees in a 2 s clip is 0.5 s. With length 0 both keys fall on time 0.
            wiggle->SetCurve("", AnimatedProperty::RotationZ, {{0, 0}, {o.ownClipLength, 30}});
            animation.SetClip(wiggle);
        }
        if (o.restState) {
            auto rest = std::make_shared<AnimationClip>("Rest", 1.0f);
            // Starts at -5 degrees, a value the own clip never takes, so that angle shows the
            // object has gone to rest.
            rest->SetCurve("", AnimatedProperty::RotationZ, {{0, -5}, {1, 5}});
            // The object looks its rest pose up by this state name; without it the tap logs that
            // no such state exists.
            animation.AddClip(rest, "Default");
        }
        GameObject& sparkles = engine.CreateObject("Sparkles", &object);
        sparkles.AddComponent<ParticleSystem>();
        auto& so = object.AddComponent<SoundObject>();
        so.pick = pick;
        // Four different levels let a test tell from the speakers' peak which clip is playing.
        // Without them the object has no sounds at all.
        if (o.sounds) {
            so.normalSound = Level("normal", 0.2f, 1.0f);
            so.orchestralSound = Level("orchestra", 0.3f, o.orchestraLength);
            so.sampleRecordingSound = Level("sample", 0.4f, 1.0f);
            so.refusedSound = Level("refused", 0.6f, 0.2f);
        }
        GameObject& holder = engine.CreateObject("Rec", &object);
        GameObject& panel = engine.CreateObject("RecPanel", &holder);
        auto& rec = panel.AddComponent<RecPanel>();
        GameObject& bar = engine.CreateObject("TimeBar", &panel);
        rec.timeSlider = &bar.AddComponent<Slider>();
        so.recPanel = &rec;
        _objects.push_back(&so);
    }
    // A finished recording leads to a click on this button.
    GameObject& playback = engine.CreateObject("04 Playback");
    playback.AddComponent<WidgetButton>()
        .onClick()
        .Connect([this] {
            // Counted on each click, so tests can tell both that a recording was completed and
            // that it happened only once.
            ++playbackClicks;
            pick->SetPlayBackMode();
        })
        .Release();
}
