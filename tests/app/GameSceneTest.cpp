// The game's scene as built for the app, from the generated content: what a child can
// tap and see.
#include "app/CreatureParts.h"
#include "app/GameContent.h"
#include "app/GameScene.h"
#include "app/HeadlessPlayer.h"
#include "game/EPickingMode.h"
#include "game/LanguageSelectionButton.h"
#include "game/PickingManager.h"
#include "game/RecPanel.h"
#include "game/SoundObject.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "platform/backends/null/NullInput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TreeWalk.h"
#include "platform/graphics/PngCodec.h"
#include "platform/input/HostPage.h"
#include "platform/input/Screen.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetLabel.h"
#include "support/LogCapture.h"
#include "support/Taps.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class Game : public ::testing::Test {
protected:
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
    NullInput& input = UseHeadlessDevices(engine);

    void SetUp() override {
        GameScene::Register(engine);
        engine.LoadScene(GameScene::BUILD_INDEX);
        engine.RunFor(0.7, FRAME);  // in normal mode
    }
    void Tap(Vector2 at) { Testing::Tap(engine, input, at, FRAME); }
    SoundObject& Creature(std::string_view name) {
        return *engine.Find("Scroll View/Picture/" + std::string(name))->GetComponent<SoundObject>();
    }
};

// As drawn at rest: its first frame with its limbs in their places.
TEST_F(Game, EveryCreatureIsAtLeastOneHundredAndTwentyPixelsTall) {
    for (const auto& creature : GameContent::SOUND_OBJECTS) {
        const std::string name(creature.name);
        std::string error;
        const auto sheet = PngCodec::Read(Resources::DefaultRoot() / "sprites" / (name + ".png"), error);
        ASSERT_TRUE(sheet) << error;
        const auto atlas = SpriteAtlas::Load(engine.resources(), "sprites/" + name, engine.log());
        ASSERT_NE(atlas, nullptr);
        int top = GameContent::CREATURE_HEIGHT;
        int bottom = -1;
        // The opaque rows of a cell, from `dy` rows above the creature's top.
        const auto scan = [&](const SpriteAtlas::Sprite& cell, int dy) {
            for (int y = 0; y < cell.height; ++y)
                for (int x = 0; x < cell.width; ++x)
                    if (y + dy >= GameContent::CREATURE_LABEL_ROOM &&
                        sheet->rgba[static_cast<std::size_t>(((cell.y + y) * sheet->width + cell.x + x) * 4 + 3)] >
                            128) {
                        top = std::min(top, y + dy);
                        bottom = std::max(bottom, y + dy);
                    }
        };
        scan(*atlas->Find(name + "_0"), 0);
        for (const auto& limb : GameContent::LIMBS)
            if (limb.creature == creature.name)
                scan(*atlas->Find(name + "_" + std::string(limb.layer)),
                     static_cast<int>(limb.pivotY) - limb.halfHeight);
        EXPECT_GE(bottom - top + 1, 120) << creature.name;
    }
}

TEST_F(Game, ATapOnACreaturesBodyOrItsNamePlaysIt) {
    auto& scroll = *engine.Find("Scroll View")->GetComponent<ScrollView>();
    // The middle, the sides and the feet of the body, the name above it.
    const Vector2 offsets[] = {{0, 0}, {-60, -20}, {60, -20}, {0, -80}, {0, GameContent::CREATURE_HEIGHT / 2.0f - 20}};
    for (const auto& creature : GameContent::SOUND_OBJECTS) {
        // Scrolls by the creature's place less 640, half of a screen 1280 wide: one at 1000 asks
        // for 360. The centre is read only after a step, when the new scroll has taken effect.
        scroll.SetScrollX(creature.x - 640);
        engine.Step(FRAME);
        SoundObject& tapped = Creature(creature.name);
        const Vector2 centre = tapped.gameObject().GetComponent<SpriteWidget>()->screenCenter();
        for (const Vector2 offset : offsets) {
            // Silences the sound of the previous tap, which would otherwise still be playing and
            // let a missed tap pass.
            tapped.cachedAudio().Stop();
            Tap(centre + offset);
            EXPECT_TRUE(tapped.cachedAudio().IsPlaying()) << creature.name << " at " << offset.x << ", " << offset.y;
        }
    }
}

