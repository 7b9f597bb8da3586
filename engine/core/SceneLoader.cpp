/*
 * Brings scenes into a world by running their registered builders, and takes them out again.
 * Asynchronous loads and those asked during a frame wait in loads_ for FlushDue; the others go
 * through deferred_ and RunDeferred. Both ways end in Complete, which for a single load first
 * tears down the old scenes. While a builder runs, building_ sends new roots to its scene, and
 * busy_ keeps RunDeferred from starting another load inside a load or unload.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr const char* kKeptSceneName = "DontDestroyOnLoad";
// Loads that a load's own build asks for again and again (a scene that loads
// itself) stop here instead of hanging a run outside a frame.
constexpr int kMaxChainedLoads = 32;
}  // namespace

SceneLoader::SceneLoader(World& world) : world_(world), kept_(std::make_unique<Scene>(kKeptSceneName)) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::Clear() {
    loads_.clear();
    deferred_.clear();
    for (auto& s : scenes_) s->roots_.clear();
    kept_->roots_.clear();
    scenes_.clear();
    active_ = nullptr;
}

Scene* SceneLoader::CreationScene() {
    if (building_) return building_;
    if (active_) return active_;
    // No scene yet: objects made before any load go to an untitled one.
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = scenes_.back().get();
    return active_;
}

std::vector<GameObject*> SceneLoader::AllRoots() const {
    std::vector<GameObject*> out;
    ForEachRoot([&](GameObject& r) { out.push_back(&r); });
    return out;
}

void SceneLoader::KeepOnLoad(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent_) root = root->parent_;
    if (root != &obj) Log::Warning(obj.Name() + ": only root objects are kept across loads; keeping its root");
    // A root that is dying, already kept or in no scene stays where it is.
    if (root->IsDying() || root->scene_ == kept_.get() || !root->scene_) return;
    auto& list = root->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == root; });
    if (it == list.end()) return;
    // The owning pointer is moved out before the erase, so the object is not freed on its way
    // between the lists.
    std::shared_ptr<GameObject> holder = std::move(*it);
    list.erase(it);
    root->scene_ = kept_.get();
    kept_->roots_.push_back(std::move(holder));
    world_.Life().OrderChanged();
}

void SceneLoader::Load(const std::string& name, LoadSceneMode mode) {
    if (!SceneManager::FindBuilder(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    if (world_.Phase() != FramePhase::Idle) {
        // Made during a frame: the scene comes in at the end of this frame.
        loads_.push_back({name, mode, nullptr, world_.FrameCount() - 1});
        return;
    }
    // Queued even when it could run at once, so loads asked earlier go first. If RunDeferred
    // declines, the entry stays for a later call.
    deferred_.push_back({name, mode, nullptr, 0});
    RunDeferred();
}

void SceneLoader::RunDeferred() {
    // Not while a build or another load runs: its scene would change under it.
    if (busy_ > 0 || world_.Life().Building() || world_.Phase() != FramePhase::Idle) return;
    int chained = 0;
    while (!deferred_.empty()) {
        // The count covers every load of this pass. A scene that loads itself is built 32 times;
        // the 33rd request is logged and the queue emptied.
        if (++chained > kMaxChainedLoads) {
            Log::Error("Scene '" + deferred_.front().name + "': loads keep asking for loads; the rest are dropped");
            deferred_.clear();
            return;
        }
        // Taken out of the queue first, because the builder may add loads and so move the
        // elements.
        PendingLoad l = std::move(deferred_.front());
        deferred_.erase(deferred_.begin());
        Complete(l.name, l.mode);
    }
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!SceneManager::FindBuilder(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return op;  // never done
    }
    loads_.push_back({name, mode, op, world_.FrameCount()});
    return op;
}

void SceneLoader::FlushDue(std::uint64_t frame) {
    std::vector<PendingLoad> due;
    for (auto it = loads_.begin(); it != loads_.end();) {
        // Load stores the frame before the current one, LoadAsync the current one. Asked in frame
        // 7, they store 6 and 7, so FlushDue(7) takes the first and FlushDue(8) the second.
        if (it->dueAfterFrame < frame) {
            due.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    // The due loads were moved to a list of their own, so requests made by these builders can grow
    // loads_ without disturbing the pass.
    for (auto& l : due) {
        Complete(l.name, l.mode);
        if (l.mode == LoadSceneMode::Single) lastChangeInFrame_ = true;
        if (l.op) l.op->done_ = true;
    }
}

bool SceneLoader::ChangePending() const {
    auto single = [](const PendingLoad& l) { return l.mode == LoadSceneMode::Single; };
    return std::any_of(loads_.begin(), loads_.end(), single) || std::any_of(deferred_.begin(), deferred_.end(), single);
}

void SceneLoader::DestroyRoots(Scene& s) {
    // Hooks of the dying may make new roots here; they go too.
    while (!s.roots_.empty()) {
        GameObject* r = s.roots_.front().get();
        world_.Life().Destroy(*r);
        // Without this removal a root that Destroy left in the list would keep the loop going for
        // ever.
        if (!s.roots_.empty() && s.roots_.front().get() == r) {  // already dying further up the stack
            // Bury must keep the object alive beyond this call, as r is still used below.
            world_.Life().Bury(std::move(s.roots_.front()));
            s.roots_.erase(s.roots_.begin());
            r->scene_ = nullptr;
        }
    }
}

void SceneLoader::Complete(const std::string& name, LoadSceneMode mode) {
    const SceneBuilder* builder = SceneManager::FindBuilder(name);
    if (!builder) return;
    Lifecycle& life = world_.Life();
    Lifecycle::Scope scope(life);
    ++busy_;
    if (mode == LoadSceneMode::Single) {
        // Kept objects live in kept_, not in scenes_, and so survive. A hook in the second scene
        // can still add a root to the first, already emptied one, hence the second sweep.
        for (auto& s : scenes_) DestroyRoots(*s);
        for (auto& s : scenes_) s->loaded_ = false;
        // What the teardown hooks made in the old scenes went with them.
        for (auto& s : scenes_) DestroyRoots(*s);
        scenes_.clear();
        active_ = nullptr;
        ++changes_;
        // FlushDue sets this to true after Complete returns, so it stays false only for loads
        // outside a frame.
        lastChangeInFrame_ = false;
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    if (mode == LoadSceneMode::Single || !active_) active_ = scene;
    life.OrderChanged();
    Scene* outer = building_;
    building_ = scene;
    life.BeginBuild();
    Guard(name, "scene build", [&] { (*builder)(*scene); });
    building_ = outer;
    life.EndBuild();
    --busy_;
    Log::Info("Scene '" + name + "' loaded");
}

void SceneLoader::Unload(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->name_ == name; });
    if (it == scenes_.end()) return;
    Lifecycle::Scope scope(world_.Life());
    ++busy_;
    Scene* s = it->get();
    DestroyRoots(*s);
    s->loaded_ = false;
    DestroyRoots(*s);
    // Searched again because a teardown hook that makes an object can add a scene through
    // CreationScene, which invalidates the iterator.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == s; });
    bool wasActive = active_ == s;
    if (it != scenes_.end()) scenes_.erase(it);
    if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    world_.Life().OrderChanged();
    --busy_;
    // Loads that the hooks asked for outside a frame were held back by busy_ and can run now.
    RunDeferred();
}

}  // namespace engine
