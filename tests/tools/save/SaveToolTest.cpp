#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "game/save/SaveManager.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int code;
    std::string out;  // stdout and stderr
};

class SaveToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("QUADRELLE_BIN_DIR");
        if (!bin || !fs::exists(fs::path(bin) / "quadrelle-save")) GTEST_SKIP() << "quadrelle-save is not built";
        tool = (fs::path(bin) / "quadrelle-save").string();
        SaveManager::ResetForTests();
    }
    void TearDown() override { SaveManager::ResetForTests(); }

    // Runs the tool; args are passed through the shell, quoted by the caller.
    ToolRun Tool(const std::string& args, const std::string& env = "") {
        engine::Prefs::Close();  // the tool opens the database itself
        std::string cmd = env + " '" + tool + "' " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        std::array<char, 4096> buf;
        while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        int status = pclose(p);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }
    std::string DataArg() { return "--data-dir '" + h.DataDir().string() + "'"; }

    engine::testing::Harness h;
    std::string tool;
};

TEST_F(SaveToolTest, SetAndDumpWorkOnTheGamesStore) {
    EXPECT_EQ(Tool(DataArg() + " dump").out, "") << "an empty store";
    ASSERT_EQ(Tool(DataArg() + " set unlockWorld -1").code, 0);
    ASSERT_EQ(Tool(DataArg() + " set '__LevelManagerData__:id' '|1-1|True|'").code, 0);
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
    for (const char* args : {" set a 'x%;%y'", " set 'a%=%b' x", " set a ''"}) {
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
    EXPECT_EQ(Tool(DataArg() + " set n w", "QUADRELLE_SAVE_PASSWORD=not-the-password").code, 1) << "nothing written";
    EXPECT_EQ(Tool(DataArg() + " dump").out, "n=v\n") << "the entry is still there";
}

TEST_F(SaveToolTest, WithoutADataFolderItUsesTheGamesDefaultFolder) {
    fs::path xdg = h.DataDir() / "xdg";
    ASSERT_EQ(Tool("set n v", "XDG_DATA_HOME='" + xdg.string() + "'").code, 0);
    EXPECT_TRUE(fs::exists(xdg / "quadrelle" / "prefs.sqlite3"));
    EXPECT_EQ(Tool("dump", "XDG_DATA_HOME='" + xdg.string() + "'").out, "n=v\n");
}

}  // namespace
