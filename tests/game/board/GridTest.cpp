/*
 * Builds boards from level cell texts and checks how their pieces are placed, moved, linked,
 * layered and shown. The fixture registers the game content and instantiates a fresh board for
 * each of its tests; a test hands a level to Initialize, then compares the returned pieces, the
 * grid's own table and the scene hierarchy, which have to agree. Per-frame work, such as detaching
 * parts or removing an effect, shows only after the harness is stepped. The last two tests use no
 * board: one drives a side marker through its animator parameter, the other a toggle sender.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardGeometry.h"
#include "game/board/DeatechParent.h"
#include "game/board/Grid.h"
#include "game/board/LevelGeneratorToggleSender.h"
#include "game/board/PieceCodeError.h"
#include "game/board/SideMarker.h"
#include "game/board/Square.h"
#include "game/content/LevelDocumentError.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/SceneRegistry.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// A board that counts how often it loads each kind's template.
class CountingGrid : public Grid {
public:
    // Calls by kind. A kind that was never asked for has no entry, so comparing the whole map also
    // proves that no other kind was loaded.
    std::map<int, int> loads;

protected:
    // Counts before forwarding, so a load that throws is counted as well.
    SquareType LoadSquareType(int squareID) override {
        ++loads[squareID];
        return Grid::LoadSquareType(squareID);
    }
};

// Fills the board with "0", which builds no piece, then overwrites the listed cells, given as
// {line, column}. If a cell is listed twice the later text wins. The indices are not checked and
// must lie within the table.
GameLevel LevelWith(std::initializer_list<std::pair<std::pair<int, int>, const char*>> cells, std::string id = "9-9") {
    GameLevel level;
    level.ID = std::move(id);
    CellTexts texts;
    for (auto& row : texts) row.fill("0");
    for (auto& [cell, text] : cells) texts[cell.first][cell.second] = text;
    level.Grid = texts;
    return level;
}

// Allows 0.0001 on each axis, because world positions come out of float arithmetic and need not be
// bit-equal.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The harness is a member, so it exists before SetUp creates the board and lives until the test is
// over. The two pointers are plain views into the scene; the fixture deletes neither.
class GridTest : public ::testing::Test {
protected:
    // Registration has to come before LoadTemplate, which looks the board up among the registered
    // templates. A failed assertion here keeps the test body from running, so the tests use grid
    // without checking it.
    void SetUp() override {
        RegisterGameContent();
        board = engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kBoard));
        grid = board->GetComponent<Grid>();
        ASSERT_NE(grid, nullptr);
    }
    Transform* Cell(int line, int column) const { return &*grid->Cells[line * 4 + column]; }
    Transform& Canvas() const { return *grid->GridCanvas; }

    engine::testing::Harness h;
    GameObject* board = nullptr;
    Grid* grid = nullptr;
};

TEST_F(GridTest, BuildsEveryPieceOnItsCellRowByRow) {
    auto pieces = grid->Initialize(LevelWith({{{2, 3}, "2-0-0-0-5"},
                                              {{0, 1}, "1-3-0-0-0"},
                                              {{1, 1}, "10-1-1-1"},      // eight characters: empty
                                              {{3, 0}, "1-0-0-0-0"}}));  // nine: a piece with blank sides
    ASSERT_EQ(pieces.size(), 3u);
    // Line by line, whatever order the level lists its cells in: (2,3) is listed first but comes
    // back second, after (0,1).
    const std::array<std::array<int, 2>, 3> cells{{{0, 1}, {2, 3}, {3, 0}}};
    for (size_t i = 0; i < pieces.size(); ++i) {
        Square* s = pieces[i];
        auto [line, column] = cells[i];
        EXPECT_EQ(s->currentLine, line);
        EXPECT_EQ(s->currentColumn, column);
        EXPECT_EQ(s->Grid.Get(), grid);
        EXPECT_EQ(grid->Squares()[line][column].Get(), s);
        Transform* holder = s->transform().Parent();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->Parent(), &Canvas());
        EXPECT_EQ(holder->GetChild(4), &s->transform()) << "the body comes after the four markers";
        ExpectNear(holder->Position(), Cell(line, column)->Position());
        ExpectNear(s->transform().LocalPosition(), {0, 0, 0});
        EXPECT_EQ(s->gameObject().Layer(), BoardGeometry::kPieceLayer);
    }
    EXPECT_TRUE(grid->IsEmpity(1, 1));
    // A cell text is the kind followed by the codes for right, down, left and up. "1-3-0-0-0" is
    // therefore kind 1 with 3 on its right, and "2-0-0-0-5" is kind 2 with 5 on top.
    EXPECT_EQ(pieces[0]->sides, (SideCodes{3, 0, 0, 0}));
    EXPECT_EQ(pieces[1]->sides, (SideCodes{0, 0, 0, 5}));

    // The height is negative while the width is positive, so code that uses these bounds has to
    // mind the sign.
    auto bounds = grid->GridBounds();
    EXPECT_FLOAT_EQ(bounds.x, -6.6f);
    EXPECT_FLOAT_EQ(bounds.y, 6.6f);
    EXPECT_FLOAT_EQ(bounds.width, 6.6f);
    EXPECT_FLOAT_EQ(bounds.height, -6.6f);
}

TEST_F(GridTest, NonBlankSidesSetTheirMarkerAndBlankOnesLeaveItAlone) {
    auto pieces = grid->Initialize(LevelWith({{{1, 1}, "0-4-0-12-0"}}));
    // The holder's first four children are the markers, in the same order as the side codes: right
    // 4, down blank, left 12.
    Transform* holder = pieces[0]->transform().Parent();
    auto* right = holder->GetChild(0)->GetComponent<engine::Animator>();
    auto* down = holder->GetChild(1)->GetComponent<engine::Animator>();
    auto* left = holder->GetChild(2)->GetComponent<engine::Animator>();
    EXPECT_EQ(right->GetInteger(Square::kMarkerParameter), 4);
    EXPECT_EQ(left->GetInteger(Square::kMarkerParameter), 12);
    // HasParameter tells a marker that was never written from one that was set to 0, a difference
    // ShownCode, which gives 0 here, does not show.
    EXPECT_FALSE(down->HasParameter(Square::kMarkerParameter)) << "a blank side's marker is never touched";
    CodeGlyph glyph{};
    EXPECT_TRUE(holder->GetChild(0)->GetComponent<SideMarker>()->ShownGlyph(glyph));
    EXPECT_EQ(glyph, CodeGlyph::Pair);
    EXPECT_EQ(holder->GetChild(1)->GetComponent<SideMarker>()->ShownCode(), 0);
}

TEST_F(GridTest, EachKindsTemplateIsLoadedOncePerBoard) {
    // The counting grid is a second component on the same board. It does not come from the
    // template, so the references it builds with are copied over from the grid that does.
    auto* counting = board->AddComponent<CountingGrid>();
    counting->Square = grid->Square;
    counting->GridCanvas = grid->GridCanvas;
    counting->Cells = grid->Cells;
    auto level = LevelWith({{{0, 0}, "1-0-0-0-0"},
                            {{0, 1}, "0-0-0-0-0"},
                            {{1, 0}, "1-0-0-0-0"},
                            {{2, 2}, "1-1-1-1-1"},
                            {{3, 3}, "0-0-0-0-0"}});
    EXPECT_EQ(counting->Initialize(level).size(), 5u);
    // Five pieces of two kinds give one load each, so a kind that appears again reuses the
    // template from its first load.
    EXPECT_EQ(counting->loads, (std::map<int, int>{{0, 1}, {1, 1}}));
}

// Building goes row by row and is not rolled back. The unreadable "zz" in the third piece leaves
// the first two standing, so whoever catches the error holds a partly built board.
TEST_F(GridTest, ABrokenCellStopsTheBuildNamingItAndEarlierPiecesStay) {
    auto level =
        LevelWith({{{0, 0}, "1-0-0-0-0"}, {{1, 1}, "0-0-0-0-0"}, {{2, 0}, "1-0-0-0-zz"}, {{3, 3}, "0-0-0-0-0"}}, "1-4");
    try {
        grid->Initialize(level);
        ADD_FAILURE() << "built";
    } catch (const PieceCodeError& e) {
        // The message gives the level's ID and the cell counted from zero, which is what locates
        // the bad text in the level.
        EXPECT_NE(std::string(e.what()).find("level \"1-4\", cell (line 2, column 0)"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(grid->Squares()[0][0]);
    EXPECT_TRUE(grid->Squares()[1][1]);
    EXPECT_FALSE(grid->Squares()[3][3]) << "nothing after the broken cell";
    // 1 + 16 + 2 = 19 children: the broken cell must not leave an empty holder behind.
    EXPECT_EQ(Canvas().ChildCount(), 1 + 16 + 2) << "frame, cells and the two holders";
}

// A level whose Grid was never set is an error, unlike one full of "0" texts, which builds an
// empty board. A kind without a template is reported by the template path formed from its number.
TEST_F(GridTest, MissingGridsAndTemplatesFailClearly) {
    GameLevel noGrid;
    noGrid.ID = "1-1";
    EXPECT_THROW(grid->Initialize(noGrid), LevelDocumentError);
    try {
        grid->Initialize(LevelWith({{{0, 0}, "12-1-2-3-4"}}));
        ADD_FAILURE() << "built a kind without a template";
    } catch (const engine::MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("Squares/SquareBody12"), std::string::npos) << e.what();
    }
}

// A transform that is no cell, null included, is answered with {-1, -1}. IsEmpity says false for
// an occupied cell and also for a place off the board, so false alone does not mean that a piece
// is there.
TEST_F(GridTest, CellQuestionsAreAnsweredNotRaised) {
    grid->Initialize(LevelWith({{{1, 2}, "0-0-0-0-0"}}));
    EXPECT_EQ(grid->FindCellPosition(Cell(2, 3)), (std::array<int, 2>{2, 3}));
    EXPECT_EQ(grid->FindCellPosition(&board->transform()), (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(grid->FindCellPosition(nullptr), (std::array<int, 2>{-1, -1}));
    EXPECT_FALSE(grid->IsEmpity(&board->transform()));
    EXPECT_TRUE(grid->IsEmpity(Cell(0, 0)));
    EXPECT_FALSE(grid->IsEmpity(Cell(1, 2)));
    // One step past each of the four edges.
    for (auto [l, c] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}}) EXPECT_FALSE(grid->IsEmpity(l, c)) << l << c;
}

// The refusals run first on the same piece, so the checks after them show that a refused move
// leaves both the table and the piece's own position as they were.
TEST_F(GridTest, ChangeSquareCellMovesOnlyOntoAFreeCell) {
    auto pieces = grid->Initialize(LevelWith({{{0, 0}, "1-0-0-0-0"}, {{0, 1}, "1-0-0-0-0"}}));
    Square* a = pieces[0];
    EXPECT_FALSE(grid->AddSquareCell(a, 0, 1)) << "occupied";

    EXPECT_FALSE(grid->ChangeSquareCell(a, 0, 0)) << "its own cell counts as taken";
    EXPECT_FALSE(grid->ChangeSquareCell(a, 0, 1)) << "another piece's cell";
    EXPECT_FALSE(grid->ChangeSquareCell(a, &board->transform())) << "not a cell";
    EXPECT_FALSE(grid->ChangeSquareCell(a, 4, 0)) << "off the board";
    EXPECT_EQ(grid->Squares()[0][0].Get(), a);
    EXPECT_EQ(a->currentLine, 0);
    EXPECT_EQ(a->currentColumn, 0);

    // A successful move has to keep three things in step: the old cell is cleared, the new one
    // points to the piece, and the piece's line and column follow.
    EXPECT_TRUE(grid->ChangeSquareCell(a, Cell(2, 3)));
    EXPECT_FALSE(grid->Squares()[0][0]);
    EXPECT_EQ(grid->Squares()[2][3].Get(), a);
    EXPECT_EQ(a->currentLine, 2);
    EXPECT_EQ(a->currentColumn, 3);
    EXPECT_EQ(grid->Squares()[0][1].Get(), pieces[1]) << "the other piece is untouched";
}

TEST_F(GridTest, TheLinkRuleReadsTheCurrentCodes) {
    auto pieces = grid->Initialize(LevelWith({{{1, 1}, "1-2-0-0-0"}, {{1, 2}, "1-0-0-2-0"}}));
    EXPECT_TRUE(grid->CheckSquare(pieces[0]));
    EXPECT_TRUE(grid->CheckGrid());
    // The codes are changed on the piece itself and the grid is not told. The left side now shows
    // 3 against the neighbour's right 2, so both pieces fail: the rule reads the sides at the time
    // of the call.
    pieces[1]->sides = {0, 0, 3, 0};
    EXPECT_FALSE(grid->CheckSquare(pieces[0]));
    EXPECT_FALSE(grid->CheckSquare(pieces[1]));
    EXPECT_FALSE(grid->CheckGrid());

    // Building again replaces the table. The two mismatched pieces would fail the check if they
    // were still counted.
    grid->Initialize(LevelWith({}));
    EXPECT_TRUE(grid->CheckGrid()) << "a board without pieces";
}

TEST_F(GridTest, LinkEffectsAppearOnTheLinkedSidesOnly) {
    // (1,1) is linked DOWN to (2,1) and LEFT to (1,0); its RIGHT side faces a mismatch.
    auto pieces = grid->Initialize(
        LevelWith({{{1, 1}, "0-5-6-7-0"}, {{2, 1}, "0-0-0-0-6"}, {{1, 0}, "0-7-0-0-0"}, {{1, 2}, "0-0-0-4-0"}}));
    const engine::Template* effect = engine::Resources::LoadTemplate(BoardTemplates::kLinkEffect);
    // Looks only at the roots of the scene, so an effect placed under the board or the piece would
    // not be counted.
    auto countEffects = [] {
        int n = 0;
        for (auto* root : engine::World::Current().AllRoots())
            if (root->Name() == "LinkEffect") ++n;
        return n;
    };
    // Pieces come in row order, (1,0), (1,1), (1,2), (2,1), so index 1 is the piece at (1,1). Its
    // right 5 faces a left 4 and its top is blank, which leaves two links. Their effects appear in
    // side order, down before left.
    grid->ShowLinkPartcle(effect, pieces[1]);
    std::vector<Vector3> at;
    for (auto* root : engine::World::Current().AllRoots())
        if (root->Name() == "LinkEffect") at.push_back(root->transform().Position());
    ASSERT_EQ(at.size(), 2u) << "effects go to the top of the scene, one per linked side";
    // On the joint with the neighbour: half a pitch from the centre.
    Vector3 centre = pieces[1]->transform().Position();
    const float joint = BoardGeometry::kCellPitch / 2;
    ExpectNear(at[0], centre + Vector3{0, -joint, 0}, "DOWN");
    ExpectNear(at[1], centre + Vector3{-joint, 0, 0}, "LEFT");
    Vector3 below = pieces[1]->transform().Position() + Vector3{0, -BoardGeometry::kCellPitch, 0};
    ExpectNear(at[0], (centre + below) * 0.5f, "midway to the neighbour below");

    // The piece above has no link on these two sides, so the offsets are asked for directly. Y
    // grows upwards, hence the positive value for UP and the negative one for DOWN.
    ExpectNear(Grid::LinkEffectOffset(Sides::RIGHT), {joint, 0, 0});
    ExpectNear(Grid::LinkEffectOffset(Sides::UP), {0, joint, 0});

    h.StepSeconds(2);
    EXPECT_EQ(countEffects(), 0) << "the effect removes itself";
}

TEST_F(GridTest, MoveToLastBringsTheHolderAndThenTheDetachedPartsToTheFront) {
    // A kind made for this test, registered before Initialize loads it. Shadow is created before
    // Glow, and ObjectsToMove keeps that order.
    engine::Templates::Register("Squares/SquareBody50", [](GameObject& root) {
        root.AddComponent<Square>();
        for (const char* name : {"Shadow", "Glow"})
            GameObject::CreateUI(name, &root.transform())->AddComponent<DeatechParent>();
    });
    auto pieces = grid->Initialize(LevelWith({{{0, 0}, "50-0-0-0-0"}, {{0, 1}, "1-0-0-0-0"}}));
    Square* withParts = pieces[0];
    ASSERT_EQ(withParts->ObjectsToMove.size(), 2u);
    h.Step(2);  // the detached parts leave the piece before their first frame
    Transform& shadow = *withParts->ObjectsToMove[0];
    Transform& glow = *withParts->ObjectsToMove[1];
    EXPECT_EQ(shadow.Parent(), &Canvas()) << "under the nearest canvas";
    EXPECT_EQ(glow.Parent(), &Canvas());

    Transform* holderA = withParts->transform().Parent();
    Transform* holderB = pieces[1]->transform().Parent();
    // The canvas now ends with holderA, holderB, Shadow, Glow. Later children lie in front.
    ASSERT_EQ(Canvas().GetChild(Canvas().ChildCount() - 1), &glow);

    pieces[1]->moveToLast();
    EXPECT_EQ(Canvas().GetChild(Canvas().ChildCount() - 1), holderB) << "no detached parts: only the holder moves";
    EXPECT_EQ(Canvas().GetChild(Canvas().ChildCount() - 2), &glow);

    // The order goes from holderA, Shadow, Glow, holderB to holderB, holderA, Shadow, Glow. The
    // holder has to move before its parts, or it would end up covering them.
    withParts->moveToLast();
    int n = Canvas().ChildCount();
    EXPECT_EQ(Canvas().GetChild(n - 3), holderA);
    EXPECT_EQ(Canvas().GetChild(n - 2), &shadow);
    EXPECT_EQ(Canvas().GetChild(n - 1), &glow);
}

// Subscribers run inside the call that raises the event, in the order they subscribed, and receive
// the piece itself. "start" comes first although it was subscribed last, because start and finish
// are separate events.
TEST_F(GridTest, InteractionEventsReachEverySubscriberAtOnce) {
    auto pieces = grid->Initialize(LevelWith({{{0, 0}, "1-0-0-0-0"}}));
    Square* s = pieces[0];
    s->FininshInteracion();  // no subscriber: nothing happens
    std::vector<std::string> seen;
    s->OnInteracionFinish.Subscribe([&](Square* who) { seen.push_back(who == s ? "finish 1" : "?"); });
    s->OnInteracionFinish.Subscribe([&](Square*) { seen.push_back("finish 2"); });
    s->OnInteracionStart.Subscribe([&](Square*) { seen.push_back("start"); });
    s->StartInteracion();
    s->FininshInteracion();
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "finish 1", "finish 2"}));
}

TEST(SideMarkerLook, EachCodeShowsItsTabAndMark) {
    engine::testing::Harness h;
    // This test has no fixture, so it creates the harness and registers the content itself before
    // loading the holder.
    RegisterGameContent();
    auto* holder = engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kHolder));
    auto* marker = holder->transform().GetChild(0)->GetComponent<SideMarker>();
    auto* animator = marker->GetComponent<engine::Animator>();
    auto* tab = marker->transform().Find("Tab");
    auto active = [&](const char* name) { return tab->Find(name)->gameObject().ActiveSelf(); };
    struct Case {
        int code;
        bool tab;
        CodeGlyph glyph;
        // How many of the Mark children are on, counted from Mark0. A Number glyph uses none and
        // shows the Label instead.
        int marks;
    };
    // One marker goes through all the cases in turn, so each code also has to switch off what the
    // one before it left on: 12 follows a star with two marks, and -3 follows a label.
    for (auto c : {Case{0, false, {}, 0}, Case{1, true, CodeGlyph::Dot, 1}, Case{6, true, CodeGlyph::Plus, 2},
                   Case{9, true, CodeGlyph::Star, 2}, Case{12, true, CodeGlyph::Number, 0}, Case{-3, false, {}, 0}}) {
        animator->SetInteger(Square::kMarkerParameter, c.code);
        // The code counts as shown as soon as the parameter is set, without a step. A negative
        // code is reported unchanged although its tab stays hidden.
        EXPECT_EQ(marker->ShownCode(), c.code);
        CodeGlyph glyph{};
        ASSERT_EQ(marker->ShownGlyph(glyph), c.tab) << c.code;
        EXPECT_EQ(tab->gameObject().ActiveSelf(), c.tab) << c.code;
        if (!c.tab) continue;
        EXPECT_EQ(glyph, c.glyph) << c.code;
        EXPECT_EQ(active("Mark0"), c.marks > 0) << c.code;
        EXPECT_EQ(active("Mark1"), c.marks > 1) << c.code;
        EXPECT_EQ(active("Label"), c.glyph == CodeGlyph::Number) << c.code;
        CodeLook look{};
        ASSERT_TRUE(CodeLooks::Of(c.code, look));
        EXPECT_EQ(tab->GetComponent<engine::Image>()->color, look.tab) << c.code;
    }
    // A code above the table shows its number in its cycled colours.
    animator->SetInteger(Square::kMarkerParameter, 12);
    // The label gives the code itself, while the colours repeat after nine codes: 12 - 9 = 3, and
    // code 3 is row 2 of the table.
    EXPECT_EQ(tab->Find("Label")->GetComponent<engine::Text>()->text, "12");
    EXPECT_EQ(tab->GetComponent<engine::Image>()->color, CodeLooks::Table()[2].tab);
}

TEST(InertScripts, TheToggleSenderFindsItsSquareAndDoesNothing) {
    engine::testing::Harness h;
    // The object has to exist before the sender is stepped, since the sender looks it up by this
    // name. The final call has no check after it; it only has to return.
    GameObject::Create("Arrastavel");
    auto* sender = GameObject::Create("Sender")->AddComponent<LevelGeneratorToggleSender>();
    h.Step(2);
    EXPECT_EQ(sender->square.Get(), GameObject::Find("Arrastavel"));
    sender->SendChangeToSquare(3);
}

}  // namespace
