// The level editor on its real scene, driven by clicks and taps only.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/app/LaunchOptions.h"
#include "game/board/BoardLayout.h"
#include "game/board/Grid.h"
#include "game/board/LevelSolver.h"
#include "game/board/Square.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelUtil.h"
#include "game/play/EditorManager.h"
#include "game/play/EditorPopUp.h"
#include "game/play/LevelEditor.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/game/app/ShellFixture.h"
#include "tests/game/board/PieceDriver.h"
#include "tests/support/ToolRun.h"

using engine::GameObject;

namespace {

class EditorTest : public shell::ShellTest {
protected:
    // Opens the editor on the given level, or on a new design when the name is empty. The name
    // travels through the shared launch options, so it is cleared once the scene has had two
    // frames; otherwise it would still be set for whatever reads the options next.
    LevelEditor* Open(const std::string& level = "") {
        RegisterGameContent();
        RegisterEditorScene();
        LaunchOptions::Current().level = level;
        h.LoadScene("Editor");
        h.Step(2);
        LaunchOptions::Current().level.clear();
        editor = GameObject::FindObjectOfType<LevelEditor>();
        return editor;
    }
    // ASSERT leaves only this helper. If the object is missing, the failure is recorded but the
    // calling test carries on without the click.
    void Click(const std::string& name) {
        auto* obj = GameObject::Find(name);
        ASSERT_NE(obj, nullptr) << name;
        h.Click(*obj);
    }
    // A tap on a cell of the layout, offset from its centre (world units).
    void TapCell(int line, int column, engine::Vector2 offset = {}) {
        auto* cell = EditorManager::Instance()->Grid()->Cells[static_cast<size_t>(line * 4 + column)].Get();
        h.Tap(cell->Position() + engine::Vector3{offset.x, offset.y, 0});
    }
    // For objects known to be in the scene with a Text component; neither is checked before use.
    std::string Text(const std::string& name) { return GameObject::Find(name)->GetComponent<engine::Text>()->text; }
    // Null where the board has no piece, which is how the tests see that a cell was emptied.
    const Square* PieceAt(int line, int column) { return editor->Board->Squares()[line][column].Get(); }

