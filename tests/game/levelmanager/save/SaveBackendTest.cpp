/*
 * Tests the two places where progress text can be kept: as a named value inside the game's save
 * store, or directly in the preference store. Both are used through the same Save and Load calls,
 * and Load answers empty text for a key never saved. The first kind needs an initialised store and
 * a separate commit to outlive a restart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Prefs.h"
#include "engine/testing/Harness.h"
#include "game/levelmanager/PreferencesBackend.h"
#include "game/levelmanager/VantorBacked.h"
#include "game/save/SaveManager.h"
#include "tests/support/GameReset.h"

using Tarn::LevelManager::Progress::Save::ISaveBackend;
using Tarn::LevelManager::Progress::Save::PreferencesBackend;

namespace {

const std::string kKey = "__LevelManagerData__:2f6c5a1e-0000-4000-8000-000000000001";

class SaveBackendTest : public ::testing::Test {
protected:
    // The save store is a singleton, so it is reset on both sides of each test.
    void SetUp() override { testing_support::ResetGameState(); }
    void TearDown() override { testing_support::ResetGameState(); }
    engine::testing::Harness h;
};

TEST_F(SaveBackendTest, VantorBackedBeforeTheStoreIsReadyDropsAndAnswersEmpty) {
    VantorBacked backend;
    backend.Save(kKey, "|lost|");
    EXPECT_EQ(backend.Load(kKey), "");
    SaveManager::Instance().Init();
    EXPECT_EQ(backend.Load(kKey), "") << "the early save changed nothing";
    EXPECT_FALSE(SaveManager::Instance().VariableExist(kKey));
}

TEST_F(SaveBackendTest, VantorBackedKeepsTheTextAsANamedValueOfTheStore) {
    auto& store = SaveManager::Instance();
    store.Init();
    std::unique_ptr<ISaveBackend> backend = std::make_unique<VantorBacked>();
    EXPECT_EQ(backend->Load(kKey), "") << "never saved";
    backend->Save(kKey, "first");
    backend->Save(kKey, "second");
    EXPECT_EQ(backend->Load(kKey), "second");
    // The store writes key, "%=%", value, "%;%". A single pair shows that the second save replaced
    // the first.
    EXPECT_EQ(store.GetSave(), kKey + "%=%second%;%");
    EXPECT_FALSE(engine::Prefs::HasKey("quadrelle")) << "the backend does not commit";

    ASSERT_TRUE(store.Commit());
    // Dropping the store in memory means that the text can only come from what was committed.
    SaveManager::ResetForTests();
    SaveManager::Instance().Init();
    EXPECT_EQ(backend->Load(kKey), "second") << "read back after a restart";
}

TEST_F(SaveBackendTest, PreferencesBackendKeepsTheTextInThePreferenceStore) {
    PreferencesBackend backend;
    EXPECT_EQ(backend.Load(kKey), "");
    backend.Save(kKey, "first");
    // The text holds the save store's own separators, which must come back unchanged here.
    backend.Save(kKey, "second|with:odd=chars%;%");
    engine::Prefs::Close();
    EXPECT_EQ(PreferencesBackend().Load(kKey), "second|with:odd=chars%;%");
    EXPECT_EQ(engine::Prefs::GetString(kKey), "second|with:odd=chars%;%");
}

}  // namespace
