#pragma once
// A simple particle effect: a burst (and optionally a steady rate) of
// particles flying out from the object's position in random directions,
// fading out over their lifetime. Deterministic: the random stream is
// seeded per system. Positions are in the space of the object's parent
// (world units, or canvas units under a canvas). Simulated in its own update
// (game time), drawn as particle quads.
//
// stopAction Destroy: once the effect has stopped and its last particle is
// gone the object destroys itself; `lifetime` > 0 destroys it that many
// seconds after its creation in any case.
//
// While motion is reduced (engine::Motion) a play emits no particle; the
// effect still plays for its duration and stops as it would.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

enum class StopAction { None, Disable, Destroy };

class ParticleSystem : public Component {
public:
    ParticleSystem() : Component(ComponentKind::ParticleSystem) {}
    float duration = 1.f;  // seconds of emission per play
    bool loop = false;
    bool playOnAwake = false;    // plays before its first frame
    int burstCount = 12;         // emitted at the start of each play
    float rateOverTime = 0;      // particles per second while emitting
    float startLifetime = 0.6f;  // seconds
    float startSpeed = 3.f;      // units per second
    float startSize = 0.4f;      // units
    Color startColor = Color::White();
    float gravity = 0;  // units per second squared, downwards
    StopAction stopAction = StopAction::None;
    float lifetime = 0;  // > 0: destroy the object this long after creation
    std::uint32_t seed = 1;

    void Play();
    // Stops emitting; live particles fade out unless clear.
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing_; }
    // Playing or some particle still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    int PlayCount() const { return plays_; }

    // One simulation step (its update calls it with the frame's game time).
    void Simulate(float dt);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // Tells the world whether it is animating (playing or particles alive).
    void Report();
    void Emit(int count);
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0, emitCarry_ = 0, age_ = 0;
    int plays_ = 0;
    std::uint32_t rng_ = 1;
};

}  // namespace engine
