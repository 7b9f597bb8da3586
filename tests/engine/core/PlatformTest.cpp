/*
 * Pins down the quit request and the clipboard, which are static state shared by the whole
 * process. Each test therefore makes a Harness first and sets its handler on top of it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Platform.h"
#include "engine/testing/Harness.h"

using engine::Platform;

namespace {

TEST(PlatformTest, TheQuitHandlerRunsOnceOnTheFirstRequest) {
    engine::testing::Harness h;
    int runs = 0;
    Platform::SetQuitHandler([&] {
        ++runs;
        EXPECT_TRUE(Platform::QuitRequested()) << "the handler sees the request it answers";
        Platform::Quit();  // asking again from inside is harmless
    });
    EXPECT_EQ(runs, 0);
    Platform::Quit();
    Platform::Quit();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Platform::QuitRequested());
}

TEST(PlatformTest, AFailingQuitHandlerIsLoggedAndTheQuitStands) {
    engine::testing::Harness h;
    Platform::SetQuitHandler([] { throw std::runtime_error("no disk"); });
    Platform::Quit();
    EXPECT_TRUE(Platform::QuitRequested());
    // The exception stops inside Quit: it ends up as one error line holding its text and does not
    // reach the test.
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "no disk"));
}

TEST(PlatformTest, AResetForgetsTheHandlerAndTheClipboard) {
    int runs = 0;
    {
        engine::testing::Harness h;
        Platform::SetQuitHandler([&] { ++runs; });
        Platform::SetClipboardText("0, 0, 0, 0");
        EXPECT_EQ(Platform::ClipboardText(), "0, 0, 0, 0");
    }
    // No quit was asked for in the block above, so a handler that survived it would still be due
    // and would raise runs to 1 here.
    engine::testing::Harness h;
    Platform::Quit();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Platform::ClipboardText(), "");
}

}  // namespace
