#pragma once
// Position, rotation (Euler angles in degrees) and scale of an object, and
// its place in the hierarchy. World space: y up, z towards the viewer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform() : Component(ComponentKind::Transform) {}
    Transform* Parent() const;
    // worldPositionStays: keep the world position (and rotation and scale as
    // far as they can be kept); otherwise keep the local layout.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();

    int ChildCount() const;
    Transform* GetChild(int index) const;
    // The child with that name, or a path "a/b" below this transform.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }
    Vector3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) {
        localEuler_ = e;
        localRotationDirty_ = true;
        Changed();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    // World Euler angles, each in [0, 360).
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Quaternion Rotation() const;
    Quaternion LocalRotation() const;
    Vector3 LossyScale() const;

    // Through the world matrix, kept until this transform or an ancestor changes.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

    // Moves by v: along the object's own axes (Self) or the world's.
    void Translate(Vector3 v, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);

    std::vector<Transform*> Children() const;

private:
    friend class GameObject;
    bool ParentRotationIsIdentity() const;
    // This transform or an ancestor moved: the world matrices below are stale.
    void Changed();
    const Matrix34& WorldMatrix() const;

    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    // Caches; dirty implies every descendant is dirty too.
    mutable Matrix34 world_;
    mutable Quaternion localRotation_, worldRotation_;
    mutable bool dirty_ = true;
    mutable bool localRotationDirty_ = true;
};

}  // namespace engine
