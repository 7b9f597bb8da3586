/*
 * Wires the transform gesture's four events to a drag that moves the piece's holder, its parent
 * transform. A drag start finishes any running glide and stores the holder's position in oldPos,
 * and each change moves the holder within the board's bounds. The release either records a new
 * cell in the grid and glides there, or glides back to oldPos. A pause or a cancelled gesture
 * gives the drag up through AbandonDrag, which leaves the grid's entry as it was.
 */
#include "game/board/DraggableSquare.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TransformGesture.h"
#include "engine/physics/Collider2D.h"
#include "game/board/BoardSound.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"

void DraggableSquare::OnStart() {
    _square = GetComponent<::Square>();
    gesture = GetComponent<engine::TransformGesture>();
    if (!gesture) throw engine::MissingReference("a dragged piece needs a transform gesture");
    SubscribeGesture();
    oldPos = transform().Position();
    // One finger at a time: only one drag can be under way.
    engine::Input::SetMultiTouchEnabled(false);
    sfxManager = engine::GameObject::Find(BoardSound::kObjectName);
}

void DraggableSquare::SubscribeGesture() {
    // A resume without a pause before it must not hear every change twice.
    if (subscribed_ || !gesture) return;
    subscribed_ = true;
    started_ = gesture->TransformStarted.Subscribe(*this, [this](engine::TransformGesture& g) { OnPannedStart(g); });
    changed_ = gesture->Transformed.Subscribe(*this, [this](engine::TransformGesture& g) { OnPanned(g); });
    completed_ =
        gesture->TransformCompleted.Subscribe(*this, [this](engine::TransformGesture& g) { OnPannedComplete(g); });
    cancelled_ =
        gesture->TransformCancelled.Subscribe(*this, [this](engine::TransformGesture&) { OnPannedCancelled(); });
}

void DraggableSquare::UnsubscribeGesture() {
    if (!subscribed_) return;
    subscribed_ = false;
    // The gesture component may already be gone; subscribed_ is cleared first either way, so a
    // later resume can subscribe again.
    if (auto* g = gesture.Get()) {
        g->TransformStarted.Unsubscribe(started_);
        g->Transformed.Unsubscribe(changed_);
        g->TransformCompleted.Unsubscribe(completed_);
        g->TransformCancelled.Unsubscribe(cancelled_);
    }
}

engine::Transform& DraggableSquare::Holder() const {
    engine::Transform* holder = transform().Parent();
    if (!holder) throw engine::MissingReference("piece \"" + gameObject().Name() + "\" lies in no holder");
    return *holder;
}

engine::Rect DraggableSquare::Bounds() const { return _square->Grid->GridBounds(); }

engine::Transform* DraggableSquare::CellAt(engine::Vector2 point) const {
    auto* collider = engine::Physics2D::OverlapPoint(point, cellLayer);
    return collider ? &collider->transform() : nullptr;
}

void DraggableSquare::OnPannedStart(engine::TransformGesture&) {
    // Finished before the position is read, so oldPos is where the last glide was heading and not
    // a point halfway along it.
    glide_.Finish();
    oldPos = Holder().Position();
    isDraging = true;
    BoardSound::Of(sfxManager).Play(SoundEffect::DragStart);
    _square->moveToLast();
}

void DraggableSquare::OnPanned(engine::TransformGesture& sender) {
    engine::Transform& holder = Holder();
    engine::Vector3 p = holder.Position() + sender.DeltaPosition();
    engine::Rect b = Bounds();
    // The rectangle holds left, top, right and bottom, so width is the right limit itself and
    // height the lower limit of y.
    p.x = std::clamp(p.x, b.x, b.width);
    p.y = std::clamp(p.y, b.height, b.y);
    holder.SetPosition(p);
}

void DraggableSquare::OnPannedComplete(engine::TransformGesture&) {
    // A jump still gliding counts where it goes.
    glide_.Finish();
    engine::Transform& holder = Holder();
    engine::Transform* cell = CellAt(holder.Position().xy());
    // The grid counts the piece's own cell as taken, so a release over the starting cell fails
    // here and takes the free way back below.
    if (cell && _square->Grid->ChangeSquareCell(&*_square, cell)) {
        glide_.Start(*this, holder, cell->Position() - engine::Vector3{0, 0, 1});
        MoveComplete();
        _square->FininshInteracion();
        isDraging = false;
        return;
    }
    // The drop sound waits for the end of the glide back, and FininshInteracion is not called on
    // this path.
    glide_.Start(*this, holder, oldPos, [this] { MoveComplete(); });
    isDraging = false;
}

void DraggableSquare::MoveComplete() { BoardSound::Of(sfxManager).Play(SoundEffect::Drop); }

void DraggableSquare::OnPause(bool pause) {
    if (!pause) {
        SubscribeGesture();
        return;
    }
    // Unsubscribing comes before the gesture is switched off below, so the cancel this raises
    // cannot reach OnPannedCancelled and abandon the drag a second time.
    UnsubscribeGesture();
    if (!isDraging) return;
    // The finger still down must not carry on this drag after the resume.
    if (auto* g = gesture.Get(); g && g->enabled()) {
        g->SetEnabled(false);
        g->SetEnabled(true);
    }
    AbandonDrag();
}

// Without an end callback, so an abandoned drag returns with no drop sound.
void DraggableSquare::AbandonDrag() { glide_.Start(*this, Holder(), oldPos); }

void DraggableSquare::OnPannedCancelled() {
    if (!isDraging) return;
    isDraging = false;
    AbandonDrag();
}
