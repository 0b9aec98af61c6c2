#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// A clip of `seconds` of a steady tone level, so the null output hears it while it plays.
inline std::shared_ptr<Platform::AudioClip> Tone(const std::string& name, float seconds = 0.05f) {
    const int frames = static_cast<int>(seconds * 44100.0f);
    auto clip = Platform::AudioClip::Create(name, frames, 1, 44100);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(frames), 0.5f), 0);
    return clip;
}

}  // namespace Testing
