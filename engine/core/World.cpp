#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
World* g_current = nullptr;
constexpr const char* kKeptSceneName = "DontDestroyOnLoad";
}  // namespace

World::World(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    kept_ = std::make_unique<Scene>(kKeptSceneName);
    g_current = this;
}

World::~World() {
    // Tear down with this world still reachable for destructors that look it up.
    World* previous = g_current == this ? nullptr : g_current;
    g_current = this;
    routines_.clear();
    for (auto& s : scenes_) s->roots_.clear();
    kept_->roots_.clear();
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

// --- the frame -------------------------------------------------------------------

void World::Step(float dt) {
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
    RunStarts();

    phase_ = FramePhase::Input;
    if (backend_) Guard(backend_->Name(), "event polling", [&] { backend_->PollEvents(*this); });
    RunHooks(FramePhase::Input);

    phase_ = FramePhase::Update;
    RunUpdates();
    phase_ = FramePhase::Routines;
    ResumeRoutines(false);
    phase_ = FramePhase::Tweens;
    RunHooks(FramePhase::Tweens);
    phase_ = FramePhase::Render;
    RunHooks(FramePhase::Render);
    if (backend_) Guard(backend_->Name(), "render", [&] { backend_->Render(*this); });
    phase_ = FramePhase::EndOfFrame;
    ResumeRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    phase_ = FramePhase::Cleanup;
    FlushDestroys();
    FlushLoads();
    RunHooks(FramePhase::Cleanup);
    phase_ = FramePhase::Idle;
}

std::vector<GameObject*> World::AllRoots() const {
    std::vector<GameObject*> out;
    for (auto& s : scenes_)
        for (auto& r : s->roots_)
            if (!r->IsDestroyed()) out.push_back(r.get());
    for (auto& r : kept_->roots_)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

std::vector<std::shared_ptr<Component>> World::SnapshotComponents() const {
    std::vector<std::shared_ptr<Component>> out;
    auto visit = [&](auto&& self, GameObject& g) -> void {
        if (!g.activeSelf_ || g.destroyed_) return;
        for (size_t i = 1; i < g.components_.size(); ++i) out.push_back(g.components_[i]);
        for (auto& k : g.children_) self(self, *k);
    };
    for (auto& s : scenes_)
        for (auto& r : s->roots_) visit(visit, *r);
    for (auto& r : kept_->roots_) visit(visit, *r);
    return out;
}

void World::RunStarts() {
    for (auto& c : SnapshotComponents()) {
        if (c->destroyed_ || c->started_ || !c->created_ || !c->enabled_) continue;
        if (c->createdFrame_ >= frame_) continue;  // made this frame: starts in the next one
        if (!c->owner_->ActiveInHierarchy()) continue;
        c->started_ = true;
        Guard(*c, "OnStart", [&] { c->OnStart(); });
    }
}

void World::RunUpdates() {
    for (auto& c : SnapshotComponents()) {
        if (c->destroyed_ || !c->started_ || !c->enabled_) continue;
        if (!c->owner_->ActiveInHierarchy()) continue;
        Guard(*c, "OnUpdate", [&] { c->OnUpdate(); });
    }
}

// --- lifecycle -------------------------------------------------------------------

Scene* World::CreationScene() {
    if (building_) return building_;
    if (active_) return active_;
    // No scene yet: objects made before any load go to an untitled one.
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = scenes_.back().get();
    return active_;
}

static bool IsLive(const GameObject& g, const World& w) { return g.GetScene() != nullptr && !w.Building(); }

void World::AwakenComponent(Component& c) {
    GameObject& g = c.gameObject();
    if (!IsLive(g, *this) || !g.ActiveInHierarchy() || c.created_) return;
    c.created_ = true;
    c.createdFrame_ = frame_;
    Guard(c, "OnCreate", [&] { c.OnCreate(); });
    if (c.enabled_ && !c.destroyed_ && !c.enableCalled_ && g.ActiveInHierarchy()) {
        c.enableCalled_ = true;
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void World::Awaken(GameObject& obj) {
    if (!IsLive(obj, *this) || !obj.ActiveInHierarchy() || obj.destroyed_) return;
    auto comps = obj.components_;
    for (auto& c : comps) {
        if (c->destroyed_ || !obj.ActiveInHierarchy()) continue;
        if (!c->created_) {
            c->created_ = true;
            c->createdFrame_ = frame_;
            Guard(*c, "OnCreate", [&] { c->OnCreate(); });
        }
        if (c->enabled_ && !c->destroyed_ && !c->enableCalled_ && obj.ActiveInHierarchy()) {
            c->enableCalled_ = true;
            Guard(*c, "OnEnable", [&] { c->OnEnable(); });
        }
    }
    auto kids = obj.children_;
    for (auto& k : kids)
        if (k->activeSelf_) Awaken(*k);
}

void World::Deactivate(GameObject& obj) {
    if (obj.destroyed_) return;
    auto comps = obj.components_;
    for (auto& c : comps) {
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            Guard(*c, "OnDisable", [&] { c->OnDisable(); });
        }
        StopRoutinesOf(*c);
    }
    auto kids = obj.children_;
    for (auto& k : kids)
        if (k->activeSelf_) Deactivate(*k);
}

void World::EnableComponent(Component& c) {
    GameObject& g = c.gameObject();
    if (!c.created_ || c.enableCalled_ || c.destroyed_ || !IsLive(g, *this) || !g.ActiveInHierarchy()) return;
    c.enableCalled_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::QueueDestroy(GameObject* obj) {
    if (!obj->destroyed_) destroyQueue_.push_back(obj->weak_from_this());
}

void World::QueueDestroy(Component* c) {
    if (!c->destroyed_) destroyQueue_.push_back(c->weak_from_this());
}

void World::FlushDestroys() {
    // Destroys asked for while flushing are done in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        auto o = destroyQueue_[i].lock();
        if (!o || o->destroyed_) continue;
        if (auto* g = dynamic_cast<GameObject*>(o.get()))
            DestroyNow(g);
        else if (auto* c = dynamic_cast<Component*>(o.get()))
            DestroyNow(c);
    }
    destroyQueue_.clear();
}

void World::CallDestroyHooks(GameObject& obj) {
    if (obj.destroyed_) return;
    auto comps = obj.components_;
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            Guard(*c, "OnDisable", [&] { c->OnDisable(); });
        }
        if (c->created_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        StopRoutinesOf(*c);
        c->destroyed_ = true;
    }
    auto kids = obj.children_;
    for (auto& k : kids) CallDestroyHooks(*k);
    obj.destroyed_ = true;
}

void World::DetachFromTree(GameObject* obj, std::shared_ptr<GameObject>& holder) {
    auto take = [&](std::vector<std::shared_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
        if (it != list.end()) {
            holder = *it;
            list.erase(it);
        }
    };
    if (obj->parent_)
        take(obj->parent_->children_);
    else if (obj->scene_)
        take(obj->scene_->roots_);
}

void World::DestroyNow(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    auto keep = std::static_pointer_cast<GameObject>(obj->shared_from_this());
    CallDestroyHooks(*obj);
    std::shared_ptr<GameObject> holder;
    DetachFromTree(obj, holder);
}

void World::DestroyNow(Component* c) {
    if (!c || c->destroyed_) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error(c->Name() + ": a transform cannot be destroyed apart from its object");
        return;
    }
    auto keep = c->shared_from_this();
    GameObject& g = c->gameObject();
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        Guard(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->created_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    StopRoutinesOf(*c);
    c->destroyed_ = true;
    auto& list = g.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
}

void World::KeepOnLoad(GameObject* obj) {
    GameObject* root = obj;
    while (root->parent_) root = root->parent_;
    if (root != obj) Log::Warning(obj->Name() + ": only root objects are kept across loads; keeping its root");
    if (root->scene_ == kept_.get()) return;
    std::shared_ptr<GameObject> holder;
    DetachFromTree(root, holder);
    if (!holder) return;
    root->scene_ = kept_.get();
    kept_->roots_.push_back(std::move(holder));
}

// --- scenes ----------------------------------------------------------------------

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!SceneManager::FindBuilder(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    if (phase_ == FramePhase::Idle) {
        CompleteLoad(name, mode);
        return;
    }
    // Made during a frame: the scene comes in at the end of this frame.
    loads_.push_back({name, mode, nullptr, frame_ - 1});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!SceneManager::FindBuilder(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return op;  // never done
    }
    loads_.push_back({name, mode, op, frame_});
    return op;
}

void World::FlushLoads() {
    std::vector<PendingLoad> due, later;
    for (auto& l : loads_) (l.requestedFrame < frame_ ? due : later).push_back(l);
    loads_ = std::move(later);
    for (auto& l : due) {
        CompleteLoad(l.name, l.mode);
        if (l.op) l.op->done_ = true;
    }
}

void World::CompleteLoad(const std::string& name, LoadSceneMode mode) {
    const SceneBuilder* builder = SceneManager::FindBuilder(name);
    if (!builder) return;
    if (mode == LoadSceneMode::Single) {
        auto old = std::move(scenes_);
        scenes_.clear();
        active_ = nullptr;
        for (auto& s : old) {
            auto roots = s->roots_;
            for (auto& r : roots) CallDestroyHooks(*r);
            s->roots_.clear();
            s->loaded_ = false;
        }
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    if (mode == LoadSceneMode::Single || !active_) active_ = scene;
    Scene* outer = building_;
    building_ = scene;
    BeginBuild();
    Guard(name, "scene build", [&] { (*builder)(*scene); });
    EndBuild();
    building_ = outer;
    if (!Building()) {
        auto roots = scene->roots_;
        for (auto& r : roots)
            if (r->activeSelf_) Awaken(*r);
    }
    Log::Info("Scene '" + name + "' loaded");
}

void World::UnloadScene(const std::string& name) {
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
        if ((*it)->name_ != name) continue;
        auto roots = (*it)->roots_;
        for (auto& r : roots) CallDestroyHooks(*r);
        (*it)->loaded_ = false;
        bool wasActive = active_ == it->get();
        auto dead = std::move(*it);
        scenes_.erase(it);
        if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
        return;
    }
}

// --- routines --------------------------------------------------------------------

namespace detail {
void SetWait(RoutineState* state, std::coroutine_handle<> leaf, RoutineWait wait, float seconds) {
    World::Current().SetRoutineWait(state, leaf, wait, seconds);
}
}  // namespace detail

void World::SetRoutineWait(RoutineState* s, std::coroutine_handle<> leaf, RoutineWait wait, float seconds) {
    s->leaf = leaf;
    s->wait = wait;
    s->resumeAt = time + seconds;
    bool inFrame = phase_ != FramePhase::Idle;
    if (wait == RoutineWait::EndOfFrame) {
        // Before this frame's end-of-frame step: this frame; else the next one.
        bool beforeEnd = inFrame && phase_ < FramePhase::EndOfFrame;
        s->waitFrame = beforeEnd ? frame_ : frame_ + 1;
    } else {
        s->waitFrame = frame_;
    }
}

RoutineHandle World::StartRoutine(Component& owner, Routine r) {
    auto h = r.Release();
    if (!h) return 0;
    auto state = std::make_unique<RoutineState>();
    state->id = ++nextRoutine_;
    state->root = h;
    state->leaf = h;
    state->ownerLife = owner.weak_from_this();
    state->owner = &owner;
    state->ownerName = owner.GuardName();
    h.promise().state = state.get();
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    Resume(*raw);
    return raw->id;
}

void World::Resume(RoutineState& s) {
    if (s.finished || s.running) return;
    if (s.ownerLife.expired() || s.owner->IsDestroyed()) {
        s.finished = true;
        return;
    }
    s.running = true;
    s.wait = RoutineWait::None;
    s.leaf.resume();
    s.running = false;
    if (s.root.done()) {
        s.finished = true;
        if (auto e = s.root.promise().exception) {
            s.root.promise().exception = nullptr;
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                ReportGuardedFailure(*s.ownerName, "routine", ex.what());
            } catch (...) {
                ReportGuardedFailure(*s.ownerName, "routine", "unknown exception");
            }
        }
    }
}

void World::ResumeRoutines(bool endOfFrame) {
    std::vector<RoutineState*> due;
    for (auto& s : routines_) {
        if (s->finished || s->running) continue;
        bool ready = false;
        if (endOfFrame)
            ready = s->wait == RoutineWait::EndOfFrame && s->waitFrame <= frame_;
        else if (s->wait == RoutineWait::NextFrame)
            ready = s->waitFrame < frame_;
        else if (s->wait == RoutineWait::Seconds)
            ready = s->waitFrame < frame_ && time + 1e-6 >= s->resumeAt;
        if (ready) due.push_back(s.get());
    }
    for (auto* s : due) Resume(*s);
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](auto& s) { return s->finished && !s->running; }),
                    routines_.end());
}

void World::StopRoutine(RoutineHandle h) {
    for (auto& s : routines_)
        if (s->id == h) s->finished = true;
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& s : routines_)
        if (s->owner == &owner) s->finished = true;
}

void World::StopRoutinesBelow(GameObject& obj) {
    obj.VisitTree([&](GameObject& g) {
        for (auto& c : g.components_) StopRoutinesOf(*c);
    });
}

size_t World::RoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->finished; }));
}

}  // namespace engine
