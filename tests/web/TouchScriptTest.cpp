// The touches of the browser test (tests/web/phone_test.py), made here from
// the shipped game: from the splash, Play, the map's level 1-1, the
// tutorial's button and the solver's moves for 1-1 by finger, every touch in
// the engine's screen coordinates and every pause in frames. The run must win
// 1-1, and the committed script must be the one the game makes today, so the
// browser plays what the game's layout really is (QUADRELLE_WRITE_TOUCH_SCRIPT=1
// writes it anew).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/app/GameExit.h"
#include "game/autoplay/MoveGestures.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/ui/FreeLayout.h"
#include "game/select/MapLevelButton.h"
#include "tests/e2e/ShippedGame.h"

namespace {

namespace LM = Tarn::LevelManager;
using engine::GameObject;
using engine::Vector2;
using json = nlohmann::json;

std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->Name() : "";
}

// To one decimal, so 123.46 is written as 123.5 and tiny float differences stay out of the script.
// The harness gets the unrounded position.
double Round(float v) { return std::round(v * 10.0) / 10.0; }

// Plays touches on the harness and writes each down.
class Recorder {
public:
    explicit Recorder(engine::testing::Harness& h) : h_(h) {}

    // Each touch is played first and then written down at the same position, so the script holds
    // what the game was really given.
    void Down(Vector2 at) {
        h_.PressScreen(at);
        Add("down", at);
    }
    void Move(Vector2 at) {
        h_.MoveScreen(at);
        Add("move", at);
    }
    void Up(Vector2 at) {
        h_.ReleaseScreen(at);
        Add("up", at);
    }
    // Pauses that follow each other become one entry: 1 frame and then 24 are written as 25. A
    // touch, a note or a scene in between starts a new one.
    void Frames(int n) {
        h_.Step(n);
        if (!script_.empty() && script_.back().contains("frames"))
            script_.back()["frames"] = script_.back()["frames"].get<int>() + n;
        else
            script_.push_back({{"frames", n}});
    }
    // Rounds up, so a pause is not shorter than asked: with a frame of 0.04 s, 1.5 s would be 37.5
    // frames and becomes 38.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / h_.dt))); }
    // The frame between down and up lets the game see the press before the release; the one after
    // lets it act on the release.
    void Tap(Vector2 at) {
        Down(at);
        Frames(1);
        Up(at);
        Frames(1);
    }
    // The browser waits for the scene too: its frames are not this clock's.
    ::testing::AssertionResult Scene(const std::string& name) {
        // These frames are stepped on the harness and not recorded; the script gets the scene's
        // name to wait for instead. After 240 frames the wait gives up and records nothing.
        for (int i = 0; i < 240 && ActiveScene() != name; ++i) h_.Step();
        if (ActiveScene() != name) return ::testing::AssertionFailure() << "still in " << ActiveScene();
        script_.push_back({{"scene", name}});
        // The wait until touches are taken bypasses the recorder, so its length is read from the
        // frame counter and then recorded as a pause. Frames also plays that pause here, so the
        // run waits longer than it strictly needs to. The extra 1 leaves a pause even when touches
        // were accepted at once.
        const auto before = h_.world().FrameCount();
        h_.WaitUntilTouchable();
        Frames(static_cast<int>(h_.world().FrameCount() - before) + 1);
        return ::testing::AssertionSuccess();
    }
    void Note(const std::string& what) { script_.push_back({{"note", what}}); }
    const json& Script() const { return script_; }

private:
    // Writes an entry like {"down":[360.0,640.0]}: the outer braces make an object with one key,
    // the inner pair an array.
    void Add(const char* kind, Vector2 at) { script_.push_back({{kind, {Round(at.x), Round(at.y)}}}); }

    engine::testing::Harness& h_;
    json script_ = json::array();
};

// ShippedGame brings the harness h that the recorder plays on.
class TouchScriptTest : public ::testing::Test, public ShippedGame {};

