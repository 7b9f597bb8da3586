#pragma once
// The running engine: loaded scenes, the frame loop, time, routines and the
// engine systems that hook into the frame. One world is current at a time.
//
// The frame, in order:
//  1. time advances;
//  2. OnStart of components created in an earlier frame and not yet started
//     (before input, so that no touch reaches a component not yet set up);
//  3. input (the backend's events, then the Input hooks: pointer and keys,
//     UI events, gestures);
//  4. OnUpdate of every started, active and enabled component, in scene order;
//  5. routines waiting for the next frame or for seconds resume;
//  6. the Tween hooks;
//  7. render;
//  8. routines waiting for the end of the frame resume;
//  9. deferred destroys, then scene loads whose time has come.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class Object;
class GameObject;
class Scene;

enum class FramePhase { Idle, Time, Input, Start, Update, Routines, Tweens, Render, EndOfFrame, Cleanup };

class World {
public:
    // The new world becomes the current one.
    explicit World(std::unique_ptr<Backend> backend = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();  // throws std::logic_error when there is none
    static World* CurrentOrNull();

    void Step(float dt);
    FramePhase Phase() const { return phase_; }
    std::uint64_t FrameCount() const { return frame_; }
    Backend* GetBackend() const { return backend_.get(); }

    // Engine systems hook into the frame (Input, Tweens, Render, EndOfFrame, Cleanup).
    Subscription OnPhase(FramePhase phase, std::function<void()> fn);
    void RemovePhaseHook(FramePhase phase, Subscription id);

    // A per-world engine system, made on first use and destroyed with the world.
    template <class T>
    T& Service() {
        auto it = services_.find(typeid(T));
        if (it == services_.end()) {
            auto p = std::make_shared<T>();
            it = services_.emplace(typeid(T), p).first;
            serviceOrder_.push_back(p);
        }
        return *std::static_pointer_cast<T>(it->second);
    }
    // The same for a system that steps in one phase of every frame: hooked
    // into that phase when it is made.
    template <class T>
    T& System(FramePhase phase, void (T::*step)()) {
        bool made = FindService<T>() == nullptr;
        T& s = Service<T>();
        if (made) OnPhase(phase, [self = &s, step] { (self->*step)(); });
        return s;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Time (see engine::Time).
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double time = 0, unscaledTime = 0;

    // Scenes, in load order; the object-keeping scene is not among them.
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* ActiveScene() const { return active_; }
    Scene* KeptScene() const { return kept_.get(); }
    // The scene that new root objects go to: the one being built, else the active one.
    Scene* CreationScene();
    void LoadScene(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    void UnloadScene(const std::string& name);
    void SetActiveScene(Scene* s) { active_ = s; }
    // Every root of every loaded scene, then the kept ones.
    std::vector<GameObject*> AllRoots() const;

    // Lifecycle plumbing used by GameObject, Component and Instantiate.
    bool Building() const { return buildDepth_ > 0; }
    void BeginBuild() { ++buildDepth_; }
    void EndBuild() { --buildDepth_; }
    void Awaken(GameObject& obj);          // OnCreate/OnEnable of what is active below obj
    void AwakenComponent(Component& c);    // a component added to a live object
    void Deactivate(GameObject& obj);      // OnDisable of what was active below obj
    void DisableComponent(Component& c);
    void EnableComponent(Component& c);
    void QueueDestroy(GameObject* obj);
    void QueueDestroy(Component* c);
    void DestroyNow(GameObject* obj);
    void DestroyNow(Component* c);
    void KeepOnLoad(GameObject* obj);

    // Routines.
    RoutineHandle StartRoutine(Component& owner, Routine r);
    void StopRoutine(RoutineHandle h);
    void StopRoutinesOf(const Component& owner);
    void StopRoutinesBelow(GameObject& obj);
    size_t RoutineCount() const;
    void SetRoutineWait(RoutineState* s, std::coroutine_handle<> leaf, RoutineWait wait, float seconds);

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        std::uint64_t requestedFrame;
    };
    void CompleteLoad(const std::string& name, LoadSceneMode mode);
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void ResumeRoutines(bool endOfFrame);
    void Resume(RoutineState& s);
    void FlushDestroys();
    void FlushLoads();
    void CallDestroyHooks(GameObject& obj);
    void DetachFromTree(GameObject* obj, std::shared_ptr<GameObject>& holder);
    std::vector<std::shared_ptr<Component>> SnapshotComponents() const;

    std::unique_ptr<Backend> backend_;
    FramePhase phase_ = FramePhase::Idle;
    std::uint64_t frame_ = 0;
    int buildDepth_ = 0;
    Scene* building_ = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;

    std::vector<std::weak_ptr<Object>> destroyQueue_;
    std::vector<PendingLoad> loads_;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    RoutineHandle nextRoutine_ = 0;

    std::unordered_map<int, Event<>> hooks_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
};

}  // namespace engine
