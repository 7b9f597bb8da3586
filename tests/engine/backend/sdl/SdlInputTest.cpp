// SDL's pointer events as the engine's input: a press released outside the
// window is a cancel, so a drag dropped there ends like a system's cancel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TransformGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Feeds hand-made SDL events through SdlInput into the engine's Input and checks what a gesture on
// a piece, and the key queries, report back. Send hands over one event and then steps the harness,
// so each event sent that way gets a frame of its own. The gesture's callbacks append names to a
// shared list, which the drag tests clear before each case and compare whole. The key test ends by
// calling Handle and Process itself, to look inside a single frame.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
        e.motion.type = type;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives touch positions as fractions of the window, not points: 0.5, 0.5 is the middle and a
// value above 1 lies past the edge. The ids are fixed so that down, motion and up belong to one
// finger.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 1;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        // A piece at the world origin: the middle of a 450 x 800 window.
        auto* piece = GameObject::Create("Piece");
        piece->AddComponent<BoxCollider2D>()->size = {4.4f, 4.4f};
        auto* pan = piece->AddComponent<TransformGesture>();
        pan->TransformStarted.Subscribe([this](TransformGesture&) { events.push_back("start"); });
        pan->TransformCompleted.Subscribe([this](TransformGesture&) { events.push_back("complete"); });
        pan->TransformCancelled.Subscribe([this](TransformGesture&) { events.push_back("cancel"); });
        sdl.SetGeometry(450, 800, 450, 800, Letterbox::Fit(450, 800));
    }
    void Send(const SDL_Event& e) {
        sdl.Handle(e, Input::Get());
        h.Step();
    }

    engine::testing::Harness h;
    SdlInput sdl;
    std::vector<std::string> events;
};

TEST_F(SdlInputTest, AMouseDragReleasedOutsideTheWindowIsCancelled) {
    struct Case {
        const char* name;
        // Points inside run from 0 to 449 across and 0 to 799 down, so x 450 is already outside
        // while 449, 799 is still in.
        int x, y;  // where the button goes up, window points
        const char* end;
    } cases[] = {
        {"inside", 225, 600, "complete"}, {"below", 225, 812, "cancel"}, {"right", 450, 400, "cancel"},
        {"left", -3, 400, "cancel"},      {"above", 225, -1, "cancel"},  {"last point", 449, 799, "complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Send(Mouse(SDL_MOUSEBUTTONDOWN, 225, 400));
        // Ten moves in whole points, the last exactly on the release point: for "below", y goes
        // 441, 482 and on to 812.
        for (int step = 1; step <= 10; ++step)
            Send(Mouse(SDL_MOUSEMOTION, 225 + (c.x - 225) * step / 10, 400 + (c.y - 400) * step / 10));
        Send(Mouse(SDL_MOUSEBUTTONUP, c.x, c.y));
        // Comparing the whole list also catches a second start, or both a complete and a cancel
        // for one drag.
        EXPECT_EQ(events, (std::vector<std::string>{"start", c.end}));
        EXPECT_EQ(sdl.HeldPointers(), 0);
        EXPECT_EQ(Input::Get().PointerCount(), 0);
    }
}

TEST_F(SdlInputTest, AFingerLiftedOffTheWindowIsCancelled) {
    // In a window 800 points high, 0.8 is y 640, inside, and 1.02 is y 816, below the bottom edge.
    for (float endY : {0.8f, 1.02f}) {
        SCOPED_TRACE("lifted at y " + std::to_string(endY));
        events.clear();
        Send(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
        for (int step = 1; step <= 10; ++step) Send(Finger(SDL_FINGERMOTION, 0.5f, 0.5f + (endY - 0.5f) * step / 10));
        Send(Finger(SDL_FINGERUP, 0.5f, endY));
        EXPECT_EQ(events, (std::vector<std::string>{"start", endY <= 1 ? "complete" : "cancel"}));
        EXPECT_EQ(sdl.HeldPointers(), 0);
    }
}

// Letters are keys of their own; a key is down for the frame it went down
// in, a held key's repeats are no new presses, and a window that takes the
// keys (ConsumeKeys) takes letters too.
TEST_F(SdlInputTest, TheHKeyIsDownForTheFrameItWentDownIn) {
    auto key = [](Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.key.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    };
    Send(key(SDL_KEYDOWN, SDLK_h));
    EXPECT_TRUE(Input::GetKeyDown(Key::H));
    EXPECT_FALSE(Input::GetConfirmKeyDown());
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::H)) << "held, not pressed again";
    Send(key(SDL_KEYDOWN, SDLK_h, true));
    EXPECT_FALSE(Input::GetKeyDown(Key::H)) << "a repeat";
    Send(key(SDL_KEYUP, SDLK_h));
    // G arrives as Key::Other, so one letter's press must not be reported as another's.
    Send(key(SDL_KEYDOWN, SDLK_g));
    EXPECT_FALSE(Input::GetKeyDown(Key::H));
    EXPECT_TRUE(Input::GetKeyDown(Key::Other));
    Send(key(SDL_KEYUP, SDLK_g));

    // H was released above, so this is a new press. Process is called without a step so that
    // ConsumeKeys acts in the very frame of the press; after a further step GetKeyDown would be
    // false anyway and the check would prove nothing.
    sdl.Handle(key(SDL_KEYDOWN, SDLK_h), Input::Get());
    Input::Get().Process();
    Input::Get().ConsumeKeys();
    EXPECT_FALSE(Input::GetKeyDown(Key::H)) << "taken by a window over the screen";
}

}  // namespace
