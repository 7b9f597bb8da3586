#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "game/save/SaveManager.h"
#include "tests/support/GameReset.h"
#include "tests/support/LockHolder.h"
#include "tests/support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// Unlike the shared helper's result, this has one text for both streams, so a check that something
// is absent covers errors too.
struct ToolRun {
    int code;
    std::string out;  // stdout and stderr
};

class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        tool = testing_support::BuiltTool("quadrelle-save").string();
        if (tool.empty()) GTEST_SKIP() << "quadrelle-save is not built";
        testing_support::ResetGameState();
    }
    void TearDown() override { testing_support::ResetGameState(); }

    // Runs the tool; args are passed through the shell, quoted by the caller.
    ToolRun Tool(const std::string& args, const std::string& env = "") {
        engine::Prefs::Close();  // the tool opens the database itself
        // The assignments in env stand before the command, so the shell sets them for this one
        // run. The paths are put in single quotes and must not contain one themselves.
        std::string cmd = env + " '" + tool + "' " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        std::array<char, 4096> buf;
        while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        int status = pclose(p);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }
    std::string DataArg() { return "--data-dir '" + h.DataDir().string() + "'"; }

    // Runs sql on the tool's database; the first column of each row.
    std::vector<std::string> Sql(const std::string& sql) {
        engine::Prefs::Close();
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        sqlite3_open((h.DataDir() / "prefs.sqlite3").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                rows.emplace_back(t ? t : "");
            }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }
    std::vector<std::string> Backups() {
        return Sql("SELECT CAST(key AS TEXT) FROM prefs WHERE CAST(key AS TEXT) LIKE '%.unreadable-%'");
    }

    engine::testing::Harness h;
    std::string tool;
};

TEST_F(SaveToolTest, SetAndDumpWorkOnTheGamesStore) {
    EXPECT_EQ(Tool(DataArg() + " dump").out, "") << "an empty store";
    ASSERT_EQ(Tool(DataArg() + " set unlockWorld -1").code, 0);
    ASSERT_EQ(Tool(DataArg() + " set '__LevelManagerData__:id' '|1-1|True|'").code, 0);
    // Setting a name again replaces its value in place: unlockWorld stays ahead of the entry added
    // after it, as the dump below shows.
    ASSERT_EQ(Tool(DataArg() + " set unlockWorld 3").code, 0);
    ToolRun dump = Tool(DataArg() + " dump");
    EXPECT_EQ(dump.code, 0);
    EXPECT_EQ(dump.out, "unlockWorld=3\n__LevelManagerData__:id=|1-1|True|\n") << "store order";

    // The game reads what the tool wrote.
    auto& store = SaveManager::Instance();
    store.Init();
    EXPECT_EQ(store.LoadVariable("unlockWorld"), "3");
    EXPECT_EQ(store.LoadVariable("__LevelManagerData__:id"), "|1-1|True|");
    EXPECT_EQ(dump.out.find(engine::Settings::GetString("savePassword")), std::string::npos);
}

TEST_F(SaveToolTest, ValuesTheTextFormCannotHoldAreRefused) {
    // Some of these contain %;% or %=% whole. Others form one only beside a separator: a value of
    // ; placed after %=% reads as %=%; and, with the next separator's %, yields %;% too early.
    for (const char* args : {" set a 'x%;%y'", " set 'a%=%b' x", " set a ''", " set a ';'", " set 'n%=' v",
                             " set a ';%x'", " set a 'x%;'", " set 'n%;' v"}) {
        SCOPED_TRACE(args);
        ToolRun r = Tool(DataArg() + args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.out.find("must not"), std::string::npos) << r.out;
    }
    EXPECT_EQ(Tool(DataArg() + " dump").out, "");
    EXPECT_EQ(Tool(DataArg()).code, 2) << "a subcommand is needed";
}

