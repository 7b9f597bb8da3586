#pragma once
// A named object of a scene: a transform, a layer, an active flag, ordered
// children and components. Scenes own their root objects, objects own their
// children and components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class RectTransform;
class Scene;

class GameObject : public Object {
public:
    // A new object at the root of the scene being built or the active scene,
    // or under parent (local layout at the origin).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a RectTransform, for UI objects.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return *name_; }
    void SetName(std::string n) { name_ = std::make_shared<const std::string>(std::move(n)); }
    SharedName GuardName() const override { return name_; }
    Transform& transform() const { return *transform_; }
    // The transform as a RectTransform, or null for a plain object.
    RectTransform* rectTransform() const;

    bool ActiveSelf() const { return activeSelf_; }
    // It and every ancestor are active (kept up to date, no walk).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Scene* GetScene() const;
    GameObject* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return children_; }

    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then children depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Searches every loaded scene, depth-first in scene order, active objects only.
    static GameObject* Find(std::string_view name);
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

    // Visits this object and its descendants depth-first.
    template <class F>
    void VisitTree(F&& f, bool includeInactive = true);

private:
    friend class Transform;
    friend class Lifecycle;
    friend class SceneLoader;
    friend class Scene;
    friend class Component;
    static GameObject* CreateWith(std::string name, Transform* parent, bool rect);
    void AttachComponent(std::shared_ptr<Component> c);
    static void ForEachLoadedRoot(const std::function<bool(GameObject&)>& f);
    // Recomputes activeInHierarchy_ here and below, as far as it changes.
    void RefreshActive();

    SharedName name_;
    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool wakeRoot_ = false;  // set while a build's wake-up runs
    int layer_ = 0;
};

// Destroys obj (with its children) at the end of the frame.
void Destroy(GameObject* obj);
void Destroy(Component* c);
// Destroys obj at once.
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* c);
// Keeps a root object (or the root of obj) across single-mode scene loads.
void DontDestroyOnLoad(GameObject* obj);

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F>
void GameObject::VisitTree(F&& f, bool includeInactive) {
    if (!includeInactive && !activeSelf_) return;
    f(*this);
    auto kids = children_;  // f may reshape the tree
    for (auto& k : kids) k->VisitTree(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& k : children_) {
        if (!includeInactive && !k->activeSelf_) continue;
        if (auto* t = k->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    const_cast<GameObject*>(this)->VisitTree(
        [&](GameObject& g) {
            for (auto* t : g.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
    T* found = nullptr;
    ForEachLoadedRoot([&](GameObject& root) {
        found = root.GetComponentInChildren<T>(false);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    ForEachLoadedRoot([&](GameObject& root) {
        for (auto* t : root.GetComponentsInChildren<T>(false)) out.push_back(t);
        return false;
    });
    return out;
}

}  // namespace engine
