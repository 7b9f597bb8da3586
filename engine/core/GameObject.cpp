#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::~GameObject() = default;

GameObject* GameObject::CreateWith(std::string name, Transform* parent, bool rect) {
    auto obj = std::make_shared<GameObject>();
    obj->SetName(std::move(name));
    std::shared_ptr<Transform> t;
    if (rect)
        t = std::make_shared<RectTransform>();
    else
        t = std::make_shared<Transform>();
    t->owner_ = obj.get();
    t->created_ = true;
    t->started_ = true;
    obj->transform_ = t.get();
    obj->components_.push_back(std::move(t));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(obj));
    } else {
        Scene* scene = World::Current().CreationScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(obj));
    }
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) { return CreateWith(std::move(name), parent, false); }
GameObject* GameObject::CreateUI(std::string name, Transform* parent) { return CreateWith(std::move(name), parent, true); }

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

Scene* GameObject::GetScene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    World* w = World::CurrentOrNull();
    bool live = w && GetScene() && !w->Building();
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    if (!on && live && parentActive) w->Deactivate(*this);
    activeSelf_ = on;
    if (on && live && parentActive) w->Awaken(*this);
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (World* w = World::CurrentOrNull()) w->AwakenComponent(*raw);
}

void GameObject::ForEachLoadedRoot(const std::function<bool(GameObject&)>& f) {
    World* w = World::CurrentOrNull();
    if (!w) return;
    for (auto* root : w->AllRoots())
        if (f(*root)) return;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    auto slash = name.find('/');
    ForEachLoadedRoot([&](GameObject& root) {
        if (slash != std::string_view::npos) {
            if (root.activeSelf_ && root.Name() == name.substr(0, slash))
                if (auto* t = root.transform().Find(name.substr(slash + 1)))
                    if (t->gameObject().ActiveInHierarchy()) found = &t->gameObject();
            return found != nullptr;
        }
        root.VisitTree(
            [&](GameObject& g) {
                if (!found && !g.IsDestroyed() && g.Name() == name) found = &g;
            },
            false);
        return found != nullptr;
    });
    return found;
}

void Destroy(GameObject* obj) {
    if (obj) World::Current().QueueDestroy(obj);
}
void Destroy(Component* c) {
    if (c) World::Current().QueueDestroy(c);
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
