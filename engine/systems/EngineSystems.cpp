// The engine's systems of a new world, made in their order (listed in
// World.h) and hooked into their phases. This file sits above every system
// so that the world below them knows none of them: see docs/engine-layers.md.
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicDrawers.h"

namespace engine::detail {

void MakeEngineSystems(World& world) {
    world.Adopt(std::make_unique<AudioSystem>(), world.audio_);
    Dialogs& dialogs = world.Adopt(std::make_unique<Dialogs>(), world.dialogs_);
    EventSystem& ui = world.Adopt(std::make_unique<EventSystem>(), world.eventSystem_);
    Input& input = world.Adopt(std::make_unique<Input>(), world.input_);
    TweenRunner& tweens = world.Adopt(std::make_unique<TweenRunner>(), world.tweens_);

    // Presses go to the UI first, then to the gestures of the topmost world
    // object with a collider under them.
    input.Connect(&ui, [](Vector2 point) {
        std::vector<GameObject*> objects;
        for (Collider2D* c : Physics2D::OverlapPointAll(point)) objects.push_back(&c->gameObject());
        return objects;
    });

    world.AddSystemStep(FramePhase::Input, [&input] { input.Process(); });
    // The focus reads the keys before the windows do: Enter on a focused
    // button is that button's, not the window's first.
    world.AddSystemStep(FramePhase::Input, [&ui] { ui.Focus().Step(); });
    world.AddSystemStep(FramePhase::Input, [&dialogs] { dialogs.Deliver(); });
    world.AddSystemStep(FramePhase::Tweens, [&tweens] { tweens.Advance(); });
    world.AddSystemStep(FramePhase::Render, [&ui] { ui.CheckScrollViews(); });

    world.AddActivity(&World::Activity::input, [&input] { return input.Busy(); });
    world.AddActivity(&World::Activity::tweens, [&tweens] { return tweens.ActiveCount() > 0; });
    world.AddActivity(&World::Activity::dialogs, [&dialogs] { return dialogs.Busy(); });

    // The draw list draws the UI's graphics through these.
    RegisterGraphicDrawers();
}

}  // namespace engine::detail
