// The game plays itself through every shipped level, as `quadrelle
// --autoplay --level 1-1` does: every level is won with three stars, the
// bonus included, and the progress it saved says so. From the splash, in
// each language, every screen it passes finds each of its texts in the
// localisation table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LocalizedText.h"
#include "game/app/LaunchOptions.h"
#include "game/app/LocalizationText.h"
#include "game/autoplay/Autoplayer.h"
#include "game/content/LevelUtil.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/play/GameLevelManager.h"
#include "game/play/LevelLauncher.h"
#include "game/play/VictoryWindow.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/select/TimeLineUI.h"
#include "tests/e2e/ShippedGame.h"

namespace {

namespace LM = Tarn::LevelManager;

class AutoplayTest : public ::testing::Test, protected ShippedGame {};

// The catalogue's playable levels: "W-L" Args of LEVEL and EXTRA entries.
std::set<std::string> PlayableLevels() {
    std::set<std::string> ids;
    for (const auto& group : LM::LevelManager::Config().Groups())
        for (const auto& level : group->Levels())
            if ((level->Type() == LM::Levels::LevelType::LEVEL || level->Type() == LM::Levels::LevelType::EXTRA) &&
                LaunchOptions::IsLevelId(level->Args()))
                ids.insert(level->Args());
    return ids;
}

TEST_F(AutoplayTest, WinsEveryShippedLevelWithThreeStars) {
    Autoplayer& autoplayer = Autoplayer::Start();
    autoplayer.quitWhenDone = false;
    LevelLauncher::Open("1-1");
    // About a minute of game time a level is far more than any needs.
    const std::set<std::string> all = PlayableLevels();
    const int limit = static_cast<int>(all.size()) * 60 * 60;
    for (int frame = 0; frame < limit && !autoplayer.Done(); ++frame) h.Step();
    ASSERT_TRUE(autoplayer.Done()) << "autoplay did not finish";

    std::set<std::string> won;
    for (const auto& r : autoplayer.Results()) {
        EXPECT_TRUE(r.won) << r.level << ": " << r.trouble;
        EXPECT_EQ(r.stars, 3) << r.level;
        EXPECT_TRUE(won.insert(r.level).second) << r.level << " was played twice";
    }
    EXPECT_EQ(won, all);
    EXPECT_EQ(autoplayer.ExitCode(), 0);

    // What it saved reads back: every level holds three stars.
    LM::LevelManager::ResetForTests();
    SaveManager::ResetForTests();
    SaveManager::Instance().Init();
    ASSERT_TRUE(LM::LevelManager::LevelProgress().Load().Complete());
    for (const auto& group : LM::LevelManager::Config().Groups())
        for (const auto& level : group->Levels())
            if (all.count(level->Args())) {
                auto vars = level->Variables();
                EXPECT_EQ(vars["Stars"], "3") << level->Args();
                EXPECT_TRUE(level->IsComplete()) << level->Args();
            }
}

// It goes by the stars the map shows: an edited "Stars" of "3x" is no star
// there, so the level is played (a reader of its own took it for 3 and passed
// over it).
TEST_F(AutoplayTest, OpensTheFirstLevelTheMapShowsWithoutThreeStars) {
    h.LoadScene("Menu");
    h.StepSeconds(0.5f);
    for (const auto& group : LM::LevelManager::Config().Groups())
        for (const auto& level : group->Levels())
            if (level->Args() == "1-1") level->AddVariable("Stars", "3x");
    Autoplayer& autoplayer = Autoplayer::Start();
    autoplayer.quitWhenDone = false;
    for (int frame = 0; frame < 60 * 60 && autoplayer.Results().empty(); ++frame) h.Step();
    ASSERT_FALSE(autoplayer.Results().empty()) << "autoplay played nothing";
    EXPECT_EQ(autoplayer.Results().front().level, "1-1");
}

// A section a newer version wrote, whose value ends in "%;", once made every
// save throw: the win showed and was never stored. It is stored now, and
// the section with it.
TEST_F(AutoplayTest, AWinIsSavedBesideASectionANewerVersionWrote) {
    const std::string key = LM::LevelManager::LevelProgress().SaveKey();
    SaveManager::Instance().Init();
    SaveManager::Instance().SaveVariable("_future_:x%;||_config_:" + LM::LevelManager::Config().ID, key);
    ASSERT_TRUE(SaveManager::Instance().Commit());
    LM::LevelManager::ResetForTests();
    SaveManager::ResetForTests();

    Autoplayer& autoplayer = Autoplayer::Start();
    autoplayer.quitWhenDone = false;
    LevelLauncher::Open("1-1");
    for (int frame = 0; frame < 60 * 60 && autoplayer.Results().empty(); ++frame) h.Step();
    ASSERT_FALSE(autoplayer.Results().empty()) << "autoplay played nothing";
    EXPECT_TRUE(autoplayer.Results().front().won);
    EXPECT_TRUE(SaveManager::Instance().Health().Saving()) << SaveManager::Instance().Health().Detail();

    LM::LevelManager::ResetForTests();
    SaveManager::ResetForTests();
    SaveManager::Instance().Init();
    EXPECT_NE(SaveManager::Instance().LoadVariable(key).find("_future_:x%;"), std::string::npos);
    ASSERT_TRUE(LM::LevelManager::LevelProgress().Load().Complete());
    for (const auto& group : LM::LevelManager::Config().Groups())
        for (const auto& level : group->Levels())
            if (level->Args() == "1-1") {
                EXPECT_TRUE(level->IsComplete());
            }
}

// The texts the screens asked for and the table lacked.
std::vector<std::string> MissingTexts(const engine::testing::Harness& h) {
    std::vector<std::string> missing;
    for (const auto& entry : h.log().Entries())
        if (entry.level == engine::LogLevel::Warning &&
            entry.message.find("localization: no text") != std::string::npos)
            missing.push_back(entry.message);
    return missing;
}

class AutoplayLanguageTest : public AutoplayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AutoplayLanguageTest, FromTheSplashToTheEndEveryTextIsInTheTable) {
    engine::Platform::SetSystemLanguage(GetParam());
    Autoplayer& autoplayer = Autoplayer::Start();
    autoplayer.quitWhenDone = false;
    h.LoadScene("Splash");
    const int limit = static_cast<int>(PlayableLevels().size()) * 60 * 60;
    for (int frame = 0; frame < limit && !autoplayer.Done(); ++frame) h.Step();
    ASSERT_TRUE(autoplayer.Done());
    EXPECT_EQ(autoplayer.ExitCode(), 0);
    EXPECT_EQ(autoplayer.Results().size(), PlayableLevels().size()) << "every level, from the menu on";
    // The screens autoplay does not open by itself.
    for (const char* scene : {"Menu", "Editor", "Achievements", "LevelSelect"}) {
        h.LoadScene(scene);
        h.StepSeconds(1);
    }
    EXPECT_EQ(MissingTexts(h), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, AutoplayLanguageTest, ::testing::Values("en-US", "pt-BR"),
                         [](const auto& info) { return std::string(info.param[0] == 'e' ? "English" : "Portuguese"); });

// The keys the objects under root show or keep for later, hidden ones too.
void CollectKeys(const engine::GameObject& root, std::set<std::string>& keys) {
    for (auto* t : root.GetComponentsInChildren<engine::LocalizedText>(true))
        if (!t->key.empty()) keys.insert(t->key);
    for (auto* t : root.GetComponentsInChildren<LocalizationText>(true)) keys.insert(t->TextKey);
    for (auto* w : root.GetComponentsInChildren<VictoryWindow>(true))
        keys.insert(w->StarsMessage.begin(), w->StarsMessage.end());
    for (auto* t : root.GetComponentsInChildren<TimeLineUI>(true))
        for (auto& world : t->WorldsPropertie) keys.insert(world.LocalizationsText);
    for (auto* m : root.GetComponentsInChildren<GameLevelManager>(true)) {
        keys.insert(m->ErrorMessageKey);
        keys.insert(GameLevelManager::kParTargetKey);
        keys.insert(GameLevelManager::kParTargetOneKey);
    }
}

void CollectSceneKeys(std::set<std::string>& keys) {
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
        for (auto* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects()) CollectKeys(*root, keys);
}

std::map<std::string, std::string> Table(const std::string& code) {
    std::ifstream in(std::filesystem::path(QUADRELLE_RESOURCE_DIR) / "Localization" / (code + ".json"));
    return nlohmann::json::parse(in).get<std::map<std::string, std::string>>();
}

// Every key a screen, a template or the content names is in both tables,
// hidden texts included (a loss, the pause window, a tutorial card).
TEST_F(AutoplayTest, EveryTextKeyOfTheScreensTemplatesAndContentIsInBothTables) {
    std::set<std::string> keys;
    for (const char* scene : {"Splash", "Menu", "LevelSelect", "Editor", "Achievements", "End"}) {
        h.LoadScene(scene);
        h.Step(3);
        CollectSceneKeys(keys);
    }
    // A level of each world, every tutorial level among them, and a name for every level.
    std::set<int> worlds;
    for (const std::string& id : PlayableLevels()) {
        const int world = std::stoi(id), number = std::stoi(id.substr(id.find('-') + 1));
        keys.insert(LevelUtil::NameKey(world, number));
        if (!LevelUtil::LoadLevel(world, number).HasTutorial && !worlds.insert(world).second) continue;
        for (const auto& group : LM::LevelManager::Config().Groups())
            for (const auto& level : group->Levels())
                if (level->Args() == id) LM::LevelManagerExtension::LoadLevel(LM::LevelManager::Instance(), level);
        h.Step(3);
        CollectSceneKeys(keys);
    }
    for (const auto& path : engine::Templates::Paths()) {
        auto* copy = engine::Instantiate(engine::Resources::LoadTemplate(path));
        if (!copy) continue;
        CollectKeys(*copy, keys);
        engine::DestroyImmediate(copy);
    }
    ASSERT_GT(keys.size(), 100u) << "the walk found the texts";
    for (const char* code : {"en-US", "pt-BR"}) {
        auto table = Table(code);
        for (const auto& key : keys) {
            auto it = table.find(key);
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << code << " has no text for \"" << key << "\"";
        }
    }
}

}  // namespace
