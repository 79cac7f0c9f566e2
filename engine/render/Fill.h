#pragma once
// How a shape is coloured: one colour, or a two-colour gradient across the shape's bounds.
#include "engine/core/Math.h"

namespace Engine {

struct Fill {
    enum class Kind { Solid, Vertical, Horizontal };
    Kind kind = Kind::Solid;
    Color from = Color::White();  // solid colour; top or left end of a gradient
    Color to = Color::White();    // bottom or right end

    constexpr Fill() = default;
    constexpr Fill(Color solid) : from(solid), to(solid) {}  // NOLINT: a colour is a solid fill
    static constexpr Fill Vertical(Color top, Color bottom) { return Fill(Kind::Vertical, top, bottom); }
    static constexpr Fill Horizontal(Color left, Color right) { return Fill(Kind::Horizontal, left, right); }

    // Colour at a point of the shape whose bounding box is `bounds` (both in the shape's own units).
    constexpr Color At(Vector2 p, const Rect& bounds) const {
        switch (kind) {
            case Kind::Solid:
                return from;
            case Kind::Vertical:
                return Color::Lerp(from, to,
                                   bounds.height > 0 ? Mathf::Clamp01((p.y - bounds.y) / bounds.height) : 0);
            case Kind::Horizontal:
                return Color::Lerp(from, to,
                                   bounds.width > 0 ? Mathf::Clamp01((p.x - bounds.x) / bounds.width) : 0);
        }
        return from;
    }

private:
    constexpr Fill(Kind k, Color a, Color b) : kind(k), from(a), to(b) {}
};

}  // namespace Engine
