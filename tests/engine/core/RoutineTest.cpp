/*
 * Checks when coroutine routines resume and when they end, by having a host component write a text
 * mark at each point of interest. Most marks carry the frame number, so comparing the whole list
 * checks order and frame at once. A routine runs up to its first wait inside StartRoutine and is
 * then resumed by the stepped frames, while the host's own update marks show where in the frame
 * that happens. The later tests end routines by stopping, destruction, deactivation and an
 * exception, and look at the marks, the log or the world's routine count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class Host : public Component {
public:
    std::vector<std::string> marks;
    // Lets a test act from inside the update phase. It runs after the update mark, so whatever it
    // starts is listed behind that mark.
    std::function<void()> onUpdate;

    Routine EndOfFrameThenNext() {
        marks.push_back("begin@" + std::to_string(Time::FrameCount()));
        co_await WaitForEndOfFrame{};
        marks.push_back("eof@" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        marks.push_back("next@" + std::to_string(Time::FrameCount()));
    }
    Routine Seconds(float s) {
        co_await WaitForSeconds{s};
        marks.push_back("after@" + std::to_string(Time::FrameCount()));
    }
    Routine Inner() {
        marks.push_back("inner");
        co_await NextFrame{};
        marks.push_back("inner-done");
    }
    Routine Outer() {
        // Awaiting another routine suspends this one until the inner has finished, not just until
        // its first wait.
        co_await Inner();
        marks.push_back("outer-done");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
    Routine Forever() {
        for (;;) {
            // The mark comes before the wait, so the first tick is written as soon as the routine
            // is started.
            marks.push_back("tick");
            co_await NextFrame{};
        }
    }

protected:
    void OnUpdate() override {
        marks.push_back("update@" + std::to_string(Time::FrameCount()));
        if (onUpdate) onUpdate();
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("Empty", [](Scene&) {});
        h.LoadScene("Empty");
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    engine::testing::Harness h;
    Host* host = nullptr;
};

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameNextFrameInTheFollowing) {
    host->onUpdate = [&] {
        // True in one frame only, so the routine is started once.
        if (Time::FrameCount() == 2) host->StartRoutine(host->EndOfFrameThenNext());
    };
    h.Step(4);
    // "eof@2" shares its frame with "begin@2", and "next@3" stands behind "update@3": a routine
    // waiting for the next frame is resumed after that frame's update.
    EXPECT_EQ(host->marks,
              (std::vector<std::string>{"update@1", "update@2", "begin@2", "eof@2", "update@3", "next@3", "update@4"}));
}

TEST_F(RoutineTest, EndOfFrameWaitStartedBetweenFramesResumesInTheNextFrame) {
    host->StartRoutine(host->EndOfFrameThenNext());
    h.Step();
    // "begin@0" is written before any frame has run, and the end-of-frame wait then ends with
    // frame 1. The wait for the next frame is still open after the single step.
    EXPECT_EQ(host->marks, (std::vector<std::string>{"begin@0", "update@1", "eof@1"}));
}

TEST_F(RoutineTest, WaitForSecondsFollowsTheTimeScale) {
    h.dt = 0.1f;
    host->StartRoutine(host->Seconds(0.5f));
    h.Step(5);
    // Five frames of 0.1 s make up the 0.5 s.
    EXPECT_EQ(host->marks.back(), "after@5");

    host->marks.clear();
    // At half speed a frame brings 0.05 s, so 0.5 s takes ten frames. Started after frame 5, the
    // wait ends in frame 15, and nine steps only reach frame 14.
    Time::SetTimeScale(0.5f);
    host->StartRoutine(host->Seconds(0.5f));  // 0.05 s of game time per frame
    h.Step(9);
    EXPECT_EQ(host->marks.back(), "update@14") << "1.0 s of game time is not reached before frame 15";
    h.Step(1);
    EXPECT_EQ(host->marks.back(), "after@15");
    Time::SetTimeScale(0);
    host->marks.clear();
    host->StartRoutine(host->Seconds(0.1f));
    h.Step(20);
    // rfind with position 0 can match only at the start, so this counts the marks that begin with
    // "after".
    EXPECT_EQ(std::count_if(host->marks.begin(), host->marks.end(), [](auto& m) { return m.rfind("after", 0) == 0; }),
              0)
        << "a paused clock never ends a wait";
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->marks, (std::vector<std::string>{"inner"}));
    h.Step();
    // The outer routine goes on in the very frame in which the inner one ends, without losing a
    // frame.
    EXPECT_EQ(host->marks, (std::vector<std::string>{"inner", "update@1", "inner-done", "outer-done"}));
}

TEST_F(RoutineTest, StoppedAndOrphanedRoutinesDoNotResume) {
    auto id = host->StartRoutine(host->Forever());
    h.Step();
    host->StopRoutine(id);
    h.Step(2);
    // One tick from StartRoutine itself and one from the first step. The two steps after the stop
    // add none.
    EXPECT_EQ(std::count(host->marks.begin(), host->marks.end(), "tick"), 2);

    host->StartRoutine(host->Forever());
    // One and not two: the stopped routine is no longer counted.
    EXPECT_EQ(h.world().RoutineCount(), 1u);
    DestroyImmediate(&host->gameObject());
    h.Step(2);
    EXPECT_EQ(h.world().RoutineCount(), 0u) << "a routine dies with its component";
}

TEST_F(RoutineTest, DeactivationStopsRoutines) {
    host->StartRoutine(host->Forever());
    host->gameObject().SetActive(false);
    h.Step(2);
    // The single tick was written by StartRoutine, before the deactivation.
    EXPECT_EQ(std::count(host->marks.begin(), host->marks.end(), "tick"), 1);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedWithTheOwner) {
    host->StartRoutine(host->Throws());
    h.Step(2);
    // The message has the owner's object name, then the kind of call, then the exception's text.
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "host: routine failed: routine broke"));
    EXPECT_EQ(h.world().RoutineCount(), 0u);
}

}  // namespace