    LevelEditor* editor = nullptr;
};

TEST_F(EditorTest, EveryKindTheTemplatesKnowIsPlacedAndItsSidesStepWithTaps) {
    Open();
    ASSERT_NE(editor, nullptr);
    for (int kind = 0; kind <= 7; ++kind)
        EXPECT_NE(std::find(editor->Kinds.begin(), editor->Kinds.end(), kind), editor->Kinds.end()) << kind;
    for (size_t i = 0; i < editor->Kinds.size(); ++i) {
        const int kind = editor->Kinds[i], line = static_cast<int>(i) / 4, column = static_cast<int>(i) % 4;
        Click("Tool" + std::to_string(kind));
        EXPECT_EQ(editor->Tool(), kind);
        TapCell(line, column);
        ASSERT_TRUE(editor->Design().At(line, column)) << kind;
        EXPECT_EQ(editor->Design().At(line, column)->kind, kind);
        const Square* piece = PieceAt(line, column);
        ASSERT_NE(piece, nullptr) << "the board shows kind " << kind;
    }
    // Sides step by taps near them: right twice, down once, up ten times (round to 0).
    TapCell(0, 0, {1.6f, 0.2f});
    // The larger part of the offset decides the side: 1.8 across against 0.3 down still counts as
    // right.
    TapCell(0, 0, {1.8f, -0.3f});
    TapCell(0, 0, {0.1f, -1.5f});
    for (int i = 0; i < 10; ++i) TapCell(0, 0, {0, 1.7f});
    TapCell(0, 0, {-1.2f, 0.5f});
    // The codes run right, down, left, up. Two taps on the right, one below and one on the left
    // give 2, 1, 1, and the ten taps above have come round to 0.
    EXPECT_EQ(editor->Design().At(0, 0)->sides, (SideCodes{2, 1, 1, 0}));
    EXPECT_EQ(PieceAt(0, 0)->sides, (SideCodes{2, 1, 1, 0})) << "the board follows the design";
    // The label counts cells from 1, then gives the kind, here 0, followed by the four side codes.
    EXPECT_EQ(Text("Selection"), "Cell 1, 1  \u00b7  0-2-1-1-0");

    // The middle of a piece takes the chosen kind and keeps the codes; the eraser takes the piece away.
    Click("Tool1");
    TapCell(0, 0);
    EXPECT_EQ(editor->Design().At(0, 0)->kind, 1);
    EXPECT_EQ(editor->Design().At(0, 0)->sides, (SideCodes{2, 1, 1, 0}));
    Click("Tool-1");
    // Tapped near the right side on purpose: with the eraser chosen the piece goes, and its side
    // does not step.
    TapCell(0, 0, {1.5f, 0});
    EXPECT_FALSE(editor->Design().At(0, 0));
    EXPECT_EQ(PieceAt(0, 0), nullptr);
    Click("Clear");
    EXPECT_TRUE(editor->Design().Empty());
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

// One move is said in the singular, in the status line and when a try solves it.
TEST_F(EditorTest, OneMoveIsNotMoves) {
    Open("1-1");
    ASSERT_EQ(editor->SolverMoves(), 1);
    EXPECT_EQ(Text("Status"), "Solvable in 1 move");
    auto pieces = editor->Design().Pieces();
    auto solution = LevelSolver::Solve(pieces);
    ASSERT_TRUE(solution);
    Click("Try");
    ASSERT_TRUE(editor->Trying());
    // The solver gave a single move, so playing the first of the sequence solves the board.
    piecedriver::Play(h, *editor->Board, pieces, solution->sequence.front());
    EXPECT_EQ(Text("Message"), "Solved in 1 move!");
}

TEST_F(EditorTest, TheParPopUpStartsFromTheParNeverLeavesZeroDownwardsAndSetsThePar) {
    Open("1-4");
    EXPECT_EQ(editor->Design().par, 4);
    EXPECT_EQ(editor->SolverMoves(), 4);
    EXPECT_EQ(Text("Status"), "Solvable in 4 moves");
    Click("Par");
    ASSERT_TRUE(editor->ParWindow->ActiveSelf());
    EXPECT_EQ(editor->ParPopUp->MovesText->text, "4") << "the pop-up shows the par it changes";
    // Six presses from 4 would lead to -2. The count stops at 0 and keeps no debt, so the single
    // Plus afterwards gives 1.
    for (int i = 0; i < 6; ++i) Click("Minus");
    EXPECT_EQ(editor->ParPopUp->MovesText->text, "0");
    Click("Plus");
    Click("Done");
    EXPECT_FALSE(editor->ParWindow->ActiveSelf());
    EXPECT_EQ(editor->Design().par, 1);
    EXPECT_EQ(editor->ParLabel->text, "Par 1");
    Click("Par");
    Click("UseSolver");
    Click("Done");
    EXPECT_EQ(editor->Design().par, 4);
}

TEST_F(EditorTest, ATrySolvedWithTheSolversMovesOffersItsCountAsThePar) {
    Open("1-4");
    auto pieces = editor->Design().Pieces();
    auto solution = LevelSolver::Solve(pieces);
    ASSERT_TRUE(solution);
    Click("Try");
    ASSERT_TRUE(editor->Trying());
    EXPECT_FALSE(editor->Layout->ActiveSelf()) << "the pieces take the touches";
    // The offer appears only once the try is solved.
    EXPECT_FALSE(GameObject::Find("UseAsPar"));
    for (const Move& move : solution->sequence) {
        piecedriver::Play(h, *editor->Board, pieces, move);
        // The gesture changes the board; this brings the list of pieces to the same position.
        // Without it the next gesture would be worked out from places the pieces have already
        // left.
        pieces = LevelSolver::Play(pieces, {move});
    }
    EXPECT_EQ(editor->TryMoves(), solution->moves);
    EXPECT_EQ(Text("Count"), std::to_string(solution->moves));
    EXPECT_EQ(Text("Message"), "Solved in " + std::to_string(solution->moves) + " moves!");
    Click("UseAsPar");
    EXPECT_EQ(editor->ParPopUp->Moves, solution->moves);
    // One step above the offered count, so the par becomes 5 where the design had 4. Accepting the
    // offer as it stood would not show that the par was set at all.
    Click("Plus");
    Click("Done");
    EXPECT_EQ(editor->Design().par, solution->moves + 1);
    EXPECT_FALSE(editor->Trying()) << "setting the par goes back to editing";
    EXPECT_TRUE(piecedriver::Holds(*editor->Board, editor->Design().Pieces())) << "the board as designed again";
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(EditorTest, TheBackKeyLeavesTheTryThenTheEditor) {
    std::vector<std::string> built;
    // Stands in for the real menu and notes each time it is built, so the test can tell when the
    // editor has been left.
    engine::SceneManager::Register("Menu", [&](engine::Scene&) { built.push_back("Menu"); });
    Open("1-2");
    Click("Try");
    h.PressBack();
    EXPECT_FALSE(editor->Trying());
    EXPECT_TRUE(built.empty());
    h.PressBack();
    // Gives the change of scene some frames to happen before the menu's builder is expected to
    // have run.
    h.Step(3);
    EXPECT_EQ(built, std::vector<std::string>{"Menu"});
}

TEST_F(EditorTest, CopiedTextIsALevelTheLevelToolChecks) {
    Open();
    // A corner of three pieces: a fixed one and two that turn into place.
    Click("Tool0");
    TapCell(1, 1);
    TapCell(1, 1, {1.6f, 0});   // right 1
    TapCell(1, 1, {0, -1.6f});  // down 1
    TapCell(1, 1, {0, -1.6f});  // down 2
    Click("Tool1");
    TapCell(1, 2);
    TapCell(1, 2, {0, 1.6f});  // up 1: a turn puts it on the left, facing (1, 1)
    TapCell(2, 1);
    for (int i = 0; i < 2; ++i) TapCell(2, 1, {-1.6f, 0});  // left 2: two turns put it up, facing (1, 1)
    // Without a value the solver found no solution, and reading the count below would not be
    // valid.
    ASSERT_TRUE(editor->SolverMoves());
    const int fewest = *editor->SolverMoves();
    EXPECT_GT(fewest, 0);
    Click("Par");
    // Sets the par to the solver's count; the tool's answer at the end, that the par is the
    // fewest, depends on it.
    Click("UseSolver");
    Click("Done");
    Click("Copy");
    const std::string text = engine::Platform::ClipboardText();
    EXPECT_EQ(text, editor->Design().LevelElement());
    EXPECT_EQ(Text("Message"), "Copied: paste it into resources/Levels.xml");

    // The copied text is a single level element, so it needs the surrounding elements before it
    // can be read as a document.
    const std::string document = "<GameLevel><Levels>\n" + text + "</Levels></GameLevel>\n";
    auto parsed = LevelDocument::Parse(document, "copied");
    ASSERT_TRUE(parsed.Levels && parsed.Levels->size() == 1);
    const GameLevel& level = parsed.Levels->front();
    EXPECT_EQ(level.ID, editor->Design().id);
    EXPECT_EQ(level.Moves, fewest);
    EXPECT_EQ(BoardLayout::Pieces(*level.Grid), editor->Design().Pieces());

    auto tool = testing_support::BuiltTool("quadrelle-levels");
    // Comes after the checks made in this process, so those still run when the tool has not been
    // built.
    if (tool.empty()) GTEST_SKIP() << "quadrelle-levels is not built (run through ctest)";
    const auto file = h.DataDir() / "Copied.xml";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the tool opens it.
    std::ofstream(file) << document;
    auto run = testing_support::RunTool(tool, {"check", file.string()}, h.DataDir());
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("par " + std::to_string(fewest)), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("par is the fewest yes"), std::string::npos) << run.out;
}

// The highest world counts first, then the highest level in it, whatever the order in the
// document: 2-3 outranks both 1-9 and the later 2-1, giving 2-4. IDs that are not two numbers,
// such as bonus and 03-x, are passed over, so 3-1 leads to 3-2.
TEST(LevelDesignTest, TheNextFreeIdFollowsTheLastWorldsLastLevel) {
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{}, "1-1"},
        {{"1-1", "1-2"}, "1-3"},
        {{"1-1", "2-3", "2-1", "1-9"}, "2-4"},
        {{"3-1", "bonus", "03-x", "2-8"}, "3-2"},
    };
    for (const auto& [ids, expected] : cases) {
        GameLevelContainer document;
        // Levels is optional. It is given an empty list here, so the first case is a document with
        // no levels and not one without a list.
        document.Levels.emplace();
        for (const char* id : ids) {
            GameLevel level;
            level.ID = id;
            document.Levels->push_back(level);
        }
        EXPECT_EQ(LevelDesign::NextFreeId(document), expected);
    }
}

