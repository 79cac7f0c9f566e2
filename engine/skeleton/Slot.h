#pragma once
// A slot's current colour and attachment.
#include <string>

#include "engine/core/Math.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SlotData.h"

namespace Engine {

struct Slot {
    const SlotData* data = nullptr;
    Color color = Color::White();
    const Attachment* attachment = nullptr;
    // Name of the shown attachment; points into the skeleton data, so posing never allocates.
    const std::string* attachmentName = nullptr;
    int attachmentIndex = -1;  // the name's number in SkeletonData::AttachmentNames; -1 for none
};

}  // namespace Engine
