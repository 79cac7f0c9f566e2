#pragma once
// Position, rotation and scale of an object relative to its parent. The world is the 2D
// canvas (units = canvas pixels, y down); z of the rotation is the 2D angle in degrees, and
// x/y rotations are kept for behaviours that spin in 3D but are not drawn.
#include <string_view>

#include "engine/core/Affine2D.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform : public Component {
public:
    KESTREL_COMPONENT_KIND(Transform, Transform);
    Transform() { AddKind(kKind); }

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 position() const;
    void SetPosition(Vector3 world);

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 lossyScale() const;
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Path of child names separated by '/', relative to this transform. Among siblings of one
    // name an active one is preferred; the first of the name otherwise.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vector2 LocalToWorld(Vector2 local) const { return WorldMatrix().Apply(local); }
    Vector2 WorldToLocal(Vector2 world) const { return WorldMatrix().Inverse().Apply(world); }

protected:
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    Vector3 localEuler_{};
};

}  // namespace Engine
