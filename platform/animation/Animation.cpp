/*
 * Keeps a list of named clip states and moves the enabled ones forward each frame, writing their
 * poses to the object. Play() enables one state and rewinds all; OnFrame() then advances, samples
 * and finally disables it.
 */
#include "platform/animation/Animation.h"

#include "platform/engine/Engine.h"

#include <cmath>

namespace Platform {

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    _clip = clip;
    // Play() finds the default clip by name, so it needs a state; one already under that name is
    // left as it is.
    if (clip && GetState(clip->name()) == nullptr) AddClip(clip, clip->name());
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    if (AnimationState* existing = GetState(name)) {
        existing->clip = std::move(clip);
        existing->time = 0.0f;
        return;
    }
    // Growing the vector can move the states, so pointers from an earlier GetState() must not be
    // kept across this.
    _states.push_back({name, std::move(clip)});
}

AnimationState* Animation::GetState(const std::string& name) {
    for (auto& state : _states)
        if (state.name == name) return &state;
    return nullptr;
}

bool Animation::Play() { return _clip && Play(_clip->name()); }

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (target == nullptr) return false;
    for (auto& state : _states) {
        state.enabled = false;
        state.time = 0.0f;
    }
    target->enabled = true;
    return true;
}

void Animation::Stop() {
    for (auto& state : _states) {
        state.enabled = false;
        state.time = 0.0f;
    }
}

bool Animation::IsPlaying() const noexcept {
    for (const auto& state : _states)
        if (state.enabled) return true;
    return false;
}

void Animation::Sample() {
    for (const auto& state : _states)
        if (state.enabled && state.clip) state.clip->SampleAnimation(gameObject(), state.time);
}

void Animation::OnFrame() {
    const float dt = engine().time().deltaTime;
    for (auto& state : _states) {
        if (!state.enabled || !state.clip) continue;
        state.time += dt * state.speed;
        const float length = state.clip->length();
        if (state.clip->wrapMode() == WrapMode::Loop && length > 0.0f) {
            // Keeps the overshoot: with length 2, a time of 2.2 becomes 0.2.
            state.time = std::fmod(state.time, length);
            state.clip->SampleAnimation(gameObject(), state.time);
        } else if (state.time >= length) {
            // Samples the exact end before stopping, since a frame rarely lands on it: 1.03 in a
            // clip of length 1 poses at 1. A looping clip of length 0 also ends here.
            state.clip->SampleAnimation(gameObject(), length);
            state.enabled = false;
            state.time = 0.0f;
        } else {
            state.clip->SampleAnimation(gameObject(), state.time);
        }
    }
}

}  // namespace Platform
