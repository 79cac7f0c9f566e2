#pragma once
// A 2D collision area on an object: a rectangle in the object's local units, relative to its
// position, and whether it is a trigger. There is no physics simulation; the rectangle serves
// overlap checks, and `enabled` is what code watching a trigger reads.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider2D : public Behaviour {
public:
    Rect rect{-50, -50, 100, 100};
    bool isTrigger = true;

    // The rectangle's bounds in world (canvas) units.
    Rect WorldRect() const;
    bool OverlapPoint(Vector2 world) const;
    bool Overlaps(const Collider2D& other) const;
};

}  // namespace Engine
