/*
 * Runs the save store against a real SQLite file in the harness's data folder and checks what it
 * keeps in memory, what reaches the file and what it refuses to write. Most tests commit a good
 * save, restart the store, put a fault in place and call Init, which reads the stored text, takes
 * the data folder and decides whether later commits may write. The faults come from raw Prefs
 * writes, a second SQLite connection, environment variables or a lock holder. Throughout, the
 * stored entry must survive a failed start, either untouched or as a copy under another key.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/HeadlessDialogs.h"
#include "engine/save/DataFolderLock.h"
#include "engine/save/SaveFile.h"
#include "engine/testing/Harness.h"
#include "game/save/SaveManager.h"
#include "tests/support/GameReset.h"
#include "tests/support/LockHolder.h"

using namespace std::chrono_literals;
using engine::LogLevel;
using engine::Prefs;
using engine::SaveFile;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {

// The store gets its time from `now`, so a test moves the clock by adding to it and never has to
// sleep. Each restart passes the clock in again, because a reset store does not keep the earlier
// one by itself in these tests.
class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::ResetForTests([this] { return now; });
    }
    void TearDown() override {
        // The variable belongs to the whole process and would otherwise change the password for
        // the tests that follow.
        unsetenv("QUADRELLE_SAVE_PASSWORD");
        testing_support::ResetGameState();
    }

    // As if the game started again: a new store over the same data folder.
    SaveManager& Restart() {
        SaveManager::ResetForTests([this] { return now; });
        Prefs::Close();
        return SaveManager::Instance();
    }

    // Reads the store back as pairs in the order of Names(), so that one comparison checks names,
    // values and order.
    static Pairs Contents(const SaveManager& s) {
        Pairs out;
        for (auto& n : s.Names()) out.emplace_back(n, s.LoadVariable(n));
        return out;
    }

    // The password is looked up at each call, so the environment at that moment counts: a test
    // that set a wrong one must unset it before it calls this.
    static engine::SaveSettings Settings() {
        engine::SaveSettings s;
        s.encrypt = true;
        s.password = engine::Settings::GetString("savePassword");
        return s;
    }

    // The keys the unreadable entries were kept under.
    std::vector<std::string> BackupKeys() {
        std::vector<std::string> keys;
        sqlite3* db = nullptr;
        // A connection of its own lists the rows, so the check does not rest on Prefs to find
        // them. The query casts the keys to text because they are stored as blobs.
        sqlite3_open((h.DataDir() / "prefs.sqlite3").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT CAST(key AS TEXT) FROM prefs WHERE CAST(key AS TEXT) LIKE 'quadrelle.unreadable-%'",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return keys;
    }

    // Neither the shipped password nor one from the environment is logged.
    void ExpectNoPasswordLogged() {
        std::vector<std::string> passwords;
        if (const char* env = std::getenv("QUADRELLE_SAVE_PASSWORD")) passwords.push_back(env);
        std::string saved = passwords.empty() ? "" : passwords[0];
        // The variable is removed for a moment so that the lookup below gives the shipped
        // password, then set again for the rest of the test.
        unsetenv("QUADRELLE_SAVE_PASSWORD");
        passwords.push_back(engine::Settings::GetString("savePassword"));
        if (!saved.empty()) setenv("QUADRELLE_SAVE_PASSWORD", saved.c_str(), 1);
        // A variable that is set must not be empty here, since find("") matches at position 0 of
        // every message.
        for (auto& p : passwords)
            for (auto& e : h.log().Entries()) EXPECT_EQ(e.message.find(p), std::string::npos) << e.message;
    }

    engine::testing::Harness h;
    SaveManager::Clock::time_point now = SaveManager::Clock::time_point{} + 1000h;
};

TEST_F(SaveManagerTest, ANewStoreIsNotReadyAndCommitsNothing) {
    auto& s = SaveManager::Instance();
    EXPECT_EQ(&s, &SaveManager::Instance());
    EXPECT_FALSE(s.IsReady());
    EXPECT_EQ(s.fileName, "quadrelle");
    // Before Init, reading and writing throw rather than act as an empty store, so a caller that
    // comes too early is noticed.
    EXPECT_THROW(s.SaveVariable("1", "a"), std::logic_error);
    EXPECT_THROW(s.LoadVariable("a"), std::logic_error);
    EXPECT_THROW(s.VariableExist("a"), std::logic_error);

    now += 5s;
    EXPECT_EQ(s.TotalPlayingTime(), 5s);
    EXPECT_FALSE(s.Commit());
    EXPECT_FALSE(Prefs::HasKey("quadrelle"));
    EXPECT_FALSE(Prefs::HasKey("playedTime"));
    // The failed commit still starts a new stretch: 5 s before it, 0 s right after, then 2 s once
    // the clock has moved on by 2 s.
    EXPECT_EQ(s.TotalPlayingTime(), 0s) << "the stretch restarts even when nothing is written";
    now += 2s;
    EXPECT_EQ(s.TotalPlayingTime(), 2s);
}

TEST_F(SaveManagerTest, ValuesRoundTripInFirstAddedOrder) {
    auto& s = SaveManager::Instance();
    s.Init();
    ASSERT_TRUE(s.IsReady());
    EXPECT_EQ(s.GetSave(), "");
    s.SaveVariable("3", "unlockWorld");
    s.SaveVariable("|1-1|True|", "__LevelManagerData__:abc");
    s.SaveVariable("x", "zeta");
    // The second value for the same name takes the place of "3" and stays first in the order, so
    // three names remain after four calls.
    s.SaveVariable("-1", "unlockWorld");  // replaces, keeps its place
    EXPECT_EQ(s.Names().size(), 3u);
    EXPECT_EQ(s.LoadVariable("absent"), "");
    EXPECT_FALSE(s.VariableExist("absent"));
    EXPECT_FALSE(Prefs::HasKey("quadrelle")) << "nothing reaches storage before Commit";

    now += 1500ms;
    ASSERT_TRUE(s.Commit());
    // The played time is stored in milliseconds: 1500ms on the clock reads back as 1500.
    EXPECT_EQ(SaveFile::LoadFloat("playedTime", Settings()), 1500.f);
    EXPECT_EQ(Prefs::GetString("quadrelle").find("unlockWorld"), std::string::npos) << "stored encrypted";

    auto& again = Restart();
    again.Init();
    EXPECT_EQ(Contents(again),
              (Pairs{{"unlockWorld", "-1"}, {"__LevelManagerData__:abc", "|1-1|True|"}, {"zeta", "x"}}));
    // In the text form each entry is its name, "%=%", its value and "%;%", so even the last entry
    // ends with a separator.
    EXPECT_EQ(again.GetSave(), "unlockWorld%=%-1%;%__LevelManagerData__:abc%=%|1-1|True|%;%zeta%=%x%;%");
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
}

TEST_F(SaveManagerTest, AnEmptyStoreCommitsEmptyTextAndReadsBackEmpty) {
    auto& s = SaveManager::Instance();
    s.Init();
    ASSERT_TRUE(s.Commit());
    // A committed empty store leaves an entry that decrypts to empty text, which the next start
    // must take as a good save and not as damage.
    EXPECT_EQ(SaveFile::Load("quadrelle", Settings()), "");
    auto& again = Restart();
    again.Init();
    EXPECT_TRUE(again.IsReady());
    EXPECT_TRUE(again.Names().empty());
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
}

TEST_F(SaveManagerTest, TheTextFormReadsItsEdges) {
    // A text is cut at "%;%" into pieces and each piece at "%=%" into parts. The first two parts
    // that are not empty are the name and the value, and a repeated name keeps its first place but
    // takes the last value.
    struct Case {
        const char* text;
        Pairs values;
    } cases[] = {
        {"", {}},
        {"unlockWorld%=%-1%;%", {{"unlockWorld", "-1"}}},
        {"a%=%1%;%%;%b%=%2%;%", {{"a", "1"}, {"b", "2"}}},  // a doubled separator adds nothing
        {"%;%a%=%1", {{"a", "1"}}},
        {"a%=%1%=%extra%;%", {{"a", "1"}}},   // further parts are ignored
        {"a%=%%=%1%;%", {{"a", "1"}}},        // empty parts are dropped
        {"lonely%;%b%=%2%;%", {{"b", "2"}}},  // a piece without a value is skipped
        {"a%=%1%;%b%=%2%;%a%=%3%;%", {{"a", "3"}, {"b", "2"}}},
        {"k%=%va%l=ue%;%", {{"k", "va%l=ue"}}},
        {"a%=%1%;%b%=%x%;", {{"a", "1"}}},  // cut short: "x%;" would not come back from the next write
    };
    auto& s = SaveManager::Instance();
    s.Init();
    // None of the cases lists this name, so the first comparison also shows that SetSave replaces
    // the old values instead of adding to them.
    s.SaveVariable("gone", "old");
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        s.SetSave(c.text);
        EXPECT_EQ(Contents(s), c.values);
    }
    s.SetSave("");
    s.SaveVariable("-1", "unlockWorld");
    EXPECT_EQ(s.GetSave(), "unlockWorld%=%-1%;%");
}

TEST_F(SaveManagerTest, ASecondInitKeepsTheValues) {
    auto& s = SaveManager::Instance();
    s.Init();
    s.SaveVariable("kept", "name");
    // This text is not encrypted, so a second read would log an error and the check on the log
    // would catch it.
    Prefs::SetString("quadrelle", "changed under the store");
    s.Init();
    EXPECT_EQ(Contents(s), (Pairs{{"name", "kept"}}));
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u) << "the second Init reads nothing";
}

TEST_F(SaveManagerTest, OnReadyRunsOnceAfterTheStoreIsReady) {
    auto& s = SaveManager::Instance();
    int calls = 0;
    s.OnReady = [&] {
        ++calls;
        EXPECT_TRUE(SaveManager::Instance().IsReady());
        EXPECT_TRUE(SaveManager::Instance().VariableExist("unlockWorld")) << "the stored text is read first";
    };
    // The save is written past the store and before Init, so the callback can only see the value
    // if Init reads the text first.
    engine::SaveFile::Save("quadrelle", std::string("unlockWorld%=%2%;%"), Settings());
    s.Init();
    s.Init();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.OnReady) << "cleared";
    // By now the store is ready, so a callback set this late stays uncalled even when Init runs
    // again.
    s.OnReady = [&] { ++calls; };
    s.Init();
    EXPECT_EQ(calls, 1) << "a ready store does not call it";
}

// One way to spoil a committed save. It is applied after the commit and before the next start, so
// the damage is what that start finds.
struct Damage {
    const char* what;
    std::function<void()> apply;
};

TEST_F(SaveManagerTest, AnUnreadableEntryIsKeptAsideAndTheGameGoesOnWithAnEmptyStore) {
    Damage cases[] = {
        {"a changed byte",
         [] {
             std::string stored = Prefs::GetString("quadrelle");
             // An 'A' becomes 'B' and anything else becomes 'A', so the byte is sure to change
             // whatever it was.
             stored[stored.size() / 2] = stored[stored.size() / 2] == 'A' ? 'B' : 'A';
             Prefs::SetString("quadrelle", stored);
         }},
        {"the wrong password", [] { setenv("QUADRELLE_SAVE_PASSWORD", "not the password", 1); }},
        {"foreign data", [] { Prefs::SetString("quadrelle", "unlockWorld%=%1%;%"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table and an empty log, because copies or messages from
        // the case before would satisfy or upset the checks below.
        Prefs::DeleteAll();
        h.log().Clear();
        auto& s = Restart();
        s.Init();
        s.SaveVariable("progress", "__LevelManagerData__:id");
        ASSERT_TRUE(s.Commit());
        c.apply();
        // Taken after the damage and read raw, to be compared with the copy. In the wrong-password
        // case the bytes are still those of the good save.
        std::string damaged = Prefs::GetString("quadrelle");

        auto& again = Restart();
        again.Init();
        EXPECT_TRUE(again.IsReady());
        EXPECT_TRUE(again.Names().empty());
        auto backups = BackupKeys();
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(Prefs::GetString(backups[0]), damaged) << "nothing is lost";
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "save entry 'quadrelle'"));
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "kept a copy as '" + backups[0] + "'"));

        // Starting again before a commit keeps the same single copy.
        Restart().Init();
        // Nothing was committed since, so this start meets the same damaged entry again and must
        // see that it already has a copy.
        EXPECT_EQ(BackupKeys().size(), 1u);
        ExpectNoPasswordLogged();

        // The game goes on: a new save is written and read back.
        again.SaveVariable("-1", "unlockWorld");
        // In the wrong-password case that password is still set, so the new save is written and
        // read back with the same one. It is unset only at the end of the case.
        ASSERT_TRUE(again.Commit());
        auto& third = Restart();
        third.Init();
        EXPECT_EQ(Contents(third), (Pairs{{"unlockWorld", "-1"}}));
        unsetenv("QUADRELLE_SAVE_PASSWORD");
    }
    // With the right password, the entry kept aside still reads.
    Prefs::DeleteAll();
    auto& s = Restart();
    s.Init();
    s.SaveVariable("v", "n");
    s.Commit();
    setenv("QUADRELLE_SAVE_PASSWORD", "not the password", 1);
    Restart().Init();
    // This comes before Settings() is called below, so the copy is read with the shipped password.
    unsetenv("QUADRELLE_SAVE_PASSWORD");
    auto backups = BackupKeys();
    ASSERT_EQ(backups.size(), 1u);
    // The copy holds the same bytes as the entry did, and it decrypts under its new key, so a save
    // set aside over a wrong password can still be recovered.
    EXPECT_EQ(SaveFile::Load(backups[0], Settings()), "n%=%v%;%");
}

TEST_F(SaveManagerTest, AStoredTextThatBreaksTheFormIsKeptAsideAndItsGoodPiecesRead) {
    SaveFile::Save("quadrelle", std::string("a%=%1%;%lonely%;%b%=%2%;%"), Settings());
    // Taken before Init, as the copy must hold the whole stored text, including the lonely piece
    // that the store leaves out.
    std::string stored = Prefs::GetString("quadrelle");
    auto& s = SaveManager::Instance();
    s.Init();
    EXPECT_EQ(Contents(s), (Pairs{{"a", "1"}, {"b", "2"}}));
    auto backups = BackupKeys();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(Prefs::GetString(backups[0]), stored);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "pieces without a name and a value"));
}

// Another program may have stored a number or a null under the save's key:
// that is not "no save" but data the store cannot read, kept aside as it
// was (of its own type) before the game writes anew.
TEST_F(SaveManagerTest, AValueOfAnotherTypeIsKeptAsideLikeAnyUnreadableEntry) {
    // A statement that changes the stored value's type, with the words the log must use for it and
    // the SQLite type code the copy must have.
    struct Case {
        const char* what;
        const char* sql;
        int type;
    } cases[] = {
        {"an integer", "UPDATE prefs SET value = 42 WHERE key = CAST('quadrelle' AS BLOB)", SQLITE_INTEGER},
        {"a real", "UPDATE prefs SET value = 2.5 WHERE key = CAST('quadrelle' AS BLOB)", SQLITE_FLOAT},
        {"a null", "UPDATE prefs SET value = NULL WHERE key = CAST('quadrelle' AS BLOB)", SQLITE_NULL},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        auto& first = Restart();
        first.Init();
        first.SaveVariable("v", "n");
        ASSERT_TRUE(first.Commit());
        // Prefs lets go of the file before another connection changes the row beneath it.
        Prefs::Close();
        sqlite3* db = nullptr;
        sqlite3_open((h.DataDir() / "prefs.sqlite3").c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // The load has to throw: an empty string here would look like an empty save, which the
        // next commit would write over.
        EXPECT_THROW(SaveFile::Load("quadrelle", Settings()), engine::SaveFileError);

        h.log().Clear();
        auto& s = Restart();
        s.Init();
        EXPECT_TRUE(s.IsReady());
        EXPECT_TRUE(s.Names().empty());
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, std::string("holds ") + c.what));
        auto backups = BackupKeys();
        ASSERT_EQ(backups.size(), 1u);
        sqlite3_open((h.DataDir() / "prefs.sqlite3").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE CAST(key AS TEXT) = ?1", -1, &st, nullptr);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key text.
        sqlite3_bind_text(st, 1, backups[0].c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // SQLite's type codes run from 1 for an integer to 5 for a null, so the code itself is the
        // index and the first place is only a filler.
        const char* kinds[] = {"", "integer", "real", "text", "blob", "null"};
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), kinds[c.type]) << "kept as it was";
        sqlite3_finalize(st);
        sqlite3_close(db);
        Restart().Init();
        EXPECT_EQ(BackupKeys().size(), 1u) << "kept once";
    }
}

// Tools only read: an entry they cannot read is reported and left for the
// game to keep aside at its next start.
TEST_F(SaveManagerTest, AToolReadsWithoutWriting) {
    for (bool wholeEntry : {true, false}) {
        SCOPED_TRACE(wholeEntry ? "an entry that does not decrypt" : "a text that breaks the form");
        Prefs::DeleteAll();
        if (wholeEntry)
            Prefs::SetString("quadrelle", "foreign bytes");
        else
            SaveFile::Save("quadrelle", std::string("a%=%1%;%lonely%;%"), Settings());
        const std::string stored = Prefs::GetString("quadrelle");
        h.log().Clear();
        auto& tool = Restart();
        // The role is set before Init, since Init is what would otherwise write the copy.
        tool.sharing = SaveManager::Sharing::Tool;
        tool.Init();
        // An entry that does not decrypt leaves the tool without a ready store, while a text with
        // one bad piece still gives it the good ones.
        EXPECT_EQ(tool.IsReady(), !wholeEntry);
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "the game keeps a copy"));
        EXPECT_TRUE(BackupKeys().empty()) << "a tool wrote a copy";
        EXPECT_EQ(Prefs::GetString("quadrelle"), stored);

        // The same entry is met by a store with the default sharing, which does keep the copy.
        // This shows that the tool left something to keep.
        Restart().Init();  // the game
        EXPECT_EQ(BackupKeys().size(), 1u);
    }
}

TEST_F(SaveManagerTest, BothEntriesAreWrittenTogetherOrNotAtAll) {
    auto& s = SaveManager::Instance();
    s.Init();
    s.SaveVariable("1", "first");
    ASSERT_TRUE(s.Commit());
    const std::string before = Prefs::GetString("quadrelle");
    const std::string timeBefore = Prefs::GetString("playedTime");
    Prefs::Close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((h.DataDir() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    // Only writes to playedTime are refused, so the text entry on its own could still be written.
    // Both triggers are needed because a write to an existing key may reach SQLite as an insert or
    // as an update.
    for (const char* sql : {"CREATE TRIGGER no_insert BEFORE INSERT ON prefs WHEN NEW.key = CAST('playedTime' AS BLOB) "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                            "CREATE TRIGGER no_update BEFORE UPDATE ON prefs WHEN NEW.key = CAST('playedTime' AS BLOB) "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"})
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);

    s.SaveVariable("2", "second");
    // The clock moves so that the played time differs from the stored one, and a write of it would
    // show.
    now += 1s;
    EXPECT_FALSE(s.Commit());
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "The save was not written"));
    EXPECT_EQ(Prefs::GetString("quadrelle"), before) << "the text entry was not written alone";
    EXPECT_EQ(Prefs::GetString("playedTime"), timeBefore);
    EXPECT_EQ(s.LoadVariable("second"), "2") << "the values stay in memory";

    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER no_insert; DROP TRIGGER no_update;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The failed commit kept "second" in memory, so this one writes it without another
    // SaveVariable.
    EXPECT_TRUE(s.Commit()) << "the next commit writes them";
    auto& again = Restart();
    again.Init();
    EXPECT_EQ(Contents(again), (Pairs{{"first", "1"}, {"second", "2"}}));
    ExpectNoPasswordLogged();
}

// The state a refused start must leave: the store not ready, a commit that
// writes nothing, the stored entry as it was.
#define EXPECT_NOTHING_WRITTEN_OVER(store, stored)        \
    do {                                                  \
        EXPECT_FALSE((store).IsReady());                  \
        EXPECT_FALSE((store).Commit());                   \
        engine::Prefs::Close();                           \
        EXPECT_EQ(Prefs::GetString("quadrelle"), stored); \
    } while (0)

// An empty password would write a save that the next normal run cannot
// read, so the player would find an empty save.
TEST_F(SaveManagerTest, AnEmptyPasswordIsNeverUsed) {
    auto res = h.DataDir() / "res";
    std::filesystem::create_directories(res);
    // settingsFile has three states: null keeps the shipped settings, an empty string leaves the
    // folder without a settings file, and other text becomes the file. `reads` says whether a
    // usable password remains.
    struct Case {
        const char* what;
        const char* settingsFile;  // null: no settings file at all
        bool emptyEnvironment;
        bool reads;  // the shipped password serves
    } cases[] = {
        {"an empty environment variable", nullptr, true, true},
        {"no settings file", "", false, false},
        {"an empty setting", R"({"savePassword": ""})", false, false},
        {"an empty setting and an empty variable", R"({"savePassword": ""})", true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have failed partway, so the save for this one is written with the
        // shipped settings.
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
        Prefs::DeleteAll();
        auto& first = Restart();
        first.Init();
        first.SaveVariable("3", "unlockWorld");
        ASSERT_TRUE(first.Commit());
        const std::string stored = Prefs::GetString("quadrelle");

        if (c.settingsFile) {
            // The folder is shared by the cases, so a file from the one before has to go, above
            // all for the case that wants none.
            std::filesystem::remove(res / "settings.json");
            if (*c.settingsFile) std::ofstream(res / "settings.json") << c.settingsFile;
            engine::Resources::SetRoot(res);
        }
        if (c.emptyEnvironment) setenv("QUADRELLE_SAVE_PASSWORD", "", 1);
        h.log().Clear();
        auto& s = Restart();
        s.Init();
        if (c.reads) {
            EXPECT_TRUE(s.IsReady());
            EXPECT_EQ(s.LoadVariable("unlockWorld"), "3");
            EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "is empty; it is ignored"));
            // An ignored empty variable must not only let the store read but also write with the
            // shipped password; the normal run below then finds "4".
            s.SaveVariable("4", "unlockWorld");
            EXPECT_TRUE(s.Commit());
        } else {
            EXPECT_TRUE(h.log().Contains(LogLevel::Error, "No save password is set"));
            EXPECT_NOTHING_WRITTEN_OVER(s, stored);
        }
        unsetenv("QUADRELLE_SAVE_PASSWORD");
        // The normal run needs the shipped password back before its Init. It then finds the "3"
        // from the start in the cases where nothing was written.
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
        auto& normal = Restart();
        normal.Init();
        EXPECT_EQ(normal.LoadVariable("unlockWorld"), c.reads ? "4" : "3") << "a normal run reads the save";
        EXPECT_TRUE(BackupKeys().empty());
    }
}

// "Could not read" must not read as "no save": the next commit would write
// an empty save over the player's.
TEST_F(SaveManagerTest, AStoreThatCannotBeReadStaysUnreadyAndTriesAgain) {
    const auto file = h.DataDir() / "prefs.sqlite3";
    sqlite3* other = nullptr;
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    } cases[] = {
        {"locked longer than the busy timeout",
         [&] {
             // No waiting, so both tries at Init below fail at once on the lock.
             Prefs::SetBusyTimeout(std::chrono::milliseconds(0));
             sqlite3_open(file.c_str(), &other);
             sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
         },
         [&] {
             // Closing the connection ends its open transaction and frees the lock.
             sqlite3_close(other);
             Prefs::SetBusyTimeout(std::chrono::seconds(2));
         }},
        {"cannot be opened",
         [&] {
             std::filesystem::rename(file, file.string() + ".away");
             std::filesystem::create_directory(file);
         },
         [&] {
             std::filesystem::remove(file);
             std::filesystem::rename(file.string() + ".away", file);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        auto& first = Restart();
        first.Init();
        first.SaveVariable("progress", "__LevelManagerData__:id");
        ASSERT_TRUE(first.Commit());
        const std::string stored = Prefs::GetString("quadrelle");

        auto& s = Restart();
        // The fault follows Restart, which closed Prefs: from here on each access to the file has
        // to open it again and meets the lock or the folder.
        c.apply();
        h.log().Clear();
        int ready = 0;
        s.OnReady = [&] { ++ready; };
        s.Init();
        // Either message will do, as the two faults may stop the start at different points.
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "nothing is written over it") ||
                    h.log().Contains(LogLevel::Error, "did not answer"));
        EXPECT_FALSE(s.Commit());
        s.Init();  // the main menu shows again: still nothing
        EXPECT_FALSE(s.IsReady());
        EXPECT_EQ(ready, 0);
        c.undo();
        // The storage works again by now, so a commit could write. It must still refuse, because
        // this store has not read what is there.
        EXPECT_NOTHING_WRITTEN_OVER(s, stored);

        // The callback outlived the two failed tries and runs once now, when the store is ready
        // for the first time.
        s.Init();  // the next try reads it
        EXPECT_TRUE(s.IsReady());
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(s.LoadVariable("__LevelManagerData__:id"), "progress");
        EXPECT_TRUE(BackupKeys().empty()) << "nothing was unreadable";
    }
}

TEST_F(SaveManagerTest, AnUnreadableEntryThatCannotBeCopiedIsNotWrittenOver) {
    auto& first = SaveManager::Instance();
    first.Init();
    first.SaveVariable("v", "n");
    ASSERT_TRUE(first.Commit());
    Prefs::SetString("quadrelle", "foreign bytes");
    Prefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((h.DataDir() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    // The trigger blocks only the keys of copies. Writing over the save itself would still work,
    // so it is the store that has to hold back.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER no_copy BEFORE INSERT ON prefs WHEN CAST(NEW.key AS TEXT) LIKE "
                           "'quadrelle.unreadable-%' BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto& s = Restart();
    s.Init();
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "no copy of it could be kept"));
    EXPECT_NOTHING_WRITTEN_OVER(s, "foreign bytes");

    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER no_copy", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // The same store tries again, and with the trigger gone it makes the copy first and is ready
    // after that.
    s.Init();
    EXPECT_TRUE(s.IsReady());
    ASSERT_EQ(BackupKeys().size(), 1u);
    EXPECT_EQ(Prefs::GetString(BackupKeys()[0]), "foreign bytes");
}

TEST_F(SaveManagerTest, TheGameHoldsItsDataFolderForAsLongAsItRuns) {
    auto& s = SaveManager::Instance();
    s.Init();
    EXPECT_TRUE(s.IsSaving());
    // The lock counts within one process too: a second try from here is told Busy, though the
    // holder is this very process, whose id the reason names.
    auto other = engine::DataFolderLock::TryAcquire(h.DataDir());
    EXPECT_EQ(other.outcome, engine::DataFolderLock::Outcome::Busy);
    EXPECT_NE(other.why.find("process " + std::to_string(getpid())), std::string::npos) << other.why;
    // Dropping the store gives the folder back, so the next try gets it.
    SaveManager::ResetForTests();  // as if the game ended
    EXPECT_EQ(engine::DataFolderLock::TryAcquire(h.DataDir()).outcome, engine::DataFolderLock::Outcome::Held);
}

// A second game on the same data folder reads the save and plays, says it
// does not save, and never writes its older copy over the first game's.
TEST_F(SaveManagerTest, ASecondGameOnTheSameDataFolderPlaysWithoutSaving) {
    auto& first = SaveManager::Instance();
    first.Init();
    first.SaveVariable("2", "unlockWorld");
    ASSERT_TRUE(first.Commit());
    const std::string stored = Prefs::GetString("quadrelle");

    // Restart comes before the lock holder, since the first store holds the folder until it is
    // dropped. Init waits until the holder has it.
    auto& s = Restart();
    testing_support::LockHolder game(h.DataDir());
    ASSERT_TRUE(game.Held());
    int ready = 0;
    s.OnReady = [&] { ++ready; };
    s.Init();
    EXPECT_TRUE(s.IsReady());
    EXPECT_EQ(ready, 1);
    // The store reads and becomes ready as usual; only saving is off.
    EXPECT_FALSE(s.IsSaving());
    EXPECT_NE(s.WhyNotSaving().find("another Quadrelle is running"), std::string::npos) << s.WhyNotSaving();
    EXPECT_EQ(s.LoadVariable("unlockWorld"), "2") << "the player sees the save";
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "This game does not save"));
    ASSERT_EQ(h.Dialogs().Asked().size(), 1u) << "the player is told";
    EXPECT_NE(h.Dialogs().Asked()[0]->message.find("will not save"), std::string::npos);

    s.SaveVariable("5", "unlockWorld");
    EXPECT_FALSE(s.Commit());
    game.Release();  // the first game ends: this one still does not save over what it may have written
    // The folder is free now, but a second Init must not turn saving on: the values in memory were
    // read before the first game ended and may be older than the file.
    s.Init();
    EXPECT_FALSE(s.Commit());
    Prefs::Close();
    // The stored bytes are those of the first game's commit, so the "5" set above never reached
    // the file.
    EXPECT_EQ(Prefs::GetString("quadrelle"), stored);
    EXPECT_EQ(h.Dialogs().Asked().size(), 1u) << "said once";
}

}  // namespace