TEST_F(SaveToolTest, AnUnreadableStoreIsReportedWithoutThePassword) {
    ASSERT_EQ(Tool(DataArg() + " set n v").code, 0);
    ToolRun r = Tool(DataArg() + " dump", "QUADRELLE_SAVE_PASSWORD=not-the-password");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("could not be decrypted"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not-the-password"), std::string::npos);
    EXPECT_EQ(r.out.find(engine::Settings::GetString("savePassword")), std::string::npos);
    // With the wrong password the old entries cannot be read, so writing would replace them; the
    // tool has to stop instead.
    EXPECT_EQ(Tool(DataArg() + " set n w", "QUADRELLE_SAVE_PASSWORD=not-the-password").code, 1) << "nothing written";
    EXPECT_EQ(Tool(DataArg() + " dump").out, "n=v\n") << "the entry is still there";
}

// While the game runs it holds the save: a change made beside it would be
// lost at its next commit, so the tool refuses and says why.
TEST_F(SaveToolTest, SetRefusesWhileTheGameHoldsTheSave) {
    ASSERT_EQ(Tool(DataArg() + " set unlockWorld 1").code, 0);
    {
        // The holder must be another process, as the game would be. Leaving the block ends it and
        // waits for it, so the set that follows finds the lock free.
        testing_support::LockHolder game(h.DataDir());
        ASSERT_TRUE(game.Held());
        ToolRun r = Tool(DataArg() + " set unlockWorld 2");
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.out.find("the game is running and holds the save"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("nothing was changed"), std::string::npos) << r.out;
        ToolRun dump = Tool(DataArg() + " dump");
        EXPECT_EQ(dump.code, 0) << "reading is fine while the game runs";
        EXPECT_EQ(dump.out, "unlockWorld=1\n");
    }
    ASSERT_EQ(Tool(DataArg() + " set unlockWorld 2").code, 0) << "the game has ended";
    EXPECT_EQ(Tool(DataArg() + " dump").out, "unlockWorld=2\n");

    // The game itself holds it the same way from its first Init.
    auto& store = SaveManager::Instance();
    store.Init();
    // Tool closes Prefs first, and the save is still refused: the hold comes from SaveManager and
    // not from the open database.
    ToolRun r = Tool(DataArg() + " set unlockWorld 3");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("process " + std::to_string(getpid())), std::string::npos) << r.out;
    EXPECT_EQ(store.LoadVariable("unlockWorld"), "2");
}

// Each tool re-reads the save inside its write transaction, so changes made
// at the same moment all land.
TEST_F(SaveToolTest, ToolsRunAtOnceLoseNoChange) {
    ASSERT_EQ(Tool(DataArg() + " set first 0").code, 0);
    std::string script;
    // Each tool runs in a background subshell that prints its own exit code, such as n2=0. The
    // final wait keeps the shell open until all four are done, and the lines may arrive in any
    // order.
    for (int i = 0; i < 4; ++i)
        script += "('" + tool + "' " + DataArg() + " set n" + std::to_string(i) + " v" + std::to_string(i) +
                  " >/dev/null 2>&1; echo \"n" + std::to_string(i) + "=$?\") & ";
    // This run does not go through Tool, so the database has to be closed here.
    engine::Prefs::Close();
    FILE* p = popen((script + "wait").c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    pclose(p);
    for (int i = 0; i < 4; ++i) EXPECT_NE(out.find("n" + std::to_string(i) + "=0"), std::string::npos) << out;
    ToolRun dump = Tool(DataArg() + " dump");
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(dump.out.find("n" + std::to_string(i) + "=v" + std::to_string(i) + "\n"), std::string::npos)
            << dump.out;
    EXPECT_NE(dump.out.find("first=0\n"), std::string::npos) << dump.out;
}

TEST_F(SaveToolTest, SetLeavesThePlayedTimeAlone) {
    auto& store = SaveManager::Instance();
    store.Init();
    ASSERT_TRUE(store.Commit());
    // Without this the test process would still hold the save and the set below would be refused.
    SaveManager::ResetForTests();  // the game ends
    const std::string played = engine::Prefs::GetString("playedTime");
    // An empty value would make the comparison at the end meaningless.
    ASSERT_FALSE(played.empty());
    ASSERT_EQ(Tool(DataArg() + " set n v").code, 0);
    EXPECT_EQ(engine::Prefs::GetString("playedTime"), played);
}

TEST_F(SaveToolTest, WithoutADataFolderItUsesTheGamesDefaultFolder) {
    // Pointing XDG_DATA_HOME into the harness folder keeps the default location away from the
    // user's real save.
    fs::path xdg = h.DataDir() / "xdg";
    ASSERT_EQ(Tool("set n v", "XDG_DATA_HOME='" + xdg.string() + "'").code, 0);
    EXPECT_TRUE(fs::exists(xdg / "quadrelle" / "prefs.sqlite3"));
    EXPECT_EQ(Tool("dump", "XDG_DATA_HOME='" + xdg.string() + "'").out, "n=v\n");
}

// An empty folder is not "the default": the tool must not change the user's
// real save when a script's variable came out empty. Nor may it take a
// folder whose path is too long to hold the database.
TEST_F(SaveToolTest, AnEmptyOrTooLongDataFolderIsRefusedAndNothingIsWritten) {
    fs::path xdg = h.DataDir() / "xdg";
    const std::string env = "XDG_DATA_HOME='" + xdg.string() + "'";
    const std::string tooLong =
        (h.DataDir() / std::string(200, 'd') / std::string(200, 'd') / std::string(200, 'd')).string();
    for (const std::string& dir : {std::string(), tooLong}) {
        for (const char* command : {" set n v", " dump", " progress"}) {
            ToolRun r = Tool("--data-dir '" + dir + "'" + command, env);
            EXPECT_EQ(r.code, 2) << command << ": " << r.out;
            EXPECT_NE(r.out.find("quadrelle-save: --data-dir"), std::string::npos) << r.out;
        }
    }
    EXPECT_FALSE(fs::exists(xdg)) << "the default folder is not touched";
    EXPECT_FALSE(fs::exists(tooLong));
}

// A lock file's name that points elsewhere (or is some other file) is never
// written through: the tool refuses, says why, and changes nothing.
TEST_F(SaveToolTest, SetRefusesALockFileThatIsNotOursAndLeavesItsTargetAlone) {
    ASSERT_EQ(Tool(DataArg() + " set n v").code, 0);
    fs::path notes = h.DataDir() / "notes.txt";
    std::ofstream(notes) << "my notes\n";
    fs::path lock = h.DataDir() / "quadrelle.lock";
    fs::remove(lock);
    fs::create_symlink(notes, lock);
    ToolRun r = Tool(DataArg() + " set n w");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("is a symbolic link, not a lock file of Quadrelle's"), std::string::npos) << r.out;
    std::ifstream in(notes);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "my notes\n");
    EXPECT_TRUE(fs::is_symlink(lock));
    EXPECT_EQ(Tool(DataArg() + " dump").out, "n=v\n");
}

}  // namespace

