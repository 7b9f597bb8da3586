#pragma once
// The level editor: an author places pieces of every kind the board knows
// on the authoring layout, steps their side codes with taps, sets the par
// with the pop-up, tries the board in place, and copies the level's text
// for the level document.
//
// A tap on a cell with a kind chosen places a piece of that kind (or gives
// the piece there that kind when the tap lands in its middle); a tap near a
// side of a piece steps that side's code, 0 to 9 and round; the eraser
// removes the piece. The board shown is a real one: trying it hands the
// pieces the touches and counts the moves; a solved try offers its count as
// the par. The solver's fewest moves are shown as the level changes.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/BackKeyPress.h"
#include "game/play/LevelDesign.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class EditorPopUp;
class Grid;

class LevelEditor : public engine::Component {
public:
    static constexpr int kEraser = -1;
    // A tap closer than this to a cell's centre (world units, on either axis)
    // is in the piece's middle.
    static constexpr float kMiddle = 0.9f;
    // The solver looks at no more positions than this while the author works.
    static constexpr std::size_t kSolverStates = std::size_t{1} << 17;

    // --- authored ---
    engine::Ref<Grid> Board;
    // The edit mode's layout over the board (the EditorManager's GridObject).
    engine::Ref<engine::GameObject> Layout;
    engine::Ref<EditorPopUp> ParPopUp;
    engine::Ref<engine::GameObject> ParWindow;
    engine::Ref<engine::Text> ParLabel;
    engine::Ref<engine::Text> Status;
    engine::Ref<engine::Text> Selection;
    engine::Ref<engine::Text> Message;
    engine::Ref<engine::GameObject> EditBar;
    // The palette's pictures of the kinds (a world canvas), shown with the edit bar.
    engine::Ref<engine::GameObject> EditPictures;
    engine::Ref<engine::GameObject> TryBar;
    engine::Ref<engine::Text> TryCounter;
    engine::Ref<engine::GameObject> UseAsPar;
    engine::Ref<engine::GameObject> SolverPar;
    // The palette's kinds in order; the tools are these, then the eraser.
    std::vector<int> Kinds;
    // One mark per tool, shown on the chosen one.
    std::vector<engine::Ref<engine::GameObject>> ToolMarks;
    // One per cell, row by row, shown on the chosen cell.
    std::vector<engine::Ref<engine::GameObject>> CellMarks;
    // "W-L" of a level of the document to open; empty for a new level.
    std::string OpenLevel;
    // Where the back key and the back button lead (a catalogue level ID).
    std::string BackLevelID;

    // --- bound to the controls ---
    void SelectTool(int kind);
    // A click on a cell of the layout at a world point.
    void TapLayoutCell(const engine::Transform& cell, engine::Vector3 at);
    void TapCell(int line, int column, engine::Vector2 offset);
    void Clear();
    void StartTry();
    void StopTry();
    void OpenPar();
    void OpenParWith(int moves);
    void ParFromSolver();
    void ClosePar();
    void Copy();
    void Back();

    const LevelDesign& Design() const { return design_; }
    int Tool() const { return tool_; }
    bool Trying() const { return trying_; }
    int TryMoves() const { return tryMoves_; }
    // The solver's fewest moves for the level as it is, when it found them.
    std::optional<int> SolverMoves() const { return solverMoves_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Load();
    void Rebuild();
    void Refresh();
    void Say(const std::string& text);
    void OnTryMove();

    LevelDesign design_;
    int tool_ = 1;
    int selected_ = -1;
    bool trying_ = false;
    int tryMoves_ = 0;
    std::optional<int> solverMoves_;
    engine::BackKeyPress backPressed_;
};
