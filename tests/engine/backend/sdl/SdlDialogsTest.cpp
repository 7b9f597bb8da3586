// The window's message boxes: held until the window shows the game behind
// them, one at a time, each shown by the box program in a process of its
// own (here a stand-in), and taken down when the game ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlDialogs.h"
#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/dialogs/HeadlessDialogs.h"
#include "engine/testing/Harness.h"
#include "tests/engine/backend/sdl/BoxStandIn.h"

namespace {

namespace fs = std::filesystem;

class BoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing here may open a real box on the developer's screen.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        program = sdltest::WriteBoxStandIn(h.DataDir());
        Install(program);
    }
    void Install(const fs::path& p) {
        auto owned = std::make_unique<engine::SdlDialogs>(nullptr, p);
        boxes = owned.get();
        h.world().GetDialogs().InstallBackend(std::move(owned));
    }
    std::vector<std::string> Asked() const { return sdltest::BoxesAsked(h.DataDir()); }
    // The window shows a frame; then the box on screen (if any) answers and
    // the answer comes in with the next frame.
    void ShowAndAnswer() {
        h.world().GetDialogs().FrameShown();
        boxes->WaitForAnswer();
        h.Step();
    }

    engine::testing::Harness h;
    fs::path program;
    engine::SdlDialogs* boxes = nullptr;
};

TEST_F(BoxTest, ABoxWaitsForAShownFrameAndBoxesComeOneAtATimeInOrder) {
    std::vector<int> answers;
    auto first = engine::Dialogs::ShowQuestion("answer 1", "Leave?", "Yes", "No", [&](int r) { answers.push_back(r); });
    auto second = engine::Dialogs::ShowQuestion("answer 0", "Sure?", "Yes", "No", [&](int r) { answers.push_back(r); });
    // Asked while the scene is built: frames pass, nothing shows until one is on screen.
    h.Step(3);
    EXPECT_EQ(boxes->BoxProcess(), -1);
    EXPECT_TRUE(Asked().empty());

    h.world().GetDialogs().FrameShown();
    EXPECT_NE(boxes->BoxProcess(), -1);
    h.world().GetDialogs().FrameShown();  // the first is still open: the second waits
    boxes->WaitForAnswer();
    EXPECT_EQ(Asked(), std::vector<std::string>{"answer 1"});
    h.Step();
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_FALSE(first->IsOpen());
    EXPECT_EQ(boxes->BoxProcess(), -1);
    EXPECT_TRUE(second->IsOpen());

    ShowAndAnswer();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"answer 1", "answer 0"}));
    EXPECT_EQ(answers, (std::vector<int>{1, 0}));
    h.Step();
    EXPECT_FALSE(engine::Dialogs::Get().Busy());
}

TEST_F(BoxTest, WhatTheBoxSaysBecomesTheResultAndAnythingElseIsAClose) {
    struct Case {
        const char* title;
        engine::DialogKind kind;
        int expected;
    } cases[] = {
        {"answer 0", engine::DialogKind::Question, 0},
        {"answer 1", engine::DialogKind::Question, 1},
        {"answer -1", engine::DialogKind::Question, 1},  // closed without a button: the "no"
        {"answer 7", engine::DialogKind::Question, 1},   // no such button
        {"answer x", engine::DialogKind::Question, 1},
        {"fail", engine::DialogKind::Question, 1},
        {"answer -1", engine::DialogKind::Message, 0},
        {"answer 0", engine::DialogKind::Rate, static_cast<int>(engine::RateResult::Rated)},
        {"fail", engine::DialogKind::Rate, static_cast<int>(engine::RateResult::Closed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        int result = -100;
        std::shared_ptr<engine::Dialog> d;
        if (c.kind == engine::DialogKind::Question)
            d = engine::Dialogs::ShowQuestion(c.title, "?", "Yes", "No", [&](int r) { result = r; });
        else if (c.kind == engine::DialogKind::Message)
            d = engine::Dialogs::ShowMessage(c.title, "!", "OK", [&](int r) { result = r; });
        else
            d = engine::Dialogs::ShowRatePrompt(c.title, "?", "Rate", "Later", "No", "", "",
                                                [&](engine::RateResult r) { result = static_cast<int>(r); });
        ShowAndAnswer();
        EXPECT_EQ(result, c.expected);
    }
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "showed no box"));
}

