#pragma once

#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace Testing {

// An engine on the null backend with its own data and resource folders and a log capture.
class EngineFixture : public ::testing::Test {
protected:
    TempDir dataDir;
    TempDir resourceDir;
    Platform::Engine engine{Platform::EngineConfig{dataDir.path(), resourceDir.path()}};
    LogCapture log{engine.log()};

    // Steps `frames` frames of `dt` seconds.
    void Frames(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
};

}  // namespace Testing
