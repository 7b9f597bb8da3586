/*
 * Checks how tweens keep time, ease, end and die, by stepping a harness world frame by frame and
 * reading back transforms, image alpha, counters and the log. A typical test starts a tween on one
 * object and binds its completion to another, so the death of a target and the death of an owner
 * can be told apart. Completions write to locals of the test by reference, so the frames that run
 * them must be stepped before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the harness exists before the two Create calls
    // below run, and it is destroyed after the pointers are gone. Keep it first.
    engine::testing::Harness h;
    GameObject* obj = GameObject::Create("Holder");
    GameObject* keeper = GameObject::Create("Keeper");  // owns completions; lives through every test
};

// A completion always names its owner: no form of OnComplete can run a
// callback that captured a component after that component is gone.
template <class T>
concept TakesUnboundCompletion = requires(T t) {
    // Only checked for validity, never run. Because the call depends on T, a missing overload
    // makes the concept false instead of breaking the build.
    t.OnComplete(std::function<void()>{});
};
static_assert(!TakesUnboundCompletion<Tween>);

TEST_F(TweenTest, MoveEndsExactlyOnTheTargetAndCompletesOnceInALaterFrame) {
    for (Ease ease : {Ease::OutQuad, Ease::Linear, Ease::OutSine}) {
        // Fractions that binary floats can't hold exactly: adding a scaled difference to the start
        // could miss the target by a rounding error, which the exact comparison below would catch.
        obj->transform().SetPosition({1.1f, -2.3f, 0});
        Vector3 target{4.4f, 6.6f, 0};
        int completions = 0;
        auto startFrame = h.world().FrameCount();
        std::uint64_t completedFrame = 0;
        tween::Move(obj->transform(), target, 0.3f).SetEase(ease).OnComplete(*keeper, [&] {
            ++completions;
            completedFrame = h.world().FrameCount();
        });
        // 17/60 s is about 0.283 s, one frame short of the 0.3 s duration.
        h.Step(17);
        EXPECT_EQ(completions, 0) << int(ease);
        EXPECT_NE(obj->transform().Position(), target);
        h.Step(1);  // 18 frames of 1/60 s = 0.3 s
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(obj->transform().Position(), target);  // exactly, not nearly
        EXPECT_GT(completedFrame, startFrame);
        // Half a second more, to show that a finished tween neither completes again nor moves its
        // target.
        h.Step(30);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(obj->transform().Position(), target);
    }
}

// A tween made in a frame before its tween phase (a tap read in the input
// phase, an update, a routine) moves in that very frame, so a tap's turn
// shows at once; one made later in the frame waits for the next. A first
// step never ends a tween: its completion comes in a later frame.
TEST_F(TweenTest, ATweenMadeBeforeTheTweenPhaseMovesInItsOwnFrame) {
    struct Case {
        const char* name;
        FramePhase madeIn;
        float seconds;
        bool movesInItsFrame;
    };
    // The last case lasts 0.01 s, less than a frame of 1/60 s. It is made early enough to move at
    // once, yet is expected to stay at 0 in its own frame, since a full step would already end it.
    for (auto c : {Case{"in the input phase", FramePhase::Input, 0.3f, true},
                   Case{"after the tweens advanced", FramePhase::Tweens, 0.3f, false},
                   Case{"at the end of the frame", FramePhase::EndOfFrame, 0.3f, false},
                   Case{"shorter than the frame", FramePhase::Input, 0.01f, false}}) {
        SCOPED_TRACE(c.name);
        obj->transform().SetPosition({0, 0, 0});
        bool made = false, completed = false;
        std::uint64_t madeFrame = 0, completedFrame = 0;
        // The hook runs in each frame that reaches its phase, so the flag limits it to a single
        // tween.
        auto hook = h.world().OnPhase(c.madeIn, [&] {
            if (made) return;
            made = true;
            madeFrame = h.world().FrameCount();
            tween::Move(obj->transform(), {10, 0, 0}, c.seconds).OnComplete(*keeper, [&] {
                completed = true;
                completedFrame = h.world().FrameCount();
            });
        });
        h.Step();
        EXPECT_EQ(obj->transform().Position().x > 0, c.movesInItsFrame);
        EXPECT_FALSE(completed);
        h.StepSeconds(c.seconds + 0.05f);
        EXPECT_TRUE(completed);
        EXPECT_GT(completedFrame, madeFrame);
        // The hook holds references to this iteration's locals, so it has to go before they do.
        h.world().RemovePhaseHook(c.madeIn, hook);
    }
}

TEST_F(TweenTest, DefaultEasingIsOutQuad) {
    obj->transform().SetPosition({0, 0, 0});
    // No SetEase here. Halfway, Linear would give 5 and OutSine about 7.07, so 7.5 singles out
    // OutQuad.
    tween::Move(obj->transform(), {10, 0, 0}, 1.f);
    h.StepSeconds(0.5f);
    EXPECT_NEAR(obj->transform().Position().x, 7.5f, 1e-3f);  // 0.5 x (2 - 0.5) = 0.75
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutSine, 0.5f), std::sin(0.5f * 1.5707964f));
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
}

struct TurnCase {
    float from, to;
    float direction;  // sign of the first step's change of z
    float end;        // final z in [0, 360)
};

// The turn is the difference wrapped into a half circle either way: 170 to -170 is -340, which
// becomes +20 and ends at 190. A target of 450 from 0 is a quarter turn to 90, not a full turn and
// more.
TEST_F(TweenTest, RotateToTakesTheShortestWayAcrossPlusMinus180) {
    const TurnCase cases[] = {
        {170, -170, +1, 190},                      // through 180, not back through 0
        {-170, 170, -1, 170}, {10, 350, -1, 350},  // 20 degrees down, not 340 up
        {350, 10, +1, 10},    {0, 180, +1, 180},   // exactly half a turn: the positive way
        {90, 270, +1, 270},   {270, 90, +1, 90},   // -180 wraps to +180 too
        {0, 450, +1, 90},
    };
    for (const auto& c : cases) {
        obj->transform().SetEulerAngles({0, 0, c.from});
        // Read back from the transform, so both angles given to DeltaAngle come in the same form.
        float start = obj->transform().EulerAngles().z;
        bool done = false;
        tween::RotateTo(obj->transform(), {0, 0, c.to}, 0.3f).OnComplete(*keeper, [&] { done = true; });
        // Two of 18 frames give an eased progress of about 0.21, so even a half turn has moved
        // only some 38 degrees and the sign of the step is unambiguous.
        h.Step(2);
        float step = DeltaAngle(start, obj->transform().EulerAngles().z);
        EXPECT_GT(step * c.direction, 0.f) << c.from << " -> " << c.to;
        EXPECT_LT(std::abs(step), 180.f);
        h.StepSeconds(0.4f);
        EXPECT_TRUE(done);
        EXPECT_NEAR(obj->transform().EulerAngles().z, c.end, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST_F(TweenTest, KilledTweenStopsWhereItIsAndNeverCompletes) {
    obj->transform().SetPosition({0, 0, 0});
    int completions = 0;
    auto t = tween::Move(obj->transform(), {10, 0, 0}, 0.5f).OnComplete(*keeper, [&] { ++completions; });
    h.Step(5);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    // Taken after Kill, then compared a second later, twice the tween's length: it must not drift
    // on.
    Vector3 at = obj->transform().Position();
    h.StepSeconds(1.f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(obj->transform().Position(), at);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, RunsOnGameTime) {
    obj->transform().SetPosition({0, 0, 0});
    bool done = false;
    tween::Move(obj->transform(), {1, 0, 0}, 0.2f).OnComplete(*keeper, [&] { done = true; });
    h.Step();
    float x = obj->transform().Position().x;
    Time::SetTimeScale(0);
    // Five times the tween's length passes with game time stopped; x must stay exactly where the
    // first frame left it.
    h.StepSeconds(1.f);
    EXPECT_FALSE(done);
    EXPECT_EQ(obj->transform().Position().x, x);
    Time::SetTimeScale(1);
    h.StepSeconds(0.25f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, TweenOfADestroyedTargetDiesSilently) {
    int completions = 0;
    // The owner of the completion stays alive, so only the loss of the target can keep it from
    // running.
    tween::Move(obj->transform(), {10, 0, 0}, 0.2f).OnComplete(*keeper, [&] { ++completions; });
    h.Step(3);
    Destroy(obj);
    h.StepSeconds(0.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, FadeDrivesAnImagesAlphaAndAFailingCompletionIsLogged) {
    auto* ui = GameObject::CreateUI("Splash");
    auto* img = ui->AddComponent<Image>();
    img->color.a = 0;
    bool second = false;
    tween::Fade(*img, 1.f, 1.f).OnComplete(*keeper, [] { throw std::runtime_error("boom"); });
    // Same length as the fade, so both completions fall due together and one failure could affect
    // the other.
    tween::Move(obj->transform(), {1, 0, 0}, 1.f).OnComplete(*keeper, [&] { second = true; });
    h.StepSeconds(0.5f);
    EXPECT_GT(img->color.a, 0.5f);
    EXPECT_LT(img->color.a, 1.f);
    h.StepSeconds(0.6f);
    EXPECT_EQ(img->color.a, 1.f);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(second);  // the failure did not stop the other tween's completion
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    auto* ui = GameObject::CreateUI("Splash");
    auto* img = ui->AddComponent<Image>();
    img->color.a = 0;
    std::vector<double> steps;
    tween::Fade(*img, 1.f, 1.f).OnComplete(*keeper, [&] {
        steps.push_back(h.world().unscaledTime);
        // Fading from 1 to 1 changes nothing visible and serves as a 5 s pause before the fade
        // out. The ends are due at 1, 6 and 7 s.
        tween::Fade(*img, 1.f, 5.f).OnComplete(*keeper, [&] {
            steps.push_back(h.world().unscaledTime);
            tween::Fade(*img, 0.f, 1.f).OnComplete(*keeper, [&] { steps.push_back(h.world().unscaledTime); });
        });
    });
    h.StepSeconds(7.2f);
    ASSERT_EQ(steps.size(), 3u);
    // The tolerance grows by 0.02 s per link, a little over one frame, as each tween in the chain
    // may add a frame of delay.
    EXPECT_NEAR(steps[0], 1.0, 0.02);
    EXPECT_NEAR(steps[1], 6.0, 0.04);
    EXPECT_NEAR(steps[2], 7.0, 0.06);
    EXPECT_EQ(img->color.a, 0.f);
}

// A holder that a tween turns and a piece inside it that waits for the turn.
class Waiter : public Component {
public:
    // Not owned, and Finish dereferences it unchecked: set it before a completion can call Finish.
    int* done = nullptr;
    void Finish() { ++*done; }
};

TEST_F(TweenTest, LastStepThatDestroysTheTargetEndsWithoutCompletion) {
    auto* owner = GameObject::Create("A long name for the tween's owner object")->AddComponent<Waiter>();
    int completions = 0;
    // The callback destroys the tween's own target in the middle of the last step, so the target's
    // life has to be checked again after the callback returns and before completing.
    tween::Value(*owner, 0.1f, [owner](float e) {
        if (e >= 1.f) DestroyImmediate(&owner->gameObject());
    }).OnComplete(*keeper, [&] {
        ++completions;
        // Had this run, it would show in the log as well as in the counter.
        throw std::runtime_error("completion of a dead target");
    });
    h.StepSeconds(0.3f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0u);
}

TEST_F(TweenTest, CompletionBoundToAnOwnerIsSkippedOnceTheOwnerIsGone) {
    int done = 0;
    auto* piece = GameObject::Create("Piece", &obj->transform())->AddComponent<Waiter>();
    piece->done = &done;
    auto* kept = GameObject::Create("Kept", &obj->transform())->AddComponent<Waiter>();
    kept->done = &done;
    // Both tweens share a target and a length and differ in the owner of their completion. The
    // lambda holds a raw pointer, so running it after the piece is destroyed would touch a dead
    // object.
    tween::RotateTo(obj->transform(), {0, 0, 90}, 0.3f).OnComplete(*piece, [piece] { piece->Finish(); });
    tween::Move(obj->transform(), {1, 0, 0}, 0.3f).OnComplete(*kept, [kept] { kept->Finish(); });
    h.Step(3);
    DestroyImmediate(&piece->gameObject());  // the holder lives on, the piece is gone
    h.StepSeconds(0.5f);
    EXPECT_EQ(done, 1) << "only the live owner's completion runs";
    EXPECT_EQ(obj->transform().EulerAngles().z, 90.f) << "the tween itself still ends";
}

}  // namespace
