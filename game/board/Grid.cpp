/*
 * Builds a level's pieces and keeps _squares, the table of which piece sits on which cell.
 * Initialize fills the table through AddSquareCell, ChangeSquareCell moves an entry and
 * RemoveSquare clears one. Each piece's currentLine and currentColumn have to agree with its
 * entry, because moves and removals find the old entry through them. The link checks store
 * nothing: Codes reads the pieces' sides at each call, so a turned piece counts at once.
 */
#include "game/board/Grid.h"

#include "engine/core/GameObject.h"
#include "game/board/PieceCode.h"
#include "game/content/LevelDocumentError.h"
#include "game/content/LevelUtil.h"

SquareType Grid::LoadSquareType(int squareID) { return LevelUtil::LoadSquare(squareID); }

std::vector<::Square*> Grid::Initialize(const GameLevel& level) {
    // Drops the old entries only; the objects of an earlier board are not destroyed here.
    _squares = SquareTable{};
    std::vector<SquareType> kinds;  // each kind's template is loaded once per board
    std::vector<::Square*> built;

    auto first = Cells[0]->Position();
    auto last = Cells[15]->Position();
    _gridBounds = {first.x, first.y, last.x, last.y};

    if (!level.Grid) throw LevelDocumentError("level \"" + level.ID + "\" has no grid; its board cannot be built");
    if (!Square) throw engine::MissingReference("the board's holder template is not set");

    for (int line = 0; line < 4; ++line) {
        for (int column = 0; column < 4; ++column) {
            auto code = PieceCode::FromCell((*level.Grid)[line][column], line, column, level.ID);
            if (!code) continue;

            // Looked up afresh for each cell: emplace_back may move the kinds, which would leave a
            // pointer kept from an earlier cell dangling.
            const SquareType* type = nullptr;
            for (auto& k : kinds)
                if (k.ID == code->kind) type = &k;
            if (!type) type = &kinds.emplace_back(LoadSquareType(code->kind));
            if (!type->Square)
                throw engine::MissingReference("level \"" + level.ID + "\", cell (line " + std::to_string(line) +
                                               ", column " + std::to_string(column) + "): piece kind " +
                                               std::to_string(code->kind) + " has no template " +
                                               LevelUtil::kSquarePathPrefix + std::to_string(code->kind));

            // Inside this class Square is the holder template, ::Square the piece component and
            // type->Square the kind's body template.
            engine::GameObject* body = engine::Instantiate(type->Square);
            ::Square* square = body->GetComponent<::Square>();
            if (!square) {
                // The body exists by now; without this it would outlive the failed build.
                engine::DestroyImmediate(body);
                throw engine::MissingReference("the template of piece kind " + std::to_string(code->kind) +
                                               " has no Square component");
            }
            engine::GameObject* holder = engine::Instantiate(Square, &*GridCanvas);
            holder->transform().SetPosition(Cells[line * 4 + column]->Position());
            body->transform().SetParent(&holder->transform(), false);
            body->transform().SetLocalPosition({0, 0, 0});

            square->currentLine = line;
            square->currentColumn = column;
            square->Grid = this;
            square->Initialize(code->sides);
            // The result can be ignored: the table started empty and each cell comes up once.
            AddSquareCell(square, line, column);
            built.push_back(square);
        }
    }
    return built;
}

// Index 6 gives {1, 2}. A null cell gives {-1, -1} even if an entry of Cells is unset.
std::array<int, 2> Grid::FindCellPosition(const engine::Transform* cell) const {
    if (cell)
        for (int i = 0; i < 16; ++i)
            if (Cells[i] == cell) return {i / 4, i % 4};
    return {-1, -1};
}

bool Grid::IsEmpity(const engine::Transform* cell) const {
    auto p = FindCellPosition(cell);
    if (p[0] < 0) return false;
    return IsEmpity(p[0], p[1]);
}

// Off the board counts as not empty, so a slide needs no edge test of its own.
bool Grid::IsEmpity(int line, int column) const {
    if (!BoardRules::IsOnBoard(line, column)) return false;
    return !_squares[line][column];
}

bool Grid::AddSquareCell(::Square* square, int line, int column) {
    if (!BoardRules::IsOnBoard(line, column) || _squares[line][column]) return false;
    _squares[line][column] = square;
    return true;
}

bool Grid::ChangeSquareCell(::Square* square, const engine::Transform* cell) {
    auto p = FindCellPosition(cell);
    if (p[0] < 0) return false;
    return ChangeSquareCell(square, p[0], p[1]);
}

// Nothing changes unless the target is free, so a refused move leaves table and piece as they
// were. A piece that has no entry yet is simply placed.
bool Grid::ChangeSquareCell(::Square* square, int newLine, int newColum) {
    if (!square) throw engine::MissingReference("no piece given to move");
    if (!BoardRules::IsOnBoard(newLine, newColum) || _squares[newLine][newColum]) return false;
    // Only the piece's own entry is cleared, never another piece's.
    if (BoardRules::IsOnBoard(square->currentLine, square->currentColumn) &&
        _squares[square->currentLine][square->currentColumn] == square)
        _squares[square->currentLine][square->currentColumn] = nullptr;
    _squares[newLine][newColum] = square;
    square->currentLine = newLine;
    square->currentColumn = newColum;
    return true;
}

bool Grid::RemoveSquare(const ::Square* square) {
    if (!square || !BoardRules::IsOnBoard(square->currentLine, square->currentColumn)) return false;
    auto& entry = _squares[square->currentLine][square->currentColumn];
    // The piece keeps its old line and column after removal, so this comparison is what makes a
    // second call, or one after another piece took the cell, return false.
    if (entry != square) return false;
    entry = nullptr;
    return true;
}

CodeTable Grid::Codes() const {
    // Zeroed, so an empty cell shows code 0 on all four sides.
    CodeTable table{};
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 4; ++c)
            if (auto* s = _squares[l][c].Get()) table[l][c] = s->sides;
    return table;
}

bool Grid::CheckSquare(const ::Square* square) const {
    if (!square) throw engine::MissingReference("no piece given to check");
    return BoardRules::SquarePasses(Codes(), square->sides, square->currentLine, square->currentColumn);
}

bool Grid::CheckGrid() const { return BoardRules::BoardPasses(Codes()); }

engine::Vector3 Grid::LinkEffectOffset(Sides side) {
    auto [dl, dc] = BoardRules::Step(side);
    // Lines count downwards while y points up, hence the minus: a step of {1, 0} at distance 3
    // gives {0, -3, 0}.
    return {dc * kLinkEffectDistance, -dl * kLinkEffectDistance, 0};
}

void Grid::ShowLinkPartcle(const engine::Template* particleTemplate, const ::Square* square) const {
    if (!square) throw engine::MissingReference("no piece given for the link effect");
    auto facing = BoardRules::FacingCodes(Codes(), square->currentLine, square->currentColumn);
    auto linked = BoardRules::LinkedSides(square->sides, facing);
    auto centre = square->transform().Position();
    // The index into linked doubles as the Sides value, which the cast below relies on.
    for (int i = 0; i < 4; ++i) {
        if (!linked[i]) continue;
        engine::GameObject* effect = engine::Instantiate(particleTemplate);
        effect->transform().SetPosition(centre + LinkEffectOffset(static_cast<Sides>(i)));
    }
}
