/*
 * Checks the life of a particle effect: when it bursts, how its particles age, and how its object
 * goes away. Each test makes objects through static factories, then moves time on by stepping the
 * harness, so nothing ages between steps. Play takes effect at once, while playOnAwake waits for
 * the first step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with its own harness.
    engine::testing::Harness h;
};

TEST_F(ParticleSystemTest, PlaysABurstThatFadesAndStops) {
    auto* obj = GameObject::Create("PartClique");
    obj->transform().SetPosition({2, 3, 0});
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->duration = 0.5f;
    ps->startLifetime = 0.4f;
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(static_cast<int>(ps->Particles().size()), ps->burstCount);
    // No step has run since Play, so the position can be compared exactly.
    EXPECT_EQ(ps->Particles()[0].position, (Vector3{2, 3, 0}));
    h.StepSeconds(0.2f);
    ASSERT_FALSE(ps->Particles().empty());
    EXPECT_LT(ps->Particles()[0].color.a, 1.f);
    EXPECT_NE(ps->Particles()[0].position, (Vector3{2, 3, 0}));
    // 0.2 + 0.5 = 0.7 s in all, past both the 0.5 s duration and the 0.4 s particle lifetime.
    h.StepSeconds(0.5f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_EQ(ps->PlayCount(), 1);
    EXPECT_FALSE(obj->IsDestroyed());  // StopAction None keeps the object
}

TEST_F(ParticleSystemTest, PlayOnAwakeBurstsWhereTheEffectWasPutAfterItWasMade) {
    // An effect template is instantiated and then moved to its place in the same call.
    Templates::Register("Test/Burst",
                        [](GameObject& root) { root.AddComponent<ParticleSystem>()->playOnAwake = true; });
    auto* obj = Instantiate(Resources::LoadTemplate("Test/Burst"));
    obj->transform().SetPosition({-3, 5, 0});
    auto* ps = obj->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->IsPlaying()) << "plays before its first frame, not at creation";
    h.Step();
    ASSERT_TRUE(ps->IsPlaying());
    ASSERT_FALSE(ps->Particles().empty());
    // The burst has already had a frame to spread, hence a tolerance; one left at the origin would
    // be about 5.8 units away.
    EXPECT_LT(Vector3::Distance(ps->Particles()[0].position, {-3, 5, 0}), 0.5f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto make = [] {
        auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
        ps->Play();
        // Index 3 needs a burst of at least four particles.
        return ps->Particles()[3].velocity;
    };
    EXPECT_EQ(make(), make());
}

TEST_F(ParticleSystemTest, EffectObjectDestroysItselfWhenDoneOrAfterItsLifetime) {
    auto* burst = GameObject::Create("PartBomba")->AddComponent<ParticleSystem>();
    burst->stopAction = StopAction::Destroy;
    burst->duration = 0.2f;
    burst->startLifetime = 0.2f;
    burst->Play();
    auto* looping = GameObject::Create("ParticulaGruda")->AddComponent<ParticleSystem>();
    looping->loop = true;
    looping->lifetime = 1.f;
    looping->Play();
    // Taken while both objects live: a Ref turns false once its object is destroyed, whereas the
    // raw pointers would dangle after the steps below.
    Ref<GameObject> a = &burst->gameObject(), b = &looping->gameObject();
    // Past the burst's 0.2 s duration and 0.2 s particle lifetime together, but short of the
    // looping effect's 1 s; the next step reaches 1.2 s.
    h.StepSeconds(0.6f);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    h.StepSeconds(0.6f);
    EXPECT_FALSE(b);
}

// Reduced motion: the effect plays, stops and cleans up as ever, and shows nothing.
TEST_F(ParticleSystemTest, ReducedMotionEmitsNothingYetTheEffectRunsItsCourse) {
    // The setting is static and would leak into later tests, so the destructor clears it however
    // the test ends.
    struct Reduced {
        Reduced() { Motion::SetReduced(true); }
        ~Reduced() { Motion::SetReduced(false); }
    } reduced;
    auto* ps = GameObject::Create("PartBomba")->AddComponent<ParticleSystem>();
    ps->stopAction = StopAction::Destroy;
    ps->duration = 0.3f;
    // Adds continuous emission to the burst, so the empty list below covers both sources.
    ps->rateOverTime = 50;
    ps->Play();
    Ref<GameObject> obj = &ps->gameObject();
    EXPECT_TRUE(ps->IsPlaying());
    h.StepSeconds(0.1f);
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_EQ(ps->PlayCount(), 1);
    h.StepSeconds(0.4f);
    EXPECT_FALSE(obj) << "stopped and gone as it would be";
}

}  // namespace
