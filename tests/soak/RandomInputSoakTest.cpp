// Random pointer input on every level of the shipped level document, in
// every scene that plays levels: taps, drags, flicks, presses held for a
// while or across a scene change, up to three pointers at once. No error
// may be logged (the guard logs each exception a hook lets out, so none
// escapes unseen), no exception may leave a frame, and once input stops
// every piece comes to rest on the one cell the board has it on. Under the
// asan preset the same run checks memory and leaks.
//
//   QUADRELLE_SOAK_FRAMES  frames per level and scene (default 2000; the
//                          long run is 10000)
//   QUADRELLE_SOAK_SEED    the random seed (default 20)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "game/app/LaunchOptions.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelUtil.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/play/GameLevelManager.h"
#include "game/play/LevelLauncher.h"
#include "game/play/PreviewController.h"
#include "game/save/SaveManager.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/GameReset.h"

using engine::Vector2;
using engine::Vector3;
namespace LM = Tarn::LevelManager;

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::vector<std::string> ShippedLevelIds() {
    auto text = engine::Resources::LoadText(LevelUtil::kDocumentPath);
    if (!text) return {};
    std::vector<std::string> ids;
    for (auto& level : LevelDocument::Parse(text->Text(), "Levels").Levels.value_or(std::vector<GameLevel>{}))
        if (LaunchOptions::IsLevelId(level.ID)) ids.push_back(level.ID);
    return ids;
}

// A scene that plays levels: how to open a level in it, and the finished
// interactions its controller has counted (0 when it is not there).
struct PlayScene {
    const char* name;
    std::function<void(const std::string& id)> open;       // at once
    std::function<void(const std::string& id)> openLater;  // asynchronously, as the game's own loads do
    std::function<long()> interactions;
};

std::vector<PlayScene> PlayScenes() {
    std::vector<PlayScene> scenes;
    scenes.push_back({"Preview",
                      [](const std::string& id) {
                          LaunchOptions::Current().level = id;
                          engine::SceneManager::LoadScene("Preview");
                      },
                      [](const std::string& id) {
                          LaunchOptions::Current().level = id;
                          engine::SceneManager::LoadSceneAsync("Preview");
                      },
                      [] {
                          auto* preview = engine::GameObject::FindObjectOfType<PreviewController>();
                          return preview ? long{preview->Interactions()} : 0L;
                      }});
    // The catalogue's level screen, opened as `quadrelle --level` does (with
    // the saved progress), for every level the catalogue has.
    scenes.push_back(
        {LevelScene::kName, [](const std::string& id) { LevelLauncher::Open(id); },
         [](const std::string& id) {
             LM::LevelManagerExtension::LoadLevelAsync(LM::LevelManager::Instance(), LevelLauncher::Find(id));
         },
         [] {
             auto* level = engine::GameObject::FindObjectOfType<GameLevelManager>();
             if (!level) return 0L;
             return long{level->CurrentGameLevel().Moves + GameLevelManager::kExtraMoves - level->CurrentMoves()};
         }});
    return scenes;
}

// One pointer's stroke, planned when it starts.
struct Stroke {
    int pointer = 0;
    Vector2 from, to;
    int frames = 1;  // frames until the release
    int done = 0;
    bool still = false;  // a press held in place (small jitter only)
};

class Soak {
public:
    Soak(engine::testing::Harness& h, std::mt19937& random) : h_(h), random_(random) {
        // The board's cells on the screen; the camera is the same in every scene.
        for (int line = 0; line < 4; ++line)
            for (int column = 0; column < 4; ++column)
                cells_.push_back(engine::testing::Harness::WorldToScreen(BoardGeometry::CellCentre(line, column)));
    }

    // Runs frames of random input; scene changes reopen level in scene.
    void Run(long frames, const PlayScene& scene, const std::string& level) {
        for (long f = 0; f < frames; ++f) {
            if (strokes_.size() < 3 && Chance(0.12)) Start();
            // A control may lead off the scene (the level select, the menu):
            // come back, with a press held as at any scene change.
            bool away = engine::SceneManager::GetActiveScene()->Name() != scene.name;
            if (settle_ > 0)
                --settle_;  // a change is under way: no second one
            else if (away || Chance(1.0 / 400))
                ChangeScene(scene, level);
            Advance();
            h_.Step();
        }
        ReleaseAll();
    }

