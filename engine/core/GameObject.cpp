/*
 * Builds objects, links them into the tree and reports hierarchy changes to the world's Lifecycle,
 * which runs the hooks. A child is owned by its parent's list and a root by its scene's list; the
 * raw pointers handed out own nothing. The active state is cached per object and pushed down on
 * change, name searches start from the loader's roots, and destruction is passed to the World.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::~GameObject() {
    // A component kept beyond its object reads as detached, not as freed memory.
    for (auto& c : components_) c->owner_ = nullptr;
}

GameObject* GameObject::CreateWith(std::string name, Transform* parent, bool rect) {
    World& world = World::Current();
    auto obj = std::make_shared<GameObject>();
    obj->SetName(std::move(name));
    std::shared_ptr<Transform> t;
    if (rect)
        t = std::make_shared<RectTransform>();
    else
        t = std::make_shared<Transform>();
    // The transform skips AttachComponent, so Lifecycle::Attached is not called for it; it becomes
    // the object's first component.
    t->owner_ = obj.get();
    // The transform has no hooks of its own: it is live from the start.
    t->life_ = LifeState::Enabled;
    t->started_ = true;
    obj->transform_ = t.get();
    obj->components_.push_back(std::move(t));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(obj));
    } else {
        Scene* scene = world.CreationScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(obj));
    }
    // Last, because Born expects an object already linked into the tree.
    world.Life().Born(*raw);
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, false);
}
GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, true);
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

// Only roots carry scene_, so this climbs to the root first.
Scene* GameObject::GetScene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

void GameObject::RefreshActive() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged value ends the walk: children depend only on it and their own flag. Under a
    // parent switched off, a child that was already off keeps its subtree unvisited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& k : children_) k->RefreshActive();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    World* w = World::CurrentOrNull();
    if (!w) {
        activeSelf_ = on;
        RefreshActive();
        return;
    }
    Lifecycle& life = w->Life();
    Lifecycle::Scope scope(life);
    // Must be read before the flags change: AwakeChanged compares it with the new state to decide
    // whether to wake or put to sleep.
    bool wasAwake = life.CanWake(*this);
    // Set before the hooks run: one that flips it back finds the new value.
    activeSelf_ = on;
    RefreshActive();
    life.OrderChanged();
    life.AwakeChanged(*this, wasAwake);
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
    // The owner is set before Attached, since hooks may run from there and ask for it.
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (World* w = World::CurrentOrNull()) w->Life().Attached(*raw);
}

void GameObject::ForEachLoadedRoot(const std::function<bool(GameObject&)>& f) {
    World* w = World::CurrentOrNull();
    if (!w) return;
    bool stop = false;
    w->Loader().ForEachRoot([&](GameObject& root) {
        // The loader's walk has no early exit here, so once f returns true the remaining roots are
        // passed over.
        if (!stop && f(root)) stop = true;
    });
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    auto slash = name.find('/');
    ForEachLoadedRoot([&](GameObject& root) {
        // A path such as "A/B/C" needs an active root named "A"; "B/C" is then looked up from its
        // transform.
        if (slash != std::string_view::npos) {
            if (root.activeSelf_ && root.Name() == name.substr(0, slash))
                if (auto* t = root.transform().Find(name.substr(slash + 1)))
                    if (t->gameObject().ActiveInHierarchy()) found = &t->gameObject();
            return found != nullptr;
        }
        root.VisitTree(
            [&](GameObject& g) {
                // VisitTree cannot be stopped, so the !found test keeps the first match.
                if (!found && !g.IsDying() && g.Name() == name) found = &g;
            },
            false);
        return found != nullptr;
    });
    return found;
}

void Destroy(GameObject* obj) {
    if (obj) World::Current().QueueDestroy(*obj);
}
void Destroy(Component* c) {
    if (c) World::Current().QueueDestroy(*c);
}
void DestroyImmediate(GameObject* obj) {
    if (obj) World::Current().DestroyNow(obj);
}
void DestroyImmediate(Component* c) {
    if (c) World::Current().DestroyNow(c);
}
void DontDestroyOnLoad(GameObject* obj) {
    if (obj) World::Current().KeepOnLoad(obj);
}

}  // namespace engine
