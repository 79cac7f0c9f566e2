#pragma once
// Children stacked from the top down (a song list, a settings column).
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine::UI {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace Engine::UI