TEST_F(BoxTest, EndingTheGameTakesDownTheBoxAndWhatItStarted) {
    const fs::path held = h.DataDir() / "held";
    ASSERT_EQ(mkfifo(held.c_str(), 0600), 0);
    bool answered = false;
    auto d = engine::Dialogs::ShowMessage("hold", "Progress is not saved", "OK", [&](int) { answered = true; });
    h.world().GetDialogs().FrameShown();
    const pid_t box = boxes->BoxProcess();
    ASSERT_GT(box, 0);
    std::ifstream in(held);  // opens once the stand-in has started its own process
    pid_t inner = 0;
    in >> inner;
    ASSERT_GT(inner, 0);
    const int innerExit = static_cast<int>(syscall(SYS_pidfd_open, inner, 0));
    ASSERT_GE(innerExit, 0);
    h.Step(2);
    EXPECT_TRUE(d->IsOpen());

    // The game ends (its dialogs go with the world): the box goes at once, unanswered.
    h.world().GetDialogs().InstallBackend(std::make_unique<engine::HeadlessDialogs>());
    EXPECT_EQ(waitpid(box, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);  // reaped already
    pollfd p{innerExit, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 10000), 1) << "the box's own process outlived the game";
    close(innerExit);
    h.Step(2);
    EXPECT_FALSE(answered);
}

TEST_F(BoxTest, WithoutTheProgramTheBoxShowsHereAfterTheFrame) {
    Install(h.DataDir() / "no-such-program");
    int result = -100;
    engine::Dialogs::ShowQuestion("answer 0", "?", "Yes", "No", [&](int r) { result = r; });
    h.Step();
    EXPECT_EQ(result, -100);
    // Shown here, on the main thread; with no display it cannot be, and counts as closed.
    h.world().GetDialogs().FrameShown();
    EXPECT_EQ(boxes->BoxProcess(), -1);
    h.Step();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "cannot start the box program"));
}

TEST(BoxProgramTest, ABoxTravelsAsTheProgramsArguments) {
    engine::SdlMessageBox box;
    box.title = "Quit?";
    box.message = "Leave the game?\nYour progress is kept.";
    box.buttons = {"Yes", "No"};
    box.returnButton = 0;
    box.escapeButton = 1;
    auto back = engine::SdlMessageBox::FromArguments(box.Arguments());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, box.title);
    EXPECT_EQ(back->message, box.message);
    EXPECT_EQ(back->buttons, box.buttons);
    EXPECT_EQ(back->returnButton, 0);
    EXPECT_EQ(back->escapeButton, 1);

    const std::vector<std::vector<std::string>> wrong = {
        {}, {"t", "m", "0", "-1"}, {"t", "m", "x", "-1", "OK"}, {"t", "m", "0", "1b", "OK"}};
    for (const auto& w : wrong) EXPECT_FALSE(engine::SdlMessageBox::FromArguments(w));
}

TEST(BoxProgramTest, TheRealProgramWithNoDisplayAnswersAsClosed) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const fs::path program = engine::SdlDialogs::BoxProgramBesideThisExecutable();
    ASSERT_FALSE(program.empty()) << "quadrelle-box is built beside the tests";
    engine::testing::Harness h;
    auto owned = std::make_unique<engine::SdlDialogs>(nullptr, program);
    auto* boxes = owned.get();
    h.world().GetDialogs().InstallBackend(std::move(owned));
    int result = -100;
    engine::Dialogs::ShowQuestion("Quit?", "Leave the game?", "Yes", "No", [&](int r) { result = r; });
    h.world().GetDialogs().FrameShown();
    ASSERT_GT(boxes->BoxProcess(), 0);
    boxes->WaitForAnswer();
    h.Step();
    EXPECT_EQ(result, 1);
}

}  // namespace
