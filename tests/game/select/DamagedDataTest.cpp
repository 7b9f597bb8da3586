// The level select over damaged shipped files (its level map, the
// catalogue): the screen says so once and offers the way back to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/save/SaveManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/select/LevelSelectManager.h"
#include "game/select/LevelSelectUnavailable.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;
namespace LM = Tarn::LevelManager;

namespace {

// Runs the level select on a private copy of the resource folder, so that files can be cut, edited
// or removed without touching the shipped ones. A test damages the copy, calls Open to point the
// engine at it and load the screen, then looks at the notice, the log and the way to the menu. The
// resource root, the cache and the managers are shared by the whole process, so Open renews them
// and the destructor puts them back.
class DamagedDataTest : public ::testing::Test {
protected:
    DamagedDataTest() {
        root = h.DataDir() / "resources";
        fs::copy(QUADRELLE_RESOURCE_DIR, root, fs::copy_options::recursive);
    }
    // The copy lies under the harness's data folder, so the root must point back at the shipped
    // files for later tests. Clearing the cache keeps damaged content from outliving this test.
    ~DamagedDataTest() override {
        Reset();
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
        engine::Resources::ClearCache();
    }
    static void Reset() {
        LM::LevelManager::ResetForTests();
        SaveManager::ResetForTests();
        LM::LevelManagerExtension::ResetForTests();
    }
    fs::path Catalogue() const { return root / "LevelConfiguration" / "Quadrelle.json"; }
    fs::path StoredMap() const { return root / "LevelSelect" / "Layout.json"; }
    void EditCatalogue(const std::function<void(nlohmann::json&)>& edit) const {
        // The whole text is read and parsed before the same path is opened for writing, which
        // empties the file. The temporary stream closes at the end of its statement, so the edit
        // is on disk before Open reads it.
        auto j = nlohmann::json::parse(testing_support::ReadFile(Catalogue()));
        edit(j);
        std::ofstream(Catalogue()) << j.dump(2);
    }

    // The menu's steps before the level select, on the edited copy; then the screen's first frames.
    void Open() {
        // The root changes and the cache is emptied before the managers are reset and loaded
        // again; otherwise they could still work from content read earlier.
        engine::Resources::SetRoot(root);
        engine::Resources::ClearCache();
        Reset();
        RegisterGameContent();
        SaveManager::Instance().Init();
        LM::LevelManager::LevelProgress().Load();
        // Cleared just before the scene loads, so the error counts cover the screen alone and not
        // the loading of the managers.
        h.log().Clear();
        h.LoadScene("LevelSelect");
        h.Step(3);
    }

    static LevelSelectUnavailable* Notice() { return engine::GameObject::FindObjectOfType<LevelSelectUnavailable>(); }
    std::string NoticeText() {
        // A missing object and a missing Text both give an empty string, so a test that expects
        // words fails on either instead of crashing.
        auto* message = engine::GameObject::Find("selectUnavailable");
        auto* text = message ? message->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    static bool InTheMenu() {
        auto* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->Name() == "Menu";
    }
    // Steps until the menu is up (the way there may load asynchronously).
    bool ReachTheMenu() {
        // Takes no step if the menu is already up and gives up after 120, so a broken way back
        // fails the test instead of hanging it.
        for (int i = 0; i < 120 && !InTheMenu(); ++i) h.Step();
        return InTheMenu();
    }

    engine::testing::Harness h;
    fs::path root;
};

// The undamaged case: it shows that the notice and the errors seen in the other tests come from
// the damage and not from working on a copy.
TEST_F(DamagedDataTest, TheShippedFilesMakeTheWholeScreen) {
    Open();
    EXPECT_FALSE(Notice());
    EXPECT_TRUE(engine::GameObject::FindObjectOfType<LevelSelectManager>());
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

// Each damage is reported once, in words, and the screen holds a message
// and a way back instead of a blank map or an exception.
TEST_F(DamagedDataTest, ADamagedMapOrCatalogueShowsAMessageAndTheWayBack) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        // A fragment that the single error line must contain, naming the file, field or world at
        // fault.
        const char* logged;
    };
    // Opening a stream on the map empties it first, so the written text replaces the whole file.
    // In the catalogue rows, world 1 is the group at index 1.
    const Case cases[] = {
        {"a level map cut short", [&] { std::ofstream(StoredMap()) << "{\"version\": 1, \"wid"; },
         "LevelSelect/Layout: not valid JSON"},
        {"a level map with a wrong field",
         [&] {
             auto j = nlohmann::json::parse(testing_support::ReadFile(StoredMap()));
             j["width"] = "wide";
             std::ofstream(StoredMap()) << j.dump();
         },
         "field 'width'"},
        {"no level map", [&] { fs::remove(StoredMap()); }, "LevelSelect/Layout"},
        {"a number too large for the map", [&] { std::ofstream(StoredMap()) << "{\"version\": 2e7663}"; },
         "LevelSelect/Layout: not readable JSON"},
        {"a catalogue whose first world is empty",
         [&] { EditCatalogue([](nlohmann::json& j) { j["Groups"][1]["Levels"] = nlohmann::json::array(); }); },
         "world 1"},
        {"a catalogue without groups",
         [&] { EditCatalogue([](nlohmann::json& j) { j["Groups"] = nlohmann::json::array(); }); }, "world 1"},
        {"a catalogue with fewer worlds than the map",
         [&] {
             // Keeps the groups at indexes 0, 1 and 2, so world 3 is the first one the map asks
             // for in vain.
             EditCatalogue([](nlohmann::json& j) { j["Groups"].erase(j["Groups"].begin() + 3, j["Groups"].end()); });
         },
         "world 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy; otherwise the damages would add up and an earlier
        // one could be reported in place of the one under test.
        fs::remove_all(root);
        fs::copy(QUADRELLE_RESOURCE_DIR, root, fs::copy_options::recursive);
        c.damage();
        Open();
        ASSERT_TRUE(Notice());
        EXPECT_FALSE(engine::GameObject::FindObjectOfType<LevelSelectManager>()) << "no half-built map";
        EXPECT_NE(NoticeText(), "");
        EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 1u) << "reported once";
        EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, c.logged));
        // The standard library's failed vector::at can carry this word in its message, so finding
        // it would mean a raw exception text had reached the log.
        EXPECT_FALSE(h.log().Contains(engine::LogLevel::Error, "range_check"));
        h.Step(30);
        EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 1u) << "and not again each frame";

        // Press and release are given separate frames, so a screen that acts on either of them
        // sees it.
        engine::Input::Get().KeyDown(engine::Key::Back);
        h.Step();
        engine::Input::Get().KeyUp(engine::Key::Back);
        h.Step();
        EXPECT_TRUE(ReachTheMenu()) << "the back key leaves for the menu";
    }
}

TEST_F(DamagedDataTest, TheMessagesButtonLeavesForTheMenu) {
    // Valid JSON, but an array where the map's fields are expected: the damage lies in the shape,
    // not in the syntax.
    std::ofstream(StoredMap()) << "[]";
    Open();
    ASSERT_TRUE(Notice());
    auto* back = engine::GameObject::Find("UnavailableBack");
    ASSERT_TRUE(back);
    h.WaitUntilTouchable();
    h.Click(*back);
    EXPECT_TRUE(ReachTheMenu());
}

}  // namespace
