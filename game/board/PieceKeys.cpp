/*
 * Lets the focused piece be played from the keyboard through the same recognisers a finger uses.
 * Submit either performs a tap at once or lifts the piece; while it is lifted, arrows choose a
 * cursor cell from what the rules allow, and a second submit drops it. A dragged piece keeps its
 * transform gesture open from lift to drop and its holder really moves with each arrow, while a
 * flicked piece only remembers a side and performs the flick on the drop. The per-frame update
 * ends the lift when the pan, the focus or the play is lost.
 */
#include "game/board/PieceKeys.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/FlickGesture.h"
#include "engine/input/TapGesture.h"
#include "engine/input/TransformGesture.h"
#include "engine/ui/FocusNavigator.h"
#include "game/board/BoardGeometry.h"
#include "game/board/BoardRules.h"
#include "game/board/BoardSound.h"
#include "game/board/DiagonalSquare.h"
#include "game/board/DraggableSquare.h"
#include "game/board/EdgeSquare.h"
#include "game/board/FlickerSquare.h"
#include "game/board/Grid.h"
#include "game/board/PieceFeedback.h"
#include "game/board/RotatableSquare.h"
#include "game/board/Square.h"
#include "game/board/StepSquare.h"

namespace {

bool OnBoard(int line, int column) { return line >= 0 && line < 4 && column >= 0 && column < 4; }
bool OnRing(int line, int column) { return line == 0 || line == 3 || column == 0 || column == 3; }

// The screen length of a flick the keys make: well over any flick threshold.
constexpr float kFlickPixels = 150.f;

}  // namespace

int PieceKeys::NextCell(Motion motion, CellSet occupied, int own, int from, int dLine, int dColumn) {
    const CellSet targets = BoardMoves::Targets(motion, occupied, own);
    auto open = [&](int cell) { return cell == own || (targets & BoardMoves::Bit(cell)) != 0; };
    const int line = from / 4, column = from % 4;
    switch (motion) {
        case Motion::FreeDrag:
        case Motion::EdgeDrag:
        case Motion::Step: {
            const int l = line + dLine, c = column + dColumn;
            if (!OnBoard(l, c)) return -1;
            const int cell = BoardMoves::CellOf(l, c);
            // Taken cells are returned too, so the piece can be carried across others; the landing
            // is left to the release.
            if (motion == Motion::FreeDrag) return cell;  // anywhere, as a finger carries it
            if (motion == Motion::EdgeDrag && !OnRing(l, c)) return -1;
            // A stepped piece goes to one cell and back, never on from there.
            if (motion == Motion::Step && from != own && cell != own) return -1;
            return open(cell) ? cell : -1;
        }
        case Motion::DiagonalDrag: {
            auto along = [&](int dl, int dc) {
                const int l = line + dl, c = column + dc;
                if (!OnBoard(l, c)) return -1;
                const int cell = BoardMoves::CellOf(l, c);
                return open(cell) ? cell : -1;
            };
            if (from == own) {
                // Clockwise of the arrow first (Up: up-right), then the other way.
                const int cwLine = dLine != 0 ? dLine : dColumn, cwColumn = dColumn != 0 ? dColumn : -dLine;
                // For Right (0, 1) the clockwise pair is (1, 1), down-right, and this one is (-1,
                // 1), up-right. For Up (-1, 0) this one is (-1, -1), up-left.
                const int ccwLine = dLine != 0 ? dLine : -dColumn, ccwColumn = dColumn != 0 ? dColumn : dLine;
                const int first = along(cwLine, cwColumn);
                return first >= 0 ? first : along(ccwLine, ccwColumn);
            }
            // On its diagonal: the arrow goes whichever way along it leans.
            const int ownLine = own / 4, ownColumn = own % 4;
            // The signs point away from the own cell. Picked up on 5 and now over 10, they are (1,
            // 1): Down leans 1 and goes on to 15, Left leans -1 and goes back to 5. A single arrow
            // step makes the lean 1 or -1, never 0.
            const int sl = line > ownLine ? 1 : -1, sc = column > ownColumn ? 1 : -1;
            const int lean = sl * dLine + sc * dColumn;
            return lean > 0 ? along(sl, sc) : along(-sl, -sc);
        }
        // Turning and fixed pieces have no path, and a flicked piece is handled in OnFocusArrow
        // before this is called.
        default: return -1;
    }
}

// The first behaviour found decides. A timed piece needs a RotatableSquare beside it, so it
// answers as a QuarterTurn here and Enter taps it.
Motion PieceKeys::PieceMotion() const {
    const engine::GameObject& g = gameObject();
    if (g.GetComponent<DiagonalSquare>()) return Motion::DiagonalDrag;
    if (g.GetComponent<EdgeSquare>()) return Motion::EdgeDrag;
    if (g.GetComponent<StepSquare>()) return Motion::Step;
    if (g.GetComponent<DraggableSquare>()) return Motion::FreeDrag;
    if (g.GetComponent<FlickerSquare>()) return Motion::Flick;
    if (g.GetComponent<RotatableSquare>()) return Motion::QuarterTurn;
    return Motion::Fixed;
}

