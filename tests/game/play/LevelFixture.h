#pragma once
// The real Level scene over a small catalogue and level document of the
// test's own: screens (menu, level select, end, editor), world 1 with three
// levels (the last opens with the half-turn tutorial), world 2 with one,
// two broken entries and a bonus level (EXTRA, in the last group). Audio, pictures and
// texts are the shipped ones. The level manager and the save store start
// fresh, the store is ready, as after the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/app/GameManager.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"
#include "game/content/LevelUtil.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/play/GameLevelManager.h"
#include "game/play/MovesGUI.h"
#include "game/play/VictoryWindow.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/widgets/EndWindowAnimation.h"
#include "game/widgets/TutorialOverlay.h"
#include "tests/support/GameReset.h"

namespace level_test {

namespace fs = std::filesystem;
namespace LM = Tarn::LevelManager;

inline constexpr const char* kLevelSelectID = "faf0cd70-c382-472e-a7de-cfef16e33048";
inline constexpr const char* kEndID = "5d79e546-1fd9-456a-a532-2ddeab030980";

// One turning piece (1, 2) whose tab points down, one tap from linking with
// the fixed piece at (1, 1); a blank turning piece at (3, 3) that never
// matters.
inline std::string OneTapBoard() {
    return "<grid>0, 0, 0, 0 | 0, 0-1-0-0-0, 1-0-1-0-0, 0 | 0, 0, 0, 0 | 0, 0, 0, 1-0-0-0-0</grid>";
}

inline std::string Entry(const std::string& id, const std::string& name, int index, const std::string& scene,
                         const std::string& args, const std::string& type, bool lock) {
    return R"({"ID": ")" + id + R"(", "Name": ")" + name + R"(", "Index": )" + std::to_string(index) +
           R"(, "SceneInfo": {"sceneName": ")" + scene + R"("}, "Args": ")" + args + R"(", "Type": ")" + type +
           R"(", "Lock": )" + (lock ? "true" : "false") + "}";
}

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture() {
        root = h.DataDir() / "res";
        fs::create_directories(root / "LevelConfiguration");
        for (const char* shared : {"Audio", "Cenario", "Localization"})
            fs::create_directory_symlink(fs::path(QUADRELLE_RESOURCE_DIR) / shared, root / shared);
        std::ofstream(root / "settings.json") << R"({"savePassword": "level-test"})";
        WriteLevels(R"(<Level id="1-1"><moves>10</moves>)" + OneTapBoard() + "</Level>" +
                    R"(<Level id="1-2"><moves>0</moves>)" + OneTapBoard() + "</Level>" +
                    R"(<Level id="1-3" tutorial="true"><moves>1</moves>)" + OneTapBoard() + "</Level>" +
                    R"(<Level id="2-1"><moves>1</moves>)" + OneTapBoard() + "</Level>" +
                    R"(<Level id="3-1"><moves>1</moves>)" + OneTapBoard() + "</Level>");
        WriteCatalogue(Entry("L11", "Level 1-1", 0, "Level", "1-1", "LEVEL", false) + "," +
                           Entry("L12", "Level 1-2", 1, "Level", "1-2", "LEVEL", true) + "," +
                           Entry("L13", "Level 1-3", 2, "Level", "1-3", "LEVEL", true),
                       Entry("L21", "Level 2-1", 0, "Level", "2-1", "LEVEL", true));
        engine::Resources::SetRoot(root);
        testing_support::ResetGameState();
        SaveManager::Instance().Init();
        RegisterGameContent();
        // Level 1-3's overlay, of the test's own (the shipped lessons open other levels).
        engine::Templates::Register(
            LevelUtil::TutorialPath(1, 3),
            [](engine::GameObject& root) {
                root.rectTransform()->SetSizeDelta({720, 1280});
                root.AddComponent<TutorialOverlay>();
                SceneKit::AddButton(root.transform(), "Play", {0, -290}, {420, 104}, SceneKit::kGood, 52);
            },
            engine::TemplateRoot::UI);
        // The other screens stand in as empty scenes where the game has none yet.
        for (const char* scene : {"Menu", "LevelSelect", "End"})
            if (!engine::SceneManager::IsRegistered(scene))
                engine::SceneManager::Register(scene, [](engine::Scene&) {});
    }
    ~LevelFixture() override {
        testing_support::ResetGameState();
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    }

    // The catalogue with these levels in worlds 1 and 2 (entries as Entry makes them).
    void WriteCatalogue(const std::string& world1, const std::string& world2) {
        std::string screens = Entry("M", "Menu", 0, "Menu", "", "OTHER", false) + "," +
                              Entry(kLevelSelectID, "Level Select", 1, "LevelSelect", "", "OTHER", false) + "," +
                              Entry(kEndID, "End", 2, "End", "", "OTHER", false) + "," +
                              Entry("ED", "Editor", 3, "Editor", "", "OTHER", false);
        std::string broken = Entry("BADARGS", "Bad args", 0, "Level", "one-1", "OTHER", false) + "," +
                             Entry("NOCONTENT", "No content", 1, "Level", "9-9", "OTHER", false);
        std::ofstream(root / "LevelConfiguration" / "Test.json")
            << R"({"ID": "CFG", "IsActive": true, "LevelBehaviour": "ON_BEFORE_COMPLETE", "BehaviourType": 2,
                 "GroupBehaviour": "NEVER", "Groups": [)"
            << R"({"ID": "G0", "Name": "Screens", "Index": 0, "Lock": false, "Levels": [)" << screens << "]},"
            << R"({"ID": "G1", "Name": "World 1", "Index": 1, "Lock": false, "Levels": [)" << world1 << "]},"
            << R"({"ID": "G2", "Name": "World 2", "Index": 2, "Lock": true, "Levels": [)" << world2 << "]},"
            << R"({"ID": "G3", "Name": "Broken", "Index": 3, "Lock": false, "Levels": [)" << broken << "]},"
            << R"({"ID": "G4", "Name": "Bonus", "Index": 4, "Lock": false, "Levels": [)"
            << Entry("BONUS", "Bonus 1", 0, "Level", "3-1", "EXTRA", false) << "]}]}";
        engine::Resources::ClearCache();
        LM::LevelManager::ResetForTests();
        LM::LevelManagerExtension::ResetForTests();
    }

    void WriteLevels(const std::string& levels) {
        std::ofstream(root / "Levels.xml") << "<GameLevel><Levels>" << levels << "</Levels></GameLevel>";
        engine::Resources::ClearCache();
    }

    static LM::LevelPtr Catalogue(const std::string& id) {
        return LM::LevelConfigExtension::FindLevelByID(LM::LevelManager::Config(), id);
    }

    // Opens a catalogue level the way the game does, and lets it start.
    void Open(const std::string& id) {
        LM::LevelManagerExtension::LoadLevel(LM::LevelManager::Instance(), Catalogue(id));
        h.Step(2);
        h.Mixer().Clear();
    }

    static GameLevelManager* Controller() { return engine::GameObject::FindObjectOfType<GameLevelManager>(); }
    static Square* PieceAt(int line, int column) {
        return Controller()->GameGrid->Squares()[static_cast<size_t>(line)][static_cast<size_t>(column)].Get();
    }
    // Dismisses the tutorial overlay of level 1-3 with its button.
    void DismissTutorial() {
        auto* play = engine::GameObject::Find("Play");
        ASSERT_NE(play, nullptr) << "the tutorial's button";
        h.Click(*play);
        h.WaitUntilTouchable();  // the board settles after the overlay goes
    }
    static Square* Fixed() { return PieceAt(1, 1); }
    static Square* Turning() { return PieceAt(1, 2); }

    // A tap on a piece, and the time its turn takes.
    void TapPiece(Square* square) {
        h.Tap(square->transform().Position());
        h.StepSeconds(0.4f);
    }
    // Interactions that change nothing on the board: the fixed piece reports them.
    static void IdleMoves(int n) {
        for (int i = 0; i < n; ++i) Fixed()->FininshInteracion();
    }

    static engine::GameObject* EndWindow() {
        auto* window = Controller()->VictoryWindow.Get();
        return window ? window->gameObject().Parent() : nullptr;
    }
    static bool EndWindowShown() { return EndWindow() && EndWindow()->ActiveInHierarchy(); }
    // Steps until the end-of-level window has opened and takes presses.
    void WaitForEndWindow() {
        auto* opening = Controller()->VictoryWindow->GetComponent<EndWindowAnimation>();
        for (int frame = 0; frame < 600 && !(EndWindowShown() && opening->TakesInput()); ++frame) h.Step();
        ASSERT_TRUE(EndWindowShown() && opening->TakesInput()) << "the end-of-level window opened";
    }
    static std::string CounterText() { return Controller()->MovesUI->GetComponentInChildren<engine::Text>()->text; }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->Name(); }

    // Whether the clip of a sound-effect slot started since the mixer was cleared.
    bool Played(int slot) {
        const std::string clip = "sfx_" + std::to_string(slot);
        for (auto& start : h.Mixer().Starts())
            if (start.clip.size() >= clip.size() &&
                start.clip.compare(start.clip.size() - clip.size(), clip.size(), clip) == 0)
                return true;
        return false;
    }

    // The save store as stored: a fresh store reads the committed entry back.
    static std::string CommittedValue(const std::string& name) {
        SaveManager::ResetForTests();
        SaveManager::Instance().Init();
        return SaveManager::Instance().VariableExist(name) ? SaveManager::Instance().LoadVariable(name) : "";
    }
    static std::string ProgressKey() { return LM::LevelManager::LevelProgress().SaveKey(); }

    engine::testing::Harness h;
    fs::path root;
};

}  // namespace level_test
