#pragma once
// A shape hung on a slot, already turned into triangles in its bone's space at load time, so
// drawing is a transform and a colour multiply per vertex.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class AttachmentType { Rect, Ellipse, Polygon, Mesh, Group };

struct Attachment {
    std::string name;
    AttachmentType type = AttachmentType::Mesh;
    std::vector<Vector2> vertices;  // bone space
    std::vector<Color> colors;      // one per vertex
    std::vector<int> indices;       // triangles into `vertices`
};

}  // namespace Engine
