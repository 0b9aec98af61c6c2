/*
 * Ages and moves a capped list of particles by a time step and, while playing, adds new ones by
 * rate and by timed bursts. OnFrame passes the engine's frame time to Simulate, which updates the
 * living particles before it emits, so a new one is first moved in the next step. Play resets the
 * clock and the carried fraction that Simulate works on, but not the particles or the random
 * sequence.
 */
#include "platform/animation/ParticleSystem.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

void ParticleSystem::OnCreated() {
    _random.seed(main.randomSeed);
    if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
    _playing = true;
    _time = 0.0f;
    _owed = 0.0f;
    for (const auto& burst : main.bursts)
        if (burst.time <= 0.0f && _emission) Emit(burst.count);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const Vector3 origin = gameObject().transform().localPosition;
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < main.maxParticles; ++i) {
        // With a direction of 90 and a spread of 30 the angle falls between 60 and 120 degrees.
        const double angle = (main.directionDegrees + unit(_random) * main.spreadDegrees) * std::numbers::pi / 180.0;
        const Vector3 direction{static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle)), 0.0f};
        _particles.push_back(
            {origin, direction * main.startSpeed, 0.0f, main.startLifetime, main.startSize, main.startColor});
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    for (auto& p : _particles) {
        p.age += seconds;
        p.velocity.y -= main.gravity * seconds;
        p.position = p.position + p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;
    const float before = _time;
    _time += seconds;
    if (_emission) {
        // At a rate of 10 and steps of 0.25 seconds, 2.5 is owed: 2 are emitted and 0.5 is
        // carried, so the next step emits 3.
        _owed += main.rateOverTime * seconds;
        const int whole = static_cast<int>(std::floor(_owed));
        _owed -= static_cast<float>(whole);
        Emit(whole);
        for (const auto& burst : main.bursts)
            if (burst.time > before && burst.time <= _time) Emit(burst.count);
    }
    if (_time >= main.duration) {
        if (main.loop && main.duration > 0.0f) {
            _time = std::fmod(_time, main.duration);
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::OnFrame() { Simulate(engine().time().deltaTime); }

}  // namespace Platform