    void ReleaseAll() {
        for (auto& s : strokes_) engine::Input::Get().PointerUp(s.pointer, s.to);
        strokes_.clear();
        h_.Step();
    }

    // Finished interactions counted, over every scene instance so far.
    long Interactions(const PlayScene& scene) const { return counted_ + scene.interactions(); }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    float Jitter(float r) { return std::uniform_real_distribution<float>(-r, r)(random_); }

    // The centre of a button that is there (pause, resume, the tutorial's
    // play, the end window's controls), if any.
    std::optional<Vector2> ButtonPoint() {
        auto buttons = engine::GameObject::FindObjectsOfType<engine::Button>();
        if (buttons.empty()) return std::nullopt;
        auto* b = buttons[static_cast<size_t>(Between(0, static_cast<int>(buttons.size()) - 1))];
        Vector2 c = engine::testing::Harness::ScreenCenterOf(b->gameObject());
        return Vector2{c.x + Jitter(10), c.y + Jitter(10)};
    }

    // Where a piece is now, on the screen (none when there is no board).
    std::optional<Vector2> PiecePoint() {
        auto* grid = engine::GameObject::FindObjectOfType<Grid>();
        if (!grid) return std::nullopt;
        std::vector<Vector2> at;
        for (auto& row : grid->Squares())
            for (auto& square : row)
                if (square) at.push_back(engine::testing::Harness::WorldToScreen(square->transform().Position()));
        if (at.empty()) return std::nullopt;
        return at[static_cast<size_t>(Between(0, static_cast<int>(at.size()) - 1))];
    }

    // Mostly on a piece, else on any cell, sometimes anywhere on the screen
    // (edges and outside included).
    Vector2 Point() {
        if (Chance(0.6))
            if (auto p = PiecePoint()) return {p->x + Jitter(40), p->y + Jitter(40)};
        if (Chance(0.6)) {
            Vector2 c = cells_[static_cast<size_t>(Between(0, 15))];
            return {c.x + Jitter(60), c.y + Jitter(60)};
        }
        return {std::uniform_real_distribution<float>(-20, 740)(random_),
                std::uniform_real_distribution<float>(-20, 1300)(random_)};
    }

    int FreePointer() const {
        for (int id = 0;; ++id)
            if (std::none_of(strokes_.begin(), strokes_.end(), [&](const Stroke& s) { return s.pointer == id; }))
                return id;
    }

    void Start(bool hold = false) {
        Stroke s;
        s.pointer = FreePointer();
        s.from = s.to = Point();
        auto button = !hold && Chance(0.1) ? ButtonPoint() : std::nullopt;
        if (button) s.from = s.to = *button;
        switch (hold ? 3 : button ? 0 : Between(0, 3)) {
            case 0:  // tap
                s.frames = Between(1, 4);
                break;
            case 1:  // drag to a neighbouring cell or anywhere, slow or quick
                if (Chance(0.5)) {
                    const float pitch = cells_[1].x - cells_[0].x;
                    const Vector2 steps[] = {{pitch, 0},     {-pitch, 0},      {0, pitch},      {0, -pitch},
                                             {pitch, pitch}, {-pitch, -pitch}, {pitch, -pitch}, {-pitch, pitch}};
                    s.to = s.from + steps[Between(0, 7)] * static_cast<float>(Between(1, 2));
                } else {
                    s.to = Point();
                }
                s.frames = Between(4, 60);
                break;
            case 2: {  // flick: a long stroke in a few frames
                float angle = std::uniform_real_distribution<float>(0, 6.2832f)(random_);
                float length = std::uniform_real_distribution<float>(150, 600)(random_);
                s.to = {s.from.x + length * std::cos(angle), s.from.y + length * std::sin(angle)};
                s.frames = Between(2, 5);
                break;
            }
            default:  // a press held in place
                s.still = true;
                s.frames = Between(30, 120);
                break;
        }
        engine::Input::Get().PointerDown(s.pointer, s.from);
        strokes_.push_back(s);
    }

