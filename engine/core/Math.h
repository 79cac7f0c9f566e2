/*
 * Provides plain value types for positions, colours, rectangles and rotations, with the small
 * maths they need. Their operators work component by component, and the equality tests are exact,
 * with no tolerance for rounding. Quaternion and the vectors meet in the Euler conversions, which
 * take and return degrees. Interpolation comes in clamped and unclamped forms, so check which one
 * a caller relies on.
 */
#pragma once
// Small value types shared by every layer: vectors, colours, rectangles.
#include <cmath>
#include <cstdint>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Converts without a cast and drops z; the constructor above sets z to 0, so a trip through
    // Vector2 loses the depth.
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
};

// Colour with float channels 0..1 (values outside are allowed for blending maths).
struct Color {
    // A default colour is opaque white, which leaves the other colour unchanged in operator*.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // 0xRRGGBB, as the art direction writes colours.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives r = 1, g = 128 /
        // 255 (about 0.502) and b = 0. Bits above the lowest 24 are ignored, so alpha comes only
        // from the parameter.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, not transparent white: halfway from Clear to White, Lerp gives 0.5 in all
    // four channels, so the colour is grey as well as half transparent.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // t is not clamped, unlike in Mathf::Lerp, so a t outside 0..1 runs past the end colours.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// Axis-aligned rectangle: x, y is the top-left corner in canvas units (y grows downwards).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(Vector2 p) const {
        // The left and top edges are inside, the right and bottom ones outside. With x = 0 and
        // width = 10, 0 is in and 10 is not, so rectangles that share an edge do not both claim a
        // point on it. A zero width or height contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Rotation as a unit quaternion; the 2D game only reads its z angle, but behaviours that
// store presets or compare rotations keep all three axes.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static Quaternion Identity() { return {}; }
    // Degrees, applied z then x then y, as scene engines order Euler angles.
    static Quaternion Euler(float ex, float ey, float ez) {
        // Pi / 360 rather than pi / 180, because a quaternion is built from half angles. Euler(0,
        // 0, 90) takes the sine and cosine of 45 degrees and gives z = w = 0.7071 with x = y = 0.
        const float d = 3.14159265358979323846f / 360.0f;
        float cx = std::cos(ex * d), sx = std::sin(ex * d), cy = std::cos(ey * d), sy = std::sin(ey * d),
              cz = std::cos(ez * d), sz = std::sin(ez * d);
        return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
                cx * cy * cz + sx * sy * sz};
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Expects a unit quaternion. For z = w = 0.7071 and x = y = 0, ez is atan2(1, 0), which is 90
    // degrees again.
    Vector3 EulerAngles() const {
        const float r2d = 180.0f / 3.14159265358979323846f;
        float sinx = 2 * (w * x - y * z);
        // Rounding can push sinx slightly past 1 or -1, where asin returns NaN, so such values
        // become exactly 90 degrees with the sign of sinx.
        float ex = std::abs(sinx) >= 1 ? std::copysign(90.0f, sinx) : std::asin(sinx) * r2d;
        float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * r2d;
        float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * r2d;
        // Negative angles gain a full turn, so -30 is returned as 330; compare angles with that in
        // mind.
        auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    // For unit quaternions, a result near 1 or -1 means the same rotation, since q and -q turn
    // alike. operator== compares components and treats those two as different.
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    bool operator==(const Quaternion&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Lerp(0, 10, 1.5) stops at 10, where LerpUnclamped goes on to 15.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace Mathf

}  // namespace Engine
