#pragma once
// A bone's current local pose and its world transform (skeleton space scaled and placed by the
// Skeleton's root values, y down).
#include "engine/core/Math.h"
#include "engine/skeleton/BoneData.h"

namespace Engine {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // World matrix [a b; c d] and translation, valid after Skeleton::UpdateWorldTransform.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void SetToSetupPose() {
        x = data->x;
        y = data->y;
        rotation = data->rotation;
        scaleX = data->scaleX;
        scaleY = data->scaleY;
    }
    Vector2 LocalToWorld(Vector2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
    Vector2 WorldPosition() const { return {worldX, worldY}; }
};

}  // namespace Engine
