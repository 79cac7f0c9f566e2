#pragma once
// Turns a posed skeleton into coloured triangles, in draw order, and hands them to a Renderer in
// one call. Buffers are kept between frames, so drawing does not allocate after the first frame.
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class Skeleton;

class SkeletonRenderer {
public:
    // Fills the buffers from the skeleton's world transforms; `tint` multiplies every colour.
    void Build(const Skeleton& skeleton, Color tint = Color::White());
    // Build, then draw with the renderer (nothing is sent when no slot shows anything).
    void Draw(Renderer& renderer, const Skeleton& skeleton, Color tint = Color::White());

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine
