/*
 * Drives clip playback and particle emission through an engine stepped in fixed frames, then reads
 * the resulting transforms and particle counts. The fixture supplies one animated object with a
 * child and builds clips with known curves, so each expected pose can be worked out from elapsed
 * time. Particle tests add their system to an object and count or measure what is alive after some
 * frames. Every check depends on the frames stepped before it, since time only advances there.
 */
#include "platform/animation/Animation.h"
#include "platform/animation/ParticleSystem.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

using namespace Platform;

class Animations : public Testing::EngineFixture {
protected:
    // Members initialise in the order declared, so the parent exists before tail is attached to it
    // and before the component is added.
    GameObject& object = engine.CreateObject("dog");
    GameObject& tail = engine.CreateObject("Tail", &object);
    Animation& animation = object.AddComponent<Animation>();

    // The first curve drives the object itself through the empty path, the second its child by
    // name. For length 2 at time 0.5, scale is 1 + 0.25 = 1.25 and rotation is halfway up to 40,
    // so 20.
    static std::shared_ptr<AnimationClip> Clip(std::string name, float length, WrapMode wrap = WrapMode::Once) {
        auto clip = std::make_shared<AnimationClip>(std::move(name), length, wrap);
        clip->SetCurve("", AnimatedProperty::ScaleY, {{0, 1}, {length, 2}});
        clip->SetCurve("Tail", AnimatedProperty::RotationZ, {{0, 0}, {length / 2, 40}, {length, 0}});
        return clip;
    }
};

TEST_F(Animations, PlayRunsTheDefaultClipInScaledTimeAndStopsAtItsEndOnItsLastPose) {
    animation.SetClip(Clip("Wag", 2.0f));
    ASSERT_TRUE(animation.Play());
    Frames(5, 0.1f);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_NEAR(animation.GetState("Wag")->time, 0.5f, 1e-5);
    EXPECT_NEAR(object.transform().localScale.y, 1.25f, 1e-5);
    EXPECT_NEAR(tail.transform().localEulerAngles.z, 20.0f, 1e-4);
    engine.SetTimeScale(0.0f);
    Frames(10, 0.1f);
    EXPECT_NEAR(animation.GetState("Wag")->time, 0.5f, 1e-5);
    engine.SetTimeScale(1.0f);
    // Twenty more frames bring the total to 2.5 s, past the 2 s length, so the pose checked is the
    // last key's.
    Frames(20, 0.1f);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(object.transform().localScale.y, 2.0f);
}

TEST_F(Animations, ALoopingClipWraps) {
    animation.SetClip(Clip("Spin", 1.0f, WrapMode::Loop));
    animation.Play();
    // 1.3 s into a clip of 1 s wraps to 0.3.
    Frames(13, 0.1f);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_NEAR(animation.GetState("Spin")->time, 0.3f, 1e-4);
}

TEST_F(Animations, ANamedStateSampledAtTimeZeroGivesItsRestPoseAtOnce) {
    animation.SetClip(Clip("Wag", 2.0f));
    auto rest = std::make_shared<AnimationClip>("Rest", 1.0f);
    rest->SetCurve("", AnimatedProperty::ScaleY, {{0, 0.5f}, {1, 3}});
    animation.AddClip(rest, "Default");
    animation.Play();
    Frames(6, 0.1f);
    animation.Stop();
    AnimationState* state = animation.GetState("Default");
    ASSERT_NE(state, nullptr);
    // A state has to be enabled for this one Sample and is disabled again before the next frames.
    // The scale must then hold at 0.5; the curve at 0.3 s would give 1.25.
    state->time = 0.0f;
    state->enabled = true;
    animation.Sample();
    state->enabled = false;
    EXPECT_FLOAT_EQ(object.transform().localScale.y, 0.5f);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(object.transform().localScale.y, 0.5f);
    EXPECT_EQ(animation.GetState("Missing"), nullptr);
}

TEST_F(Animations, WithoutADefaultClipPlayRefuses) {
    EXPECT_FALSE(animation.Play());
    EXPECT_FALSE(animation.Play("Wag"));
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(Animations, EmissionOffStopsNewParticlesWhileTheLivingOnesRunOut) {
    auto& ps = object.AddComponent<ParticleSystem>();
    // 20 a second living 0.5 s settle at 10. With emission off, 0.2 s removes 4 and leaves 6, and
    // after 0.6 s none remain, yet the system still counts as playing.
    ps.main.rateOverTime = 20.0f;
    ps.main.startLifetime = 0.5f;
    Frames(5, 0.1f);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.SetEmissionEnabled(false);
    Frames(2, 0.1f);
    EXPECT_EQ(ps.particleCount(), 6);
    Frames(4, 0.1f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
    ps.SetEmissionEnabled(true);
    Frames(1, 0.1f);
    EXPECT_EQ(ps.particleCount(), 2);
}

// Every particle leaves within the spread either side of the direction, whichever it is.
struct Fan {
    float direction;
    float spread;
};

class ParticleFans : public Testing::EngineFixture, public ::testing::WithParamInterface<Fan> {};

TEST_P(ParticleFans, ParticlesLeaveWithinTheSpreadOfTheirDirection) {
    auto& ps = engine.CreateObject("Voice").AddComponent<ParticleSystem>();
    ps.main.rateOverTime = 200.0f;
    ps.main.startSpeed = 10.0f;
    ps.main.startLifetime = 5.0f;
    ps.main.directionDegrees = GetParam().direction;
    ps.main.spreadDegrees = GetParam().spread;
    Frames(5, 0.1f);
    // About 100 particles are due after 0.5 s and none has reached its 5 s lifetime. This guard
    // keeps the loop below from passing on an empty set.
    ASSERT_GT(ps.particleCount(), 50);
    for (const auto& p : ps.particles()) {
        // Turned from +y towards +x, as the direction is.
        const double degrees = std::atan2(p.velocity.x, p.velocity.y) * 180.0 / std::numbers::pi;
        // The difference is taken around the circle: for direction 180, a particle at -170 differs
        // by -350, which becomes 10.
        const double off = std::remainder(degrees - GetParam().direction, 360.0);
        EXPECT_LE(std::abs(off), GetParam().spread + 1e-3) << degrees;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, ParticleFans,
                         ::testing::Values(Fan{0.0f, 30.0f}, Fan{70.0f, 20.0f}, Fan{-70.0f, 20.0f},
                                           Fan{180.0f, 60.0f}));
