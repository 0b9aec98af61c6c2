#pragma once

#include "platform/animation/AnimationState.h"
#include "platform/engine/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Plays keyframed clips on its object. Each clip is a named state; `clip()` is the default
// one that Play() starts. Enabled states advance once a frame in scaled time; a clip that
// does not loop stops at its end, holding its last pose.
class Animation : public Behaviour {
public:
    [[nodiscard]] const std::shared_ptr<AnimationClip>& clip() const noexcept { return _clip; }
    // The default clip; it is also added as a state under its own name.
    void SetClip(std::shared_ptr<AnimationClip> clip);
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    // The state of that name; none when there is no such state.
    [[nodiscard]] AnimationState* GetState(const std::string& name);
    [[nodiscard]] const std::vector<AnimationState>& states() const noexcept { return _states; }

    // The default clip from its start, every other state stopped; false without one.
    bool Play();
    bool Play(const std::string& name);
    // Every state stopped and rewound; the pose stays where it is.
    void Stop();
    [[nodiscard]] bool IsPlaying() const noexcept;
    // Writes the pose of every enabled state at its current time, now.
    void Sample();

    void OnFrame() override;

private:
    std::shared_ptr<AnimationClip> _clip;
    std::vector<AnimationState> _states;
};

}  // namespace Platform
