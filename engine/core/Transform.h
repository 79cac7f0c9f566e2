#pragma once
// Position, rotation and scale of an object relative to its parent. The world is the 2D
// canvas (units = canvas pixels, y down); z of the rotation is the 2D angle in degrees, and
// x/y rotations are kept for behaviours that spin in 3D but are not drawn.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// 2D affine transform: [a c tx; b d ty].
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const;
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s);
};

class Transform : public Component {
public:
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
    // Path of child names separated by '/', relative to this transform.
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
