// quadrelle-save progress, run as the player would run it, on a save made here.
#include <cstdio>
#include <cstdlib>

#include "tests/game/levelmanager/CatalogueFixture.h"

namespace catalogue_test {
namespace {

std::filesystem::path ToolPath() {
    const char* dir = std::getenv("QUADRELLE_BIN_DIR");
    std::filesystem::path bin = dir ? std::filesystem::path(dir) : std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return bin / "quadrelle-save";
}

std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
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
    first->AddVariable("Stars", "3");
    first->SetIsComplete(true);
    LevelManager::LevelProgress().Save();
    ASSERT_TRUE(SaveManager::Instance().Commit());

    const std::string out = RunCommand(tool.string() + " --data-dir '" + h.DataDir().string() + "' progress 2>/dev/null");
    const std::string id1 = first->ID();
    const std::string id2 = LevelConfigExtension::FindLevelByName(LevelManager::Config(), "Level 1-2")->ID();
    const std::string expected = "catalogue " + LevelManager::Config().ID +
                                 "\n"
                                 "groups:\n"
                                 "levels:\n"
                                 "  " + id1 + " \"Level 1-1\" lock=False complete=True Stars=3\n"
                                 "  " + id2 + " \"Level 1-2\" lock=False complete=False\n"
                                 "markers:\n"
                                 "  lastCompleteLevel " + id1 + " \"Level 1-1\"\n"
                                 "  lastUnlockLevel " + id2 + " \"Level 1-2\"\n"
                                 "  lastPlayedLevel (none)\n"
                                 "  lastCompleteGroup (none)\n"
                                 "  lastUnlockGroup (none)\n"
                                 "  lastPlayedGroup (none)\n";
    EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace catalogue_test
