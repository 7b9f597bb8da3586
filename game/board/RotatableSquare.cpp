#include "game/board/RotatableSquare.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/TapGesture.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardRules.h"
#include "game/board/BoardSound.h"
#include "game/board/Square.h"

void RotatableSquare::OnCreate() {
    _square = GetComponent<::Square>();
    auto* tap = GetComponent<engine::TapGesture>();
    if (!tap) throw engine::MissingReference("a turning piece needs a tap recogniser");
    // Through the virtual slot, so a subclass's override receives the taps.
    tap->Tapped.Subscribe(*this, [this](engine::TapGesture& sender) { OnTap(sender); });
    sfxManager = engine::GameObject::Find(BoardSound::kObjectName);
}

void RotatableSquare::OnTap(engine::TapGesture&) {
    if (_isRotating) return;
    // What is shown is what is checked: the codes and the holder's turn
    // happen together or not at all, and anything missing is met before
    // either starts.
    engine::Transform* holder = transform().Parent();
    if (!holder) throw engine::MissingReference("a turning piece must lie in its holder");
    ::Square& square = *_square;
    const SideCodes before = square.sides;
    const engine::Vector3 target = transform().EulerAngles() - engine::Vector3{0, 0, static_cast<float>(rotateAngle)};
    ChangeSides();
    try {
        engine::tween::RotateTo(*holder, target, kTurnSeconds).OnComplete(*this, [this] { OnRotationComplete(); });
    } catch (...) {
        square.sides = before;
        throw;
    }
    _isRotating = true;
    PlayTurnSound();
}

void RotatableSquare::PlayTurnSound() {
    // A missing sound player costs the sound, never the turn.
    try {
        BoardSound::Of(sfxManager).Play(SoundEffect::Turn);
    } catch (const std::exception& e) {
        engine::Log::Error(gameObject().Name() + ": the turn is silent: " + e.what());
    }
}

void RotatableSquare::OnRotationComplete() {
    // The finish event comes while the piece still counts as turning; the
    // piece is idle again afterwards whatever the event's handlers do.
    struct Idle {
        bool& turning;
        ~Idle() { turning = false; }
    } idle{_isRotating};
    _square->FininshInteracion();
}

void RotatableSquare::ChangeSides() { _square->sides = BoardRules::QuarterTurn(_square->sides); }
