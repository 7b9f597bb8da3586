// The hint and the notice of a board that can no longer be solved: the
// solver's worker, the gesture a hint shows, and both on the real level
// scene (the warning before the first hint, the two-star cap, the notice
// exactly when no solution is left, answers for a board that has changed
// since, and a scene left while the solver works).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/dialogs/Dialog.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/board/BoardLayout.h"
#include "game/board/BombSquare.h"
#include "game/board/LevelSolver.h"
#include "game/board/LiveBoard.h"
#include "game/levelmanager/LevelStars.h"
#include "game/play/HintController.h"
#include "game/play/HintGesture.h"
#include "game/play/HintMarker.h"
#include "game/play/SolverWorker.h"
#include "tests/game/board/PieceDriver.h"
#include "tests/game/play/LevelFixture.h"

namespace {

using level_test::Entry;
using level_test::LevelFixture;
using Answer = SolverWorker::Answer;
using Job = SolverWorker::Job;

PlacedPiece P(int line, int column, int kind, SideCodes sides) { return {line, column, {kind, sides}}; }

// A turning piece three quarter turns from linking the fixed one.
const std::vector<PlacedPiece> kThreeTurns{P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 1, {0, 0, 0, 1})};
// Nothing ever links the fixed piece.
const std::vector<PlacedPiece> kNoWay{P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 0, {0, 0, 2, 0})};

// A search of the test's own that holds on one position until the gate
// opens or the worker calls it off; every other position is searched.
struct Gate {
    std::vector<PlacedPiece> holdOn;
    std::atomic<bool> open{false};
    std::atomic<int> started{0};
    std::atomic<int> calledOff{0};
};

SolverWorker::SolveFn Held(std::shared_ptr<Gate> gate) {
    return [gate](const Job& job, const std::atomic<bool>& cancel) {
        if (job.pieces != gate->holdOn) return SolverWorker::Solve(job, cancel);
        ++gate->started;
        while (!gate->open && !cancel) std::this_thread::yield();
        if (cancel) ++gate->calledOff;
        Answer a;
        a.kind = Answer::Kind::NoSolution;  // the wrong answer for any board after it
        return a;
    };
}

// Waits for the thread's answer (no clock: it comes when the search ends).
std::optional<Answer> TakeWhenReady(SolverWorker& worker) {
    for (;;) {
        if (auto a = worker.Take()) return a;
        if (!worker.Waiting()) return std::nullopt;
        std::this_thread::yield();
    }
}

TEST(SolverWorkerTest, InlineTheSearchRunsInTheTakeAfterTheJob) {
    SolverWorker worker(SolverWorker::Mode::Inline);
    EXPECT_FALSE(worker.Take()) << "no job, no answer";
    auto ticket = worker.Submit({kThreeTurns, -1});
    EXPECT_TRUE(worker.Waiting());
    auto a = worker.Take();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ticket, ticket);
    EXPECT_EQ(a->kind, Answer::Kind::Solved);
    EXPECT_EQ(a->solution.moves, 3);
    EXPECT_FALSE(worker.Take()) << "an answer is given once";
    EXPECT_FALSE(worker.Waiting());
}

TEST(SolverWorkerTest, TheAnswerSaysSolvedNoneWithinTheBoundOrGaveUp) {
    std::atomic<bool> go{false}, stop{true};
    EXPECT_EQ(SolverWorker::Solve({kThreeTurns, 3}, go).kind, Answer::Kind::Solved);
    EXPECT_EQ(SolverWorker::Solve({kThreeTurns, 2}, go).kind, Answer::Kind::NoSolution);
    EXPECT_EQ(SolverWorker::Solve({kNoWay, -1}, go).kind, Answer::Kind::NoSolution);
    std::vector<PlacedPiece> endless;
    for (int i = 0; i < 12; ++i)
        endless.push_back(P(i / 4, i % 4, 3, {i % 4 + 1, (i + 1) % 4 + 1, (i / 4) + 1, (i % 3) + 5}));
    auto calledOff = SolverWorker::Solve({endless, -1}, stop);
    EXPECT_EQ(calledOff.kind, Answer::Kind::GaveUp);
    EXPECT_FALSE(calledOff.trouble.empty());
    auto unknown = SolverWorker::Solve({{P(0, 0, 42, {})}, -1}, go);
    EXPECT_EQ(unknown.kind, Answer::Kind::GaveUp) << "a kind the solver does not know";
}

