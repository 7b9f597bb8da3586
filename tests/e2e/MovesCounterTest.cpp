// The moves counter's warnings on a real level: amber and red repaint the
// plate, the writing and the meter's stars, and red alone shows its mark, so
// the two are told apart without telling the hues apart.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/LevelLauncher.h"
#include "game/play/MovesGUI.h"
#include "game/widgets/CounterAnimation.h"
#include "game/widgets/StarMeter.h"
#include "tests/e2e/ShippedGame.h"

namespace {

using engine::GameObject;

// Opens level 1-3 and fires the counter's animator triggers directly, with no moves played, then
// compares the colours its image and texts hold with the looks in CounterAnimation. SetUp must
// have found the counter before the helpers run, since they all read it. Colours match when red,
// green and blue each differ by less than 0.002; alpha is not compared.
bool Same(engine::Color a, engine::Color b) {
    auto near = [](float x, float y) { return x - y < 0.002f && y - x < 0.002f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

class MovesCounterTest : public ::testing::Test, protected ShippedGame {
protected:
    void SetUp() override {
        LevelLauncher::Open("1-3");
        h.Step(2);
        h.StepSeconds(1);
        counter = GameObject::Find("MovesCounter");
        ASSERT_NE(counter, nullptr);
    }
    // The name must be that of a child of the counter carrying a Text, as neither lookup is
    // checked before use.
    engine::Text& TextOf(const char* name) {
        return *counter->transform().Find(name)->gameObject().GetComponent<engine::Text>();
    }
    GameObject& Warning() { return counter->transform().Find("Warning")->gameObject(); }
    void Expect(const CounterAnimation::Look& look, bool warned, const char* state) {
        EXPECT_TRUE(Same(counter->GetComponent<engine::Image>()->color, look.plate)) << state << ": the plate";
        EXPECT_TRUE(Same(TextOf("Count").color, look.count)) << state << ": the count";
        EXPECT_TRUE(Same(TextOf("Caption").color, look.caption)) << state << ": the caption";
        EXPECT_TRUE(Same(TextOf("Star0").color, look.lit)) << state << ": an earned star";
        // The colour alone would not tell which star is drawn, so the character is compared as
        // well.
        EXPECT_EQ(TextOf("Star0").text, StarMeter::kLitStar) << state;
        EXPECT_EQ(Warning().ActiveSelf(), warned) << state << ": the warning mark";
    }
    GameObject* counter = nullptr;
};

TEST_F(MovesCounterTest, AmberAndRedRepaintTheWholeCounterAndRedAddsItsMark) {
    // Checked before any trigger, so a mark seen later must have come with the red state.
    EXPECT_FALSE(Warning().ActiveSelf()) << "calm: no mark";
    counter->GetComponent<engine::Animator>()->SetTrigger(MovesGUI::kHalfMovesTrigger);
    h.Step(2);
    Expect(CounterAnimation::kHalfLook, false, "amber");
    // Fired on top of amber with no reset between, so this covers the change from one warning to
    // the next.
    counter->GetComponent<engine::Animator>()->SetTrigger(MovesGUI::kFinalMovesTrigger);
    h.Step(2);
    Expect(CounterAnimation::kFinalLook, true, "red");
}

}  // namespace
