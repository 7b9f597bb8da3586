// The game's command line, run as a player would run it (offscreen).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("QUADRELLE_BIN_DIR");
        // A skip leaves this function before the work folder is named. TearDown still runs, which
        // is why it checks for an empty path before removing anything.
        if (!dir || !fs::exists(fs::path(dir) / "quadrelle")) GTEST_SKIP() << "the game binary is not built here";
        binary = fs::path(dir) / "quadrelle";
        // The process id keeps test programs running at the same time out of each other's folders.
        work = fs::temp_directory_path() / ("quadrelle-cli-" + std::to_string(::getpid()));
        fs::create_directories(work);
    }
    void TearDown() override {
        // With an error code the removal reports failure instead of throwing out of TearDown.
        std::error_code ec;
        if (!work.empty()) fs::remove_all(work, ec);
    }
    // Exit code; what it printed lands in output.
    int Run(const std::string& args) {
        // The arguments reach the shell unquoted, so a caller must quote values with spaces
        // itself, as in --lang 'pt BR'. Error output is joined to the same file, so messages on
        // either stream can be searched.
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + binary.string() + "' " + args + " >'" +
                          (work / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(work / "out.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        output = ss.str();
        // The shell call returns a wait status, not an exit code. An end other than a normal exit
        // becomes -1, a value none of the tests expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path binary, work;
    std::string output;
};

TEST_F(CommandLineTest, HelpListsTheOptions) {
    EXPECT_EQ(Run("--help"), 0);
    for (const char* opt : {"--data-dir", "--lang", "--headless", "--frames", "--screenshot", "--window", "--scene"})
        EXPECT_NE(output.find(opt), std::string::npos) << opt;
}

TEST_F(CommandLineTest, WrongOptionsSayWhatIsWrongAndExitWithTwo) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    // Unknown names, malformed values and well-formed values out of range, such as 0 frames, share
    // exit code 2; the output must name the option or value at fault.
    const Case cases[] = {
        {"--no-such-option", "no-such-option"}, {"--frames 0", "--frames"},
        {"--frames many", "--frames"},          {"--window 450", "--window"},
        {"--window 20x20", "--window"},         {"--level 0-1", "--level"},
        {"--lang 'pt BR'", "--lang"},           {"--headless --scene NoSuchScene", "NoSuchScene"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.args << "\n" << output;
        EXPECT_NE(output.find(c.mentions), std::string::npos) << c.args << "\n" << output;
    }
}

// A data folder the save cannot live in is refused before the game plays
// on with nothing saved.
TEST_F(CommandLineTest, AnEmptyOrTooLongDataFolderIsRefusedWithTwo) {
    // Each name has 200 characters, within the usual limit for one name, but three of them with
    // their slashes add 603, well past the 480 allowed.
    const std::string tooLong =
        (work / "d").string() + "/" + std::string(200, 'd') + "/" + std::string(200, 'd') + "/" + std::string(200, 'd');
    EXPECT_EQ(Run("--headless --frames 1 --data-dir ''"), 2) << output;
    EXPECT_NE(output.find("the data folder must not be empty"), std::string::npos) << output;
    EXPECT_EQ(Run("--headless --frames 1 --data-dir '" + tooLong + "'"), 2) << output;
    EXPECT_NE(output.find("characters long; at most 480 can hold a save"), std::string::npos) << output;
    // The refusal must come before the folder is created.
    EXPECT_FALSE(fs::exists(tooLong));
}

TEST_F(CommandLineTest, HeadlessScreenshotWritesALogicalSizePng) {
    fs::path shot = work / "out.png";
    ASSERT_EQ(Run("--headless --frames 5 --level 1-2 --data-dir '" + (work / "data").string() + "' --screenshot '" +
                  shot.string() + "'"),
              0)
        << output;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::Texture::ReadPngSize(shot, w, h));
    // No window size is passed, and the picture must have the logical size of 720 by 1280.
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
}

TEST_F(CommandLineTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The parent folders are never created, so writing fails; that gives 1, distinct from the 2 of
    // a wrong option.
    EXPECT_EQ(Run("--headless --frames 1 --data-dir '" + (work / "data").string() + "' --screenshot '" +
                  (work / "missing" / "dir" / "x.png").string() + "'"),
              1);
}

}  // namespace
