#pragma once
// One drawing slot as authored: which bone carries it, its colour and its setup attachment.
// Slots are stored in draw order (first is drawn first, at the back).
#include <string>

#include "engine/core/Math.h"

namespace Engine {

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color = Color::White();
    std::string attachment;    // empty: nothing shown in the setup pose
    int attachmentIndex = -1;  // `attachment` in SkeletonData::AttachmentNames(index); -1 for none
};

}  // namespace Engine