TEST_F(TouchScriptTest, TheBrowserTestsTouchesWinLevelOneOneAndAreTheCommittedOnes) {
    GameExit::Install();
    Recorder r(h);
    h.LoadScene("Splash");
    r.Note("the splash");
    r.Seconds(1.5f);
    r.Tap({360, 640});
    ASSERT_TRUE(r.Scene("Menu")) << "a tap skips the splash";
    auto* play = GameObject::Find("Play");
    ASSERT_NE(play, nullptr);
    // The position comes from the live object, so moving the button in the game changes the script
    // and shows in the comparison at the end.
    r.Tap(engine::testing::Harness::ScreenCenterOf(*play));
    ASSERT_TRUE(r.Scene("LevelSelect"));
    r.Seconds(2.5f);  // the first visit opens world 1 and glides to it
    MapLevelButton* button = MapButtonOf("1-1");
    ASSERT_NE(button, nullptr);
    r.Note("the map's level 1-1");
    r.Tap(engine::testing::Harness::ScreenCenterOf(button->gameObject()));
    ASSERT_TRUE(r.Scene("Level"));
    r.Seconds(1);
    // The same name as the menu's button but another object, so it has to be looked up again after
    // the scene has changed.
    auto* tutorial = GameObject::Find("Play");
    ASSERT_NE(tutorial, nullptr) << "the first tutorial's button";
    r.Note("the tutorial's button");
    r.Tap(engine::testing::Harness::ScreenCenterOf(*tutorial));
    r.Seconds(1);

    auto* controller = GameObject::FindObjectOfType<GameLevelManager>();
    ASSERT_NE(controller, nullptr);
    // A model of the board before the first move. The solver works on it, and the loop below moves
    // it on in step with the real game.
    auto pieces = BoardLayout::Pieces(*controller->CurrentGameLevel().Grid);
    auto solution = LevelSolver::Solve(pieces);
    ASSERT_TRUE(solution);
    for (auto& move : solution->sequence) {
        r.Note("move " + move.Describe());
        // The stroke is worked out from the pieces as they stand now, so the model must match the
        // board on the screen at each turn.
        FingerStroke stroke = MoveGestures::StrokeFor(*controller->GameGrid, pieces, move);
        auto screen = [](engine::Vector3 p) { return engine::testing::Harness::WorldToScreen(p); };
        switch (stroke.kind) {
            case FingerStroke::Kind::Tap:
                r.Tap(screen(stroke.points.front()));
                r.Seconds(0.4f);
                break;
            // One move a frame, in equal parts of the flick; the last reaches its full length, so
            // the release does not jump. No frame passes between that move and the release, so the
            // finger lifts while still in motion. The flick is added to a screen position, unlike
            // the points, which are world positions.
            case FingerStroke::Kind::Flick: {
                Vector2 a = screen(stroke.points.front());
                r.Down(a);
                for (int i = 1; i <= MoveGestures::kFlickFrames; ++i) {
                    r.Frames(1);
                    r.Move(a + stroke.flick * (static_cast<float>(i) / MoveGestures::kFlickFrames));
                }
                r.Up(a + stroke.flick);
                r.Seconds(1);
                break;
            }
            case FingerStroke::Kind::Drag: {
                engine::Vector3 at = stroke.points.front();
                r.Down(screen(at));
                for (size_t i = 1; i < stroke.points.size(); ++i) {
                    engine::Vector3 to = stroke.points[i];
                    // Splits a leg so that no step is longer than kFingerStep: a leg of 1.0 with a
                    // step of 0.3 gives 4 steps of 0.25. At least one step keeps the division
                    // below valid when two points coincide.
                    int steps = std::max(
                        1, static_cast<int>(std::ceil(engine::Vector3::Distance(at, to) / MoveGestures::kFingerStep)));
                    for (int s = 1; s <= steps; ++s) {
                        r.Frames(1);
                        r.Move(screen(at + (to - at) * (static_cast<float>(s) / steps)));
                    }
                    at = to;
                }
                r.Up(screen(at));
                r.Seconds(0.3f);
                break;
            }
            // A move that needs no finger still has to be recorded as a pause, or the browser
            // would go on too early.
            case FingerStroke::Kind::Wait: r.Seconds(stroke.seconds); break;
        }
        // Must follow the stroke: the next one is planned from the board this move leaves behind.
        pieces = BoardMoves::Apply(pieces, move);
    }
    // Asks the running game, not the model, so a stroke that the game took differently fails here.
    ASSERT_TRUE(controller->IsFinished()) << "1-1 is won by these touches";
    r.Seconds(2);

    // The resources sit in the source tree, beside tests/.
    const std::string file =
        (std::filesystem::path(QUADRELLE_RESOURCE_DIR).parent_path() / "tests/web/level-1-1.json").string();
    // One step a line: a change to the game shows as a readable diff.
    std::string made = "[\n";
    // Each entry is dumped without line breaks, with a comma after all but the last, so the whole
    // is a valid JSON array.
    for (size_t i = 0; i < r.Script().size(); ++i)
        made += " " + r.Script()[i].dump() + (i + 1 < r.Script().size() ? ",\n" : "\n");
    made += "]\n";
    // Only the value 1 writes the file, and only after the win was asserted above, so a losing run
    // cannot replace the script. It returns before the comparison.
    if (const char* w = std::getenv("QUADRELLE_WRITE_TOUCH_SCRIPT"); w && std::string(w) == "1") {
        std::ofstream(file) << made;
        return;
    }
    // A script that is absent reads as no text and fails the comparison.
    std::ifstream in(file);
    std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, made) << "the game's layout or moves changed: run this test with "
                                  "QUADRELLE_WRITE_TOUCH_SCRIPT=1 and commit tests/web/level-1-1.json";
}

}  // namespace