    void Advance() {
        for (auto it = strokes_.begin(); it != strokes_.end();) {
            Stroke& s = *it;
            if (++s.done >= s.frames) {
                engine::Input::Get().PointerUp(s.pointer, s.to);
                it = strokes_.erase(it);
                continue;
            }
            float t = static_cast<float>(s.done) / static_cast<float>(s.frames);
            Vector2 at = s.still ? Vector2{s.from.x + Jitter(3), s.from.y + Jitter(3)} : s.from + (s.to - s.from) * t;
            engine::Input::Get().PointerMove(s.pointer, at);
            ++it;
        }
    }

    // Always with a press held, so that it crosses the change.
    void ChangeScene(const PlayScene& scene, const std::string& level) {
        if (strokes_.empty()) Start(true);
        counted_ += scene.interactions();
        if (Chance(0.5))
            scene.open(level);  // between frames
        else
            scene.openLater(level);  // completes inside a later frame
        settle_ = 120;
    }

    engine::testing::Harness& h_;
    std::mt19937& random_;
    std::vector<Vector2> cells_;
    std::vector<Stroke> strokes_;
    long counted_ = 0;
    int settle_ = 0;  // frames before the next scene change may start
};

class RandomInputSoakTest : public ::testing::Test {
protected:
    RandomInputSoakTest() {
        testing_support::ResetGameState();
        RegisterGameContent();
        // Screens the game does not have yet stand in as empty scenes.
        for (const char* scene : {"Menu", "LevelSelect", "End"})
            if (!engine::SceneManager::IsRegistered(scene))
                engine::SceneManager::Register(scene, [](engine::Scene&) {});
    }
    ~RandomInputSoakTest() override { testing_support::ResetGameState(); }
    engine::testing::Harness h;
};

TEST_F(RandomInputSoakTest, EveryShippedLevelSurvivesRandomPointerInput) {
    const long frames = EnvNumber("QUADRELLE_SOAK_FRAMES", 2000);
    std::mt19937 random(static_cast<unsigned>(EnvNumber("QUADRELLE_SOAK_SEED", 20)));
    const auto levels = ShippedLevelIds();
    ASSERT_FALSE(levels.empty());

    for (const PlayScene& scene : PlayScenes()) {
        long interactions = 0;
        int played = 0;
        for (const std::string& level : levels) {
            SCOPED_TRACE(std::string(scene.name) + " " + level);
            if (scene.name == std::string(LevelScene::kName) && !LevelLauncher::Check(level).empty())
                continue;  // a level of the document the catalogue does not list
            ++played;
            scene.open(level);
            h.Step();
            Soak soak(h, random);
            soak.Run(frames, scene, level);
            h.StepSeconds(2);  // every turn, slide and timer has ended

            for (auto& e : h.log().Entries()) ASSERT_NE(e.level, engine::LogLevel::Error) << e.message;
            interactions += soak.Interactions(scene);
            // A last control may have led off the scene: nothing to look at.
            if (engine::SceneManager::GetActiveScene()->Name() != scene.name) continue;
            // Once everything has settled, each piece rests on the cell the
            // board has it on, and no piece is on two cells.
            auto* grid = engine::GameObject::FindObjectOfType<Grid>();
            ASSERT_NE(grid, nullptr);
            std::vector<const Square*> seen;
            for (int line = 0; line < 4; ++line)
                for (int column = 0; column < 4; ++column) {
                    const auto& square = grid->Squares()[static_cast<size_t>(line)][static_cast<size_t>(column)];
                    if (!square) continue;
                    EXPECT_EQ(std::count(seen.begin(), seen.end(), square.Get()), 0) << "a piece on two cells";
                    seen.push_back(square.Get());
                    Vector3 at = square->transform().Position();
                    Vector3 cell = grid->Cells[static_cast<size_t>(line * 4 + column)]->Position();
                    EXPECT_NEAR(at.x, cell.x, 0.01f) << "the piece of cell " << line << "," << column;
                    EXPECT_NEAR(at.y, cell.y, 0.01f) << "the piece of cell " << line << "," << column;
                }
        }
        EXPECT_GT(interactions, 0) << scene.name << ": the random input reached the pieces";
        std::printf("%s: %ld frames on each of %d levels; %ld finished interactions counted\n", scene.name, frames,
                    played, interactions);
    }
}

}  // namespace
