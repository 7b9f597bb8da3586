/*
 * Drives a whole World from test code without a window. The constructor points the process-wide
 * Platform, Resources and Log at this test and builds the World on a headless backend; the
 * destructor undoes most of that in a fixed order. The input helpers hand events to the current
 * Input and then step the World, so tests advance only by explicit frames of length dt.
 */
#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/dialogs/HeadlessDialogs.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine::testing {

namespace fs = std::filesystem;

static fs::path MakeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "quadrelle-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in tmpl itself, so tests running side by side
    // get separate folders.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary data folder");
    return tmpl;
}

Harness::Harness() : dataDir_(MakeTempDir()) {
    Platform::ResetForTests();
    Platform::SetDataDir(dataDir_);
    Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    Log::SetPrintLevel(LogLevel::Warning);
    auto b = std::make_unique<HeadlessBackend>();
    // Taken before the move: the World owns the backend from then on, and backend_ is good only
    // while world_ lives.
    backend_ = b.get();
    world_ = std::make_unique<World>(std::move(b));
}

Harness::~Harness() {
    // The World goes first, while the preference store and the folder are still there for its
    // systems to use. The store is closed before its folder is deleted.
    world_.reset();
    Prefs::Close();
    Platform::ResetForTests();
    Resources::ClearCache();
    std::error_code ec;
    // The error_code form, so that a failed removal does not throw out of the destructor.
    fs::remove_all(dataDir_, ec);
}

void Harness::LoadScene(const std::string& name) { world_->LoadScene(name, LoadSceneMode::Single); }

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(dt);
}

void Harness::StepSeconds(float seconds) {
    // The slack keeps a rounded sum just under the target from costing an extra frame: 0.5 s at
    // 1/60 is 30 frames, not 31. Zero seconds steps none; dt must be above zero.
    double until = world_->unscaledTime + seconds - 1e-6;
    while (world_->unscaledTime < until) world_->Step(dt);
}

void Harness::WaitUntilTouchable() {
    // Running out of the 5 seconds is silent, so the screen may still refuse presses on return.
    const double until = world_->unscaledTime + 5;
    while (!Input::Get().TakesPresses() && world_->unscaledTime < until) world_->Step(dt);
}

void Harness::PressScreen(Vector2 screen, int pointer) {
    Input::Get().PointerDown(pointer, screen);
    Step();
}

void Harness::MoveScreen(Vector2 screen, int pointer) {
    Input::Get().PointerMove(pointer, screen);
    Step();
}

void Harness::ReleaseScreen(Vector2 screen, int pointer) {
    Input::Get().PointerUp(pointer, screen);
    Step();
}

void Harness::TapScreen(Vector2 screen, int pointer) {
    PressScreen(screen, pointer);
    ReleaseScreen(screen, pointer);
}

void Harness::DoubleClickScreen(Vector2 screen, int gap) {
    auto& input = Input::Get();
    // Events are injected directly because PressScreen would step after each one. With gap 10 this
    // takes 4 + 10 + 4 + 1 = 19 frames, with gap 0 just one.
    input.PointerDown(0, screen);
    if (gap > 0) Step(4);
    input.PointerUp(0, screen);
    if (gap > 0) Step(gap);
    input.PointerDown(0, screen);
    if (gap > 0) Step(4);
    input.PointerUp(0, screen);
    Step();
}

void Harness::DragScreen(Vector2 from, Vector2 to, float seconds, int pointer) {
    PressScreen(from, pointer);
    // 0.05 s at 1/60 gives 3 moves; the 1e-4 stops a quotient a hair over 3 from becoming 4. The
    // moves land at 1/3, 2/3 and all of the way, so the release happens where the last move ended.
    int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-4f)));
    for (int i = 1; i <= frames; ++i) MoveScreen(from + (to - from) * (static_cast<float>(i) / frames), pointer);
    ReleaseScreen(to, pointer);
}

void Harness::Flick(Vector3 from, Vector2 screenVector, float seconds, int pointer) {
    // Only the start goes through the camera; the stroke is in pixels, so its length does not
    // depend on the zoom.
    Vector2 a = WorldToScreen(from);
    DragScreen(a, a + screenVector, seconds, pointer);
}

Vector2 Harness::WorldToScreen(Vector3 world) {
    auto* cam = Camera::Main();
    if (!cam) throw std::logic_error("no main camera to place a world point on the screen");
    return cam->WorldToScreenPoint(world).xy();
}

void Harness::CancelPointer(int pointer) {
    Input::Get().PointerCancel(pointer);
    Step();
}

void Harness::LoseFocus() {
    Input::Get().SetFocus(false);
    Step();
}

void Harness::GainFocus() {
    Input::Get().SetFocus(true);
    Step();
}

void Harness::PressBack() { PressKey(Key::Back); }

void Harness::PressKey(Key key) {
    Input::Get().KeyDown(key);
    Step();
    Input::Get().KeyUp(key);
    Step();
}

void Harness::PressKey(Key modifier, Key key) {
    Input::Get().KeyDown(modifier);
    // Both keys go down in one frame, the modifier first, so the key's press is handled with the
    // modifier already held.
    Input::Get().KeyDown(key);
    Step();
    Input::Get().KeyUp(key);
    Input::Get().KeyUp(modifier);
    Step();
}

Vector2 Harness::ScreenCenterOf(const GameObject& ui) {
    auto* rt = ui.rectTransform();
    if (!rt) throw std::logic_error("not a UI object: " + ui.Name());
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // The middle of two opposite corners is the centre, also when the rectangle is rotated: (0,0)
    // and (100,40) give (50,20).
    Vector3 mid = (c[0] + c[2]) * 0.5f;
    auto* canvas = Canvas::Of(ui);
    if (!canvas) throw std::logic_error("UI object outside any canvas: " + ui.Name());
    return canvas->CanvasPointToScreen(mid);
}

HeadlessDialogs& Harness::Dialogs() {
    // Qualified, because inside Harness the plain name Dialogs means this method.
    auto* h = engine::Dialogs::Get().Headless();
    if (!h) throw std::logic_error("the dialog backend is not the headless one");
    return *h;
}

void Harness::ScriptDialogAnswer(int result) { Dialogs().Script(result); }
bool Harness::AnswerDialog(int result) { return Dialogs().AnswerOpen(result); }
const std::vector<std::shared_ptr<Dialog>>& Harness::DialogsAsked() { return Dialogs().Asked(); }

HeadlessMixer& Harness::Mixer() {
    // Looked up on each call, so no reference to the mixer needs to be kept by the harness.
    auto* m = AudioSystem::Get().Headless();
    if (!m) throw std::logic_error("the audio backend is not the headless mixer");
    return *m;
}

}  // namespace engine::testing
