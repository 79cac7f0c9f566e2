/*
 * Lays children out in equal cells, left to right and then down. ColumnCount settles the number of
 * columns, and both the measuring and the placing derive their rows from it, so the two agree for
 * the same width and child count. SetLayout then aligns the whole block of cells inside the
 * padding, not each row.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace Engine::UI {

bool GridLayoutGroup::SettingsChanged() {
    return settings_.Changed({padding.left, padding.right, padding.top, padding.bottom, float(childAlignment),
                              cellSize.x, cellSize.y, spacing.x, spacing.y, float(constraint),
                              float(constraintCount)});
}

int GridLayoutGroup::ColumnCount(int count) {
    int k = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return k;
        case Constraint::FixedRowCount:
            // Rounds up so that no child is left over: 7 children in 3 rows give (7 + 2) / 3 = 3
            // columns.
            return std::max(1, (count + k - 1) / k);
        case Constraint::Flexible:
            break;
    }
    RectTransform* rt = rectTransform();
    float avail = rt ? rt->rect().width - padding.horizontal() : cellSize.x;
    // A row has one gap fewer than cells, so one gap is added to the width: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a column on an
    // exact fit.
    return std::max(1, static_cast<int>(std::floor((avail + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

Vector2 GridLayoutGroup::CalculatePreferredSize() {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = ColumnCount(n);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    // An empty group still measures one cell wide, though no rows high.
    int shownCols = std::min(cols, std::max(n, 1));
    return {padding.horizontal() + shownCols * cellSize.x + std::max(0, shownCols - 1) * spacing.x,
            padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const auto& children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = ColumnCount(n);
    int rows = (n + cols - 1) / cols;
    int usedCols = std::min(cols, n);
    Rect r = rt->rect();
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float x0 = padding.left + (r.width - padding.horizontal() - blockW) * AnchorX(childAlignment);
    float y0 = padding.top + (r.height - padding.vertical() - blockH) * AnchorY(childAlignment);
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        SetChildRect(children[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x),
                     y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y, true, true);
    }
}

}  // namespace Engine::UI
