/*
 * Keeps a piece's side codes, passes them to the markers under its holder, and tells subscribers
 * when an interaction starts or ends. The detached parts gathered in OnCreate are what moveToLast
 * and OnDestroy later work on, so a part added afterwards is not covered.
 */
#include "game/board/Square.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/board/DeatechParent.h"

void Square::OnCreate() {
    ObjectsToMove.clear();
    for (auto* part : gameObject().GetComponentsInChildren<DeatechParent>(false))
        ObjectsToMove.emplace_back(&part->transform());
}

void Square::OnDestroy() {
    // Drawn outside the piece, they would outlive it.
    for (auto& part : ObjectsToMove)
        if (part) engine::Destroy(&part->gameObject());
}

void Square::Initialize(const SideCodes& newSides) {
    sides = newSides;
    engine::Transform* holder = transform().Parent();
    for (int i = 0; i < 4; ++i) {
        // Skipped before the holder is looked at, so a piece with four blank sides needs no
        // holder.
        if (sides[i] == 0) continue;
        // A code on side 3 needs at least four children. When this throws, sides and the earlier
        // markers are already changed.
        if (!holder || holder->ChildCount() <= i)
            throw engine::MissingReference("piece \"" + gameObject().Name() + "\" has no holder with side marker " +
                                           std::to_string(i));
        SetMarker(*holder->GetChild(i), sides[i]);
    }
}

void Square::SetMarker(engine::Transform& marker, std::int32_t code) {
    auto* animator = marker.GetComponent<engine::Animator>();
    if (!animator) throw engine::MissingReference("side marker \"" + marker.gameObject().Name() + "\" has no animator");
    animator->SetInteger(kMarkerParameter, code);
}

void Square::StartInteracion() {
    if (OnInteracionStart.HasSubscribers()) OnInteracionStart.Invoke(this);
}

void Square::FininshInteracion() {
    if (OnInteracionFinish.HasSubscribers()) OnInteracionFinish.Invoke(this);
}

void Square::moveToLast() {
    // The holder goes first, so parts that share its parent end up in front of it.
    if (engine::Transform* holder = transform().Parent()) holder->SetAsLastSibling();
    for (auto& part : ObjectsToMove)
        if (part) part->SetAsLastSibling();
}