TEST(SolverWorkerTest, AnAnswerToAnEarlierJobIsNeverGiven) {
    // Inline: the job replaced is never searched.
    SolverWorker inline_(SolverWorker::Mode::Inline);
    inline_.Submit({kNoWay, -1});
    auto second = inline_.Submit({kThreeTurns, -1});
    auto a = inline_.Take();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ticket, second);
    EXPECT_EQ(a->kind, Answer::Kind::Solved);

    // Threaded: the search under way is called off and its answer dropped.
    auto gate = std::make_shared<Gate>();
    gate->holdOn = kNoWay;
    SolverWorker threaded(SolverWorker::Mode::Threaded, Held(gate));
    threaded.Submit({kNoWay, -1});
    while (gate->started == 0) std::this_thread::yield();
    auto latest = threaded.Submit({kThreeTurns, -1});
    auto b = TakeWhenReady(threaded);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->ticket, latest);
    EXPECT_EQ(b->kind, Answer::Kind::Solved);
    EXPECT_EQ(gate->calledOff, 1);

    // Dropped: nothing comes.
    threaded.Submit({kThreeTurns, -1});
    threaded.Drop();
    EXPECT_FALSE(TakeWhenReady(threaded));
}

TEST(SolverWorkerTest, DestroyedWhileSearchingItCallsTheSearchOffAndEnds) {
    auto gate = std::make_shared<Gate>();
    gate->holdOn = kNoWay;
    {
        SolverWorker worker(SolverWorker::Mode::Threaded, Held(gate));
        worker.Submit({kNoWay, -1});
        while (gate->started == 0) std::this_thread::yield();
    }
    EXPECT_EQ(gate->calledOff, 1);
}

