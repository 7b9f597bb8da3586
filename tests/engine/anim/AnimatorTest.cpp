/*
 * Puts one Animator's integer, bool, float and trigger parameters through setting, reading and
 * consuming, while a subscriber records the name passed with each change.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;

TEST(AnimatorTest, ParametersTriggersAndTheirCounts) {
    engine::testing::Harness h;
    auto* anim = GameObject::Create("MovesGUI")->AddComponent<Animator>();
    std::vector<std::string> changed;
    anim->ParameterChanged.Subscribe([&](const std::string& n) { changed.push_back(n); });

    EXPECT_EQ(anim->GetInteger("QtdLados"), 0);  // unset reads as the default
    anim->SetInteger("QtdLados", 3);
    anim->SetBool("isPaused", true);
    anim->SetFloat("speed", 0.5f);
    EXPECT_EQ(anim->GetInteger("QtdLados"), 3);
    EXPECT_TRUE(anim->GetBool("isPaused"));
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0.5f);

    // Two sets before one consume: the count reaches 2, but the pending state is a single flag, so
    // the first ConsumeTrigger takes it and the second finds nothing.
    anim->SetTrigger("halfMoves");
    anim->SetTrigger("halfMoves");
    EXPECT_EQ(anim->TriggerCount("halfMoves"), 2);
    EXPECT_EQ(anim->TriggerCount("finalMoves"), 0);
    EXPECT_TRUE(anim->ConsumeTrigger("halfMoves"));
    EXPECT_FALSE(anim->ConsumeTrigger("halfMoves"));  // consumed once, however often set
    anim->SetTrigger("start");
    // Withdraws the pending trigger but leaves its count at 1: the count tells how often it was
    // set, not what is still waiting.
    anim->ResetTrigger("start");
    EXPECT_FALSE(anim->IsTriggerSet("start"));
    EXPECT_EQ(anim->TriggerCount("start"), 1);
    // Both sets of halfMoves are reported, in call order; reads, consumes and the reset add no
    // entry.
    EXPECT_EQ(changed, (std::vector<std::string>{"QtdLados", "isPaused", "speed", "halfMoves", "halfMoves", "start"}));
    EXPECT_TRUE(anim->HasParameter("isPaused"));
    EXPECT_FALSE(anim->HasParameter("nothing"));
}
