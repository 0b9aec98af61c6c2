/*
 * Drives a sprite animation with chosen frame times and reads the widget's sprite name after each
 * engine step. Make fills in the component's fields inside a construction scope and does not start
 * playing; a test runs one step of zero seconds and then calls Play. At 30 FPS a picture lasts
 * 1/30 s, from which the expected lists follow.
 */
#include "game/AnimatedSprite.h"
#include "platform/widgets/SpriteWidget.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Platform;
using ::testing::ElementsAre;

class AnimatedSprites : public Testing::EngineFixture {
protected:
    GameObject& object = engine.CreateObject("Dog");
    SpriteWidget& widget = object.AddComponent<SpriteWidget>();
    AnimatedSprite* sprite = nullptr;

    void Make(std::vector<int> frames, bool loop = true, int fps = 30) {
        // The widths 10, 11 and 12 differ, so the widget's size also tells which sprite it was
        // fitted to.
        widget.atlas = std::make_shared<SpriteAtlas>(SpriteAtlas::Description{
            "sprites/dog", {{"n0", 0, 0, 10, 10}, {"n1", 0, 0, 11, 10}, {"n2", 0, 0, 12, 10}}});
        auto scope = engine.Construct();
        sprite = &object.AddComponent<AnimatedSprite>();
        sprite->SpriteNames = {"n0", "n1", "n2"};
        sprite->Frames = std::move(frames);
        sprite->Loop = loop;
        sprite->FPS = fps;
    }
    // Entry i is the sprite on show after step i + 1; the one Play put up beforehand is not in the
    // list.
    std::vector<std::string> Shown(int frames, float dt) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            engine.Step(dt);
            out.push_back(widget.spriteName());
        }
        return out;
    }
};

TEST_F(AnimatedSprites, FramesFollowTheListOneChangePerFrameTimeAndLoop) {
    Make({2, 0, 1});
    engine.Step(0.0f);
    sprite->Play();
    EXPECT_EQ(widget.spriteName(), "n2");
    // A step of 0.034 s is just over 1/30 s, so each holds one change; the excess of about 0.0007
    // s per step is far too small to add another in five steps.
    EXPECT_THAT(Shown(5, 0.034f), ElementsAre("n0", "n1", "n2", "n0", "n1"));
    EXPECT_EQ(widget.size, (Vector2{11, 10}));  // pixel perfect
}

TEST_F(AnimatedSprites, WithoutLoopItStopsOnTheLastFrameAfterOnePass) {
    Make({2, 0, 1}, false);
    engine.Step(0.0f);
    sprite->Play();
    // Play shows n2, two steps bring n0 and n1, and the third finds the end of the list: n1 stays,
    // while the position goes back to 0.
    EXPECT_THAT(Shown(4, 0.034f), ElementsAre("n0", "n1", "n1", "n1"));
    EXPECT_FALSE(sprite->active());
    EXPECT_EQ(sprite->position(), 0);
}

TEST_F(AnimatedSprites, ALongFrameAdvancesOnceAndTheRestIsSpentOnTheNextFrames) {
    Make({0, 1, 2}, true, 30);
    engine.Step(0.0f);
    sprite->Play();
    EXPECT_THAT(Shown(1, 0.2f), ElementsAre("n1"));
    // 0.2 - 1/30 = 0.1667 s left: five more changes before it is spent, then none.
    EXPECT_THAT(Shown(7, 0.001f), ElementsAre("n2", "n0", "n1", "n2", "n0", "n0", "n0"));
}

TEST_F(AnimatedSprites, StopShowsTheFirstFrameAtOnceAndZeroFpsIsInvalid) {
    Make({1, 2, 0});
    engine.Step(0.0f);
    sprite->Play();
    Shown(2, 0.034f);
    sprite->Stop();
    EXPECT_EQ(widget.spriteName(), "n1");
    EXPECT_FALSE(sprite->active());

    sprite->FPS = 0;
    sprite->Play();
    EXPECT_FALSE(sprite->active());
    sprite->Pause(true);
    EXPECT_THAT(Shown(3, 0.1f), ElementsAre("n1", "n1", "n1"));
}

TEST_F(AnimatedSprites, MissingDataWarnsAndABadFrameIsAnErrorThatSkipsTheChange) {
    Make({});
    engine.Step(0.0f);
    EXPECT_THAT(
        log.Texts(),
        ElementsAre("Either SpriteNames or Frames is missing data. The script will not display any animation."));
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    sprite->Frames = {0, 7, 2};
    sprite->Play();
    log.Clear();
    // Play shows position 0. The first step moves to position 1, which names sprite 7, so n0 stays
    // and the error is logged; the second goes on to position 2, n2.
    EXPECT_THAT(Shown(2, 0.034f), ElementsAre("n0", "n2"));
    EXPECT_THAT(log.Texts(), ElementsAre("AnimatedSprite 'Dog': frame 1 names sprite 7 of 3"));
}