TEST(LevelDesignTest, TheGridTextRoundTripsAndNamesAreEscaped) {
    LevelDesign design;
    design.id = "5-2";
    design.name = "Rock & <roll>";
    design.par = 3;
    design.Place(0, 3, 6);
    for (int i = 0; i < 12; ++i) design.CycleSide(0, 3, Sides::DOWN);  // 0..9, 0, 1, 2
    design.Place(3, 0, 2);
    design.CycleSide(3, 0, Sides::LEFT);
    design.CycleSide(2, 2, Sides::UP);  // an empty cell has no sides
    // Bars part the lines and commas the cells. A piece is its kind followed by right, down, left
    // and up, and an empty cell is a lone 0. Twelve steps down from 0 make 2, hence 6-0-2-0-0, and
    // the step on the empty cell (2, 2) leaves no trace.
    EXPECT_EQ(design.GridText(), "0, 0, 0, 6-0-2-0-0 | 0, 0, 0, 0 | 0, 0, 0, 0 | 2-0-0-1-0, 0, 0, 0");
    EXPECT_NE(design.LevelElement().find("<name>Rock &amp; &lt;roll&gt;</name>"), std::string::npos);
    LevelDesign back = LevelDesign::FromGameLevel(design.ToGameLevel());
    EXPECT_EQ(back.cells, design.cells);
    EXPECT_EQ(back.par, 3);
}

}  // namespace
