#pragma once
// The Sandbox's turning square: each tap turns it a quarter turn clockwise
// with a tween (taps during a turn queue up another quarter), plays a blip
// and bursts a few sparks.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class TapGesture;
}  // namespace engine

class SandboxSquare : public engine::Component {
public:
    static constexpr float kTurnSeconds = 0.3f;

    engine::Ref<engine::AudioSource> sound;
    std::shared_ptr<const engine::AudioClip> blip;
    engine::Ref<engine::ParticleSystem> sparks;

    int Taps() const { return taps_; }
    // The angle the square turns towards (degrees about z).
    float TargetAngle() const { return target_; }
    void Turn();

protected:
    void OnStart() override;

private:
    int taps_ = 0;
    float target_ = 0;
    engine::Tween turning_;
};
