// The game's scene as built for the app, from the generated content: what a child can
// tap and see.
#include "app/GameContent.h"
#include "app/GameScene.h"
#include "app/HeadlessPlayer.h"
#include "game/LanguageSelectionButton.h"
#include "game/SoundObject.h"
#include "platform/backends/null/NullInput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TreeWalk.h"
#include "platform/graphics/PngCodec.h"
#include "platform/input/Screen.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetLabel.h"
#include "support/LogCapture.h"
#include "support/Taps.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <set>

using namespace Platform;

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

TEST_F(Game, EveryCreatureIsAtLeastOneHundredAndTwentyPixelsTall) {
    for (const auto& creature : GameContent::SOUND_OBJECTS) {
        std::string error;
        const auto sheet =
            PngCodec::Read(Resources::DefaultRoot() / "sprites" / (std::string(creature.name) + ".png"), error);
        ASSERT_TRUE(sheet) << error;
        int top = sheet->height;
        int bottom = -1;
        for (int y = GameContent::CREATURE_LABEL_ROOM; y < GameContent::CREATURE_HEIGHT; ++y)
            for (int x = 0; x < GameContent::CREATURE_WIDTH; ++x)
                if (sheet->rgba[static_cast<std::size_t>((y * sheet->width + x) * 4 + 3)] > 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GE(bottom - top + 1, 120) << creature.name;
    }
}

TEST_F(Game, ATapOnACreaturesBodyOrItsNamePlaysIt) {
    auto& scroll = *engine.Find("Scroll View")->GetComponent<ScrollView>();
    // The middle, the sides and the feet of the body, the name above it.
    const Vector2 offsets[] = {{0, 0}, {-60, -20}, {60, -20}, {0, -80}, {0, GameContent::CREATURE_HEIGHT / 2.0f - 20}};
    for (const auto& creature : GameContent::SOUND_OBJECTS) {
        scroll.SetScrollX(creature.x - 640);
        engine.Step(FRAME);
        SoundObject& tapped = Creature(creature.name);
        const Vector2 centre = tapped.gameObject().GetComponent<SpriteWidget>()->screenCenter();
        for (const Vector2 offset : offsets) {
            tapped.cachedAudio().Stop();
            Tap(centre + offset);
            EXPECT_TRUE(tapped.cachedAudio().IsPlaying()) << creature.name << " at " << offset.x << ", " << offset.y;
        }
    }
}

TEST_F(Game, EachModeButtonHasItsOwnGlyphAndACaptionAndShowsWhenItIsOn) {
    std::set<std::string> glyphs;
    for (const char* name : {"01 Normal", "02 Orchestra", "03 Record", "04 Playback"}) {
        GameObject& button = *engine.Find(std::string("Modes/") + name);
        glyphs.insert(button.FindChild("Glyph")->GetComponent<SpriteWidget>()->spriteName());
        EXPECT_FALSE(button.FindChild("Caption")->GetComponent<WidgetLabel>()->text.empty()) << name;
        EXPECT_EQ(button.GetComponent<SpriteWidget>()->spriteName(),
                  name == std::string("01 Normal") ? "tile_on" : "tile");
    }
    EXPECT_EQ(glyphs.size(), 4u);
    Tap(engine.Find("Modes/03 Record")->GetComponent<SpriteWidget>()->screenCenter());
    engine.Step(FRAME);
    EXPECT_EQ(engine.Find("Modes/03 Record")->GetComponent<SpriteWidget>()->spriteName(), "tile_on");
    EXPECT_EQ(engine.Find("Modes/01 Normal")->GetComponent<SpriteWidget>()->spriteName(), "tile");
}

// From a square screen (every portrait or square window) to the whole picture's width, the
// controls over the picture stand apart, each wholly on screen.
TEST_F(Game, TheControlsStandApartOnEveryScreenShape) {
    struct Control {
        std::string name;
        Widget::Rect rect;
    };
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
