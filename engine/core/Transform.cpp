/*
 * Keeps an object's place in the hierarchy and works out its world position, rotation and scale
 * from local values. Setters store the local value and mark this transform and its descendants
 * stale; the next world query rebuilds the matrix, asking the parent for its own first. World
 * setters convert into the parent's space and finish in the local setters, so the marking happens
 * there too. Reordering and reparenting edit the owning lists directly and tell the lifecycle when
 * a world is current.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The list that holds obj: its parent's children or its scene's roots (null when detached).
std::vector<std::shared_ptr<GameObject>>* Container(GameObject& obj, Scene* scene) {
    // The parent is tried before the scene. The const is cast away because callers erase from and
    // insert into the live list.
    if (obj.Parent()) return const_cast<std::vector<std::shared_ptr<GameObject>>*>(&obj.Parent()->Children());
    if (scene) return const_cast<std::vector<std::shared_ptr<GameObject>>*>(&scene->Roots());
    return nullptr;
}
int IndexIn(const std::vector<std::shared_ptr<GameObject>>& list, const GameObject* obj) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == obj) return static_cast<int>(i);
    return -1;
}
}  // namespace

Transform* Transform::Parent() const {
    auto* p = gameObject().Parent();
    return p ? &p->transform() : nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->Parent()) t = t->Parent();
    return t;
}

// Destroyed children still in the list are left out, so positions here can differ from
// GetSiblingIndex, which counts the raw list. The result is a fresh vector, so the hierarchy may
// change while a caller walks it.
std::vector<Transform*> Transform::Children() const {
    std::vector<Transform*> out;
    for (auto& c : gameObject().Children())
        if (!c->IsDestroyed()) out.push_back(&c->transform());
    return out;
}

int Transform::ChildCount() const { return static_cast<int>(Children().size()); }

Transform* Transform::GetChild(int index) const {
    auto kids = Children();
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[static_cast<size_t>(index)];
}

// Without a slash the head is the whole name. With "a/b" and two children called "a", the second
// is searched when the first has no "b".
Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    auto head = name.substr(0, slash);
    for (auto* c : Children()) {
        if (c->gameObject().Name() == head) {
            if (slash == std::string_view::npos) return c;
            if (auto* deeper = c->Find(name.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

// A transform counts as a child of itself; SetParent relies on this to refuse itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto& go = gameObject();
    auto* list = Container(go, go.GetScene());
    return list ? IndexIn(*list, &go) : 0;
}

// The index is the place after the object has been taken out: in A, B, C, moving A to 1 leaves B,
// C and then gives B, A, C.
void Transform::SetSiblingIndex(int index) {
    auto& go = gameObject();
    auto* list = Container(go, go.GetScene());
    if (!list) return;
    int cur = IndexIn(*list, &go);
    if (cur < 0) return;
    // This copy holds a reference while the list entry is gone.
    auto self = (*list)[static_cast<size_t>(cur)];
    list->erase(list->begin() + cur);
    // Clamped to the shortened list, so its size means "append"; SetAsLastSibling passes a huge
    // index to land there.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
    if (auto* w = World::CurrentOrNull()) w->Life().OrderChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    auto& go = gameObject();
    // Also covers a root given a null parent; its sibling order stays as it was.
    if (parent == Parent()) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error(go.Name() + ": cannot become a child of itself or of its own descendant");
        return;
    }
    // Read before any link changes, because all three depend on the old parent.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    Scene* oldScene = go.GetScene();
    World* world = World::CurrentOrNull();
    std::optional<Lifecycle::Scope> scope;
    bool wasAwake = false;
    if (world) {
        scope.emplace(world->Life());
        wasAwake = world->Life().CanWake(go);
    }

    std::shared_ptr<GameObject> self;
    if (auto* list = Container(go, oldScene)) {
        int i = IndexIn(*list, &go);
        if (i >= 0) {
            self = (*list)[static_cast<size_t>(i)];
            list->erase(list->begin() + i);
        }
    }
    // An object that was in no list supplies its own shared reference, so it must already be owned
    // by a shared_ptr.
    if (!self) self = std::static_pointer_cast<GameObject>(go.shared_from_this());

    if (parent) {
        go.parent_ = &parent->gameObject();
        go.scene_ = nullptr;
        parent->gameObject().children_.push_back(std::move(self));
    } else {
        go.parent_ = nullptr;
        // An object leaving its parent stays in the scene it was in, falling back to the world's
        // creation scene. With neither it ends up in no list.
        Scene* target = oldScene ? oldScene : (world ? world->CreationScene() : nullptr);
        go.scene_ = target;
        if (target) target->roots_.push_back(std::move(self));
    }

    // The cached matrix was built against the old parent, so it is stale even when the local
    // layout is kept.
    Changed();
    if (worldPositionStays) {
        SetPosition(wp);
        if (Transform* p = Parent()) {
            SetLocalEulerAngles((p->Rotation().Inverse() * wr).ToEuler());
            Vector3 ps = p->LossyScale();
            // A world scale of 2 under a parent scaled 4 becomes a local 0.5. Under a parent
            // flattened to 0 the 2 is kept, avoiding a division by zero.
            auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
            SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
        } else {
            SetLocalEulerAngles(wr.ToEuler());
            SetLocalScale(ws);
        }
    }

    go.RefreshActive();
    if (world) {
        world->Life().OrderChanged();
        world->Life().AwakeChanged(go, wasAwake);
    }
}

// Stopping early is sound because WorldMatrix refreshes the ancestors before clearing its own
// flag, so a clean transform never sits below a stale one. Any new way of clearing the flag must
// keep that order.
void Transform::Changed() {
    if (dirty_) return;  // and so is everything below
    dirty_ = true;
    if (auto* g = owner())
        for (auto& k : g->Children()) k->transform().Changed();
}

Quaternion Transform::LocalRotation() const {
    if (localRotationDirty_) {
        localRotation_ = Quaternion::Euler(localEuler_);
        localRotationDirty_ = false;
    }
    return localRotation_;
}

// With a parent at x 10 scaled by 2, a local x of 3 lands at 16. The rotation is cached
// separately, since the matrix also has scale mixed in.
const Matrix34& Transform::WorldMatrix() const {
    if (dirty_) {
        Matrix34 local = Matrix34::TRS(localPosition_, LocalRotation(), localScale_);
        const Transform* parent = Parent();
        world_ = parent ? parent->WorldMatrix() * local : local;
        worldRotation_ = parent ? parent->Rotation() * LocalRotation() : LocalRotation();
        dirty_ = false;
    }
    return world_;
}

// True for a root as well. Angles are wrapped first, so an ancestor turned by 360 counts as
// unrotated.
bool Transform::ParentRotationIsIdentity() const {
    for (const Transform* p = Parent(); p; p = p->Parent()) {
        auto e = p->localEuler_;
        if (Repeat360(e.x) != 0 || Repeat360(e.y) != 0 || Repeat360(e.z) != 0) return false;
    }
    return true;
}

Vector3 Transform::TransformPoint(Vector3 p) const { return WorldMatrix().MultiplyPoint(p); }

// Undoes each level from the root down, in the reverse order of TRS: position, rotation, then
// scale. World x 16 under a parent at 10 scaled by 2 gives (16 - 10) / 2 = 3. An axis scaled to
// nothing yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    const Transform* parent = Parent();
    Vector3 q = parent ? parent->InverseTransformPoint(w) : w;
    Vector3 r = LocalRotation().Inverse() * (q - localPosition_);
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

Vector3 Transform::Position() const {
    if (!Parent()) return localPosition_;
    return WorldMatrix().Translation();
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    // Called for its side effect: it refreshes worldRotation_ when stale.
    WorldMatrix();
    return worldRotation_;
}

Vector3 Transform::EulerAngles() const {
    // Skips the quaternion round trip, so 2D angles stay exact: a local z of -90 reads as 270.
    if (ParentRotationIsIdentity() && localEuler_.x == 0 && localEuler_.y == 0) return {0, 0, Repeat360(localEuler_.z)};
    return Rotation().ToEuler();
}

void Transform::SetEulerAngles(Vector3 e) {
    if (ParentRotationIsIdentity()) {
        SetLocalEulerAngles(e);
        return;
    }
    // Parent() cannot be null here, because a root has already returned above.
    SetLocalEulerAngles((Parent()->Rotation().Inverse() * Quaternion::Euler(e)).ToEuler());
}

// Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it is
// only an approximation.
Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 v, Space relativeTo) {
    // Self turns v by the rotation but does not scale it, so its length stays in world units.
    SetPosition(Position() + (relativeTo == Space::Self ? Rotation() * v : v));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    // The sum is stored unwrapped: 350 turned by 20 is kept as 370, which EulerAngles reports as
    // 10 if no ancestor is rotated.
    if (eulers.x == 0 && eulers.y == 0 && localEuler_.x == 0 && localEuler_.y == 0) {
        // The plain 2D case keeps exact angles.
        SetLocalEulerAngles({localEuler_.x, localEuler_.y, localEuler_.z + eulers.z});
        return;
    }
    Quaternion r = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's;
    // the world result then has the parent's rotation taken out.
    if (relativeTo == Space::Self) {
        SetLocalEulerAngles((LocalRotation() * r).ToEuler());
    } else {
        Quaternion world = r * Rotation();
        const Transform* parent = Parent();
        SetLocalEulerAngles((parent ? parent->Rotation().Inverse() * world : world).ToEuler());
    }
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    // Flattened to nothing (a window popping up from scale 0), it covers no
    // point: the inverse would put every point on its pivot.
    for (const Transform* t = this; t; t = t->Parent()) {
        const Vector3 s = t->LocalScale();
        if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f) return false;
    }
    Vector3 local = InverseTransformPoint(world);
    return LocalRect().Contains({local.x, local.y});
}

// Starts at the rect's minimum corner and goes up the y side first: (x, y), top, opposite corner,
// then back down. The caller provides room for four points.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = LocalRect();
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.y + r.height, 0});
    out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

}  // namespace engine
