/*
 * Moves objects and components through their states, calls the matching hooks, and runs the start
 * and update passes over the enabled components. Changes come in through Attached, AwakeChanged
 * and SetEnabled, which record a wake-up while a build is open and otherwise hand the work to
 * WakeTree, WakeComponent or Sleep. Destroy tears down first and unlinks afterwards, leaving the
 * memory to buried_. Since a hook can re-enter these methods, the waking and sleeping walks
 * iterate over copied lists, hold their object by shared pointer and ask CanWake again after
 * hooks.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Lifecycle::~Lifecycle() {
    depth_ = 0;
    FreeBuried();
}

// Every hook goes through here. The component (and its object) stay in
// memory for the whole call, so the name is read only if it fails.
template <class F>
void Lifecycle::Hook(Component& c, const char* what, F&& f) {
    // Counted before the call, so a hook that throws counts too and WakeTree still rechecks. A
    // failure does not roll the state back: a component whose OnCreate threw stays Created and can
    // go on to OnEnable.
    ++hooksRun_;
    try {
        f();
    } catch (const std::exception& e) {
        ReportGuardedFailure(*c.GuardName(), what, e.what());
    } catch (...) {
        ReportGuardedFailure(*c.GuardName(), what, "unknown exception");
    }
}

void Lifecycle::Bury(std::shared_ptr<Object> holder) {
    if (!holder) return;
    buried_.push_back(std::move(holder));
    if (depth_ == 0) FreeBuried();
}

void Lifecycle::FreeBuried() {
    if (freeing_) return;  // a destructor that destroys more: the loop below frees it
    freeing_ = true;
    while (!buried_.empty()) {
        // The batch is moved out before it is released, because a destructor may call Bury and
        // grow buried_ while it is being cleared. What it adds is taken by the next round.
        auto dead = std::move(buried_);
        buried_.clear();
        dead.clear();
    }
    freeing_ = false;
}

bool Lifecycle::CanWake(const GameObject& obj) const {
    if (!obj.activeInHierarchy_) return false;
    const GameObject* g = &obj;
    // The climb ends with g at the root, and it is the root's scene that decides. One Pending or
    // dying ancestor is enough to keep the whole branch asleep.
    for (;; g = g->parent_) {
        if (g->life_ != LifeState::Created) return false;  // being built, or dying
        if (!g->parent_) break;
    }
    return g->scene_ && g->scene_->IsLoaded();
}

// --- builds ------------------------------------------------------------------------

void Lifecycle::Born(GameObject& obj) {
    obj.RefreshActive();
    OrderChanged();
    // No hook runs here. Outside a build the object is live at once and its components wake as
    // Attached is called for them; inside one, Pending makes CanWake false for it and everything
    // below it.
    if (Building()) {
        obj.life_ = LifeState::Pending;
        builtObjects_.push_back(std::static_pointer_cast<GameObject>(obj.shared_from_this()));
    } else {
        obj.life_ = LifeState::Created;
    }
}

void Lifecycle::EndBuild() {
    // Inner builds only count down: with depth 2, the first call leaves 1 and returns, and the
    // second does the waking. A call without an open build is ignored.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    Scope scope(*this);
    // Taken out of the members first, since a hook run below may open another build that records
    // into the same lists.
    auto objects = std::move(builtObjects_);
    auto components = std::move(builtComponents_);
    builtObjects_.clear();
    builtComponents_.clear();
    // All objects become live before the first hook runs, because CanWake rejects an object whose
    // ancestor is still Pending.
    for (auto& o : objects)
        if (o->life_ == LifeState::Pending) o->life_ = LifeState::Created;
    // Wake each recorded tree once, from its topmost recorded object.
    for (auto& o : objects) o->wakeRoot_ = true;
    // Only the direct parent's mark is tested, so an object may be walked again from a recorded
    // ancestor higher up. WakeComponent goes by state, so the second walk repeats no hook.
    std::vector<GameObject*> tops;
    for (auto& o : objects)
        if (!o->parent_ || !o->parent_->wakeRoot_) tops.push_back(o.get());
    for (auto& o : objects) o->wakeRoot_ = false;
    for (auto* o : tops)
        if (CanWake(*o)) WakeTree(*o);
    // Components added or enabled on objects that were already live. Earlier hooks may have
    // changed their owner's state, hence the new check.
    for (auto& c : components)
        if (c->owner_ && CanWake(*c->owner_)) WakeComponent(*c);
    world_.Loader().RunDeferred();
}

// --- waking and sleeping -------------------------------------------------------------

void Lifecycle::Attached(Component& c) {
    GameObject& g = *c.owner_;
    OrderChanged();
    if (g.life_ != LifeState::Created) return;  // woken with its object, or never (dying)
    if (Building()) {
        builtComponents_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
        return;
    }
    if (!CanWake(g)) return;
    Scope scope(*this);
    WakeComponent(c);
}

bool Lifecycle::WakeComponent(Component& c) {
    GameObject& g = *c.owner_;
    // OnCreate runs even when enabled_ is false; only OnEnable waits for the flag.
    if (c.life_ == LifeState::Pending) {
        c.life_ = LifeState::Created;
        c.createdFrame_ = world_.FrameCount();
        Hook(c, "OnCreate", [&] { c.OnCreate(); });
        if (!CanWake(g)) return false;
    }
    // The state is read afresh because OnCreate may have enabled, disabled or destroyed this
    // component. In the first and last case it is no longer Created and OnEnable is not run from
    // here.
    if (c.life_ == LifeState::Created && c.enabled_) {
        c.life_ = LifeState::Enabled;
        OrderChanged();
        if (!c.started_) startsPending_ = true;
        Hook(c, "OnEnable", [&] { c.OnEnable(); });
        if (!CanWake(g)) return false;
    }
    return true;
}

void Lifecycle::WakeTree(GameObject& obj) {
    std::shared_ptr<Object> keep = obj.shared_from_this();
    auto comps = obj.components_;
    // Slot 0 is left out here, in Sleep and in Collect. TearDown does visit it, but gives it no
    // hooks if it is still Pending.
    for (size_t i = 1; i < comps.size(); ++i)
        if (!WakeComponent(*comps[i])) return;
    auto kids = obj.children_;
    for (auto& k : kids) {
        // The list is a copy, so an earlier hook may since have moved this child elsewhere,
        // deactivated it or destroyed it.
        if (k->parent_ != &obj || !k->activeSelf_ || k->life_ != LifeState::Created) continue;
        // CanWake climbs to the root, so it is asked again only if the subtree ran a hook; without
        // one, nothing can have changed.
        const auto before = hooksRun_;
        WakeTree(*k);
        if (hooksRun_ != before && !CanWake(obj)) return;
    }
}

void Lifecycle::Sleep(GameObject& obj) {
    std::shared_ptr<Object> keep = obj.shared_from_this();
    auto comps = obj.components_;
    for (size_t i = 1; i < comps.size(); ++i) {
        Component& c = *comps[i];
        // Routines stop even for a component that is not enabled, so this comes before the state
        // test.
        world_.Routines().StopOf(c);
        if (c.life_ != LifeState::Enabled) continue;
        c.life_ = LifeState::Created;
        OrderChanged();
        Hook(c, "OnDisable", [&] { c.OnDisable(); });
        if (CanWake(obj) || obj.IsDying()) return;  // woken again, or gone: that call took over
    }
    auto kids = obj.children_;
    for (auto& k : kids) {
        if (k->parent_ != &obj || !k->activeSelf_) continue;
        Sleep(*k);
        if (CanWake(obj) || obj.IsDying()) return;
    }
}

void Lifecycle::AwakeChanged(GameObject& obj, bool wasAwake) {
    const bool awake = CanWake(obj);
    // Activating a child under an inactive parent gives false before and after, so nothing needs
    // to wake or sleep.
    if (awake == wasAwake) return;
    Scope scope(*this);
    OrderChanged();
    if (!awake) {
        Sleep(obj);
    } else if (Building()) {
        builtObjects_.push_back(std::static_pointer_cast<GameObject>(obj.shared_from_this()));
    } else {
        WakeTree(obj);
    }
}

void Lifecycle::SetEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    // The flag is stored even when no hook can run now. A component that is Pending, or whose
    // object sleeps, has it read by WakeComponent later.
    c.enabled_ = on;
    OrderChanged();
    if (!c.owner_ || c.IsDying()) return;
    Scope scope(*this);
    std::shared_ptr<Object> keep = c.shared_from_this();
    if (!on) {
        if (c.life_ != LifeState::Enabled) return;
        c.life_ = LifeState::Created;
        OrderChanged();
        Hook(c, "OnDisable", [&] { c.OnDisable(); });
        return;
    }
    if (c.life_ != LifeState::Created || !CanWake(*c.owner_)) return;
    if (Building()) {
        builtComponents_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
        return;
    }
    WakeComponent(c);
}

// --- destroying ------------------------------------------------------------------

void Lifecycle::TearDownComponent(Component& c) {
    if (c.IsDying()) return;
    // The old state is saved before it is overwritten, because it decides the hooks: Enabled gets
    // OnDisable and OnDestroy, Created gets OnDestroy alone, Pending gets neither.
    const bool wasEnabled = c.life_ == LifeState::Enabled;
    const bool created = c.life_ != LifeState::Pending;
    c.life_ = LifeState::Destroying;
    OrderChanged();
    if (wasEnabled) Hook(c, "OnDisable", [&] { c.OnDisable(); });
    if (created) Hook(c, "OnDestroy", [&] { c.OnDestroy(); });
    world_.Routines().StopOf(c);
    c.life_ = LifeState::Destroyed;
}

void Lifecycle::TearDown(GameObject& obj) {
    // Set before the first hook so that CanWake is false for the whole subtree and nothing added
    // below wakes.
    obj.life_ = LifeState::Destroying;
    // Components and children added by the hooks meanwhile go too; until
    // nothing is left standing.
    for (bool again = true; again;) {
        again = false;
        auto comps = obj.components_;
        for (auto& c : comps) {
            if (c->IsDying()) continue;
            again = true;
            TearDownComponent(*c);
        }
        auto kids = obj.children_;
        for (auto& k : kids) {
            if (k->parent_ != &obj || k->IsDying()) continue;
            again = true;
            TearDown(*k);
        }
    }
    obj.life_ = LifeState::Destroyed;
}

void Lifecycle::Detach(GameObject& obj) {
    std::vector<std::shared_ptr<GameObject>>* list = nullptr;
    if (obj.parent_)
        list = &obj.parent_->children_;
    else if (obj.scene_)
        list = &obj.scene_->roots_;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &obj; });
        if (it != list->end()) {
            // The owning pointer moves to buried_ before the slot is erased, so erasing releases
            // nothing. Destroy's open Scope keeps obj valid for the writes below.
            Bury(std::move(*it));
            list->erase(it);
        }
    }
    obj.parent_ = nullptr;
    obj.scene_ = nullptr;
}

void Lifecycle::Destroy(GameObject& obj) {
    if (obj.IsDying()) return;  // destroying twice is harmless, also from its own hooks
    Scope scope(*this);
    std::shared_ptr<Object> keep = obj.shared_from_this();
    OrderChanged();
    TearDown(obj);
    // Unlinked only after the teardown, so the hooks can still reach the parent and the scene.
    Detach(obj);
}

void Lifecycle::Destroy(Component& c) {
    if (c.IsDying()) return;
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error(c.Name() + ": a transform cannot be destroyed apart from its object");
        return;
    }
    Scope scope(*this);
    std::shared_ptr<Object> keep = c.shared_from_this();
    TearDownComponent(c);
    GameObject* g = c.owner_;
    if (!g || g->IsDying()) return;  // leaves with its object
    // Searched only now, since the hooks may have added or removed components and shifted the
    // positions.
    auto& list = g->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        Bury(std::move(*it));
        list.erase(it);
    }
}

// --- the frame ---------------------------------------------------------------------

void Lifecycle::Collect(GameObject& g) {
    // The object's own flag is enough: the walk starts at a root and never enters an inactive
    // branch, so the ancestors have already passed. Parents are listed before their children.
    if (!g.activeSelf_ || g.life_ != LifeState::Created) return;
    for (size_t i = 1; i < g.components_.size(); ++i) {
        Component* c = g.components_[i].get();
        if (c->life_ == LifeState::Enabled) active_.push_back(c);
    }
    for (auto& k : g.children_) Collect(*k);
}

void Lifecycle::RebuildOrder() {
    active_.clear();
    world_.Loader().ForEachRoot([&](GameObject& root) {
        if (root.scene_ && root.scene_->IsLoaded()) Collect(root);
    });
    orderDirty_ = false;
}

size_t Lifecycle::ActiveComponentCount() {
    if (orderDirty_) RebuildOrder();
    return active_.size();
}

void Lifecycle::RunStarts(std::uint64_t frame) {
    if (!startsPending_) return;
    if (orderDirty_) RebuildOrder();
    // Cleared before the loop, so a hook that enables a new component can set it again for a later
    // pass.
    startsPending_ = false;
    // The list is not rebuilt during the pass; what a hook destroys stays in
    // memory until the frame ends, and its state says to skip it.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = active_[i];
        if (c->life_ != LifeState::Enabled || c->started_) continue;
        // With createdFrame_ 7, the pass for frame 7 sets the flag again and the pass for frame 8
        // runs OnStart.
        if (c->createdFrame_ >= frame) {  // made this frame: starts in the next one
            startsPending_ = true;
            continue;
        }
        c->started_ = true;
        Hook(*c, "OnStart", [&] { c->OnStart(); });
    }
}

void Lifecycle::RunUpdates() {
    if (orderDirty_) RebuildOrder();
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = active_[i];
        // Being enabled is not enough: RunStarts may have left the component waiting for the next
        // frame.
        if (c->life_ != LifeState::Enabled || !c->started_) continue;
        Hook(*c, "OnUpdate", [&] { c->OnUpdate(); });
    }
}

}  // namespace engine
