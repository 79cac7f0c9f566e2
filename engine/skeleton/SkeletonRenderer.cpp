/*
 * Walks the slots in stored order and appends each visible attachment's vertices, moved to world
 * space by its bone, to one shared vertex and index list. The bones' world transforms must be
 * current before Build runs.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/skeleton/Skeleton.h"

namespace Engine {

void SkeletonRenderer::Build(const Skeleton& skeleton, Color tint) {
    vertices_.clear();
    indices_.clear();
    const Color base = skeleton.color * tint;
    const std::vector<Bone>& bones = skeleton.bones();
    for (const Slot& slot : skeleton.slots()) {
        const Attachment* a = slot.attachment;
        if (!a) continue;
        const Color slotColor = base * slot.color;
        if (slotColor.a <= 0) continue;
        const Bone& bone = bones[slot.data->bone];
        const int first = static_cast<int>(vertices_.size());
        for (size_t i = 0; i < a->vertices.size(); ++i)
            vertices_.push_back({bone.LocalToWorld(a->vertices[i]), a->colors[i] * slotColor, {}});
        // Attachment indices count from zero, so they shift by the vertices already stored: with 4
        // present, index 2 becomes 6.
        for (int idx : a->indices) indices_.push_back(first + idx);
    }
}

void SkeletonRenderer::Draw(Renderer& renderer, const Skeleton& skeleton, Color tint) {
    Build(skeleton, tint);
    if (indices_.empty()) return;
    renderer.DrawTriangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()), nullptr);
}

}  // namespace Engine
