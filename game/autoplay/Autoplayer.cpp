/*
 * Plays levels unattended through simulated pointer input and scores the outcome. Run looks at
 * what is on screen and hands over to PlayLevelScene or PlayPreviewScene, or opens a level from a
 * screen without a board. Both scene routines use PlayBoard, which solves the position, has Make
 * perform each move and has Settle confirm it. The list tried_ stops a level from being chosen
 * twice, and results_ feeds Finish, which sets the exit code. A scene can go away during any wait,
 * so its objects are held in weak Refs and tested again afterwards.
 */
#include "game/autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/app/LaunchOptions.h"
#include "game/autoplay/MoveGestures.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/Grid.h"
#include "game/board/LevelSolver.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelStars.h"
#include "game/play/GameLevelManager.h"
#include "game/play/PreviewController.h"
#include "game/play/VictoryWindow.h"
#include "game/widgets/TutorialOverlay.h"

namespace {

// The pointer the autoplayer's finger uses.
constexpr int kFinger = 0;
// How long to wait for what should come at once before calling it stuck.
constexpr float kPatience = 6.f;
// Seconds of a screen without a board before the next level is opened.
constexpr float kIdleBeforeOpening = 1.f;
// A turn runs 0.3 s; the next move waits it out.
constexpr float kTurnSeconds = 0.35f;

// Weak: it reads empty once the autoplayer is gone, also with its world.
engine::Ref<Autoplayer> g_instance;
// Kept outside the component so that it can be read after the autoplayer is gone. It starts at 1,
// so a run that does not reach Finish counts as failed.
int g_exitCode = 1;

engine::Vector2 ScreenOf(engine::Vector3 world) {
    auto* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(world).xy() : engine::Vector2{};
}

// The middle of a UI object on the screen, or false when it is not on a canvas.
bool ScreenOf(const engine::GameObject& ui, engine::Vector2& screen) {
    auto* rt = ui.rectTransform();
    auto* canvas = engine::Canvas::Of(ui);
    if (!rt || !canvas) return false;
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (10, 20) and (110,
    // 60) give (60, 40).
    screen = canvas->CanvasPointToScreen((corners[0] + corners[2]) * 0.5f);
    return true;
}

// The preview's board can exist before its pieces do; PlayPreviewScene polls this to know when
// there is something to solve.
bool HasPieces(const Grid& grid) {
    for (const auto& row : grid.Squares())
        for (const auto& square : row)
            if (square) return true;
    return false;
}

// Accepts null. Pressing a hidden or disabled button would lead nowhere and cost the caller a full
// wait, so callers take another way when this is false.
bool Clickable(const engine::Button* button) {
    return button && button->gameObject().ActiveInHierarchy() && button->interactable();
}

}  // namespace

// A second call returns the running autoplayer, so two of them do not share one pointer. The
// object is kept across scene loads because Run has to go on through the loads it starts.
Autoplayer& Autoplayer::Start() {
    if (g_instance) return *g_instance;
    auto* object = engine::GameObject::Create("Autoplayer");
    engine::DontDestroyOnLoad(object);
    auto* autoplayer = object->AddComponent<Autoplayer>();
    g_instance = autoplayer;
    return *autoplayer;
}

Autoplayer* Autoplayer::Instance() { return g_instance.Get(); }

int Autoplayer::RunExitCode() { return g_exitCode; }

void Autoplayer::ResetForTests() { g_exitCode = 1; }

// Gives 0 only when at least one level was played and each was won with three stars. Results of 3
// and 2 stars give 1, and so does an empty run.
int Autoplayer::ExitCode() const {
    if (results_.empty()) return 1;
    for (const Result& r : results_)
        if (!r.won || r.stars < 3) return 1;
    return 0;
}

void Autoplayer::OnStart() { StartRoutine(Run()); }

void Autoplayer::OnDestroy() {
    // Clears the handle only while it still points here, so destroying an old autoplayer does not
    // cut off a newer one.
    if (g_instance.Get() == this) g_instance = nullptr;
}

engine::Routine Autoplayer::WaitSeconds(float seconds) { co_await engine::WaitForSeconds{seconds}; }

engine::Routine Autoplayer::Run() {
    float idle = 0;
    while (!done_) {
        // Every round gives up a frame first. A scene routine may return without waiting at all,
        // and the loop would then spin inside a single frame.
        co_await engine::NextFrame{};
        if (engine::GameObject::FindObjectOfType<GameLevelManager>()) {
            co_await PlayLevelScene();
            idle = 0;
            continue;
        }
        if (engine::GameObject::FindObjectOfType<PreviewController>()) {
            co_await PlayPreviewScene();
            idle = 0;
            continue;
        }
        // A screen without a board: once it has had its moment (a splash
        // goes on by itself), the next level is opened from here.
        auto* scene = engine::SceneManager::GetActiveScene();
        if (scene && scene->Name() == "Splash") continue;
        // Playing a board sets this back to 0, so a short gap between two scenes does not open a
        // level. At 60 frames a second the limit takes about 60 frames to reach.
        idle += engine::Time::DeltaTime();
        if (idle < kIdleBeforeOpening) continue;
        idle = 0;
        if (!OpenNextLevel()) {
            Finish();
            co_return;
        }
        // Give the load its time before looking again.
        co_await WaitSeconds(0.5f);
    }
}

engine::Routine Autoplayer::PlayLevelScene() {
    engine::Ref<GameLevelManager> manager = engine::GameObject::FindObjectOfType<GameLevelManager>();
    // A move count of 0 is taken to mean that the level is still loading. The wait ends early on
    // an error, and after kPatience at the latest.
    for (float t = 0; manager && manager->DefaultMoves() == 0 && !manager->HasError() && t < kPatience;
         t += engine::Time::DeltaTime())
        co_await engine::NextFrame{};
    if (!manager) co_return;
    if (manager->IsFinished()) {
        // Played already, and the way on did not lead away: go on from here.
        if (!OpenNextLevel()) Finish();
        co_await WaitSeconds(0.5f);
        co_return;
    }
    Result result;
    result.level = manager->CurrentGameLevel().ID;
    // Noted before the outcome is known, so a level that fails to open is not picked again by
    // OpenNextLevel.
    tried_.push_back(result.level);
    if (manager->HasError() || manager->DefaultMoves() == 0) {
        result.trouble = "the level did not open";
        results_.push_back(result);
        if (!OpenNextLevel()) Finish();
        co_return;
    }
    // A tutorial holds the board until its button is pressed.
    if (manager->Camera2D && !manager->Camera2D->InputLayerEnabled()) {
        co_await WaitSeconds(pause * 2);
        for (auto* overlay : engine::GameObject::FindObjectsOfType<TutorialOverlay>()) {
            auto* button = overlay->GetComponentInChildren<engine::Button>();
            engine::Vector2 at;
            if (Clickable(button) && ScreenOf(button->gameObject(), at)) co_await Press(at);
        }
        co_await WaitSeconds(pause);
    }
    if (!manager) co_return;
    bool played = false;
    // The trouble comes back through a pointer into this coroutine's own frame, which stays alive
    // while PlayBoard is awaited.
    co_await PlayBoard(manager->GameGrid, &result.trouble, &played);
    // The manager may need some frames after the last move to mark the level finished. If the
    // moves failed, this runs out after 6 s and the level counts as not won.
    for (float t = 0; manager && !manager->IsFinished() && t < kPatience; t += engine::Time::DeltaTime())
        co_await engine::NextFrame{};
    if (!manager) co_return;
    // Finishing is not taken for winning: the grid must pass its own check as well.
    result.won = manager->IsFinished() && manager->GameGrid && manager->GameGrid->CheckGrid();
    result.stars = result.won ? GameLevelManager::StarsFor(manager->CurrentMoves()) : 0;
    result.moves = manager->CurrentGameLevel().Moves;
    if (!result.won && result.trouble.empty()) result.trouble = "the board was not solved";
    results_.push_back(result);
    engine::Log::Info(
        "autoplay: " + result.level +
        (result.won ? " won with " + std::to_string(result.stars) + " stars" : " not won: " + result.trouble));
    // Let the window open and its stars come in, then go on as a player would.
    for (float t = 0; manager && manager->VictoryWindow && manager->VictoryWindow->transform().LocalScale().x < 0.99f &&
                      t < kPatience;
         t += engine::Time::DeltaTime())
        co_await engine::NextFrame{};
    // The loop above takes the window for open at a scale of 0.99. This leaves one interval for
    // each of three stars, and two pauses on top.
    co_await WaitSeconds(VictoryWindow::kStarInterval * 3 + pause * 2);
    if (!manager) co_return;
    engine::Button* next = nullptr;
    if (manager->VictoryWindow && manager->VictoryWindow->NextButton)
        next = manager->VictoryWindow->NextButton->GetComponent<engine::Button>();
    engine::Vector2 at;
    // The next button is used only after a win. After a loss, or when the button cannot be
    // pressed, the catalogue supplies the next level, and the run ends when it has none.
    if (result.won && Clickable(next) && ScreenOf(next->gameObject(), at)) {
        co_await Press(at);
    } else if (!OpenNextLevel()) {
        Finish();
        co_return;
    }
    // Waits until the manager is gone, so that Run does not meet the same level again. If it is
    // still there after the wait, the IsFinished branch at the top moves on from it.
    for (float t = 0; manager && t < kPatience; t += engine::Time::DeltaTime()) co_await engine::NextFrame{};
}

engine::Routine Autoplayer::PlayPreviewScene() {
    engine::Ref<PreviewController> controller = engine::GameObject::FindObjectOfType<PreviewController>();
    // Waits at most 1 s for the first piece and then goes on with the board as it is.
    for (float t = 0; controller && controller->Board && !HasPieces(*controller->Board) && t < 1.f;
         t += engine::Time::DeltaTime())
        co_await engine::NextFrame{};
    if (!controller) co_return;
    Result result;
    result.level = controller->LevelId();
    if (std::find(tried_.begin(), tried_.end(), result.level) != tried_.end()) {
        // Round the whole document.
        Finish();
        co_return;
    }
    tried_.push_back(result.level);
    bool played = false;
    co_await PlayBoard(controller->Board, &result.trouble, &played);
    for (float t = 0; controller && !controller->Solved() && t < kPatience; t += engine::Time::DeltaTime())
        co_await engine::NextFrame{};
    if (!controller) co_return;
    result.won = controller->Solved();
    result.moves = controller->Par();
    // The preview has no limit; score it as the level would.
    int left = controller->Par() + GameLevelManager::kExtraMoves - controller->Interactions() + 1;
    // StarsFor takes the moves left, so left imitates a level's counter. With a par of 4, a
    // solution in 4 interactions leaves kExtraMoves + 1, and one in 6 leaves kExtraMoves - 1.
    result.stars = result.won ? GameLevelManager::StarsFor(left) : 0;
    if (!result.won && result.trouble.empty()) result.trouble = "the board was not solved";
    results_.push_back(result);
    co_await WaitSeconds(pause * 3);
    engine::Vector2 at;
    // The controller may have gone during the pause, so it is tested before its button. Without a
    // usable next button the whole run ends here; the catalogue is not asked as it is after a
    // level.
    if (!controller || !Clickable(controller->NextButton.Get()) ||
        !ScreenOf(controller->NextButton->gameObject(), at)) {
        Finish();
        co_return;
    }
    co_await Press(at);
    // Waits for this controller to go. Were it still there, Run would come back to an id already
    // in tried_ and end the run.
    for (float t = 0; controller && t < kPatience; t += engine::Time::DeltaTime()) co_await engine::NextFrame{};
}

// On failure trouble is set, on success played. When the grid goes away between moves neither is,
// so callers must look at their own scene again. Both pointers must stay valid until the routine
// ends.
engine::Routine Autoplayer::PlayBoard(engine::Ref<Grid> grid, std::string* trouble, bool* played) {
    // A move that does not leave the board as the rules say is tried again
    // from the board as it is, a few times.
    for (int attempt = 0; attempt < 3 && grid; ++attempt) {
        std::vector<std::string> unknown;
        auto pieces = MoveGestures::Position(*grid, &unknown);
        if (!unknown.empty()) {
            *trouble = "a piece of no known kind: " + unknown.front();
            co_return;
        }
        // Tested before solving, so a board that is already in order needs no move. This also
        // catches a new attempt where the stray result happens to solve the board.
        if (BoardRules::BoardPasses(BoardLayout::Codes(pieces))) {
            *played = true;
            co_return;
        }
        if (!LevelSolver::CanSolve(pieces)) {
            *trouble = "the solver does not know every kind on the board";
            co_return;
        }
        std::optional<LevelSolver::Solution> solution;
        // The solver has two ways to fail: it throws when it gives up and returns nothing when no
        // moves solve the board. Each leaves its own message.
        try {
            solution = LevelSolver::Solve(pieces);
        } catch (const std::exception& e) {
            *trouble = std::string("the solver gave up: ") + e.what();
            co_return;
        }
        if (!solution) {
            *trouble = "no moves solve the board";
            co_return;
        }
        bool onCourse = true;
        for (const Move& move : solution->sequence) {
            FingerStroke stroke;
            try {
                stroke = MoveGestures::StrokeFor(*grid, pieces, move);
            } catch (const std::exception& e) {
                *trouble = e.what();
                co_return;
            }
            co_await WaitSeconds(pause);
            if (!grid) co_return;
            co_await Make(grid, stroke);
            // From here pieces is the board as the rules predict it, not as read from the grid.
            // Settle compares the grid with it, and the next stroke is worked out from it.
            pieces = BoardMoves::Apply(pieces, move);
            bool settled = false;
            co_await Settle(grid, pieces, &settled);
            if (!grid) co_return;
            if (!settled) {
                engine::Log::Warning("autoplay: " + move.Describe() + " did not leave the board as planned (" +
                                     MoveGestures::Differences(*grid, pieces) + "); planning again");
                // The remaining moves were planned for a board that did not come about, so they
                // are dropped. The next attempt reads the grid afresh.
                onCourse = false;
                break;
            }
        }
        // Reached with the flag still set only if every move settled as planned. Whether that wins
        // the level is for the calling routine to check.
        if (onCourse) {
            *played = true;
            co_return;
        }
    }
    *trouble = "the moves did not go as planned";
}

// Performs one stroke with the simulated finger. The stroke is held by reference across frames, so
// the caller must keep it alive until this ends, as PlayBoard does by awaiting it with a local.
engine::Routine Autoplayer::Make(engine::Ref<Grid> grid, const FingerStroke& stroke) {
    auto& input = engine::Input::Get();
    const auto& points = stroke.points;
    // Must come before the press, since a wait touches nothing and the code below needs at least
    // one point.
    if (stroke.kind == FingerStroke::Kind::Wait) {
        co_await WaitSeconds(stroke.seconds);
        co_return;
    }
    while (!input.TakesPresses()) co_await engine::NextFrame{};  // a screen just come: look first
    input.PointerDown(kFinger, ScreenOf(points.front()));
    // Each pointer event gets a frame of its own, so the game sees the press, the moves and the
    // release one after another.
    co_await engine::NextFrame{};
    switch (stroke.kind) {
        case FingerStroke::Kind::Tap:
            input.PointerUp(kFinger, ScreenOf(points.front()));
            co_await engine::NextFrame{};
            co_await WaitSeconds(kTurnSeconds);
            co_return;
        case FingerStroke::Kind::Flick: {
            engine::Vector2 from = ScreenOf(points.front());
            // The flick is an offset on the screen, covered in equal parts. Were it 120 wide over
            // 4 frames, the pointer would go to 30, 60, 90 and 120, and the release repeats the
            // last spot.
            for (int i = 1; i <= MoveGestures::kFlickFrames; ++i) {
                input.PointerMove(kFinger, from + stroke.flick * (static_cast<float>(i) / MoveGestures::kFlickFrames));
                co_await engine::NextFrame{};
            }
            input.PointerUp(kFinger, from + stroke.flick);
            co_await engine::NextFrame{};
            co_return;
        }
        case FingerStroke::Kind::Drag: {
            engine::Vector3 at = points.front();
            for (size_t i = 1; i < points.size(); ++i) {
                engine::Vector3 to = points[i];
                // Rounding up keeps each step within fingerStep, which must be above 0: a leg of
                // 1.0 with a step of 0.3 takes 4 steps of 0.25. The lower bound of 1 covers two
                // equal points, where the distance is 0.
                int steps = std::max(1, static_cast<int>(std::ceil(engine::Vector3::Distance(at, to) / fingerStep)));
                for (int s = 1; s <= steps; ++s) {
                    if (!grid) co_return;
                    // Steps are laid out in the world and projected one at a time, so the camera
                    // counts as it stands on each frame.
                    input.PointerMove(kFinger, ScreenOf(at + (to - at) * (static_cast<float>(s) / steps)));
                    co_await engine::NextFrame{};
                }
                at = to;
            }
            input.PointerUp(kFinger, ScreenOf(at));
            co_await engine::NextFrame{};
            co_return;
        }
        // Dealt with before the press; listed so that the switch names this kind too.
        case FingerStroke::Kind::Wait: co_return;
    }
}

// Waits without a time limit until the input takes presses. The caller worked out the point before
// that wait, so the button should not move in the meantime.
engine::Routine Autoplayer::Press(engine::Vector2 screen) {
    auto& input = engine::Input::Get();
    while (!input.TakesPresses()) co_await engine::NextFrame{};
    input.PointerDown(kFinger, screen);
    co_await engine::NextFrame{};
    input.PointerUp(kFinger, screen);
    co_await engine::NextFrame{};
}

// Asks for two matching frames in a row, so a board that passes through the planned position for
// one frame is not accepted. Match, mismatch, match, match settles on the fourth frame. When time
// runs out or the grid goes, settled is left as it was, so the caller must start it at false.
engine::Routine Autoplayer::Settle(engine::Ref<Grid> grid, std::vector<PlacedPiece> expected, bool* settled) {
    int still = 0;
    for (float t = 0; grid && t < kPatience; t += engine::Time::DeltaTime()) {
        still = MoveGestures::Differences(*grid, expected).empty() ? still + 1 : 0;
        if (still >= 2) {
            *settled = true;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Takes the first fitting level in catalogue order. The catalogue is gone through anew on each
// call, so levels that a win has just unlocked are found. Both an exhausted catalogue and an
// exception give false, which callers answer with Finish.
bool Autoplayer::OpenNextLevel() {
    using namespace Tarn::LevelManager;
    try {
        for (const GroupPtr& group : LevelManager::Config().Groups())
            for (const LevelPtr& level : group->Levels()) {
                if (level->Type() != Levels::LevelType::LEVEL && level->Type() != Levels::LevelType::EXTRA) continue;
                const std::string& args = level->Args();
                if (!LaunchOptions::IsLevelId(args)) continue;
                if (std::find(tried_.begin(), tried_.end(), args) != tried_.end()) continue;
                // A level without stored stars counts as 0 and is played; one with 2 stars is
                // played again for the third.
                if (LevelStars::Stored(*level).value_or(0) >= 3) continue;
                // Extra levels (the bonus) open by stars, not by the lock.
                if (level->Lock() && level->Type() == Levels::LevelType::LEVEL) continue;
                engine::Log::Info("autoplay: opening " + args);
                LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), level);
                return true;
            }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("autoplay: no level to open: ") + e.what());
    }
    return false;
}

void Autoplayer::Finish() {
    // Both Run and the scene routines can get here. The flag makes a second call do nothing, and
    // it also ends Run's loop.
    if (done_) return;
    done_ = true;
    int won = 0, three = 0;
    for (const Result& r : results_) {
        // The conditions add up as 0 or 1, so a win with 2 stars raises won but not three.
        won += r.won;
        three += r.won && r.stars == 3;
        if (!r.won || r.stars < 3)
            engine::Log::Warning(
                "autoplay: " + r.level +
                (r.won ? " won with " + std::to_string(r.stars) + " stars" : " not won: " + r.trouble));
    }
    engine::Log::Info("autoplay: " + std::to_string(results_.size()) + " levels played, " + std::to_string(won) +
                      " won, " + std::to_string(three) + " with three stars");
    // Stored before quitting, because RunExitCode reads this copy and not the component.
    g_exitCode = ExitCode();
    if (quitWhenDone) engine::Platform::Quit();
}
