#pragma once
// The keyboard on a piece of the board: the focus can rest on the piece
// (engine::IFocusable); Enter taps a turning piece (its tap recogniser
// raises the tap, so the turn, its sound, a bomb's count and a timed
// piece's countdown follow as for a finger), and picks up a piece that
// moves. While it is picked up, the arrows carry it along its own paths
// only (the cells the rules let it reach in one interaction, one cell per
// arrow; a flicked piece shows where a flick that way stops), Enter drops it
// (the piece's own release: one move when it lands on another cell), and
// Escape puts it back at no cost. A finger or the mouse, a window over the
// board or the focus going elsewhere puts it back too.
//
// Enter on a piece that cannot move now (a fixed piece, a piece with no
// free cell on its paths) gives the piece's feedback instead.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/IFocusable.h"
#include "game/board/BoardMoves.h"
#include "game/board/PieceKinds.h"
#include "game/board/Sides.h"

class Square;

class PieceKeys : public engine::Component, public engine::IFocusable {
public:
    // A picked-up piece is drawn this much larger.
    static constexpr float kLiftScale = 1.12f;
    // The board first: the focus starts on a piece (a screen whose pieces
    // are a decoration sets 0).
    int focusPriority = 1;

    // Where a carried piece goes from cell `from` for an arrow (dLine,
    // dColumn: one of the four steps, line 0 at the top), given the cells
    // taken (its own included) and the cell it was picked up on: -1 when
    // its path does not go that way. A diagonal piece's first step takes
    // the diagonal clockwise of the arrow when it can, else the other one;
    // after it the arrows run along that diagonal only.
    static int NextCell(Motion motion, CellSet occupied, int own, int from, int dLine, int dColumn);

    // How the piece answers the player; Fixed for a body without a behaviour.
    Motion PieceMotion() const;
    bool Lifted() const { return lifted_; }
    // The cell a carried piece is over (a flicked one: where it would stop).
    int CursorCell() const { return cursor_; }

    engine::GameObject& FocusObject() override { return gameObject(); }
    bool CanFocus() const override;
    engine::Rect FocusScreenRect() const override;
    bool IsUiFocusable() const override { return false; }
    int FocusPriority() const override { return focusPriority; }
    void OnFocusSubmit() override;
    bool OnFocusArrow(engine::Vector2 direction) override;
    bool OnFocusBack() override;
    void OnFocusChanged(bool focused) override;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    Square* PieceSquare() const;
    engine::Transform* Holder() const;
    engine::Transform* Cell(int cell) const;
    CellSet Occupied() const;
    int OwnCell() const;
    void Lift();
    void Drop();
    // Back where it was picked up; nothing counted.
    void PutBack();
    void EndLift();
    void Feedback();

    bool lifted_ = false;
    int cursor_ = -1;
    std::optional<Sides> flick_;
    engine::Vector3 startPos_;
    engine::Vector3 scaleBefore_{1, 1, 1};
    engine::Ref<engine::Transform> lifted_look_;
};
