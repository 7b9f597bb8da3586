/*
 * Emits, moves and fades particles one step per update, and ends the effect by its stop action or
 * its age. Play and Simulate both add particles through Emit, which draws from the system's own
 * random stream, so the order of the draws decides how an effect looks. Play, Stop and Simulate
 * each report to the world whether the effect is still alive.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// A zero state would stay zero through every shift and xor in Random01, so a seed of 0 becomes 1.
void ParticleSystem::OnCreate() { rng_ = seed ? seed : 1; }

// Plays before its first frame rather than at creation, so that an effect
// placed right after it was made bursts where it was put.
void ParticleSystem::OnStart() {
    if (playOnAwake && !playing_ && plays_ == 0) Play();
}

void ParticleSystem::OnUpdate() { Simulate(Time::DeltaTime()); }

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0x1000000);
}

// Particles of an earlier play stay alive, and age_ runs on, so replaying does not extend
// lifetime.
void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0;
    emitCarry_ = 0;
    ++plays_;
    Emit(burstCount);
    Report();
}

void ParticleSystem::Report() {
    if (auto* w = World::CurrentOrNull()) w->SetAnimating(*this, IsAlive());
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
    Report();
}

void ParticleSystem::Emit(int count) {
    // Reduced motion: the effect plays (and ends, and cleans up) as ever, unseen.
    if (Motion::Reduced()) return;
    Vector3 origin = transform().Position();
    for (int i = 0; i < count; ++i) {
        float a = Random01() * 2.f * 3.14159265f;
        // Half to one and a half times startSpeed: 3 gives 1.5 up to 4.5.
        float speed = startSpeed * (0.5f + Random01());
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed, 0};
        // A startLifetime of 0.6 gives 0.45 up to 0.75; the floor keeps the division by lifetime
        // in Simulate away from zero.
        p.lifetime = std::max(0.01f, startLifetime * (0.75f + 0.5f * Random01()));
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    age_ += dt;
    // Existing particles move before new ones are emitted, so a new particle is first drawn at its
    // origin.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        float left = 1.f - std::clamp(p.age / p.lifetime, 0.f, 1.f);
        p.color.a = startColor.a * left;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_) {
        playTime_ += dt;
        if (rateOverTime > 0) {
            // The fraction is carried over: at rate 10 and steps of 0.25 s, 2.5 emits 2 and keeps
            // 0.5, then 3.0 emits 3.
            emitCarry_ += rateOverTime * dt;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= n;
            Emit(n);
        }
        if (playTime_ >= duration) {
            if (loop) {
                playTime_ = 0;
                Emit(burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    Report();
    // Checked before the stop action and returns, so the object is not destroyed twice in one
    // step.
    if (lifetime > 0 && age_ >= lifetime) {
        Destroy(&gameObject());
        return;
    }
    // Without the plays_ check, an effect still waiting for its first Play would be stopped at
    // once.
    if (!IsAlive() && plays_ > 0) {
        if (stopAction == StopAction::Destroy)
            Destroy(&gameObject());
        else if (stopAction == StopAction::Disable)
            gameObject().SetActive(false);
    }
}

}  // namespace engine
