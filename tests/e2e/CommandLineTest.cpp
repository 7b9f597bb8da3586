// The game's command line: what a wrong option says, and that it stops the
// run with exit code 2 before anything starts.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/testing/Harness.h"

namespace fs = std::filesystem;

namespace {

// The code stays -1 unless the process exited by itself, so a run ended by a signal matches none
// of the codes the tests expect.
struct GameRun {
    int code = -1;
    std::string out;  // stdout and stderr
};

// Starts the built program as a child process and collects its exit code and output. The harness
// is here for its data folder, below which the runs are given theirs.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("QUADRELLE_BIN_DIR");
        // A skip in SetUp also keeps the test body from running, so inside a test the path in game
        // is set and the environment variable exists.
        if (!bin || !fs::exists(fs::path(bin) / "quadrelle")) GTEST_SKIP() << "quadrelle is not built";
        game = (fs::path(bin) / "quadrelle").string();
    }
    // Arguments go through the shell, quoted by the caller.
    GameRun Game(const std::string& args) {
        // popen reads only stdout, so stderr is merged into it; error messages would otherwise be
        // absent from the output the tests search.
        std::string cmd = "'" + game + "' --headless " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        GameRun r;
        std::array<char, 4096> buf;
        while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        // The pipe is drained before this call, which waits for the child: a child blocked on a
        // full pipe would never exit.
        int status = pclose(p);
        // pclose returns a wait status, not the exit code; on Linux an exit with 2 arrives as 512,
        // so it has to be unpacked.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    // Ends in a space so that further options can be appended directly. The folder is only named
    // here, which lets GoodValuesRun check that the program makes it.
    std::string DataArg() { return "--data-dir '" + (h.DataDir() / "data").string() + "' "; }

    engine::testing::Harness h;
    std::string game;
};

TEST_F(CommandLineTest, WrongValuesSayWhatIsAllowedAndExitWith2) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--frames 0", "expected a whole number of frames from 1 to"},
        {"--frames -3", "expected a whole number of frames from 1 to"},
        {"--frames abc", "expected a whole number of frames from 1 to"},
        {"--level 9-9", "--level 9-9: no level is \"9-9\""},
        {"--lang xx-YY", "--lang xx-YY: no text table is \"xx-YY\""},
    };
    for (auto& c : cases) {
        GameRun r = Game(DataArg() + c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        // A normal run logs "Scene '...' loaded", so the missing word shows that the run stopped
        // before its first scene.
        EXPECT_EQ(r.out.find("loaded"), std::string::npos) << "nothing started: " << r.out;
    }
}

TEST_F(CommandLineTest, AnUnusableDataFolderIsOneErrorAndExit2) {
    fs::path file = h.DataDir() / "not-a-folder";
    std::ofstream(file) << "x";
    // A plain file, a path below that file, and an empty path: none of them can serve as a folder.
    for (const fs::path& dir : {file, file / "below", fs::path()}) {
        GameRun r = Game("--frames 1 --data-dir '" + dir.string() + "'");
        EXPECT_EQ(r.code, 2) << r.out;
        // rfind from position 0 can match only at the very start, so this error must be the first
        // thing printed.
        EXPECT_EQ(r.out.rfind("quadrelle: --data-dir " + dir.string() + ": ", 0), 0u) << r.out;
        EXPECT_EQ(r.out.find("[error]"), std::string::npos)
            << "one message, not a run that logs its failures: " << r.out;
    }
}

TEST_F(CommandLineTest, GoodValuesRun) {
    GameRun r = Game(DataArg() + "--frames 2 --level 2-4 --lang pt-BR");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::exists(h.DataDir() / "data")) << "the data folder is made";
}

TEST_F(CommandLineTest, TheGameStartsAtTheSplashAndEveryScreenOpensDirectly) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "Scene 'Splash' loaded"},
        {"--scene Menu", "Scene 'Menu' loaded"},
        {"--scene End", "Scene 'End' loaded"},
        {"--scene Editor --level 1-3", "Scene 'Editor' loaded"},
    };
    for (auto& [args, says] : cases) {
        // With empty args only the frame count remains, so the first case checks the default
        // scene.
        GameRun r = Game(DataArg() + "--frames 3 " + args);
        EXPECT_EQ(r.code, 0) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(says), std::string::npos) << args << "\n" << r.out;
        EXPECT_EQ(r.out.find("[error]"), std::string::npos) << args << "\n" << r.out;
    }
}

// `quadrelle --headless --autoplay` from the splash: every shipped level won
// with three stars, the run ending by itself with exit code 0, and the save
// it leaves says so. Stopped early, it is not a success.
TEST_F(CommandLineTest, AutoplayWinsTheWholeGameThroughTheTouchInputAndSaysSo) {
    // No --frames here: the run has to end by itself, and until it does this call keeps reading.
    GameRun r = Game(DataArg() + "--autoplay");
    EXPECT_EQ(r.code, 0) << r.out;
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(r.out, summary,
                                  std::regex("autoplay: (\\d+) levels played, (\\d+) won, (\\d+) with three stars")))
        << r.out;
    const std::string played = summary[1];
    // The lower bound keeps a run that found hardly any levels from passing, since the equalities
    // below would hold for 0, 0 and 0 too.
    EXPECT_GE(std::stoi(played), 60) << "every shipped level";
    EXPECT_EQ(summary[2], played);
    EXPECT_EQ(summary[3], played);
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    // A second program reads the save in its own process, so the check covers what reached the
    // disk.
    const fs::path save = fs::path(std::getenv("QUADRELLE_BIN_DIR")) / "quadrelle-save";
    FILE* p = popen(("'" + save.string() + "' " + DataArg() + "progress").c_str(), "r");
    std::string progress;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) progress.append(buf.data(), n);
    EXPECT_EQ(pclose(p), 0) << progress;
    size_t threeStars = 0;
    for (auto at = progress.find("Stars=3"); at != std::string::npos; at = progress.find("Stars=3", at + 1))
        ++threeStars;
    EXPECT_EQ(std::to_string(threeStars), played) << progress;

    // A data folder of its own keeps the finished save of the first run out of this one, where 1-1
    // would otherwise already hold three stars.
    GameRun early = Game("--data-dir '" + (h.DataDir() / "early").string() + "' --autoplay --level 1-1 --frames 240");
    EXPECT_EQ(early.code, 1) << "the rest of the game is still to play\n" << early.out;
    EXPECT_NE(early.out.find("autoplay: 1-1 won with 3 stars"), std::string::npos) << early.out;
}

}  // namespace
