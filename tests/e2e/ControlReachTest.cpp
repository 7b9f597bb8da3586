// Every control a finger can reach on each screen of the game: at least
// 96 x 96 design pixels (48 dp on a 360 dp phone) and 16 px clear of the
// next one, so a thumb takes the control it aims at.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/LaunchOptions.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardMoves.h"
#include "game/board/LevelSolver.h"
#include "game/play/GameLevelManager.h"
#include "game/play/LevelLauncher.h"
#include "game/save/SaveManager.h"
#include "tests/e2e/ShippedGame.h"
#include "tests/game/board/PieceDriver.h"

namespace {

using engine::GameObject;

constexpr float kMinSide = 96;
constexpr float kMinGap = 16;

// Bounds in world coordinates with y growing upwards, so top is the larger y.
struct Control {
    std::string name;
    float left, bottom, right, top;
};

// Climbs through the parents, starting with obj itself; a null obj is within nothing.
bool IsWithin(const GameObject* obj, const GameObject& root) {
    for (; obj; obj = obj->Parent())
        if (obj == &root) return true;
    return false;
}

// Measures the controls as they stand at the moment of the call, so each test opens a screen and
// lets it settle before it checks.
class ControlReachTest : public ::testing::Test, protected ShippedGame {
protected:
    // The controls a tap at their centre reaches: nothing above them
    // (a window's dim, another control) takes it first.
    std::vector<Control> Reachable() {
        std::vector<Control> found;
        std::vector<GameObject*> all;
        for (auto* root : h.world().AllRoots()) root->VisitTree([&](GameObject& g) { all.push_back(&g); });
        for (GameObject* g : all) {
            auto* control = g->GetComponent<engine::Selectable>();
            // Controls that are hidden, disabled or not interactable are not held to the limits.
            if (!control || !g->ActiveInHierarchy() || !control->isActiveAndEnabled() || !control->interactable())
                continue;
            auto* canvas = engine::Canvas::Of(*g);
            // The limits are in pixels, so only controls on overlay canvases are measured.
            if (!canvas || canvas->renderMode != engine::RenderMode::Overlay || !g->rectTransform()) continue;
            auto* hit = engine::EventSystem::Get().Raycast(engine::testing::Harness::ScreenCenterOf(*g));
            // The ray may hit a label or picture inside the control, so a hit on any descendant
            // counts. A hit elsewhere means that something else covers the centre.
            if (!hit || !IsWithin(&hit->gameObject(), *g)) continue;
            engine::Vector3 c[4];
            g->rectTransform()->GetWorldCorners(c);
            // Corners 0 and 2 are diagonal opposites; min and max keep left below right and bottom
            // below top even if the rectangle is mirrored.
            found.push_back({g->Name(), std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                             std::max(c[0].y, c[2].y)});
        }
        return found;
    }

    // Checks the size of each reachable control and the gap of each pair. An empty list fails too,
    // so a screen that did not open cannot pass.
    void ExpectWithinReach(const std::string& screen) {
        const auto controls = Reachable();
        EXPECT_FALSE(controls.empty()) << screen << ": no control found";
        for (size_t i = 0; i < controls.size(); ++i) {
            const Control& a = controls[i];
            // Half a pixel of tolerance absorbs rounding: 95.5 passes, 95.4 does not.
            EXPECT_GE(a.right - a.left, kMinSide - 0.5f) << screen << ": " << a.name << " is too narrow";
            EXPECT_GE(a.top - a.bottom, kMinSide - 0.5f) << screen << ": " << a.name << " is too low";
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control& b = controls[j];
                const float gapX = std::max(a.left - b.right, b.left - a.right);
                const float gapY = std::max(a.bottom - b.top, b.bottom - a.top);
                // A gap is negative where the two overlap on that axis, and the larger one
                // decides. Side by side with gapX 20 and gapY -96 they are 20 apart and pass; with
                // 10 and 12 they count as 12 apart and fail, although the diagonal is about 15.6.
                EXPECT_GE(std::max(gapX, gapY), kMinGap - 0.5f)
                    << screen << ": " << a.name << " and " << b.name << " are " << std::max(gapX, gapY) << " px apart";
            }
        }
    }

    void Open(const std::string& scene) {
        h.LoadScene(scene);
        h.StepSeconds(1.5f);
    }
    // Throws instead of returning null, so a missing object fails the test with its name rather
    // than crashing it.
    GameObject& Find(const char* name) {
        auto* obj = GameObject::Find(name);
        if (!obj) throw std::runtime_error(std::string("no ") + name);
        return *obj;
    }
    void ClickAndSettle(const char* name) {
        h.Click(Find(name));
        h.StepSeconds(1.5f);
    }
    // Returns null when no controller is found; tests that use the pointer assert on it first.
    GameLevelManager* OpenLevel(const std::string& level) {
        LevelLauncher::Open(level);
        h.Step(2);
        h.StepSeconds(1.5f);
        return GameObject::FindObjectOfType<GameLevelManager>();
    }
};

TEST_F(ControlReachTest, MenuCreditsMapAndTheScreensBeyond) {
    for (const char* scene : {"Menu", "Achievements", "LevelSelect", "End"}) {
        Open(scene);
        ExpectWithinReach(scene);
    }
    Open("Menu");
    ClickAndSettle("CreditsButton");
    ExpectWithinReach("the credits");

    // The window that celebrates a new world.
    SaveManager::Instance().SaveVariable("2", "unlockWorld");
    // The map is loaded afresh after unlockWorld is set to "2", since the window is expected as
    // the map opens.
    Open("LevelSelect");
    ASSERT_NE(GameObject::Find("UnlockPopup"), nullptr);
    ExpectWithinReach("the new world's window");
}

TEST_F(ControlReachTest, TheEditorItsParWindowAndTrying) {
    LaunchOptions::Current().level = "1-2";  // a design to try
    Open("Editor");
    // The option is shared state, so it is cleared once the editor is open and cannot steer what
    // is opened afterwards.
    LaunchOptions::Current().level.clear();
    ExpectWithinReach("the editor");
    ClickAndSettle("Par");
    ExpectWithinReach("the editor's par window");
    ClickAndSettle("Done");
    ClickAndSettle("Try");
    ASSERT_TRUE(Find("TryBar").ActiveSelf());
    ExpectWithinReach("the editor trying its level");
}

TEST_F(ControlReachTest, ALevelItsTutorialPauseAndEndWindows) {
    OpenLevel("1-1");
    ExpectWithinReach("the first tutorial");

    GameLevelManager* controller = OpenLevel("1-2");
    ASSERT_NE(controller, nullptr);
    ExpectWithinReach("a level");
    ClickAndSettle("PauseButton");
    ExpectWithinReach("the pause window");
    ClickAndSettle("Resume");

    ASSERT_TRUE(SolveByTouch(*controller));
    // Four seconds let the ending play out, so that the window is measured where it comes to rest.
    h.StepSeconds(4);
    ASSERT_TRUE(controller->IsFinished());
    ExpectWithinReach("the results window");

    // Out of moves: one piece turned round and round.
    controller = OpenLevel("1-3");
    ASSERT_NE(controller, nullptr);
    TurnUntilTheLevelEnds(*controller, 2, 1);
    h.StepSeconds(4);
    ASSERT_EQ(controller->CurrentMoves(), 0) << "lost, not solved";
    ExpectWithinReach("the out-of-moves window");
}

}  // namespace
