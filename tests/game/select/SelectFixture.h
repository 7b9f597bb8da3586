#pragma once
// The real level-select screen on the shipped catalogue and stored map,
// with a fresh level manager and save store in a temporary data folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/save/SaveFile.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollRect.h"
#include "game/app/GameManager.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/levelmanager/ui/FreeLayout.h"
#include "game/levelmanager/ui/ScrollRectExtender.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/select/LevelSelectManager.h"
#include "game/select/MapLevelButton.h"
#include "game/select/TimeLineUI.h"
#include "tests/support/GameReset.h"

namespace select_test {

namespace LM = Tarn::LevelManager;
using LM::LevelManager;
using LM::LevelPtr;

class SelectTest : public ::testing::Test {
protected:
    SelectTest() {
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
        testing_support::ResetGameState();
        RegisterGameContent();
        // What the menu does before the level select opens.
        SaveManager::Instance().Init();
        LevelManager::LevelProgress().Load();
        h.log().Clear();
    }
    ~SelectTest() override { testing_support::ResetGameState(); }

    // Builds the screen (creation hooks run); its first frame is not yet stepped.
    void Open() { h.LoadScene("LevelSelect"); }
    // Opens the screen and runs its first frame.
    void Start() {
        Open();
        h.Step();
    }

    // The catalogue level whose Args are "W-L".
    static LevelPtr Level(const std::string& args) {
        for (auto& g : LevelManager::Config().Groups())
            for (auto& l : g->Levels())
                if (l->Args() == args) return l;
        throw std::runtime_error("no catalogue level " + args);
    }
    static LM::GroupPtr World(int n) { return LevelManager::Config().Groups().at(static_cast<size_t>(n)); }
    // What the level controller does on a win.
    static void Win(const std::string& args, int stars) {
        Level(args)->AddVariable("Stars", std::to_string(stars));
        Level(args)->SetIsComplete(true);
    }
    // Moving on from world 1's last level.
    static void FinishWorldOne() {
        for (const auto& level : World(1)->Levels()) Win(level->Args(), 3);
        World(1)->SetIsComplete(true);
        World(2)->SetLock(false);
    }

    // Steps until the map's glide has arrived (a long map glides for a while).
    void WaitForTheGlide() {
        for (int i = 0; i < 600 && Extender() && Extender()->IsGliding(); ++i) h.Step();
    }

    static LevelSelectManager* Manager() { return engine::GameObject::FindObjectOfType<LevelSelectManager>(); }
    static TimeLineUI* Timeline() { return engine::GameObject::FindObjectOfType<TimeLineUI>(); }
    static LM::UI::Layout::FreeLayout* Layout() {
        return engine::GameObject::FindObjectOfType<LM::UI::Layout::FreeLayout>();
    }
    static LM::UI::Extender::ScrollRectExtender* Extender() {
        return engine::GameObject::FindObjectOfType<LM::UI::Extender::ScrollRectExtender>();
    }
    static engine::ScrollRect* Map() { return engine::GameObject::FindObjectOfType<engine::ScrollRect>(); }
    static MapLevelButton* ButtonOf(const std::string& args) {
        return dynamic_cast<MapLevelButton*>(Layout()->FindButtonOfLevel(Level(args)));
    }
    static engine::Animator& WorldButton(size_t k) { return *Timeline()->WorldsPropertie.at(k).SquareButton; }
    static engine::GameObject* PopUp() { return Timeline()->PopUp.Get(); }
    static engine::GameObject* UnlockPopup() { return engine::GameObject::Find("UnlockPopup"); }

    // The save store's text as last committed.
    static std::string Committed() {
        engine::SaveSettings s;
        s.encrypt = true;
        s.password = engine::Settings::GetString(SaveManager::kPasswordSetting);
        return engine::SaveFile::Exists("quadrelle", s) ? engine::SaveFile::Load("quadrelle", s) : std::string{};
    }
    static bool CommittedHas(const std::string& name, const std::string& value) {
        return Committed().find(name + "%=%" + value + "%;%") != std::string::npos;
    }
    // The world button's screen point, for a click.
    void ClickWorld(size_t k) { h.Click(WorldButton(k).gameObject()); }

    engine::testing::Harness h;
};

}  // namespace select_test
