#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

enum class WrapMode { Once, Loop };

// Which transform value a curve drives.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ
};

struct Keyframe {
    float time;
    float value;
};

// Keyframed transform values of an object and its descendants, linearly interpolated;
// before the first key the first value holds, after the last the last one.
class AnimationClip {
public:
    struct Curve {
        std::string path;  // child path from the animated object; "" is the object itself
        AnimatedProperty property;
        std::vector<Keyframe> keys;  // by time
    };

    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once)
        : _name(std::move(name)), _length(length), _wrapMode(wrapMode) {}

    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    [[nodiscard]] float length() const noexcept { return _length; }
    [[nodiscard]] WrapMode wrapMode() const noexcept { return _wrapMode; }
    [[nodiscard]] const std::vector<Curve>& curves() const noexcept { return _curves; }

    // Keys are sorted by time as they come in.
    void SetCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    [[nodiscard]] static float Evaluate(const std::vector<Keyframe>& keys, float time);
    // Writes the pose at `time` into `root` and its descendants named by the curves.
    void SampleAnimation(GameObject& root, float time) const;

private:
    std::string _name;
    float _length;
    WrapMode _wrapMode;
    std::vector<Curve> _curves;
};

}  // namespace Platform
