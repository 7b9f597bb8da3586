#pragma once
// The 4 x 4 board of a level: builds the pieces from the level's cell texts,
// keeps which piece sits on which cell, answers the pieces' cell questions
// and decides the link rule.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "game/board/BoardGeometry.h"
#include "game/board/BoardRules.h"
#include "game/board/Square.h"
#include "game/board/SquareType.h"
#include "game/content/GameLevel.h"

// The occupancy of the board, [line][column]; an empty reference is an empty cell.
using SquareTable = std::array<std::array<engine::Ref<::Square>, 4>, 4>;

class Grid : public engine::Component {
public:
    // The holder template: one per piece, its first four children the side
    // markers RIGHT, DOWN, LEFT, UP.
    const engine::Template* Square = nullptr;
    // Where the holders go.
    engine::Ref<engine::RectTransform> GridCanvas;
    // The cells, row by row: index = line * 4 + column.
    std::array<engine::Ref<engine::Transform>, 16> Cells;

    const SquareTable& Squares() const { return _squares; }
    // Left, top, right and bottom of the cell centres (x, y, width, height).
    engine::Rect GridBounds() const { return _gridBounds; }

    // Builds the level's pieces and returns them row by row. A cell that
    // should hold a piece but is not a piece code stops the build with a
    // PieceCodeError naming the cell; the pieces built before it stay.
    std::vector<::Square*> Initialize(const GameLevel& level);

    // {line, column} of a cell, or {-1, -1} when it is not one of Cells.
    std::array<int, 2> FindCellPosition(const engine::Transform* cell) const;
    bool IsEmpity(const engine::Transform* cell) const;
    bool IsEmpity(int line, int column) const;
    // Records square on a free cell; false when the cell is taken or off the board.
    bool AddSquareCell(::Square* square, int line, int column);
    bool ChangeSquareCell(::Square* square, const engine::Transform* cell);
    // Moves square's entry to a free cell (its own cell counts as taken) and
    // updates its line and column; false when the target is taken or off the board.
    bool ChangeSquareCell(::Square* square, int newLine, int newColum);

    // Takes square off the board (a bomb that has blown up): its cell is
    // empty from then on. False when square is not on the board.
    bool RemoveSquare(const ::Square* square);

    // The level has ended, won or lost: from then on nothing on the board
    // acts by itself (no blast, no countdown, no turn back behind the
    // window). A new level builds a new board.
    void EndPlay() { playEnded_ = true; }
    // An undo back to a board still in play.
    void ResumePlay() { playEnded_ = false; }
    bool PlayEnded() const { return playEnded_; }

    bool CheckSquare(const ::Square* square) const;
    bool CheckGrid() const;
    // One effect per linked side of square, at the top of the scene, 3 units
    // from the piece's centre towards that side. The board never removes them.
    void ShowLinkPartcle(const engine::Template* particleTemplate, const ::Square* square) const;

    // Distance of a link effect from the piece's centre, world units.
    static constexpr float kLinkEffectDistance = BoardGeometry::kLinkEffectDistance;
    static engine::Vector3 LinkEffectOffset(Sides side);

protected:
    // The kind's body template; tests count the loads here.
    virtual SquareType LoadSquareType(int squareID);

private:
    CodeTable Codes() const;

    SquareTable _squares;
    engine::Rect _gridBounds;
    bool playEnded_ = false;
};
