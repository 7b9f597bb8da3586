// Whether the progress is saved, and why not: every way a save can fail
// reaches the store's health, with a cause a player can be told about.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/dialogs/Dialog.h"
#include "engine/testing/Harness.h"
#include "game/save/SaveHealth.h"
#include "game/save/SaveManager.h"
#include "tests/support/LockHolder.h"

using engine::Prefs;
using Cause = SaveHealth::Cause;

namespace {

// Runs the store over the harness's own data folder. The page limit, the busy timeout and the
// environment variable outlive a single test, so TearDown puts them back even when a test stopped
// halfway through its changes.
class SaveHealthTest : public ::testing::Test {
protected:
    void SetUp() override { SaveManager::ResetForTests(); }
    void TearDown() override {
        Prefs::LimitPagesForTests(0);
        Prefs::SetBusyTimeout(std::chrono::seconds(2));
        unsetenv("QUADRELLE_SAVE_PASSWORD");
        SaveManager::ResetForTests();
    }
    // Stands for a new start of the game: the store is dropped first, then Prefs is closed so that
    // the next access opens the file again. Init is left to the caller, which can put a fault in
    // place before it.
    SaveManager& Restart() {
        SaveManager::ResetForTests();
        Prefs::Close();
        return SaveManager::Instance();
    }
    std::filesystem::path File() const { return h.DataDir() / "prefs.sqlite3"; }

