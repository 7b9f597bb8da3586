/*
 * Owns the engine's parts and drives one frame at a time. Step advances the clocks, then takes
 * starts, input, updates, routines, tweens, rendering and cleanup in a fixed order; where a phase
 * has both, system steps run before hooks. Systems register their steps and busy checks while the
 * world is being made, and Pending combines those checks with the parts' own state to tell whether
 * another frame is needed. A global pointer names the current world.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
World* g_current = nullptr;
}  // namespace

World::World(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), life_(*this), routines_(*this), loader_(*this) {
    // Set before the systems are made, so code run while making them can already find this world
    // through Current().
    g_current = this;
    detail::MakeEngineSystems(*this);
}

World::~World() {
    // Tear down with this world still reachable for destructors that look it up.
    World* previous = g_current == this ? nullptr : g_current;
    // When another world had become current, it is put back at the end; when this one was current,
    // none is afterwards.
    g_current = this;
    {
        // The block closes this scope before the services and systems go, while they can still be
        // reached.
        Lifecycle::Scope scope(life_);
        routines_.Clear();
        loader_.Clear();
    }
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) it->reset();
    services_.clear();
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
        // Clearing the slot first means that a destructor asking AudioOrNull() gets null, not a
        // system halfway through destruction.
        it->clearSlot();
        it->system.reset();
    }
    systems_.clear();
    g_current = previous;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no engine world is running");
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

Subscription World::OnPhase(FramePhase phase, std::function<void()> fn) {
    return hooks_[static_cast<int>(phase)].Subscribe(std::move(fn));
}

void World::RemovePhaseHook(FramePhase phase, Subscription id) { hooks_[static_cast<int>(phase)].Unsubscribe(id); }

void World::AddSystemStep(FramePhase phase, std::function<void()> step) {
    systemSteps_[static_cast<int>(phase)].push_back(std::move(step));
}

void World::AddActivity(bool Activity::*flag, std::function<bool()> busy) {
    activities_.emplace_back(flag, std::move(busy));
}

void World::RunSystemSteps(FramePhase phase) {
    auto it = systemSteps_.find(static_cast<int>(phase));
    // A step must not add another to its own phase, as growing the vector would break this loop.
    if (it != systemSteps_.end())
        for (auto& step : it->second) step();
}

void World::RunHooks(FramePhase phase) {
    auto it = hooks_.find(static_cast<int>(phase));
    if (it != hooks_.end()) it->second.Invoke();
}

namespace {
// Depth first, an object before its children. An inactive or dying object hides its whole subtree,
// and component 0 is not looked at.
Camera* FirstCamera(GameObject& g) {
    if (!g.ActiveSelf() || g.IsDying()) return nullptr;
    const auto& comps = g.Components();
    for (size_t i = 1; i < comps.size(); ++i)
        if (comps[i]->Kind() == ComponentKind::Camera && comps[i]->enabled() && !comps[i]->IsDying())
            return static_cast<Camera*>(comps[i].get());
    for (auto& k : g.Children())
        if (Camera* c = FirstCamera(*k)) return c;
    return nullptr;
}
}  // namespace

Camera* World::MainCamera() {
    // A search that found nothing is remembered too, so a scene without a camera is not walked
    // again until the generation changes.
    if (mainCameraGeneration_ != life_.Generation()) {
        mainCamera_ = nullptr;
        loader_.ForEachRoot([&](GameObject& root) {
            if (!mainCamera_) mainCamera_ = FirstCamera(root);
        });
        mainCameraGeneration_ = life_.Generation();
    }
    return mainCamera_;
}

World::Activity World::Pending() {
    Activity a;
    a.starts = life_.StartsPending();
    // Several checks may share a flag: they are or-ed, and once it is set the remaining ones for
    // it are not called.
    for (auto& [flag, busy] : activities_) a.*flag = a.*flag || busy();
    a.routines = routines_.AnyWaiting();
    // Asking also prunes the list: components that are gone, disabled or inactive drop out, so one
    // that is enabled again has to call SetAnimating anew.
    std::erase_if(animating_, [](const std::weak_ptr<const Object>& w) {
        auto o = w.lock();
        auto* c = dynamic_cast<const Component*>(o.get());
        return !c || !c->isActiveAndEnabled();
    });
    a.particles = !animating_.empty();
    a.destroys = !destroyQueue_.Empty();
    a.loads = loader_.Pending();
    return a;
}

// Repeated calls with the same value change nothing. The list holds weak references, so it keeps
// no component alive.
void World::SetAnimating(const Component& c, bool on) {
    auto it = std::find_if(animating_.begin(), animating_.end(),
                           [&](const std::weak_ptr<const Object>& w) { return w.lock().get() == &c; });
    if (on && it == animating_.end()) animating_.push_back(c.weak_from_this());
    if (!on && it != animating_.end()) animating_.erase(it);
}

// Acts at once, unlike QueueDestroy, whose objects wait for the Cleanup phase.
void World::DestroyNow(GameObject* obj) {
    if (obj) life_.Destroy(*obj);
}

void World::DestroyNow(Component* c) {
    if (c) life_.Destroy(*c);
}

void World::KeepOnLoad(GameObject* obj) {
    if (obj) loader_.KeepOnLoad(*obj);
}

// --- the frame -------------------------------------------------------------------

void World::Step(float dt) {
    // What the frame destroys stays in memory until the frame ends.
    Lifecycle::Scope scope(life_);
    // A negative step counts as 0: the clocks stand still, but the frame is still counted and all
    // phases run.
    if (dt < 0) dt = 0;
    ++frame_;
    phase_ = FramePhase::Time;
    unscaledDeltaTime = dt;
    // A dt of 0.02 at time scale 0.5 moves game time by 0.01 and unscaled time by 0.02.
    deltaTime = dt * timeScale;
    unscaledTime += dt;
    time += deltaTime;

    // Components made in an earlier frame start before this frame's input,
    // so a touch never reaches a piece whose set-up has not run yet.
    phase_ = FramePhase::Start;
    life_.RunStarts(frame_);

    phase_ = FramePhase::Input;
    // The backend is optional; without one the frame runs the same phases with no event polling or
    // drawing.
    if (backend_) Guard(std::string(backend_->Name()), "event polling", [&] { backend_->PollEvents(*this); });
    RunSystemSteps(FramePhase::Input);
    RunHooks(FramePhase::Input);

    phase_ = FramePhase::Update;
    life_.RunUpdates();
    phase_ = FramePhase::Routines;
    // False resumes routines waiting for the next frame or for seconds; the call with true, after
    // rendering, takes those waiting for the end of the frame.
    routines_.ResumeDue(false);
    phase_ = FramePhase::Tweens;
    RunSystemSteps(FramePhase::Tweens);
    RunHooks(FramePhase::Tweens);
    phase_ = FramePhase::Render;
    RunSystemSteps(FramePhase::Render);
    RunHooks(FramePhase::Render);
    if (backend_) Guard(std::string(backend_->Name()), "render", [&] { backend_->Render(*this); });
    phase_ = FramePhase::EndOfFrame;
    routines_.ResumeDue(true);
    RunHooks(FramePhase::EndOfFrame);
    phase_ = FramePhase::Cleanup;
    // Destroys come after the last routines, so objects queued anywhere earlier in the frame go
    // now, before due scene loads are carried out.
    destroyQueue_.Flush(life_);
    loader_.FlushDue(frame_);
    RunHooks(FramePhase::Cleanup);
    phase_ = FramePhase::Idle;
}

// --- routines --------------------------------------------------------------------

namespace detail {
void SetWait(RoutineState* state, std::coroutine_handle<> leaf, RoutineWait wait, float seconds) {
    // Goes to whichever world is current, so waiting with no world throws std::logic_error.
    World::Current().Routines().SetWait(state, leaf, wait, seconds);
}
}  // namespace detail

}  // namespace engine
