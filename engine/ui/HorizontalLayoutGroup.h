#pragma once
// Children in a row from the left (tabs, the buttons of a row, the pages of a page view).
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine::UI {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

}  // namespace Engine::UI
