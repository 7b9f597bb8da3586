/*
 * Checks how the level manager comes into being, how it keeps its current level and group, and how
 * level loads, both immediate and asynchronous, change them and the open scene. The fixture
 * registers three small scenes and an empty loading template. A test then makes a JSON catalogue
 * active, requests a load and, for an asynchronous one, steps the engine before it expects the new
 * scene. The Level scene's component writes the current entry's ID to a shared string, which shows
 * whether the manager was updated before the scene's objects were created.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "tests/game/levelmanager/CatalogueFixture.h"

namespace Tarn::LevelManager {
// Reaches the extension's private lookup of the open scene's entry.
struct LevelManagerExtensionProbe {
    // Instance() throws while no catalogue is active, so a test must call Use before this.
    static LevelPtr FindCurrentSceneLevel() {
        return LevelManagerExtension::FindCurrentSceneLevel(LevelManager::Instance());
    }
};
}  // namespace Tarn::LevelManager

namespace catalogue_test {
namespace {

using engine::LogLevel;
using LM::LevelManagerExtension;

// What the level scene's first script saw as the current entry when it was created.
std::string seenAtCreate;

class ReadsCurrentLevel : public engine::Component {
protected:
    // The result of CurrentLevel() is not checked for null, so the Level scene must be opened with
    // a current level set, as a level load does.
    void OnCreate() override { seenAtCreate = LevelManager::CurrentLevel()->ID(); }
};

class LevelManagerTest : public CatalogueTest {
protected:
    LevelManagerTest() {
        // The lambda copies the pointer, because the loop variable is gone by the time the scene
        // is built. The string literal it points to lives on.
        for (const char* scene : {"Menu", "LevelSelect"})
            engine::SceneManager::Register(scene, [scene](engine::Scene&) { engine::GameObject::Create(scene); });
        engine::SceneManager::Register("Level", [](engine::Scene&) {
            engine::GameObject::Create("LevelRoot")->AddComponent<ReadsCurrentLevel>();
        });
        engine::Templates::Register("Test/Loading", [](engine::GameObject&) {});
        // The string outlives the fixture, so a value left by an earlier test could otherwise
        // satisfy a later one.
        seenAtCreate.clear();
    }
    std::string ActiveScene() {
        auto* s = engine::SceneManager::GetActiveScene();
        return s ? s->Name() : "";
    }
};

TEST_F(LevelManagerTest, TheManagerIsMadeAgainOnceACatalogueIsActive) {
    // The second attempt shows that a failed creation leaves nothing behind: it throws the same
    // error again instead of returning a half-made manager.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            LevelManager::Instance();
            FAIL() << "expected an error";
        } catch (const LM::LevelManagerException& e) {
            EXPECT_STREQ(e.what(),
                         "The Level Manager can't be iniciate because the project hasn't an active configuration");
        }
        EXPECT_FALSE(LevelManager::Exists());
    }
    // A catalogue that is present but marked inactive counts the same as having none.
    json inactive = RulesCatalogue();
    inactive["IsActive"] = false;
    WriteAsset("catalogue.json", inactive);
    EXPECT_THROW(LevelManager::Instance(), LM::LevelManagerException);

    WriteAsset("catalogue.json", RulesCatalogue());
    LevelManager& m = LevelManager::Instance();
    EXPECT_EQ(&LevelManager::Instance(), &m);
    EXPECT_EQ(LevelManager::Config().ID, "CFG");
    EXPECT_TRUE(LevelManager::LevelProgress().ConfigData().Levels.empty()) << "nothing is loaded at start";
}

TEST_F(LevelManagerTest, CurrentLevelFallsBackToTheFirstLevelOfTheCurrentGroup) {
    Use(RulesCatalogue());
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr) << "neither is set";
    LevelManager::SetCurrentGroup(G("G2"));
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr) << "an empty group";
    LevelManager::SetCurrentGroup(G("G3"));
    EXPECT_EQ(LevelManager::CurrentLevel(), L("E2"));
    // Asking for the level while G3 was current stored E2 as the current level, so the fallback is
    // not worked out again for G1, whose first level is L11.
    LevelManager::SetCurrentGroup(G("G1"));
    EXPECT_EQ(LevelManager::CurrentLevel(), L("E2")) << "it stays current";
    EXPECT_EQ(LevelManager::CurrentGroup(), G("G1")) << "the setters store and do nothing else";
}

TEST_F(LevelManagerTest, LoadLevelSetsTheCurrentEntriesBeforeTheSceneStarts) {
    json j = RulesCatalogue();
    j["Groups"][3]["Levels"][1]["ID"] = "L12";  // a second entry with L12's ID, in G3
    Use(j);
    // Taken by position, because two entries now share the ID L12. The group is looked up by that
    // ID, so the load reports G1 although this entry sits in G3.
    auto second = LevelManager::Config().Groups()[3]->Levels()[1];
    LevelManagerExtension::LoadLevel(LevelManager::Instance(), second);
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_EQ(LevelManager::CurrentLevel(), second);
    EXPECT_EQ(LevelManager::CurrentGroup(), G("G1")) << "the first group holding a level with that ID";
    // The component ran during the load and already saw L12, so the current level must be set
    // before the scene is built.
    EXPECT_EQ(seenAtCreate, "L12");

    LevelManagerExtension::LoadLevel(LevelManager::Instance(), L("M"));
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_EQ(LevelManager::CurrentGroup(), G("G0"));
}

TEST_F(LevelManagerTest, OnlyOneAsynchronousLoadAtATime) {
    Use(RulesCatalogue());
    h.LoadScene("Menu");
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), L("L11"));
    // The pending-load guard answers before the current entries are touched, which is why L11 and
    // G1 stay.
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), L("S"));
    EXPECT_EQ(LevelManager::CurrentLevel(), L("L11")) << "the second request is dropped";
    EXPECT_EQ(LevelManager::CurrentGroup(), G("G1"));
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning,
                                 "You're already loading a level. Please make sure that your loading method is not "
                                 "executed more than once"));
    EXPECT_EQ(ActiveScene(), "Menu") << "never in the frame it was started";

    h.Step();
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_EQ(seenAtCreate, "L11");

    // Finished: a new load is accepted. A synchronous one is never guarded.
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), L("S"));
    // This changes the current level to M at once but does not cancel the pending load of S, so
    // the next step still opens LevelSelect.
    LevelManagerExtension::LoadLevel(LevelManager::Instance(), L("M"));
    EXPECT_EQ(LevelManager::CurrentLevel(), L("M"));
    h.Step();
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    // Still the one warning from the dropped request, so neither of the later loads met the guard.
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 1u);
}

TEST_F(LevelManagerTest, ANullLevelIsDroppedWhileALoadIsPendingAndRefusedOtherwise) {
    json j = RulesCatalogue();
    // With a template set, the later check that no "Loading" object exists can tell whether the
    // null level was refused early enough.
    j["LoadingTemplate"] = "Test/Loading";
    Use(j);
    h.LoadScene("Menu");
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), L("L11"));
    EXPECT_NO_THROW(LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), nullptr))
        << "the pending-load guard answers first";
    ASSERT_EQ(h.log().Count(LogLevel::Warning), 1u);
    const std::string& warning = h.log().Entries().back().message;
    EXPECT_EQ(warning.back(), ')') << "it ends with its example: " << warning;
    EXPECT_EQ(LevelManager::CurrentLevel(), L("L11"));
    h.Step();
    ASSERT_EQ(ActiveScene(), "Level");

    // No load is pending now, so the null check is reached. It comes before the template is
    // created and before the current level and group change.
    EXPECT_THROW(LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), nullptr), std::invalid_argument);
    EXPECT_EQ(engine::GameObject::Find("Loading"), nullptr) << "refused before the loading screen is made";
    EXPECT_THROW(LevelManagerExtension::LoadLevel(LevelManager::Instance(), nullptr), std::invalid_argument);
    EXPECT_EQ(LevelManager::CurrentLevel(), L("L11")) << "nothing changed";
    EXPECT_EQ(LevelManager::CurrentGroup(), G("G1"));
}

TEST_F(LevelManagerTest, AnAsynchronousLoadShowsTheLoadingTemplate) {
    json j = RulesCatalogue();
    j["LoadingTemplate"] = "Test/Loading";
    Use(j);
    h.LoadScene("Menu");
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), L("L11"));
    // The template appears within the call itself, in the Menu scene, and goes with that scene at
    // the next step.
    EXPECT_NE(engine::GameObject::Find("Loading"), nullptr);
    h.Step();
    EXPECT_EQ(engine::GameObject::Find("Loading"), nullptr) << "it belonged to the scene that was left";

    LevelManagerExtension::LoadLevel(LevelManager::Instance(), L("M"));
    EXPECT_EQ(engine::GameObject::Find("Loading"), nullptr) << "a synchronous load has none";
}

TEST_F(LevelManagerTest, ALoadOfALevelOutsideTheCatalogueFailsBeforeTheSceneLoads) {
    Use(RulesCatalogue());
    h.LoadScene("Menu");
    // Its scene is a registered one, so the failure can come only from the level having no group
    // in the catalogue.
    auto stranger =
        std::make_shared<LM::Levels::Level>("Z", "Z", 0, LM::Levels::SceneInfo("Level"), "", LevelType::LEVEL);
    EXPECT_THROW(LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), stranger), LM::LevelManagerException);
    // The level is stored before its group is looked up, so the exception leaves the stranger as
    // current level.
    EXPECT_EQ(LevelManager::CurrentLevel(), stranger) << "already replaced";
    // One step is enough to finish a load, so two would reveal one that had been started.
    h.Step(2);
    EXPECT_EQ(ActiveScene(), "Menu");
    // No load was started, so the next one goes ahead.
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), L("L11"));
    h.Step();
    EXPECT_EQ(ActiveScene(), "Level");
}

TEST_F(LevelManagerTest, ALoadOfAnUnknownSceneDoesNotBlockLaterLoads) {
    json j = RulesCatalogue();
    // This is L11's entry, the first of G1.
    j["Groups"][1]["Levels"][0]["SceneInfo"]["sceneName"] = "NoSuchScene";
    Use(j);
    h.LoadScene("Menu");
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), L("L11"));
    // An unknown scene is logged as an error and not thrown.
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "NoSuchScene"));
    h.Step(2);
    LevelManagerExtension::LoadLevelAsync(LevelManager::Instance(), L("S"));
    h.Step();
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    // A pending flag left set by the failed load would have dropped the request for S with a
    // warning.
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 0u);
}

TEST_F(LevelManagerTest, FindCurrentSceneLevelMatchesTheOpenScenesName) {
    json j = RulesCatalogue();
    // Gives G3's first entry, E2, the same name as M. The lookup returns M, which comes earlier in
    // the catalogue, and logs that the name is shared.
    j["Groups"][3]["Levels"][0]["Name"] = "Menu";
    Use(j);
    h.LoadScene("Menu");
    EXPECT_EQ(LM::LevelManagerExtensionProbe::FindCurrentSceneLevel(), L("M"));
    EXPECT_TRUE(h.log().Contains(LogLevel::Info,
                                 "Level Manager: This was first scene opened. Assuming that this was 'Menu' level, "
                                 "but there are many scenes with this name. "));
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr) << "changes nothing";

    // The lookup compares the scene's name with the entry's Name, not with its scene name. S opens
    // this scene, yet "Level Select" differs from "LevelSelect", so the result is null and an
    // error is logged.
    h.LoadScene("LevelSelect");  // the entry is named "Level Select"
    EXPECT_EQ(LM::LevelManagerExtensionProbe::FindCurrentSceneLevel(), nullptr);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error,
                                 "Level Manager: Cannot find scene LevelSelect in the configuration. Is the level "
                                 "configuration broken or wrong configuration is active?"));
}

}  // namespace
}  // namespace catalogue_test
