// quadrelle-save progress, run as the player would run it, on a save made here.
#include <cstdio>
#include <cstdlib>

#include "tests/game/levelmanager/CatalogueFixture.h"

namespace catalogue_test {
namespace {

// Looks for the tool in QUADRELLE_BIN_DIR when that is set, else beside the running test binary,
// whose path comes from the Linux link /proc/self/exe. The path is returned without checking that
// anything is there; the tests do that and skip.
std::filesystem::path ToolPath() {
    const char* dir = std::getenv("QUADRELLE_BIN_DIR");
    std::filesystem::path bin =
        dir ? std::filesystem::path(dir) : std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return bin / "quadrelle-save";
}

// Runs the command through the shell and returns its standard output. Standard error is not
// captured unless the command redirects it. If popen fails the result is empty and *code keeps the
// caller's value, so callers start code at a value their test would reject.
std::string RunCommand(const std::string& command, int* code = nullptr) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        int status = pclose(p);
        // A process ended by a signal has no exit code; -1 stands for that, since a normal exit
        // gives 0 to 255.
        if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return out;
}

TEST_F(CatalogueTest, TheToolPrintsTheSavedProgress) {
    const auto tool = ToolPath();
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not built";
    engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);  // the game's own catalogue and settings, as the tool uses

    SaveManager::Instance().Init();
    auto first = LevelConfigExtension::FindLevelByName(LevelManager::Config(), "Level 1-1");
    ASSERT_TRUE(first);
    // Completing Level 1-1 also runs the unlock rule, which is why the expected text lists Level
    // 1-2 as unlocked although the test never touches it.
    first->AddVariable("Stars", "3");
    first->SetIsComplete(true);
    // The tool is a separate process and sees only what is in the data directory, so the progress
    // must go into the save store first and the store must then be committed.
    LevelManager::LevelProgress().Save();
    ASSERT_TRUE(SaveManager::Instance().Commit());

    // The output is compared as a whole, so standard error is dropped to keep log lines out of it.
    const std::string out =
        RunCommand(tool.string() + " --data-dir '" + h.DataDir().string() + "' progress 2>/dev/null");
    const std::string id1 = first->ID();
    const std::string id2 = LevelConfigExtension::FindLevelByName(LevelManager::Config(), "Level 1-2")->ID();
    // The played markers stay (none) because neither completing a level nor the rule's own unlock
    // counts as playing; the group list is empty because no group changed.
    const std::string expected = "catalogue " + LevelManager::Config().ID +
                                 "\n"
                                 "groups:\n"
                                 "levels:\n"
                                 "  " +
                                 id1 +
                                 " \"Level 1-1\" lock=False complete=True Stars=3\n"
                                 "  " +
                                 id2 +
                                 " \"Level 1-2\" lock=False complete=False\n"
                                 "markers:\n"
                                 "  lastCompleteLevel " +
                                 id1 +
                                 " \"Level 1-1\"\n"
                                 "  lastUnlockLevel " +
                                 id2 +
                                 " \"Level 1-2\"\n"
                                 "  lastPlayedLevel (none)\n"
                                 "  lastCompleteGroup (none)\n"
                                 "  lastUnlockGroup (none)\n"
                                 "  lastPlayedGroup (none)\n";
    EXPECT_EQ(out, expected);
}

// A progress text that does not read whole: the tool prints what it read,
// says what it did not, and exits 1.
TEST_F(CatalogueTest, TheToolReportsAPartlyReadProgressWithExitCodeOne) {
    const auto tool = ToolPath();
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not built";
    engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    SaveManager::Instance().Init();
    auto first = LevelConfigExtension::FindLevelByName(LevelManager::Config(), "Level 1-1");
    const std::string key = LevelManager::LevelProgress().SaveKey();
    // Sections are split by "||", entries by "|-|" and fields by ";". The first level entry is
    // good, the second has a flag that is neither True nor False, and the group GONE and the level
    // OLD are not in the catalogue.
    SaveManager::Instance().SaveVariable("_config_:x||_level_:ID=" + first->ID() +
                                             ";lock=False;complete=True|-|ID=broken;lock=Maybe;complete=False"
                                             "||_group_:ID=GONE;lock=False;complete=True||@lastPlayedLevel@:OLD",
                                         key);
    ASSERT_TRUE(SaveManager::Instance().Commit());

    const std::string base = tool.string() + " --data-dir '" + h.DataDir().string() + "' progress";
    int code = 0;
    const std::string out = RunCommand(base + " 2>/dev/null", &code);
    EXPECT_EQ(code, 1);
    // The good entry must survive its broken neighbour: one bad flag costs that entry, not the
    // section.
    EXPECT_NE(out.find("  " + first->ID() + " \"Level 1-1\" lock=False complete=True\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  lastPlayedLevel OLD (not in the catalogue)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  group ID=GONE;lock=False;complete=True\n"), std::string::npos) << out;
    // The order of the redirections matters: standard error is first sent to the pipe, then
    // standard output alone is thrown away. Swapped, both would go to /dev/null.
    const std::string err = RunCommand(base + " 2>&1 >/dev/null");
    EXPECT_NE(err.find("not read completely"), std::string::npos) << err;
    EXPECT_NE(err.find("the flag 'Maybe' of the entry 'ID=broken;lock=Maybe;complete=False'"), std::string::npos)
        << err;
}

// Fields a newer version wrote into an entry are kept, not lost: the read
// is complete and the tool lists them as kept.
TEST_F(CatalogueTest, TheToolListsTheFieldsItKeptForANewerVersion) {
    const auto tool = ToolPath();
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not built";
    engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    SaveManager::Instance().Init();
    auto first = LevelConfigExtension::FindLevelByName(LevelManager::Config(), "Level 1-1");
    SaveManager::Instance().SaveVariable(
        "_config_:x||_level_:ID=" + first->ID() + ";lock=False;complete=True;future=x;more=y",
        LevelManager::LevelProgress().SaveKey());
    ASSERT_TRUE(SaveManager::Instance().Commit());

    // Starts at 1 so that a command that could not be started fails the check for 0.
    int code = 1;
    const std::string out =
        RunCommand(tool.string() + " --data-dir '" + h.DataDir().string() + "' progress 2>&1", &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("kept fields this version does not know:\n  level " + first->ID() + " future=x;more=y\n"),
              std::string::npos)
        << out;
}

}  // namespace
}  // namespace catalogue_test