TEST_F(Game, RepeatedTapsOnACreatureTakeTurnsAmongItsTakes) {
    auto& pick = *engine.Find("PickingManager")->GetComponent<PickingManager>();
    for (const auto& creature : GameContent::SOUND_OBJECTS) {
        SoundObject& tapped = Creature(creature.name);
        const std::string name(creature.name);
        const auto tap = [&] {
            tapped.gameObject().SendMessage("OnClick");
            return tapped.cachedAudio().clip() ? tapped.cachedAudio().clip()->name() : "";
        };
        std::vector<std::string> played;
        for (int i = 0; i < 4; ++i) played.push_back(tap());
        EXPECT_THAT(played, ElementsAre(name + "_normal", name + "_normal_2", name + "_normal_3", name + "_normal"));
        // Taps of other modes between use up no take.
        pick.SetOrquestraMode();
        EXPECT_EQ(tap(), name + "_orchestra");
        EXPECT_EQ(tap(), name + "_orchestra");
        pick.SetNormalMode();
        EXPECT_EQ(tap(), name + "_normal_2");
    }
}

// The scene's sounds are read when first played, on a worker, so the load reads none: the
// first tap of each creature's clip, normal and orchestral, still plays it once it is in.
TEST_F(Game, TheFirstTapOfEachClipPlaysIt) {
    auto& scroll = *engine.Find("Scroll View")->GetComponent<ScrollView>();
    const auto& speakers = static_cast<const NullAudioOutput&>(AudioMixer::Of(engine).output());
    for (const char* mode : {"01 Normal", "02 Orchestra"}) {
        Tap(engine.Find(std::string("Modes/") + mode)->GetComponent<SpriteWidget>()->screenCenter());
        engine.RunFor(0.5, FRAME);
        for (const auto& creature : GameContent::SOUND_OBJECTS) {
            scroll.SetScrollX(creature.x - 640);
            engine.Step(FRAME);
            SoundObject& tapped = Creature(creature.name);
            // A copy: the tap hands the object its next take.
            const auto clip = mode == std::string("01 Normal") ? tapped.normalSound : tapped.orchestralSound;
            ASSERT_TRUE(clip) << creature.name;
            EXPECT_FALSE(clip->loaded()) << creature.name << " in " << mode;
            Tap(tapped.gameObject().GetComponent<SpriteWidget>()->screenCenter());
            EXPECT_EQ(tapped.cachedAudio().clip(), clip) << creature.name << " in " << mode;
            EXPECT_TRUE(tapped.cachedAudio().IsPlaying()) << creature.name << " in " << mode;
            AudioClips::Of(engine).Finish();
            float loudest = 0.0f;
            for (int frame = 0; frame < 10; ++frame) {
                engine.Step(FRAME);
                loudest = std::max(loudest, speakers.lastPeak());
            }
            EXPECT_TRUE(clip->loaded()) << creature.name << " in " << mode;
            EXPECT_GT(loudest, 0.05f) << creature.name << " in " << mode;
            tapped.cachedAudio().Stop();
        }
    }
}

TEST_F(Game, EachModeButtonHasItsOwnGlyphAndACaptionAndShowsWhenItIsOn) {
    // A set drops duplicates, so a size of four at the end proves that no two buttons share a
    // glyph.
    std::set<std::string> glyphs;
    for (const char* name : {"01 Normal", "02 Orchestra", "03 Record", "04 Playback"}) {
        GameObject& button = *engine.Find(std::string("Modes/") + name);
        glyphs.insert(button.FindChild("Glyph")->GetComponent<SpriteWidget>()->spriteName());
        EXPECT_FALSE(button.FindChild("Caption")->GetComponent<WidgetLabel>()->text.empty()) << name;
        // The fixture has left the game in normal mode, so just that button wears the lit tile.
        // Wrapping the literal in a string compares the text and not the pointers.
        EXPECT_EQ(button.GetComponent<SpriteWidget>()->spriteName(),
                  name == std::string("01 Normal") ? "tile_on" : "tile");
    }
    EXPECT_EQ(glyphs.size(), 4u);
    Tap(engine.Find("Modes/03 Record")->GetComponent<SpriteWidget>()->screenCenter());
    // One more frame after the tap before the tiles are read. Both are checked, as turning Record
    // on must also turn Normal off.
    engine.Step(FRAME);
    EXPECT_EQ(engine.Find("Modes/03 Record")->GetComponent<SpriteWidget>()->spriteName(), "tile_on");
    EXPECT_EQ(engine.Find("Modes/01 Normal")->GetComponent<SpriteWidget>()->spriteName(), "tile");
}

// The way home leads to the page hosting the app: where none does (the desktop, headless
// runs), no button offers it.
TEST(GameHome, IsShownOnlyWhereAPageHostsTheApp) {
    for (const bool hosted : {false, true}) {
        Testing::TempDir data;
        Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
        Testing::LogCapture log{engine.log()};
        UseHeadlessDevices(engine);
        if (hosted) HostPage::Of(engine).SetBridge([](std::string_view) {});
        GameScene::Register(engine);
        engine.LoadScene(GameScene::BUILD_INDEX);
        engine.RunFor(0.1, FRAME);
        const GameObject* modes = engine.Find("Modes");
        ASSERT_NE(modes, nullptr);
        const GameObject* home = modes->FindChild("Home");
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->activeInHierarchy(), hosted) << hosted;
        EXPECT_TRUE(engine.Find("Modes/Rain")->activeInHierarchy());
    }
}

