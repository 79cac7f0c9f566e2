#pragma once
// Children in equal cells, filling rows from the top-left (a shop page of skins). The number of
// columns is fixed, follows from a fixed number of rows, or is as many as fit the width.
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vector2 CalculatePreferredSize() override;
    void SetLayout() override;
    bool SettingsChanged() override;
    int ColumnCount(int childCount);
};

}  // namespace Engine::UI
