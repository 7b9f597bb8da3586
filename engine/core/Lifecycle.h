#pragma once
// The life of objects and components: waking, sleeping and destroying them
// through their hooks, on one state machine (engine::LifeState), and the
// frame's start and update passes.
//
// - Every state is set on entry to its transition, before a hook runs, and
//   checked again after each hook: a hook may destroy its own object, its
//   parent or a sibling, deactivate it, add components, instantiate or load
//   a scene, and what was under way stops where it no longer applies.
// - Nothing destroyed is freed while a Scope is open: a destroyed object is
//   detached at once and kept in memory until the outermost Scope closes
//   (every entry point opens one; a frame is one). So the engine's own walks
//   and guards never read freed memory.
// - While a build runs (a scene builder, a template builder) no hook runs:
//   every object made and every wake-up asked for is recorded and woken,
//   creation order, when the outermost build ends (kept objects included).
// - Each frame walks only the enabled components, in scene order; the list
//   is rebuilt from the tree only after the hierarchy or an enabled state
//   changed.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class World;

class Lifecycle {
public:
    explicit Lifecycle(World& world) : world_(world) {}
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    class Scope {
    public:
        explicit Scope(Lifecycle& l) : l_(l) { ++l_.depth_; }
        ~Scope() {
            if (--l_.depth_ == 0) l_.FreeBuried();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Lifecycle& l_;
    };

    // Builds.
    bool Building() const { return buildDepth_ > 0; }
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Entry points of GameObject, Component, Transform and templates.
    void Born(GameObject& obj);   // a new object, linked into the tree
    void Attached(Component& c);  // a component added to an object
    // Wakes or puts to sleep what changed after an activation or a move;
    // wasAwake is CanWake(obj) from before the change.
    void AwakeChanged(GameObject& obj, bool wasAwake);
    void SetEnabled(Component& c, bool on);
    void Destroy(GameObject& obj);
    void Destroy(Component& c);
    // The object leaves the tree; memory stays until the outermost Scope closes.
    void Bury(std::shared_ptr<Object> holder);

    // Live, active in the hierarchy, in a loaded scene, and no ancestor is
    // still being built or dying: its enabled components are awake.
    bool CanWake(const GameObject& obj) const;

    // The hierarchy or an enabled state changed: the frame's list is stale.
    void OrderChanged() {
        orderDirty_ = true;
        ++generation_;
    }
    // Changes with every such change: caches of tree searches compare it.
    std::uint64_t Generation() const { return generation_; }

    // The frame.
    void RunStarts(std::uint64_t frame);
    void RunUpdates();
    // Enabled components that have not started yet (some may wait a frame).
    bool StartsPending() const { return startsPending_; }
    size_t ActiveComponentCount();

private:
    void WakeTree(GameObject& obj);
    // Runs OnCreate and OnEnable as due; false when a hook left obj unable to wake.
    bool WakeComponent(Component& c);
    void Sleep(GameObject& obj);
    void TearDown(GameObject& obj);
    void TearDownComponent(Component& c);
    void Detach(GameObject& obj);
    void RebuildOrder();
    void Collect(GameObject& g);
    void FreeBuried();
    template <class F>
    void Hook(Component& c, const char* what, F&& f);

    World& world_;
    int depth_ = 0;
    bool freeing_ = false;
    std::vector<std::shared_ptr<Object>> buried_;

    int buildDepth_ = 0;
    std::vector<std::shared_ptr<GameObject>> builtObjects_;
    std::vector<std::shared_ptr<Component>> builtComponents_;

    std::vector<Component*> active_;  // enabled components in scene order
    bool orderDirty_ = true;
    std::uint64_t generation_ = 0;
    bool startsPending_ = false;
    std::uint64_t hooksRun_ = 0;
};

}  // namespace engine