// A tap's reaction moves the creature's own parts, begins with an anticipation (a squash
// before the stretch, the bell drawn back before its swing) and is over, at rest to the
// last degree, exactly when the tap's time is: its own clip's length.
TEST_F(Game, EachCreatureReactsWithItsOwnPartsAndIsBackAtRestWhenItsTimeIsUp) {
    struct Pose {
        Transform root;
        std::vector<Transform> limbs;
    };
    for (const auto& sound : GameContent::SOUND_OBJECTS) {
        SoundObject& creature = Creature(sound.name);
        GameObject& object = creature.gameObject();
        GameObject* parts = object.FindChild("Parts");
        ASSERT_NE(parts, nullptr);
        std::vector<std::string> limbs;
        for (const auto& limb : GameContent::LIMBS)
            if (limb.creature == sound.name) limbs.emplace_back(limb.layer);
        ASSERT_EQ(parts->childCount(), limbs.size()) << sound.name;
        const auto pose = [&] {
            Pose p{object.transform(), {}};
            for (const auto& limb : limbs) p.limbs.push_back(parts->FindChild(limb)->transform());
            return p;
        };
        const Pose rest = pose();
        const bool swings = sound.name == "bell";
        // The body's main motion: its height's scale, or the bell's turn; negative first.
        const auto main = [&](const Transform& t) {
            return swings ? t.localEulerAngles.z : (t.localScale.y - 1.0f) * 100.0f;
        };
        std::vector<float> mainMotion;
        std::vector<float> limbMotion(limbs.size(), 0.0f);
        creature.Activate(static_cast<int>(EPickingMode::Normal));
        const int frames = static_cast<int>(std::ceil(sound.ownClipSeconds / FRAME));
        for (int frame = 0; frame < frames - 1; ++frame) {
            engine.Step(FRAME);
            const Pose now = pose();
            mainMotion.push_back(main(now.root));
            for (std::size_t i = 0; i < limbs.size(); ++i)
                limbMotion[i] = std::max({limbMotion[i],
                                          std::abs(now.limbs[i].localEulerAngles.z - rest.limbs[i].localEulerAngles.z),
                                          100.0f * std::abs(now.limbs[i].localScale.y - rest.limbs[i].localScale.y)});
        }
        const auto first =
            std::find_if(mainMotion.begin(), mainMotion.end(), [](float m) { return std::abs(m) > 2.0f; });
        ASSERT_NE(first, mainMotion.end()) << sound.name << " does not move";
        EXPECT_LT(*first, 0.0f) << sound.name << " has no anticipation";
        EXPECT_GT(*std::max_element(first, mainMotion.end()), 2.0f) << sound.name;
        for (std::size_t i = 0; i < limbs.size(); ++i)
            EXPECT_GT(limbMotion[i], 10.0f) << sound.name << "'s " << limbs[i] << " does not move";

        engine.RunFor(2.0 * FRAME, FRAME);  // past its time: Deactivate has run
        const Pose after = pose();
        const auto same = [&](const Transform& a, const Transform& b, const std::string& what) {
            EXPECT_NEAR(a.localPosition.x, b.localPosition.x, 1e-3) << what;
            EXPECT_NEAR(a.localPosition.y, b.localPosition.y, 1e-3) << what;
            EXPECT_NEAR(a.localEulerAngles.z, b.localEulerAngles.z, 1e-3) << what;
            EXPECT_NEAR(a.localScale.x, b.localScale.x, 1e-4) << what;
            EXPECT_NEAR(a.localScale.y, b.localScale.y, 1e-4) << what;
        };
        same(after.root, rest.root, std::string(sound.name));
        for (std::size_t i = 0; i < limbs.size(); ++i) same(after.limbs[i], rest.limbs[i], limbs[i]);
        EXPECT_FALSE(object.GetComponent<Animation>()->IsPlaying()) << sound.name;
    }
}

