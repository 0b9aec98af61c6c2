#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/graphics/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Platform {

// Emits particles from its object's position, simulated in scaled time once a frame.
// Switching emission off stops new particles; the living ones run out their lifetime.
class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 0.0f;
        float size = 0.0f;
        Color color;
    };
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };
    struct Settings {
        float duration = 1.0f;
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 1.0f;
        float startSpeed = 1.0f;
        float startSize = 0.1f;
        Color startColor;
        float gravity = 0.0f;           // units per second squared, downwards
        float spreadDegrees = 30.0f;    // either side of the direction
        float directionDegrees = 0.0f;  // from +y, turned towards +x
        int maxParticles = 500;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
        std::uint32_t randomSeed = 1;
    };

    Settings main;

    [[nodiscard]] bool emissionEnabled() const noexcept { return _emission; }
    void SetEmissionEnabled(bool enabled) noexcept { _emission = enabled; }

    // From the start of its duration; living particles stay.
    void Play();
    // No more emission until Play; living particles run out.
    void Stop();
    void Clear() { _particles.clear(); }
    [[nodiscard]] bool IsPlaying() const noexcept { return _playing; }
    [[nodiscard]] float time() const noexcept { return _time; }
    [[nodiscard]] int particleCount() const noexcept { return static_cast<int>(_particles.size()); }
    [[nodiscard]] const std::vector<Particle>& particles() const noexcept { return _particles; }
    void Simulate(float seconds);

    void OnCreated() override;
    void OnFrame() override;

private:
    void Emit(int count);

    bool _emission = true;
    bool _playing = false;
    float _time = 0.0f;
    float _owed = 0.0f;  // fractions of a particle carried to the next frame
    std::vector<Particle> _particles;
    std::mt19937 _random;
};

}  // namespace Platform