Square* PieceKeys::PieceSquare() const { return gameObject().GetComponent<Square>(); }

// Carrying moves this parent, while the body itself only takes the lift scale. Callers must allow
// for null.
engine::Transform* PieceKeys::Holder() const { return transform().Parent(); }

// A cell of -1 gives null, which is how OnFocusArrow learns that NextCell found no way.
engine::Transform* PieceKeys::Cell(int cell) const {
    Square* square = PieceSquare();
    Grid* grid = square ? square->Grid.Get() : nullptr;
    if (!grid || cell < 0 || cell >= BoardMoves::kCells) return nullptr;
    return grid->Cells[static_cast<size_t>(cell)].Get();
}

CellSet PieceKeys::Occupied() const {
    CellSet out = 0;
    Square* square = PieceSquare();
    Grid* grid = square ? square->Grid.Get() : nullptr;
    if (!grid) return out;
    const SquareTable& table = grid->Squares();
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 4; ++c)
            if (table[static_cast<size_t>(l)][static_cast<size_t>(c)]) out |= BoardMoves::Bit(BoardMoves::CellOf(l, c));
    return out;
}

// OnFocusArrow and Drop take this as the cell of the pick-up, so it must not follow the cursor
// while the piece is carried.
int PieceKeys::OwnCell() const {
    Square* square = PieceSquare();
    return square ? BoardMoves::CellOf(square->currentLine, square->currentColumn) : -1;
}

// The camera and the holder are asked for because FocusScreenRect can make no rectangle without
// them.
bool PieceKeys::CanFocus() const {
    if (!isActiveAndEnabled() || !Holder() || !engine::Camera::Main()) return false;
    Square* square = PieceSquare();
    Grid* grid = square ? square->Grid.Get() : nullptr;
    return grid && !grid->PlayEnded();
}