// In record mode each creature's microphone pill sits over it, never on its body, its
// feet or what it stands on.
TEST_F(Game, TheRecordPillsLeaveTheCreaturesAndWhatTheyStandOnInSight) {
    auto& scroll = *engine.Find("Scroll View")->GetComponent<ScrollView>();
    for (const auto& sound : GameContent::SOUND_OBJECTS) {
        SoundObject& creature = Creature(sound.name);
        creature.EnableRecording();
        scroll.SetScrollX(sound.x - 640);
        engine.Step(FRAME);
        const Widget::Rect body = creature.gameObject().GetComponent<SpriteWidget>()->screenRect();
        const Widget::Rect pill = creature.recPanel->gameObject().GetComponent<Widget>()->screenRect();
        EXPECT_GE(pill.yMin, body.yMax - static_cast<float>(GameContent::CREATURE_LABEL_ROOM)) << sound.name;
        EXPECT_LE(pill.yMax, 720.0f - 120.0f) << sound.name << ": under the mode buttons";
    }
}

// The particles of a tap come out where the sound does and are gone from the creature
// before they fade out: none ends its life over its body.
TEST_F(Game, EveryParticleLeavesTheCreaturesBodyBeforeItsLifeEnds) {
    const float halfWidth = static_cast<float>(GameContent::CREATURE_WIDTH) / 2.0f;
    const float halfHeight = static_cast<float>(GameContent::CREATURE_HEIGHT) / 2.0f;
    for (const auto& sound : GameContent::SOUND_OBJECTS) {
        SoundObject& creature = Creature(sound.name);
        creature.Activate(static_cast<int>(EPickingMode::Normal));
        int ended = 0;
        for (double t = 0.0; t < sound.ownClipSeconds + 1.0; t += FRAME) {
            engine.Step(FRAME);
            for (const auto& p : creature.ps->particles()) {
                if (p.age + FRAME < p.lifetime) continue;
                ++ended;
                const bool overBody = std::abs(p.position.x) < halfWidth && p.position.y > -halfHeight &&
                                      p.position.y < halfHeight - static_cast<float>(GameContent::CREATURE_LABEL_ROOM);
                EXPECT_FALSE(overBody) << sound.name << " at " << p.position.x << ", " << p.position.y;
            }
        }
        EXPECT_GT(ended, 5) << sound.name;
    }
}

// From a square screen (every portrait or square window) to the whole picture's width, the
// controls over the picture stand apart, each wholly on screen.
TEST_F(Game, TheControlsStandApartOnEveryScreenShape) {
    struct Control {
        std::string name;
        Widget::Rect rect;
    };
    // As on a hosting page, where the way home is shown too: the fullest row.
    engine.Find("Modes")->FindChild("Home")->SetActive(true);
    for (const int width : {720, 800, 960, 1280, 1680, 2560}) {
        Screen::Of(engine).SetSize(width, 720);
        engine.Step(FRAME);
        std::vector<Control> controls;
        for (const char* group : {"Modes", "Languages"})
            WalkTree(*engine.Find(group), [&](GameObject& object) {
                if (object.GetComponent<WidgetButton>() != nullptr ||
                    object.GetComponent<LanguageSelectionButton>() != nullptr)
                    controls.push_back({object.name(), object.GetComponent<SpriteWidget>()->screenRect()});
                return true;
            });
        ASSERT_EQ(controls.size(), 11u);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& a = controls[i].rect;
            EXPECT_TRUE(a.xMin >= 0 && a.yMin >= 0 && a.xMax <= static_cast<float>(width) && a.yMax <= 720)
                << controls[i].name << " leaves a screen " << width << " wide";
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const auto& b = controls[j].rect;
                EXPECT_TRUE(a.xMax <= b.xMin || b.xMax <= a.xMin || a.yMax <= b.yMin || b.yMax <= a.yMin)
                    << controls[i].name << " and " << controls[j].name << " overlap on a screen " << width << " wide";
            }
        }
    }
}

// The mode captions start in the device's language when the game has labels for it; the
// tooltips start in Spanish on every device, the language buttons switch them.
TEST(GameLanguage, TheCaptionsStartInTheDevicesLanguage) {
    const std::pair<SystemLanguage, const char*> cases[] = {{SystemLanguage::English, "Listen"},
                                                            {SystemLanguage::Ukrainian, "Слухати"},
                                                            {SystemLanguage::Spanish, "Escuchar"},
                                                            {SystemLanguage::German, "Escuchar"},
                                                            {SystemLanguage::Unknown, "Escuchar"}};
    for (const auto& [device, listen] : cases) {
        Testing::TempDir data;
        Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
        UseHeadlessDevices(engine);
        engine.system().systemLanguage = device;
        GameScene::Register(engine);
        engine.LoadScene(GameScene::BUILD_INDEX);
        engine.RunFor(0.7, FRAME);
        EXPECT_EQ(engine.Find("Modes/04 Playback/Caption")->GetComponent<WidgetLabel>()->text, listen)
            << SystemLanguageName(device);
        EXPECT_TRUE(engine.Find("Languages/Button Spanish/Check")->activeSelf()) << SystemLanguageName(device);
    }
}

}  // namespace
