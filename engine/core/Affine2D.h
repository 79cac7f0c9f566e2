#pragma once
// A 2D affine transform, shared by transforms and drawing: p' = (a*x + c*y + tx, b*x + d*y + ty). Canvas y
// points down, so a positive rotation turns clockwise on screen.
#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (A * B).Apply(p) == A.Apply(B.Apply(p)): B happens first.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    // How much lengths grow at most (for choosing curve detail).
    float MaxScale() const { return std::fmax(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)); }
    constexpr float Determinant() const { return a * d - b * c; }
    Affine2D Inverse() const {
        float det = Determinant();
        if (det == 0) return {};
        float id = 1.0f / det;
        Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D Rotation(float degrees) {
        float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine2D RotationAbout(Vector2 pivot, float degrees) {
        return Translation(pivot) * Rotation(degrees) * Translation(-pivot);
    }
    // Scale, then rotate, then move to `position` (the usual object transform).
    static Affine2D TRS(Vector2 position, float degrees, Vector2 scale) {
        return Translation(position) * Rotation(degrees) * Scale(scale);
    }
};

}  // namespace Engine
