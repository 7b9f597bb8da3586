#pragma once
// Base of everything a scene owns, and the weak handle that scripts keep to
// other objects.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when an empty reference is used: the target was never set or has
// been destroyed. The frame's guard turns it into a logged error.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Where an object or component is in its life. Each state is set on entry
// to its transition, before any hook of it runs, so a hook that re-enters
// (destroys its own object, deactivates it again) finds the new state.
//  Component: Pending (attached, OnCreate not yet run) -> Created (OnCreate
//    entered; disabled or its object inactive) <-> Enabled (OnEnable entered,
//    OnDisable not) -> Destroying (teardown entered) -> Destroyed. Whether
//    OnStart ran is a flag of its own: it runs once.
//  GameObject: Pending (made during a build, not yet woken) -> Created
//    (live) -> Destroying -> Destroyed.
enum class LifeState : std::uint8_t { Pending, Created, Enabled, Destroying, Destroyed };

// A name that stays valid while anyone holds it, whatever happens to the
// object that had it (the guard keeps one across each call).
using SharedName = std::shared_ptr<const std::string>;

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once the object has been destroyed (it may still be in memory
    // while a caller holds it, but every Ref to it reads as empty).
    bool IsDestroyed() const { return life_ == LifeState::Destroyed; }
    // Destroyed, or its teardown hooks are running.
    bool IsDying() const { return life_ >= LifeState::Destroying; }
    LifeState Life() const { return life_; }

    // The name to report this object by (its game object's name).
    virtual SharedName GuardName() const;

protected:
    friend class Lifecycle;
    friend class GameObject;
    LifeState life_ = LifeState::Pending;
};

// A weak handle to an object or component. Reads as empty once its target is
// destroyed; dereferencing an empty one throws MissingReference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}       // NOLINT
    Ref(T* raw) { Reset(raw); }  // NOLINT: a raw pointer from the scene converts implicitly
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT
        Reset(other.Get());
    }

    void Reset(T* raw = nullptr) {
        raw_ = raw;
        owner_.reset();
        ownerRaw_ = nullptr;
        if (raw) {
            Object* o = AsObject(raw);
            if (!o) throw std::logic_error("Ref target is not an engine object");
            owner_ = o->weak_from_this();
            ownerRaw_ = o;
        }
    }

    // The target, or null when it is gone.
    T* Get() const {
        if (!raw_ || owner_.expired() || ownerRaw_->IsDestroyed()) return nullptr;
        return raw_;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // Identity of the target as it was set; two empty refs are equal.
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    static Object* AsObject(T* raw) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<Object*>(raw);
        } else {
            return dynamic_cast<Object*>(raw);
        }
    }
    T* Checked() const {
        T* p = Get();
        if (!p) throw MissingReference(raw_ ? "the referenced object has been destroyed" : "reference not set");
        return p;
    }

    T* raw_ = nullptr;
    std::weak_ptr<Object> owner_;
    Object* ownerRaw_ = nullptr;
};

}  // namespace engine
