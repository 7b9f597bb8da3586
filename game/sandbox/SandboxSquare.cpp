/*
 * Turns a square about z on each tap, keeping the goal angle apart from the angle on screen so
 * that quick taps add up.
 */
#include "game/sandbox/SandboxSquare.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/TapGesture.h"

void SandboxSquare::OnStart() {
    target_ = transform().EulerAngles().z;
    if (auto* tap = gameObject().GetComponent<engine::TapGesture>())
        tap->Tapped.Subscribe(*this, [this](engine::TapGesture&) { Turn(); });
}

void SandboxSquare::Turn() {
    ++taps_;
    // Steps from the last goal, not from the current pose: with a goal of 270, a tap in mid-turn
    // still aims at exactly 180.
    target_ = engine::Repeat360(target_ - 90.f);
    turning_.Kill();
    turning_ = engine::tween::RotateTo(transform(), {0, 0, target_}, kTurnSeconds);
    if (sound && blip) sound->PlayOneShot(blip);
    if (sparks) sparks->Play();
}