namespace {

// dump and progress only read: what they cannot read they report, and the
// game keeps the copy of it at its next start.
TEST_F(SaveToolTest, ReadingToolsWriteNothing) {
    ASSERT_EQ(Tool(DataArg() + " set n v").code, 0);
    Sql("UPDATE prefs SET value = CAST(randomblob(4096) AS BLOB) WHERE key = CAST('quadrelle' AS BLOB)");
    const auto before = Sql("SELECT hex(value) FROM prefs ORDER BY key");
    for (const char* command : {" dump", " progress"}) {
        SCOPED_TRACE(command);
        ToolRun r = Tool(DataArg() + command);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find("the game keeps a copy"), std::string::npos) << r.out;
        EXPECT_TRUE(Backups().empty());
        EXPECT_EQ(Sql("SELECT hex(value) FROM prefs ORDER BY key"), before);
    }
    SaveManager::Instance().Init();  // the game
    EXPECT_EQ(Backups().size(), 1u);

    // No data folder: nothing is made. A damaged database is left as it is.
    const fs::path none = h.DataDir() / "none";
    EXPECT_EQ(Tool("--data-dir '" + none.string() + "' dump").code, 0);
    EXPECT_FALSE(fs::exists(none));
    fs::create_directories(none);
    std::ofstream(none / "prefs.sqlite3", std::ios::binary) << std::string(8192, 'G');
    EXPECT_EQ(Tool("--data-dir '" + none.string() + "' dump").code, 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(none), fs::directory_iterator()), 1) << "nothing moved aside";
}

// A number or a null under the save's key is not "no save": dump reports
// it, set refuses to write over it.
TEST_F(SaveToolTest, AValueOfAnotherTypeIsNeitherEmptyNorWrittenOver) {
    for (const char* value : {"42", "2.5", "NULL"}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(Tool(DataArg() + " set n v").code, 0);
        Sql(std::string("UPDATE prefs SET value = ") + value + " WHERE key = CAST('quadrelle' AS BLOB)");
        ToolRun dump = Tool(DataArg() + " dump");
        EXPECT_EQ(dump.code, 1);
        EXPECT_NE(dump.out.find("not a save entry"), std::string::npos) << dump.out;
        EXPECT_EQ(Tool(DataArg() + " set n w").code, 1);
        EXPECT_EQ(Sql("SELECT typeof(value) FROM prefs WHERE key = CAST('quadrelle' AS BLOB)"),
                  std::vector<std::string>{std::string(value) == "NULL" ? "null"
                                           : value == std::string("42") ? "integer"
                                                                        : "real"});
        Sql("DELETE FROM prefs");
    }
}

}  // namespace
