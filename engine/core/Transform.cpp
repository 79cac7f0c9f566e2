/*
 * Converts between an object's local values and the world, and edits its place in the hierarchy.
 * No link or world value is stored here: parents and children are read from the GameObject tree,
 * and each world query walks up to the root, so its cost grows with depth. Only x and y go through
 * the 2D matrices; depth, Euler angles and scale are combined separately, by sums and products.
 * Hierarchy edits detach the owning pointer from one list and attach it to another.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

// Reads the position through the virtual localPosition(), so a subclass that computes it is
// honoured here and in the world queries built on this.
Affine2D Transform::LocalMatrix() const {
    Vector3 p = localPosition();
    return Affine2D::TRS({p.x, p.y}, localEuler_.z, {localScale_.x, localScale_.y});
}

Affine2D Transform::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point meets the object's own matrix first and
    // the root's last.
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    Vector3 local = localPosition();
    float z = local.z;
    Transform* p = parent();
    if (!p) return local;
    // Depth is a plain sum up the chain, untouched by any ancestor's scale or rotation.
    for (Transform* q = p; q; q = q->parent()) z += q->localPosition().z;
    Vector2 w = p->WorldMatrix().Apply({local.x, local.y});
    return {w.x, w.y, z};
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    float z = world.z;
    for (Transform* q = p; q; q = q->parent()) z -= q->localPosition().z;
    Vector2 l = p->WorldMatrix().Inverse().Apply({world.x, world.y});
    SetLocalPosition({l.x, l.y, z});
}

// Component-wise product that ignores rotation, so it is only approximate beneath a rotated parent
// with uneven scale.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

// Sums the chain without wrapping: 200 degrees under a parent at 200 gives 400.
Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler_;
    for (Transform* p = parent(); p; p = p->parent()) e += p->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vector3 world) {
    Vector3 parentE{};
    for (Transform* p = parent(); p; p = p->parent()) parentE += p->localEuler_;
    localEuler_ = world - parentE;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (!self || self->parent() == target) return;
    // Walks up from the new parent; meeting this object there means the target lies in its own
    // subtree.
    for (GameObject* g = target; g; g = g->parent())
        if (g == self) return;  // would make a cycle
    // World values must be read before Detach, while the old parent chain still defines them.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    std::unique_ptr<GameObject> owned = self->Detach();
    if (!owned) return;
    if (!target && self->scene()) self->SetSceneRecursive(self->scene());
    self->AttachTo(target, std::move(owned));
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vector3 ps = target ? newParent->lossyScale() : Vector3::One();
        // Divides out the new parent's scale: world scale 3 under a parent at 2 becomes 1.5
        // locally. An axis the parent flattens to 0 gets 0 instead of a division by zero.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    self->RefreshActivation();
}

int Transform::childCount() const {
    return gameObject() ? int(gameObject()->children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    auto& children = gameObject()->children();
    if (index < 0 || index >= int(children.size())) return nullptr;
    return children[index]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    auto& list = self->parent() ? self->parent()->children() : self->scene()->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == self) return int(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    GameObject* parentObject = self->parent();
    // Detaching first means the index counts among the remaining siblings, without this object.
    std::unique_ptr<GameObject> owned = self->Detach();
    if (!owned) return;
    self->AttachTo(parentObject, std::move(owned), std::max(0, index));
}

void Transform::SetAsLastSibling() {
    // Larger than any real sibling count; relies on AttachTo placing an index past the end last.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

namespace {
// The object at `path` below `at`. Where siblings share a name (pooled copies keep theirs while
// hidden) an active one is tried before an inactive one at every step, so a path names what is
// on screen when something there matches it, and the first of the name otherwise.
const Transform* FindBelow(const Transform* at, std::string_view path) {
    // The path is used up, so `at` is the match. Find("") therefore returns the transform itself,
    // and a trailing slash changes nothing.
    if (path.empty()) return at;
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const bool active : {true, false}) {
        for (const auto& child : at->gameObject()->children()) {
            if (child->activeSelf() != active || child->name() != part) continue;
            // A failed branch does not end the search: if the first "Popup" has no "Title",
            // "Popup/Title" goes on to the next "Popup".
            if (const Transform* found = FindBelow(child->transform(), rest)) return found;
        }
    }
    return nullptr;
}
}  // namespace

Transform* Transform::Find(std::string_view path) const {
    return const_cast<Transform*>(FindBelow(this, path));
}

// Counts the transform as a child of itself; a null `other` gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

}  // namespace Engine