TEST(HintGestureTest, TheFingersWayForEachKindOfMove) {
    auto cell = [](int l, int c) { return BoardMoves::CellOf(l, c); };
    struct Case {
        const char* name;
        std::vector<PlacedPiece> pieces;
        Move move;
        HintGesture expected;
    };
    const Case cases[] = {
        {"a tap stays on the piece",
         {P(1, 2, 1, {1, 0, 0, 0})},
         {Move::Action::Tap, 1, 2, 1, 2},
         {HintGesture::Kind::Tap, cell(1, 2), {cell(1, 2)}, Sides::RIGHT}},
        {"a blast comes by itself",
         {P(1, 2, 8, {1, 0, 0, 0})},
         {Move::Action::Explode, 1, 2, 1, 2},
         {HintGesture::Kind::Wait, cell(1, 2), {cell(1, 2)}, Sides::RIGHT}},
        {"so does a turn back",
         {P(2, 2, 9, {1, 0, 0, 0})},
         {Move::Action::Wait, 2, 2, 2, 2},
         {HintGesture::Kind::Wait, cell(2, 2), {cell(2, 2)}, Sides::RIGHT}},
        {"a flick strokes towards where it stops",
         {P(2, 0, 6, {1, 0, 0, 0}), P(2, 3, 0, {})},
         {Move::Action::Flick, 2, 0, 2, 2, Sides::RIGHT},
         {HintGesture::Kind::Flick, cell(2, 0), {cell(2, 0), cell(2, 2)}, Sides::RIGHT}},
        {"a free drag goes straight",
         {P(0, 0, 3, {1, 0, 0, 0})},
         {Move::Action::Drag, 0, 0, 3, 2},
         {HintGesture::Kind::Drag, cell(0, 0), {cell(0, 0), cell(3, 2)}, Sides::RIGHT}},
        {"an edge piece turns at each corner on its way",
         {P(0, 1, 5, {1, 0, 0, 0})},
         {Move::Action::Drag, 0, 1, 3, 2},
         {HintGesture::Kind::Drag, cell(0, 1), {cell(0, 1), cell(0, 3), cell(3, 3), cell(3, 2)}, Sides::RIGHT}},
        {"and goes the other way round when the near way is blocked",
         {P(0, 1, 5, {1, 0, 0, 0}), P(0, 2, 0, {})},
         {Move::Action::Drag, 0, 1, 3, 2},
         {HintGesture::Kind::Drag, cell(0, 1), {cell(0, 1), cell(0, 0), cell(3, 0), cell(3, 2)}, Sides::RIGHT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HintGesture::For(c.pieces, c.move), c.expected);
    }
}

// The level scene over levels of the test's own.
class HintTest : public LevelFixture {
protected:
    // Optimum 1: the one-tap board, also under a lesson. The others are below.
    HintTest() {
        WriteLevels(R"(<Level id="1-1"><moves>10</moves>)" + level_test::OneTapBoard() + "</Level>" +
                    R"(<Level id="1-2"><moves>3</moves><grid>)" + kBombBoard + "</grid></Level>" +
                    R"(<Level id="1-3" tutorial="true"><moves>1</moves>)" + level_test::OneTapBoard() + "</Level>" +
                    R"(<Level id="1-4"><moves>3</moves><grid>)" + kThreeTurnBoard + "</grid></Level>" +
                    R"(<Level id="1-5"><moves>1</moves><grid>)" + kFlickBoard + "</grid></Level>");
        WriteCatalogue(Entry("L11", "Level 1-1", 0, "Level", "1-1", "LEVEL", false) + "," +
                           Entry("L12", "Level 1-2", 1, "Level", "1-2", "LEVEL", false) + "," +
                           Entry("L13", "Level 1-3", 2, "Level", "1-3", "LEVEL", false) + "," +
                           Entry("L14", "Level 1-4", 3, "Level", "1-4", "LEVEL", false) + "," +
                           Entry("L15", "Level 1-5", 4, "Level", "1-5", "LEVEL", false),
                       Entry("L21", "Level 2-1", 0, "Level", "1-1", "LEVEL", true));
    }

    // The bomb (1, 2) links the fixed piece (1, 1) after one tap; the
    // turning piece (2, 0) links the fixed piece below it after two. A
    // second tap on the bomb turns it past its link, and the third would
    // blow it up: no way is left.
    static constexpr const char* kBombBoard = "0,0,0,0 | 0,0-1-0-0-0,8-0-1-0-0,0 | 1-0-0-0-5,0,0,0 | 0-0-0-0-5,0,0,0";
    // The flicked piece (1, 0) flicked right stops beside the fixed one and
    // links; flicked up it goes to the corner, and from the corners it only
    // ever reaches corners.
    static constexpr const char* kFlickBoard = "0,0,0,0 | 6-4-0-0-0,0,0-0-0-4-0,0 | 0,0,0,0 | 0,0,0,0";
    // Three quarter turns link (1, 2) to (1, 1).
    static constexpr const char* kThreeTurnBoard = "0,0,0,0 | 0,0-1-0-0-0,1-0-0-0-1,0 | 0,0,0,0 | 0,0,0,0";

    static HintController* Hints() { return engine::GameObject::FindObjectOfType<HintController>(); }
    static std::vector<PlacedPiece> Board() {
        auto pieces = LiveBoard::Read(*Controller()->GameGrid);
        HintController::Normalize(pieces);
        return pieces;
    }
    void Make(const Move& move) {
        piecedriver::Play(h, *Controller()->GameGrid, Board(), move);
        h.Step(3);
    }
    void PressH() {
        engine::Input::Get().KeyDown(engine::Key::H);
        h.Step();
        engine::Input::Get().KeyUp(engine::Key::H);
        h.Step(2);
    }
    static std::string Text(const char* key) { return engine::LocalizedText::Lookup(key); }
    // The windows asked so far with that message.
    // The windows asked with that message, from the from-th window asked on.
    int Asked(const char* messageKey, size_t from = 0) {
        int n = 0;
        const auto& asked = h.DialogsAsked();
        for (size_t i = from; i < asked.size(); ++i)
            if (asked[i]->message == Text(messageKey)) ++n;
        return n;
    }
    int Warnings() { return Asked(HintController::kWarningMessageKey); }
    int Notices(size_t from = 0) { return Asked(HintController::kStuckMessageKey, from); }
    // Loads the level's scene and puts a worker in before its first frame.
    void OpenWith(const std::string& id, std::unique_ptr<SolverWorker> worker) {
        namespace LM = Tarn::LevelManager;
        LM::LevelManagerExtension::LoadLevel(LM::LevelManager::Instance(), Catalogue(id));
        ASSERT_NE(Hints(), nullptr);
        Hints()->UseWorker(std::move(worker));
        h.Step(2);
    }
    // Steps while the threaded worker has an answer to come.
    void StepUntilAnswered() {
        for (int i = 0; i < 1000000 && Hints()->Worker()->Waiting(); ++i) {
            h.Step();
            std::this_thread::yield();
        }
        h.Step();
    }
};

TEST_F(HintTest, TheWindowWarnsBeforeTheFirstHintOnlyAndTheHintShowsTheNextMove) {
    Open("L11");
    PressH();
    ASSERT_EQ(Warnings(), 1);
    const auto& warning = *Hints()->WarningDialog();
    EXPECT_EQ(warning.title, Text(HintController::kWarningTitleKey));
    EXPECT_EQ(warning.buttons, (std::vector<std::string>{Text(HintController::kWarningShowKey),
                                                         Text(HintController::kWarningCancelKey)}));
    ASSERT_TRUE(h.AnswerDialog(1));  // cancel
    h.Step(3);
    EXPECT_FALSE(Hints()->HintShown());
    EXPECT_EQ(Controller()->StarCap(), 3) << "no hint, no cap";

    // The control asks again: no hint has been given yet.
    h.Click(*engine::GameObject::Find("HintButton"));
    h.Step();
    ASSERT_EQ(Warnings(), 2);
    ASSERT_TRUE(h.AnswerDialog(0));  // show hint
    h.Step(3);
    ASSERT_TRUE(Hints()->HintShown());
    EXPECT_EQ(Hints()->HintShown()->Describe(), "tap (1, 2)");
    auto* marker = engine::GameObject::FindObjectOfType<HintMarker>();
    ASSERT_TRUE(marker && marker->Shown());
    EXPECT_EQ(marker->Gesture().kind, HintGesture::Kind::Tap);
    EXPECT_TRUE(marker->glow->gameObject().ActiveInHierarchy()) << "the piece glows";
    const auto glowAt = marker->glow->transform().Position(), cellAt = Controller()->GameGrid->Cells[6]->Position();
    EXPECT_NEAR(glowAt.x, cellAt.x, 1e-4f);
    EXPECT_NEAR(glowAt.y, cellAt.y, 1e-4f);
    h.StepSeconds(5);
    EXPECT_EQ(marker->Plays(), HintMarker::kRepeats) << "the gesture is shown a few times, then rests";
    EXPECT_EQ(Controller()->StarCap(), HintController::kHintedStars);

    PressH();
    EXPECT_EQ(Warnings(), 2) << "no warning after the first hint";
    EXPECT_TRUE(Hints()->HintShown());
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(HintTest, AWinAfterAHintEarnsAtMostTwoStars) {
    Open("L11");
    PressH();
    ASSERT_TRUE(h.AnswerDialog(0));
    h.Step(3);
    ASSERT_TRUE(Hints()->HintShown());
    Make(*Hints()->HintShown());
    WaitForEndWindow();
    EXPECT_GE(Controller()->CurrentMoves(), 9) << "three stars' worth of moves left";
    EXPECT_EQ(Tarn::LevelManager::LevelStars::Stored(*Catalogue("L11")), 2);
    EXPECT_FALSE(Hints()->HintShown()) << "the hint goes with the board it was for";
}

// Reduced motion: the gesture as one still picture (the finger on the
// piece, the ripple where it stops) that stays put while the hint is up.
TEST_F(HintTest, WithReducedMotionTheGestureIsAStillPicture) {
    Open("L15");
    // After the level (its game manager applies the stored settings).
    struct Reduced {
        Reduced() { engine::Motion::SetReduced(true); }
        ~Reduced() { engine::Motion::SetReduced(false); }
    } reduced;
    PressH();
    ASSERT_TRUE(h.AnswerDialog(0));
    h.Step(3);
    auto* marker = engine::GameObject::FindObjectOfType<HintMarker>();
    ASSERT_TRUE(marker && marker->Shown());
    ASSERT_EQ(marker->Gesture().kind, HintGesture::Kind::Flick);
    const auto& cells = Controller()->GameGrid->Cells;
    const engine::Vector3 piece = cells[static_cast<size_t>(marker->Gesture().way.front())]->Position();
    const engine::Vector3 stop = cells[static_cast<size_t>(marker->Gesture().way.back())]->Position();
    for (int frame = 0; frame < 120; frame += 10) {
        SCOPED_TRACE(frame);
        for (engine::Image* image : {marker->glow.Get(), marker->finger.Get(), marker->ripple.Get()})
            ASSERT_TRUE(image->gameObject().ActiveInHierarchy());
        EXPECT_NEAR(marker->glow->color.a, marker->glowAlpha, 1e-4f) << "no breathing";
        EXPECT_NEAR(marker->finger->transform().Position().x, piece.x, 1e-4f);
        EXPECT_NEAR(marker->finger->transform().Position().y, piece.y, 1e-4f);
        EXPECT_NEAR(marker->ripple->transform().Position().x, stop.x, 1e-4f);
        EXPECT_NEAR(marker->ripple->transform().LocalScale().x, 1.f, 1e-4f);
        h.Step(10);
    }
    marker->Hide();
    EXPECT_FALSE(marker->finger->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(marker->ripple->gameObject().ActiveInHierarchy());
}

TEST_F(HintTest, AHintAskedWhileAPieceMovesShowsOnceTheBoardRestsAndNotWhilePaused) {
    Open("L11");
    PressH();
    ASSERT_TRUE(h.AnswerDialog(0));
    h.Step(3);
    ASSERT_TRUE(Hints()->HintShown());

    // A turn (of the blank piece: the board looks the same after it) hides the hint.
    h.Tap(PieceAt(3, 3)->transform().Position());
    EXPECT_FALSE(Hints()->HintShown());
    PressH();
    EXPECT_TRUE(Hints()->HintWanted());
    EXPECT_FALSE(Hints()->HintShown()) << "not while the piece turns";
    h.StepSeconds(0.4f);
    ASSERT_TRUE(Hints()->HintShown());
    EXPECT_EQ(Hints()->HintShown()->Describe(), "tap (1, 2)");

    h.Click(*engine::GameObject::Find("PauseButton"));
    h.Step(2);
    ASSERT_TRUE(Controller()->IsPaused());
    PressH();
    EXPECT_FALSE(Hints()->HintWanted()) << "no hint while paused";
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(HintTest, NoHintWhileALessonCoversTheBoard) {
    Open("L13");
    PressH();
    EXPECT_EQ(Warnings(), 0) << "the lesson is over the board";
    DismissTutorial();
    h.Click(*engine::GameObject::Find("HintButton"));
    h.Step(2);
    EXPECT_EQ(Warnings(), 1);
}

// After each move of a fixture, whether the notice has been given (by then).
TEST_F(HintTest, TheNoticeComesExactlyWhenNoSolutionIsLeftWithinTheMovesLeft) {
    struct Step {
        Move move;
        bool noticed;
    };
    struct Case {
        const char* name;
        const char* id;
        std::vector<Step> steps;
    };
    const Move tapBomb{Move::Action::Tap, 1, 2, 1, 2}, tapTurning{Move::Action::Tap, 2, 0, 2, 0};
    const Case cases[] = {
        {"a bomb turned past its link, then blown up",
         "L12",
         {{tapTurning, false}, {tapBomb, false}, {tapBomb, true}, {tapBomb, true}}},
        {"a flicked piece pushed into a corner", "L15", {{{Move::Action::Flick, 1, 0, 0, 0, Sides::UP}, true}}},
        {"still solvable: a wasted turn", "L11", {{{Move::Action::Tap, 3, 3, 3, 3}, false}}},
        {"still solvable: part of the way", "L12", {{tapBomb, false}, {tapTurning, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.id);
        const size_t before = h.DialogsAsked().size();
        int shown = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.move.Describe());
            Make(step.move);
            h.StepSeconds(BombSquare::kBlastSeconds + 0.2f);  // a lit bomb blows up meanwhile
            shown = Notices(before);
            EXPECT_EQ(shown > 0, step.noticed);
        }
        EXPECT_LE(shown, 1) << "one notice while it is open";
        if (shown) {
            const auto& notice = *Hints()->StuckDialog();
            EXPECT_TRUE(notice.title.empty());
            EXPECT_EQ(notice.buttons, (std::vector<std::string>{Text(HintController::kStuckUndoKey),
                                                                Text(HintController::kStuckRestartKey)}))
                << "after a move: Undo first, then Restart";
        }
        EXPECT_EQ(h.DialogsAsked().size() - before, static_cast<size_t>(shown)) << "and nothing else";
        // The next case starts on a fresh scene; an open notice closes with this one.
        h.LoadScene("Menu");
        h.Step(3);
        if (shown) {
            EXPECT_FALSE(h.DialogsAsked().back()->IsOpen());
        }
    }
}

TEST_F(HintTest, TooFewMovesLeftIsNoticedTooAndRestartStartsTheLevelAgain) {
    Open("L14");  // three turns needed, eleven moves
    IdleMoves(8);
    h.Step(3);
    EXPECT_EQ(Notices(), 0) << "three moves left for three turns";
    IdleMoves(1);
    h.Step(3);
    ASSERT_EQ(Notices(), 1);
    EXPECT_EQ(Hints()->Searches(), 1) << "one search told both";
    GameLevelManager* before = Controller();
    ASSERT_TRUE(h.AnswerDialog(1));  // Restart (Undo is first)
    h.Step(3);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_NE(Controller(), before) << "a fresh level";
    EXPECT_EQ(ActiveScene(), "Level");
    h.Step(2);
    EXPECT_EQ(Controller()->CurrentMoves(), 11);
}

TEST_F(HintTest, UndoInTheNoticeTakesTheLastMoveBackAndTheBoardIsSolvableAgain) {
    Open("L14");  // three turns needed, eleven moves
    IdleMoves(9);
    h.Step(3);
    ASSERT_EQ(Notices(), 1);
    GameLevelManager* before = Controller();
    ASSERT_TRUE(h.AnswerDialog(0));  // Undo
    h.Step(3);
    EXPECT_EQ(Controller(), before) << "the same level, not a restart";
    EXPECT_EQ(Controller()->CurrentMoves(), 3) << "the move is given back";
    EXPECT_FALSE(h.DialogsAsked().back()->IsOpen());
    EXPECT_EQ(Notices(), 1) << "three moves left for three turns: no new notice";
}

TEST_F(HintTest, TheNoticeWaitsForTheEndOfAPause) {
    Open("L12");
    Make({Move::Action::Tap, 1, 2, 1, 2});
    // The bomb's second tap, and a pause while it turns past its link.
    h.Tap(PieceAt(1, 2)->transform().Position());
    h.Click(*engine::GameObject::Find("PauseButton"));
    ASSERT_TRUE(Controller()->IsPaused());
    h.StepSeconds(1);
    EXPECT_EQ(Notices(), 0);
    h.Click(*engine::GameObject::Find("Resume"));
    h.Step(3);
    EXPECT_EQ(Notices(), 1);
}

TEST_F(HintTest, AnAnswerForABoardThatHasChangedSinceIsDropped) {
    auto gate = std::make_shared<Gate>();
    GameLevel start;
    start.SetXmlGrid(kBombBoard);
    gate->holdOn = BoardLayout::Pieces(*start.Grid);
    HintController::Normalize(gate->holdOn);
    OpenWith("L12", std::make_unique<SolverWorker>(SolverWorker::Mode::Threaded, Held(gate)));
    for (int i = 0; i < 1000000 && gate->started == 0; ++i) {
        h.Step();
        std::this_thread::yield();
    }
    ASSERT_EQ(gate->started, 1) << "the search of the start holds";
    EXPECT_TRUE(h.world().Pending().Any()) << "the frames go on while the search runs";
    Make({Move::Action::Tap, 2, 0, 2, 0});
    StepUntilAnswered();
    EXPECT_EQ(gate->calledOff, 1) << "the board changed: that search was called off";
    EXPECT_EQ(Notices(), 0) << "its answer (none) was never taken for the new board";
    EXPECT_EQ(Hints()->Lookup(Board(), Controller()->CurrentMoves()).kind, HintController::Known::Kind::Solvable);
    h.StepSeconds(1);
    EXPECT_FALSE(h.world().Pending().Any()) << "and rest once it has answered";
}

TEST_F(HintTest, ASceneLeftWhileTheSolverWorksEndsTheSearchAndNothingArrives) {
    auto gate = std::make_shared<Gate>();
    gate->holdOn = {P(1, 1, 0, {1, 0, 0, 0}), P(1, 2, 1, {0, 1, 0, 0}), P(3, 3, 1, {0, 0, 0, 0})};
    OpenWith("L11", std::make_unique<SolverWorker>(SolverWorker::Mode::Threaded, Held(gate)));
    PressH();
    ASSERT_TRUE(h.AnswerDialog(0));
    h.Step(2);  // the answer arrives
    for (int i = 0; i < 1000000 && gate->started == 0; ++i) {
        h.Step();
        std::this_thread::yield();
    }
    ASSERT_EQ(gate->started, 1);
    EXPECT_TRUE(Hints()->HintWanted());
    h.LoadScene("Menu");
    h.Step(5);
    EXPECT_EQ(gate->calledOff, 1);
    EXPECT_EQ(Hints(), nullptr);
    EXPECT_EQ(Notices(), 0);
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
