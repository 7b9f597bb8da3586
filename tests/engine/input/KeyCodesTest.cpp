// The keys the game binds by name: down in the frame they go down, held
// until they go up, hidden by a window that takes the keys, and let go
// when the window loses focus.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Input;
using engine::Key;

TEST(KeyCodesTest, ANamedKeyIsDownInItsFrameAndHeldUntilItGoesUp) {
    engine::testing::Harness h;
    Input::Get().KeyDown(Key::Control);
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Control));
    EXPECT_TRUE(Input::GetKey(Key::Control));
    Input::Get().KeyDown(Key::Z);
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Control)) << "only the frame it went down";
    EXPECT_TRUE(Input::GetKey(Key::Control));
    EXPECT_TRUE(Input::GetKeyDown(Key::Z)) << "Ctrl+Z: Z down while Ctrl is held";
    EXPECT_FALSE(Input::GetKeyDown(Key::U)) << "no other key";
    EXPECT_FALSE(Input::GetBackKeyDown());
    Input::Get().KeyUp(Key::Z);
    Input::Get().KeyUp(Key::Control);
    h.Step();
    EXPECT_FALSE(Input::GetKey(Key::Control));
    EXPECT_FALSE(Input::GetKey(Key::Z));
    EXPECT_FALSE(Input::GetKeyDown(Key::Count)) << "not a key";
}

TEST(KeyCodesTest, AWindowThatTakesTheKeysHidesThemAndFocusLostLetsThemGo) {
    engine::testing::Harness h;
    Input::Get().KeyDown(Key::U);
    h.Step();
    Input::Get().ConsumeKeys();
    EXPECT_FALSE(Input::GetKeyDown(Key::U));
    Input::Get().KeyDown(Key::Control);
    h.Step();
    ASSERT_TRUE(Input::GetKey(Key::Control));
    h.LoseFocus();
    EXPECT_FALSE(Input::GetKey(Key::Control)) << "its release goes to another window";
    h.GainFocus();
    Input::Get().KeyDown(Key::Control);
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Control)) << "pressed again, it is down again";
}

}  // namespace
