// The game's scene as built for the app, from the generated content: what a child can
// tap and see.
#include "app/GameContent.h"
#include "app/GameScene.h"
#include "app/HeadlessPlayer.h"
#include "game/SoundObject.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "platform/backends/null/NullInput.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/PngCodec.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SpriteWidget.h"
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
            const auto& clip = mode == std::string("01 Normal") ? tapped.normalSound : tapped.orchestralSound;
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

}  // namespace
