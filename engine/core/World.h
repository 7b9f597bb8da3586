#pragma once
// The running engine: its parts (lifecycle, scenes, routines, destroy
// queue), its systems, time and the frame loop. One world is current at a
// time.
//
// The frame, in order:
//  1. time advances (Time::DeltaTime() = frame dt x Time::TimeScale());
//  2. OnStart of components made in an earlier frame and not yet started
//     (before input, so that no touch reaches a component not yet set up);
//  3. input: the backend's events, then Input (pointer and key state, UI
//     events, gesture recognisers of world objects), then Dialogs (answers
//     of native dialogs), then the Input phase hooks;
//  4. OnUpdate of every started, active and enabled component, in scene order;
//  5. routines waiting for the next frame or for seconds resume;
//  6. TweenRunner: tweens advance, completions fire; then the Tweens hooks;
//  7. EventSystem: scroll views report a moved content; the Render hooks;
//     then the backend draws;
//  8. routines waiting for the end of the frame resume; the EndOfFrame hooks;
//  9. deferred destroys, then scene loads whose time has come; the Cleanup hooks.
//
// The engine's systems are made with the world, in this order, and destroyed
// in reverse; none hooks itself in on first use:
//   AudioSystem  the sound backend (a recording HeadlessMixer by default)  no phase
//   Dialogs      native dialogs and their answers                          phase 3
//   EventSystem  UI hit testing and pointer routing; scroll view checks    phases 3, 7
//   Input        pointers and keys                                         phase 3
//   TweenRunner  running tweens                                            phase 6
// The world knows them only by name: the layer above them all
// (engine/systems) makes them and registers each one's step into its phase
// (see docs/engine-layers.md). Hooks added with OnPhase (and game systems
// made with System<T>) run after the engine's systems of their phase, in the
// order they were added.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/Event.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"

namespace engine {

class AudioSystem;
class Camera;
class Component;
class Dialogs;
class EventSystem;
class GameObject;
class Input;
class Object;
class Scene;
class TweenRunner;

// The frame's phases, in the order they run.
enum class FramePhase { Idle, Time, Start, Input, Update, Routines, Tweens, Render, EndOfFrame, Cleanup };

class World;
namespace detail {
// Makes the engine's systems of a new world, in their order, and registers
// their steps into the phases. Defined by the systems' layer, above them all.
void MakeEngineSystems(World& world);
}  // namespace detail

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

    // The first enabled camera on an active object, scenes in load order,
    // kept ones last; searched again only after the tree changed.
    Camera* MainCamera();

    // The engine's systems.
    AudioSystem& GetAudio() { return *audio_; }
    AudioSystem* AudioOrNull() const { return audio_; }  // null while the world is torn down
    Dialogs& GetDialogs() { return *dialogs_; }
    EventSystem& GetEventSystem() { return *eventSystem_; }
    Input& GetInput() { return *input_; }
    TweenRunner& GetTweens() { return *tweens_; }

    // Is anything moving or waiting, so that the next frame would differ
    // from this one? Cheap (no tree walk): a window may sleep while it is false.
    struct Activity {
        bool starts = false;     // components waiting for OnStart
        bool input = false;      // input queued or pointers held
        bool tweens = false;     // tweens running
        bool routines = false;   // routines waiting on time or a frame
        bool particles = false;  // particle systems playing or with live particles
        bool dialogs = false;    // dialogs open or answers to deliver
        bool destroys = false;   // deferred destroys
        bool loads = false;      // scene loads pending
        bool Any() const { return starts || input || tweens || routines || particles || dialogs || destroys || loads; }
    };
    Activity Pending();
    // Components that animate on their own (particle systems) say so here.
    void SetAnimating(const Component& c, bool on);

    // Extra hooks into a phase (tests, tools, game systems); each runs through the guard.
    Subscription OnPhase(FramePhase phase, std::function<void()> fn);
    void RemovePhaseHook(FramePhase phase, Subscription id);

    // A per-world game-level system, made on first use and destroyed with
    // the world (before the engine's systems).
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

    // The parts of the world.
    Lifecycle& Life() { return life_; }
    SceneLoader& Loader() { return loader_; }
    const SceneLoader& Loader() const { return loader_; }
    RoutineScheduler& Routines() { return routines_; }

    // Scenes, in load order; the object-keeping scene is not among them.
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return loader_.Scenes(); }
    Scene* ActiveScene() const { return loader_.Active(); }
    Scene* KeptScene() const { return loader_.Kept(); }
    Scene* CreationScene() { return loader_.CreationScene(); }
    void LoadScene(const std::string& name, LoadSceneMode mode) { loader_.Load(name, mode); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
        return loader_.LoadAsync(name, mode);
    }
    void UnloadScene(const std::string& name) { loader_.Unload(name); }
    void SetActiveScene(Scene* s) { loader_.SetActive(s); }
    // Every root of every loaded scene, then the kept ones.
    std::vector<GameObject*> AllRoots() const { return loader_.AllRoots(); }

    // Destroys and keeping (see engine::Destroy and DontDestroyOnLoad).
    void QueueDestroy(Object& obj) { destroyQueue_.Add(obj); }
    void DestroyNow(GameObject* obj);
    void DestroyNow(Component* c);
    void KeepOnLoad(GameObject* obj);

    // Routines.
    RoutineHandle StartRoutine(Component& owner, Routine r) { return routines_.Start(owner, std::move(r)); }
    void StopRoutine(RoutineHandle h) { routines_.Stop(h); }
    void StopRoutinesOf(const Component& owner) { routines_.StopOf(owner); }
    size_t RoutineCount() const { return routines_.Count(); }

private:
    friend void detail::MakeEngineSystems(World& world);
    // For MakeEngineSystems: the world owns the system (destroyed in reverse
    // order of adoption, its slot cleared first) and reaches it through slot.
    template <class T>
    T& Adopt(std::unique_ptr<T> system, T*& slot) {
        slot = system.get();
        systems_.push_back({std::shared_ptr<void>(std::move(system)), [&slot] { slot = nullptr; }});
        return *slot;
    }
    // A system's step in a phase, run before the phase's hooks.
    void AddSystemStep(FramePhase phase, std::function<void()> step);
    // A system that may keep the next frame from being like this one.
    void AddActivity(bool Activity::*flag, std::function<bool()> busy);
    void RunSystemSteps(FramePhase phase);
    void RunHooks(FramePhase phase);

    std::unique_ptr<Backend> backend_;
    FramePhase phase_ = FramePhase::Idle;
    std::uint64_t frame_ = 0;

    // Declared in the order they are made; destroyed in reverse.
    Lifecycle life_;
    RoutineScheduler routines_;
    SceneLoader loader_;
    DestroyQueue destroyQueue_;

    struct AdoptedSystem {
        std::shared_ptr<void> system;
        std::function<void()> clearSlot;
    };
    std::vector<AdoptedSystem> systems_;  // in the order they were made
    AudioSystem* audio_ = nullptr;
    Dialogs* dialogs_ = nullptr;
    EventSystem* eventSystem_ = nullptr;
    Input* input_ = nullptr;
    TweenRunner* tweens_ = nullptr;
    std::unordered_map<int, std::vector<std::function<void()>>> systemSteps_;
    std::vector<std::pair<bool Activity::*, std::function<bool()>>> activities_;
    std::vector<std::weak_ptr<const Object>> animating_;
    Camera* mainCamera_ = nullptr;
    std::uint64_t mainCameraGeneration_ = ~std::uint64_t{0};

    std::unordered_map<int, Event<>> hooks_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
};

}  // namespace engine
