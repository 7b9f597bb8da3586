#include "engine/core/World.h"

#include <stdexcept>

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
    g_current = this;
}

World::~World() {
    // Tear down with this world still reachable for destructors that look it up.
    World* previous = g_current == this ? nullptr : g_current;
    g_current = this;
    {
        Lifecycle::Scope scope(life_);
        routines_.Clear();
        loader_.Clear();
    }
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) it->reset();
    services_.clear();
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

void World::RunHooks(FramePhase phase) {
    auto it = hooks_.find(static_cast<int>(phase));
    if (it != hooks_.end()) it->second.Invoke();
}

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
    if (dt < 0) dt = 0;
    ++frame_;
    phase_ = FramePhase::Time;
    unscaledDeltaTime = dt;
    deltaTime = dt * timeScale;
    unscaledTime += dt;
    time += deltaTime;

    // Components made in an earlier frame start before this frame's input,
    // so a touch never reaches a piece whose set-up has not run yet.
    phase_ = FramePhase::Start;
    life_.RunStarts(frame_);

    phase_ = FramePhase::Input;
    if (backend_) Guard(std::string(backend_->Name()), "event polling", [&] { backend_->PollEvents(*this); });
    RunHooks(FramePhase::Input);

    phase_ = FramePhase::Update;
    life_.RunUpdates();
    phase_ = FramePhase::Routines;
    routines_.ResumeDue(false);
    phase_ = FramePhase::Tweens;
    RunHooks(FramePhase::Tweens);
    phase_ = FramePhase::Render;
    RunHooks(FramePhase::Render);
    if (backend_) Guard(std::string(backend_->Name()), "render", [&] { backend_->Render(*this); });
    phase_ = FramePhase::EndOfFrame;
    routines_.ResumeDue(true);
    RunHooks(FramePhase::EndOfFrame);
    phase_ = FramePhase::Cleanup;
    destroyQueue_.Flush(life_);
    loader_.FlushDue(frame_);
    RunHooks(FramePhase::Cleanup);
    phase_ = FramePhase::Idle;
}

// --- routines --------------------------------------------------------------------

namespace detail {
void SetWait(RoutineState* state, std::coroutine_handle<> leaf, RoutineWait wait, float seconds) {
    World::Current().Routines().SetWait(state, leaf, wait, seconds);
}
}  // namespace detail

}  // namespace engine
