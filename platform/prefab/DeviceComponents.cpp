/*
 * Registers the sound source, camera, animation and particle system components with the fields a
 * scene file may give them. A field's value is read through a kind such as NumberKind or
 * AnimationClipKind, and a setter then applies the result to the component of a build. Animation
 * clips are written inline in the file, so AnimationClipKind builds them here, both for the "clip"
 * field and for each entry of "states". RegisterDeviceComponents is the entry point; the rest is
 * local to it.
 */
#include "platform/prefab/DeviceComponents.h"

#include "platform/animation/Animation.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Camera.h"
#include "platform/prefab/TypeRegistration.h"

namespace Platform::Prefab {

namespace {

using Json::Value;
using Settings = ParticleSystem::Settings;

// The quoted names belong to the file format: changing one breaks the files that use it, while the
// enumerators can be renamed freely.
const EnumKind<AnimatedProperty> PROPERTIES{{{"PositionX", AnimatedProperty::PositionX},
                                             {"PositionY", AnimatedProperty::PositionY},
                                             {"PositionZ", AnimatedProperty::PositionZ},
                                             {"RotationX", AnimatedProperty::RotationX},
                                             {"RotationY", AnimatedProperty::RotationY},
                                             {"RotationZ", AnimatedProperty::RotationZ},
                                             {"ScaleX", AnimatedProperty::ScaleX},
                                             {"ScaleY", AnimatedProperty::ScaleY},
                                             {"ScaleZ", AnimatedProperty::ScaleZ}}};
const EnumKind<WrapMode> WRAP_MODES{{{"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}}};

// {"name", "length", "wrapMode", "curves": [{"path", "property", "keys": [[at, value], ...]}]},
// each key at a fraction of the length, so that a clip keeps its shape at any length.
struct AnimationClipKind {
    using Type = std::shared_ptr<AnimationClip>;

    [[nodiscard]] Deferred<Type> Read(const FieldContext& context, const Value& value, const Origin& at) const {
        // Checked before AsObject, which would throw std::bad_variant_access with no word of the
        // place in the file.
        Expect(value, Value::Kind::Object, at);
        // A misspelt "wrapmode" is reported here instead of silently leaving the clip at Once.
        for (const auto& [name, member] : value.AsObject())
            if (name != "name" && name != "length" && name != "wrapMode" && name != "curves")
                throw at.At(name).Error("unknown member '" + name + "' of an animation clip");
        // Gives a required member, or throws at the clip's own place since a missing member has
        // none. Find takes the last of repeated members, so {"length": 1, "length": 2} has length
        // 2.
        const auto member = [&](const char* name) -> const Value& {
            const Value* found = value.Find(name);
            if (found == nullptr) throw at.Error(std::string("an animation clip needs its \"") + name + "\"");
            return *found;
        };
        // Read gives a deferred value; the trailing ({}) resolves it on the spot with an empty
        // argument. That works because texts, numbers and enum names do not depend on the objects
        // of a build.
        const std::string name = TextKind{}.Read(context, member("name"), at.At("name"))({});
        const float length = NumberKind<float>{}.Read(context, member("length"), at.At("length"))({});
        const WrapMode wrap = value.Find("wrapMode") != nullptr
                                  ? WRAP_MODES.Read(context, member("wrapMode"), at.At("wrapMode"))({})
                                  : WrapMode::Once;
        // The clip exists before its curves are read, but a bad curve throws out of Read, so a
        // half-filled clip is never handed on.
        auto clip = std::make_shared<AnimationClip>(name, length, wrap);
        const Value& curves = member("curves");
        Expect(curves, Value::Kind::Array, at.At("curves"));
        for (std::size_t i = 0; i < curves.AsArray().size(); ++i) {
            const Value& curve = curves.AsArray()[i];
            // Carries the curve's index, so an error points to the one curve that is wrong.
            const Origin curveAt = at.At("curves").At(i);
            Expect(curve, Value::Kind::Object, curveAt);
            std::string path;
            // The path may be left out and is then the empty string.
            if (const Value* p = curve.Find("path")) path = TextKind{}.Read(context, *p, curveAt.At("path"))({});
            const Value* property = curve.Find("property");
            const Value* keys = curve.Find("keys");
            if (property == nullptr || keys == nullptr) throw curveAt.Error("a curve needs its property and keys");
            Expect(*keys, Value::Kind::Array, curveAt.At("keys"));
            std::vector<Keyframe> frames;
            for (std::size_t k = 0; k < keys->AsArray().size(); ++k) {
                // x is the fraction of the length and y the value: in a clip of length 2, the key
                // [0.25, 10] becomes a keyframe at 0.5 with value 10.
                const Vector2 key = ReadVector2(keys->AsArray()[k], curveAt.At("keys").At(k));
                frames.push_back({length * key.x, key.y});
            }
            clip->SetCurve(path, PROPERTIES.Read(context, *property, curveAt.At("property"))({}), std::move(frames));
        }
        return Always(Type(std::move(clip)));
    }
};

// {"state name": clip, ...}: further states besides the default clip's, in order.
ComponentType::Setter AnimationStates(const FieldContext& context) {
    // The clips are built now, while the field is compiled, so a fault in the file shows before a
    // component is touched. A vector of pairs keeps the states in the order of the text, which a
    // map would sort.
    Expect(context.value(), Value::Kind::Object, context.origin());
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> states;
    for (const auto& [name, clip] : context.value().AsObject())
        states.emplace_back(name, AnimationClipKind{}.Read(context, clip, context.origin().At(name))({}));
    // The setter holds its own copy of the list but shares the clips: each component it is applied
    // to gets the same AnimationClip objects.
    return [states](Component& component, const BuiltObjects&) {
        // The cast is unchecked and relies on this setter being registered for Animation alone, as
        // it is below.
        for (const auto& [name, clip] : states) static_cast<Animation&>(component).AddClip(clip, name);
    };
}

// A field of the particle system's settings.
template <class T>
auto Main(T Settings::*member) {
    // T is deduced from the member pointer, so one template serves settings of different types.
    // `particles.main` is evaluated before `.*`, so the write lands in the settings and not in the
    // particle system itself.
    return [member](ParticleSystem& particles, T value) { particles.main.*member = std::move(value); };
}

}  // namespace

void RegisterDeviceComponents(ComponentRegistry& registry) {
    Register<AudioSource>(registry, "AudioSource")
        .Setter(
            "clip", [](AudioSource& source, std::shared_ptr<AudioClip> clip) { source.SetClip(std::move(clip)); },
            ClipKind{})
        .Setter(
            "volume", [](AudioSource& source, float volume) { source.SetVolume(volume); }, NumberKind<float>{})
        .Setter(
            "loop", [](AudioSource& source, bool loop) { source.SetLoop(loop); }, FlagKind{});
    // Has no fields here; registering it lets a file name the component.
    Register<Camera>(registry, "Camera");
    // "states" needs Custom because one value leads to several AddClip calls, where a Setter
    // passes on a single converted value.
    Register<Animation>(registry, "Animation")
        .Setter(
            "clip",
            [](Animation& animation, std::shared_ptr<AnimationClip> clip) { animation.SetClip(std::move(clip)); },
            AnimationClipKind{})
        .Custom("states", AnimationStates);
    // Named first because the "bursts" list below needs both this reader and, through decltype,
    // its type.
    auto burst = RecordKind<ParticleSystem::Burst>("a burst")
                     .Field("time", &ParticleSystem::Burst::time)
                     .Field("count", &ParticleSystem::Burst::count);
    // Main picks the setting to write and the kind beside it reads the file's value, so the two
    // must agree on the type: randomSeed is read as std::uint32_t, maxParticles as int. A new
    // setting needs one more line of this form.
    Register<ParticleSystem>(registry, "ParticleSystem")
        .Setter("duration", Main(&Settings::duration), NumberKind<float>{})
        .Setter("loop", Main(&Settings::loop), FlagKind{})
        .Setter("playOnAwake", Main(&Settings::playOnAwake), FlagKind{})
        .Setter("startLifetime", Main(&Settings::startLifetime), NumberKind<float>{})
        .Setter("startSpeed", Main(&Settings::startSpeed), NumberKind<float>{})
        .Setter("startSize", Main(&Settings::startSize), NumberKind<float>{})
        .Setter("startColor", Main(&Settings::startColor), ColourKind{})
        .Setter("gravity", Main(&Settings::gravity), NumberKind<float>{})
        .Setter("spreadDegrees", Main(&Settings::spreadDegrees), NumberKind<float>{})
        .Setter("directionDegrees", Main(&Settings::directionDegrees), NumberKind<float>{})
        .Setter("maxParticles", Main(&Settings::maxParticles), WholeKind<int>{})
        .Setter("rateOverTime", Main(&Settings::rateOverTime), NumberKind<float>{})
        .Setter("bursts", Main(&Settings::bursts), ListKind<decltype(burst)>{burst})
        .Setter("randomSeed", Main(&Settings::randomSeed), WholeKind<std::uint32_t>{});
}

}  // namespace Platform::Prefab
