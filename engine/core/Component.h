#pragma once
// A behaviour or a piece of data on a GameObject. Game scripts derive from it
// and override the hooks they need; the engine calls them through its guard.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// What the engine's own walks (drawing, hit tests) look for, without a cast
// per component. A game class derived from one of these keeps its kind.
enum class ComponentKind : std::uint8_t {
    Other,
    Transform,
    Camera,
    Canvas,
    SpriteRenderer,
    Image,
    Text,
    ParticleSystem,
    RectMask,
    Collider2D
};

class Component : public Object {
public:
    Component() = default;
    explicit Component(ComponentKind kind) : kind_(kind) {}
    ComponentKind Kind() const { return kind_; }
    ~Component() override = default;

    // Throws MissingReference when the object has been freed (a component
    // kept beyond its object's life).
    GameObject& gameObject() const;
    Transform& transform() const;
    const std::string& Name() const;
    SharedName GuardName() const override;

    // A disabled component gets no OnStart/OnUpdate; its routines go on.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Its OnEnable ran and OnDisable has not: enabled, on an object active
    // in a live hierarchy.
    bool isActiveAndEnabled() const { return life_ == LifeState::Enabled; }
    // OnStart has run.
    bool IsStarted() const { return started_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts a routine owned by this component; it runs at once up to its
    // first wait. The routine dies with the component or when the object is
    // deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    // The object, or null once it has been freed.
    GameObject* owner() const { return owner_; }

    // Lifecycle hooks, in the order the engine calls them (frame steps as in World.h).
    // Once: when added or instantiated (a template's: after the whole copy), or on first activation.
    virtual void OnCreate() {}
    // After OnCreate, and each time the component is enabled or its object made active again.
    virtual void OnEnable() {}
    // Once, in step 2 of the first frame after its creation in which it is enabled.
    virtual void OnStart() {}
    // In step 4 of every frame while started, enabled and on an active object, in scene order.
    virtual void OnUpdate() {}
    // When the component is disabled or its object deactivated; before OnDestroy if enabled.
    virtual void OnDisable() {}
    // Once, when destroyed: in step 9 of the frame for Destroy, at once for DestroyImmediate.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* owner_ = nullptr;  // cleared when the object is freed
    ComponentKind kind_ = ComponentKind::Other;
    bool enabled_ = true;
    bool started_ = false;
    std::uint64_t createdFrame_ = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine
