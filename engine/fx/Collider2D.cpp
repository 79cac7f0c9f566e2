/*
 * Turns the local rectangle into axis-aligned world bounds, recomputed on each call, and runs both
 * overlap tests on those. A rotated area is thus tested by its larger enclosing box: a 100 by 100
 * square turned 45 degrees counts as about 141 by 141. Neither test looks at `enabled` or
 * isTrigger.
 */
#include "engine/fx/Collider2D.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine {

Rect Collider2D::WorldRect() const {
    const Transform* t = transform();
    const Vector2 corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.width, rect.y},
                                {rect.x, rect.y + rect.height},
                                {rect.x + rect.width, rect.y + rect.height}};
    // Starts inside out, so the first corner sets both ends.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 c : corners) {
        Vector2 w = t->LocalToWorld(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Collider2D::OverlapPoint(Vector2 world) const {
    Rect r = WorldRect();
    return world.x >= r.x && world.x <= r.x + r.width && world.y >= r.y && world.y <= r.y + r.height;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    Rect a = WorldRect(), b = other.WorldRect();
    // Edges count: rectangles that merely touch overlap.
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace Engine
