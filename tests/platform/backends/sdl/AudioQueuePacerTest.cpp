#include "platform/backends/sdl/AudioQueuePacer.h"

#include <gtest/gtest.h>

using Platform::AudioQueuePacer;

namespace {

// At 1000 frames a second, the queue is kept between 40 and 120 frames.
AudioQueuePacer Pacer() { return AudioQueuePacer(1000, 0.04, 0.12); }

TEST(AudioQueuePacer, MixesWhatTheTimeIsWorthWhileTheQueueIsInRange) {
    auto pacer = Pacer();
    EXPECT_EQ(pacer.FramesFor(0.016, 60), 16);
    EXPECT_EQ(pacer.FramesFor(0.0015, 60), 1);  // half a frame carried over
    EXPECT_EQ(pacer.FramesFor(0.0015, 60), 2);
}

TEST(AudioQueuePacer, FillsARunningDryQueueUpToItsLowMarkAtOnce) {
    auto pacer = Pacer();
    EXPECT_EQ(pacer.FramesFor(0.016, 0), 40);
    EXPECT_EQ(pacer.FramesFor(0.0, 30), 10);
}

TEST(AudioQueuePacer, HoldsBackWhenTheDeviceIsBehind) {
    auto pacer = Pacer();
    EXPECT_EQ(pacer.FramesFor(0.016, 110), 10);
    EXPECT_EQ(pacer.FramesFor(0.016, 130), 0);
    EXPECT_EQ(pacer.FramesFor(-1.0, 60), 0);  // a clock that went back mixes nothing
}

}  // namespace
