#include "game/board/RotatableSquare.h"

#include "engine/core/GameObject.h"
#include "engine/input/TapGesture.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardRules.h"
#include "game/board/Square.h"
#include "game/play/SFXManager.h"

void RotatableSquare::OnCreate() {
    _square = GetComponent<::Square>();
    auto* tap = GetComponent<engine::TapGesture>();
    if (!tap) throw engine::MissingReference("a turning piece needs a tap recogniser");
    // Through the virtual slot, so a subclass's override receives the taps.
    tap->Tapped.Subscribe(*this, [this](engine::TapGesture& sender) { OnTap(sender); });
    sfxManager = engine::GameObject::Find(SFXManager::kObjectName);
}

void RotatableSquare::OnTap(engine::TapGesture&) {
    if (_isRotating) return;
    _isRotating = true;
    engine::Vector3 target = transform().EulerAngles() - engine::Vector3{0, 0, static_cast<float>(rotateAngle)};
    engine::Transform* holder = transform().Parent();
    if (!holder) throw engine::MissingReference("a turning piece must lie in its holder");
    engine::tween::RotateTo(*holder, target, kTurnSeconds).OnComplete(*this, [this] { OnRotationComplete(); });
    auto* player = sfxManager->GetComponent<SFXManager>();
    if (!player) throw engine::MissingReference("\"" + sfxManager->Name() + "\" carries no sound-effect player");
    player->PlaySFX(kTurnSound);
    ChangeSides();
}

void RotatableSquare::OnRotationComplete() {
    _square->FininshInteracion();
    _isRotating = false;
}

void RotatableSquare::ChangeSides() { _square->sides = BoardRules::QuarterTurn(_square->sides); }