engine::Rect PieceKeys::FocusScreenRect() const {
    auto* camera = engine::Camera::Main();
    engine::Transform* around = Holder();
    if (!camera || !around) return {};
    // A flicked piece stays in place until it is dropped, so the ring moving to the cursor cell is
    // what shows where it would stop.
    if (lifted_)
        if (engine::Transform* cell = Cell(cursor_)) around = cell;
    // A cell's square less a margin, in the space of what it surrounds, so
    // a board drawn smaller (the menu's emblem) gets a smaller ring.
    // The holder turns with its piece: its size, not its corners.
    const engine::Vector3 centre = around->Position();
    // The length of a transformed offset keeps the scale and loses the rotation: at a holder scale
    // of 0.5, half is 0.23 of the cell pitch at any angle.
    const float half =
        engine::Vector3::Distance(around->TransformPoint({BoardGeometry::kCellPitch * 0.46f, 0, 0}), centre);
    const engine::Vector3 a = camera->WorldToScreenPoint(centre - engine::Vector3{half, half, 0});
    const engine::Vector3 b = camera->WorldToScreenPoint(centre + engine::Vector3{half, half, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void PieceKeys::Feedback() {
    if (auto* feedback = GetComponent<PieceFeedback>()) feedback->Show();
}

void PieceKeys::OnFocusSubmit() {
    if (lifted_) {
        Drop();
        return;
    }
    switch (PieceMotion()) {
        case Motion::QuarterTurn: {
            auto* tap = GetComponent<engine::TapGesture>();
            auto* camera = engine::Camera::Main();
            engine::Transform* holder = Holder();
            // The tap is made at the holder's centre on the screen, so the recogniser gets a
            // position as it would from a finger.
            const engine::Vector2 at =
                camera && holder ? camera->WorldToScreenPoint(holder->Position()).xy() : engine::Vector2{};
            // A timed piece turning back takes no tap.
            if (!tap || !tap->Perform(at)) Feedback();
            return;
        }
        case Motion::Fixed: Feedback(); return;
        default: Lift(); return;
    }
}

// Looks for a possible move before it claims the gesture, so a stuck piece gives its feedback
// without a pan left open. The lifted state is set only after the claim succeeds.
void PieceKeys::Lift() {
    const Motion motion = PieceMotion();
    const int own = OwnCell();
    const CellSet occupied = Occupied();
    bool anywhere = BoardMoves::Targets(motion, occupied, own) != 0;
    // For a flick one open side out of four is enough, and this answer replaces the one from
    // Targets.
    if (motion == Motion::Flick) {
        anywhere = false;
        for (int s = 0; s < 4; ++s) anywhere = anywhere || BoardMoves::FlickStop(occupied, own, static_cast<Sides>(s));
    }
    engine::Transform* holder = Holder();
    if (!anywhere || !holder) {
        Feedback();
        return;
    }
    if (motion != Motion::Flick) {
        auto* pan = GetComponent<engine::TransformGesture>();
        if (!pan || !pan->Begin()) return;  // a finger has it, or it is paused
    } else {
        auto* flicker = GetComponent<FlickerSquare>();
        // A piece still sliding from its last flick cannot be picked up.
        if (!flicker || flicker->_isMoving) return;
        if (Square* square = PieceSquare()) square->moveToLast();
    }
    lifted_ = true;
    cursor_ = own;
    flick_.reset();
    // Kept for two uses: PutBack returns the holder here, and the arrows keep its z.
    startPos_ = holder->Position();
    scaleBefore_ = transform().LocalScale();
    transform().SetLocalScale(scaleBefore_ * kLiftScale);
}

// False leaves the arrow to whoever moves the focus. Once the piece is lifted the arrow is always
// used up, even when the way is blocked, so the focus stays on the piece.
bool PieceKeys::OnFocusArrow(engine::Vector2 direction) {
    if (!lifted_) return false;
    // The direction's y grows upwards and lines grow downwards, so up (0, 1) becomes line step -1.
    const int dLine = direction.y > 0 ? -1 : direction.y < 0 ? 1 : 0;
    const int dColumn = direction.x > 0 ? 1 : direction.x < 0 ? -1 : 0;
    const Motion motion = PieceMotion();
    const int own = OwnCell();
    if (motion == Motion::Flick) {
        const Sides side = dColumn > 0 ? Sides::RIGHT : dColumn < 0 ? Sides::LEFT : dLine > 0 ? Sides::DOWN : Sides::UP;
        // A blocked side leaves the earlier choice standing, so Enter still flicks the way that
        // was last open.
        if (auto stop = BoardMoves::FlickStop(Occupied(), own, side)) {
            flick_ = side;
            cursor_ = *stop;
        }
        return true;  // a blocked way: nothing moves, the piece stays picked up
    }
    const int next = NextCell(motion, Occupied(), own, cursor_, dLine, dColumn);
    engine::Transform* cell = Cell(next);
    engine::Transform* holder = Holder();
    if (!cell || !holder) return true;
    cursor_ = next;
    const engine::Vector3 at = cell->Position();
    holder->SetPosition({at.x, at.y, startPos_.z});
    if (motion == Motion::Step)
        if (auto* step = GetComponent<StepSquare>()) BoardSound::Of(step->sfxManager).Play(SoundEffect::Jump);
    return true;
}

// Resets only the look and the flags. Moving the holder and ending the pan are left to the caller,
// and cursor_ keeps its last value.
void PieceKeys::EndLift() {
    if (!lifted_) return;
    lifted_ = false;
    flick_.reset();
    transform().SetLocalScale(scaleBefore_);
}

void PieceKeys::Drop() {
    const Motion motion = PieceMotion();
    // Copied before EndLift, which clears flick_.
    const std::optional<Sides> flick = flick_;
    const bool moved = cursor_ != OwnCell();
    EndLift();
    if (motion == Motion::Flick) {
        // With no open side chosen the piece is simply put down and no flick is made.
        if (!flick || !moved) return;
        auto [dl, dc] = BoardRules::Step(*flick);
        // The minus turns a line step into screen y: a step of (1, 0), one line down, becomes a
        // flick of (0, -150).
        if (auto* gesture = GetComponent<engine::FlickGesture>())
            gesture->Perform({static_cast<float>(dc) * kFlickPixels, static_cast<float>(-dl) * kFlickPixels});
        return;
    }
    // The piece's own release: it lands on the cell under it, or goes back.
    if (auto* pan = GetComponent<engine::TransformGesture>()) pan->End(false);
}

// Does nothing unless the piece is lifted, so its several callers need not check. EndLift clears
// that state first, so a call coming back in while the pan ends returns at once.
void PieceKeys::PutBack() {
    if (!lifted_) return;
    const Motion motion = PieceMotion();
    EndLift();
    if (motion == Motion::Flick) return;
    // The holder goes back before the pan is ended, so whatever answers the cancelled pan finds it
    // at its start.
    if (engine::Transform* holder = Holder()) holder->SetPosition(startPos_);
    if (auto* pan = GetComponent<engine::TransformGesture>()) pan->End(true);
}

bool PieceKeys::OnFocusBack() {
    if (!lifted_) return false;
    PutBack();
    return true;
}

void PieceKeys::OnFocusChanged(bool focused) {
    if (!focused) PutBack();
}

void PieceKeys::OnUpdate() {
    if (!lifted_) return;
    // The pan ended elsewhere (a pause abandoned the drag): nothing is carried.
    if (PieceMotion() != Motion::Flick)
        if (auto* pan = GetComponent<engine::TransformGesture>(); !pan || !pan->IsTransforming()) {
            // The holder is not moved here: it stays where the end of the pan left it.
            EndLift();
            return;
        }
    engine::FocusNavigator& focus = engine::FocusNavigator::Get();
    // A window over the board (the pause) puts it back as a finger would.
    const bool held = focus.RingShown() && focus.Focused() == this && engine::FocusNavigator::Reachable(*this);
    Square* square = PieceSquare();
    Grid* grid = square ? square->Grid.Get() : nullptr;
    if (!held || !grid || grid->PlayEnded()) PutBack();
}

// A piece disabled while it is carried must not keep its pan open or its larger scale.
void PieceKeys::OnDisable() { PutBack(); }
