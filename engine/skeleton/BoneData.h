#pragma once
// Setup pose of one bone as authored; bones are stored parents-first.
#include <string>

namespace Engine {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index into SkeletonData::bones, -1 for a root
    float x = 0, y = 0;
    float rotation = 0;  // degrees, clockwise on screen (canvas y points down)
    float scaleX = 1, scaleY = 1;
};

}  // namespace Engine