    engine::testing::Harness h;
};

TEST_F(SaveHealthTest, AStoreThatSavesSaysSo) {
    auto& s = SaveManager::Instance();
    s.Init();
    s.SaveVariable("1", "unlockWorld");
    ASSERT_TRUE(s.Commit());
    EXPECT_TRUE(s.Health().Saving());
    EXPECT_EQ(s.Health().Why(), Cause::None);
    EXPECT_EQ(s.Health().MessageKey(), "");
    EXPECT_EQ(s.Health().Message(), "");
}

// What stops the store at its start, and what it tells.
TEST_F(SaveHealthTest, EveryReasonTheStoreCannotStartHasItsCause) {
    // The lock case opens this connection in apply and closes it in undo. Both lambdas capture it
    // by reference, so they work on the same handle.
    sqlite3* other = nullptr;
    struct Case {
        const char* what;
        Cause cause;
        std::function<void()> apply, undo;
    } cases[] = {
        {"the database is locked by another program", Cause::Locked,
         [&] {
             // With no waiting time the store fails at once on the lock instead of trying for two
             // seconds.
             Prefs::SetBusyTimeout(std::chrono::milliseconds(0));
             sqlite3_open(File().c_str(), &other);
             // The exclusive locking mode shuts out readers too, even in journal modes where BEGIN
             // EXCLUSIVE alone would let them in. The start has to fail on its read, not just on a
             // later write.
             sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
         },
         [&] { sqlite3_close(other); }},
        {"prefs.sqlite3 is a folder", Cause::NotWritable,
         [&] {
             // The real file is moved aside, not deleted, because the store must read it again
             // after undo. A folder in its place cannot be opened as a database.
             std::filesystem::rename(File(), File().string() + ".away");
             std::filesystem::create_directory(File());
         },
         [&] {
             // The folder has to go first, since a file cannot be renamed onto a folder.
             std::filesystem::remove(File());
             std::filesystem::rename(File().string() + ".away", File());
         }},
        {"no password", Cause::Other,
         [&] {
             std::filesystem::create_directories(h.DataDir() / "res");
             std::ofstream(h.DataDir() / "res" / "settings.json") << R"({"savePassword": ""})";
             engine::Resources::SetRoot(h.DataDir() / "res");
         },
         [] { engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A first run commits, so that there is a real database file to lock or to move aside.
        auto& first = Restart();
        first.Init();
        ASSERT_TRUE(first.Commit());
        auto& s = Restart();
        // The fault comes after Restart has closed Prefs and before Init, so the store meets it on
        // its first read.
        c.apply();
        s.Init();
        EXPECT_FALSE(s.Health().Saving());
        EXPECT_EQ(s.Health().Why(), c.cause) << s.Health().Detail();
        EXPECT_FALSE(s.Health().Detail().empty());
        EXPECT_FALSE(s.Health().Message().empty());
        EXPECT_FALSE(s.Commit());
        EXPECT_EQ(s.Health().Why(), c.cause) << "a commit of a store not read stays off";
        c.undo();
        // The lock case set the timeout to 0; it is put back before the same store tries Init
        // again.
        Prefs::SetBusyTimeout(std::chrono::seconds(2));
        s.Init();
        ASSERT_TRUE(s.Commit());
        EXPECT_TRUE(s.Health().Saving()) << "saving again once the cause is gone";
    }
}

// A save that fails after the store started: the database locked by another
// program, a full disk. The next commit that lands clears it.
TEST_F(SaveHealthTest, ACommitThatFailsSaysWhy) {
    auto& s = SaveManager::Instance();
    s.Init();
    ASSERT_TRUE(s.Commit());

    sqlite3* other = nullptr;
    Prefs::SetBusyTimeout(std::chrono::milliseconds(0));
    sqlite3_open(File().c_str(), &other);
    // BEGIN IMMEDIATE takes only the write lock. The store has already started, so here it is the
    // commit that has to fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    s.SaveVariable("1", "unlockWorld");
    EXPECT_FALSE(s.Commit());
    EXPECT_EQ(s.Health().Why(), Cause::Locked) << s.Health().Detail();
    EXPECT_EQ(s.Health().MessageKey(), "saveOffLocked");
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(s.Commit());
    EXPECT_TRUE(s.Health().Saving());

    Prefs::LimitPagesForTests(1);
    // The value is far larger than a page, so it cannot fit into space the file may already have;
    // a short one might be written in spite of the limit.
    s.SaveVariable(std::string(200'000, 'x'), "big");
    EXPECT_FALSE(s.Commit());
    EXPECT_EQ(s.Health().Why(), Cause::DiskFull) << s.Health().Detail();
    EXPECT_EQ(s.Health().Message(), "There is no space left to save your progress.");
    // A second failure for the same cause, which must not add a second notice to the list checked
    // at the end.
    EXPECT_FALSE(s.Commit());
    Prefs::LimitPagesForTests(0);
    ASSERT_TRUE(s.Commit());
    EXPECT_TRUE(s.Health().Saving());

    // The player was told once per cause, in the game's words, however
    // often each failed.
    std::vector<std::string> notices;
    for (const auto& d : h.DialogsAsked()) notices.push_back(d->message);
    EXPECT_EQ(notices, (std::vector<std::string>{SaveHealth::Message(Cause::Locked),
                                                 "There is no space left to save your progress."}));
}

TEST_F(SaveHealthTest, ASecondGameSaysAnotherHoldsTheSave) {
    testing_support::LockHolder game(h.DataDir());
    // The folder must be held before Init, because Init is where the store tries to take it for
    // itself.
    ASSERT_TRUE(game.Held());
    auto& s = SaveManager::Instance();
    s.Init();
    // Ready and saving are separate: this store can be read and played from, yet each commit is
    // refused.
    EXPECT_TRUE(s.IsReady());
    EXPECT_EQ(s.Health().Why(), Cause::Locked);
    EXPECT_FALSE(s.Commit());
    EXPECT_EQ(s.Health().Why(), Cause::Locked);
}

// A value the store refuses is lost from that save: the commit writes the
// rest, and the health says the progress was not saved until a commit with
// nothing refused.
TEST_F(SaveHealthTest, ARefusedValueIsNeverASilentLoss) {
    auto& s = SaveManager::Instance();
    s.Init();
    // Written out, this value would give "progress%=%x%;%;%". The first "%;%" ends the piece right
    // after "x", so it would read back as "x" with a stray ";%" behind it.
    EXPECT_THROW(s.SaveVariable("x%;", "progress"), std::invalid_argument);
    EXPECT_FALSE(s.Health().Saving());
    // The commit succeeds, since what it had to write was written, but the health still reports
    // the refused value and names it in the detail.
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(s.Health().Why(), Cause::Other);
    EXPECT_NE(s.Health().Detail().find("progress"), std::string::npos) << s.Health().Detail();
    s.SaveVariable("x", "progress");
    EXPECT_TRUE(s.Commit());
    EXPECT_TRUE(s.Health().Saving());
}

// Every cause has a message for players in every shipped language.
TEST(SaveHealthMessages, EveryCauseHasAMessageInEveryTable) {
    for (const char* language : {"en-US", "pt-BR"}) {
        std::ifstream in(std::filesystem::path(QUADRELLE_RESOURCE_DIR) / "Localization" /
                         (std::string(language) + ".json"));
        auto table = nlohmann::json::parse(in);
        // Cause::None is left out because it has no message: its key is the empty string.
        for (Cause c : {Cause::Locked, Cause::DiskFull, Cause::NotWritable, Cause::Damaged, Cause::Other}) {
            SCOPED_TRACE(std::string(language) + " " + SaveHealth::MessageKey(c));
            // This has to stop the test before the lookup below, as operator[] on a json object
            // adds a null for a missing key and get<std::string>() throws on a null.
            ASSERT_TRUE(table.contains(SaveHealth::MessageKey(c)));
            EXPECT_FALSE(table[SaveHealth::MessageKey(c)].get<std::string>().empty());
        }
    }
}

}  // namespace
