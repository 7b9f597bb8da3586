#pragma once
// Boots scenes on the headless backend for tests: a fresh world, a
// temporary data folder, a fixed frame time and the captured log; scripted
// pointer and key input, scripted dialog answers, and the headless mixer's
// record.
//
// Input helpers inject the event and step one frame, so the event has been
// processed when they return. Screen points are logical pixels, origin at
// the bottom-left, y up; world points go through the main camera.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
class Dialog;
class HeadlessMixer;
class HeadlessDialogs;
class GameObject;
}  // namespace engine

namespace engine::testing {

class Harness {
public:
    static constexpr float kDefaultDt = 1.f / 60.f;

    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    World& world() { return *world_; }
    HeadlessBackend& backend() { return *backend_; }
    const Log::Capture& log() const { return log_; }
    Log::Capture& log() { return log_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Loads a registered scene at once (single mode).
    void LoadScene(const std::string& name);
    // Steps frames with the fixed frame time.
    void Step(int frames = 1);
    // Steps whole frames until at least seconds of unscaled time have passed.
    void StepSeconds(float seconds);
    // Steps until the screen takes presses (a new one has settled; see Input),
    // as a player looks before touching. At most a few seconds.
    void WaitUntilTouchable();

    float dt = kDefaultDt;

    // --- pointer input, screen coordinates ---
    void PressScreen(Vector2 screen, int pointer = 0);
    void MoveScreen(Vector2 screen, int pointer = 0);
    void ReleaseScreen(Vector2 screen, int pointer = 0);
    // Press, step, release, step.
    void TapScreen(Vector2 screen, int pointer = 0);
    // Two clicks at one point, each held 4 frames, the second press `gap`
    // frames after the first release, then a step; gap 0 puts all four
    // events in one frame, as a slow frame gathers them.
    void DoubleClickScreen(Vector2 screen, int gap);
    // Press at from, then one move per frame along the straight line to `to`
    // for `seconds`, release at `to`.
    void DragScreen(Vector2 from, Vector2 to, float seconds, int pointer = 0);

    // --- the same in world points ---
    static Vector2 WorldToScreen(Vector3 world);
    void Press(Vector3 world, int pointer = 0) { PressScreen(WorldToScreen(world), pointer); }
    void Move(Vector3 world, int pointer = 0) { MoveScreen(WorldToScreen(world), pointer); }
    void Release(Vector3 world, int pointer = 0) { ReleaseScreen(WorldToScreen(world), pointer); }
    void Tap(Vector3 world, int pointer = 0) { TapScreen(WorldToScreen(world), pointer); }
    void Drag(Vector3 from, Vector3 to, float seconds, int pointer = 0) {
        DragScreen(WorldToScreen(from), WorldToScreen(to), seconds, pointer);
    }
    // A fast stroke from a world point along a screen vector (px) in `seconds`.
    void Flick(Vector3 from, Vector2 screenVector, float seconds = 0.05f, int pointer = 0);

    // The system takes the pointer (one frame): it ends without a tap.
    void CancelPointer(int pointer = 0);
    // The window loses focus (one frame): every pointer is cancelled and
    // Input::FocusChanged says so. GainFocus: it comes back (one frame).
    void LoseFocus();
    void GainFocus();

    // Back key down (one frame), then up (one frame).
    void PressBack();
    // A key down (one frame), then up (one frame); with a modifier, the
    // modifier goes down first and up last (Ctrl+Z).
    void PressKey(Key key);
    void PressKey(Key modifier, Key key);

    // --- UI ---
    // The centre of a UI object's rectangle on the screen.
    static Vector2 ScreenCenterOf(const GameObject& ui);
    // A tap at that centre.
    void Click(const GameObject& ui) { TapScreen(ScreenCenterOf(ui)); }

    // --- dialogs and sound ---
    void ScriptDialogAnswer(int result);
    // Answers the oldest dialog still open; false when none is.
    bool AnswerDialog(int result);
    const std::vector<std::shared_ptr<Dialog>>& DialogsAsked();
    HeadlessDialogs& Dialogs();
    HeadlessMixer& Mixer();

private:
    std::filesystem::path dataDir_;
    HeadlessBackend* backend_ = nullptr;
    Log::Capture log_;
    std::unique_ptr<World> world_;
};

}  // namespace engine::testing
