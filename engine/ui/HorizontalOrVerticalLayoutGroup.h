#pragma once
// Children in a row or a column with spacing between them. With childControl* the group sizes
// children to their preferred size on that axis (or, with childForceExpand*, stretches them to share
// the space); otherwise it keeps their own size and only places them.
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    Vector2 CalculatePreferredSize() override;
    void SetLayout() override;
    bool SettingsChanged() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0 horizontal, 1 vertical
};

}  // namespace Engine::UI
