/*
 * Builds small trees of boxes under a vertical, a horizontal and a grid layout group, forces a
 * layout pass, and compares the resulting rectangles with sums worked out by hand. Each test then
 * changes settings on the same objects and forces a second pass, so its later expectations depend
 * on the state left by the earlier half. Two tests update through the canvas, while the horizontal
 * one rebuilds just its own row.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine::UI::Testing {
namespace {

using LayoutTest = UiTest;

// The result includes the offsets of the parents: a box placed at (5, 5) in a list at (40, 100)
// reports (45, 105).
Rect WorldRect(GameObject* go) {
    return go->rectTransform()->WorldRect();
}

TEST_F(LayoutTest, VerticalListGrowsWithItsRows) {
    GameObject* list = GameObject::CreateUI("List", root);
    // The last two pairs are position and size. The height starts at 0, so any height read later
    // must come from the fitter.
    list->rectTransform()->Place({0, 0}, {0, 0}, {40, 100}, {1000, 0});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 20, 30, 40};
    v->spacing = 12;
    v->childAlignment = TextAnchor::UpperCenter;
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    GameObject* rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = Box("Row", list->transform(), {0, 0, 500, 180});
    GameObject* hidden = Box("Hidden", list->transform(), {0, 0, 500, 180});
    // An inactive child takes neither a slot nor a gap, so the first pass lays out three rows
    // although four were added.
    hidden->SetActive(false);
    GameObject* free = Box("Free", list->transform(), {5, 5, 50, 50});
    free->AddComponent<LayoutElement>()->ignoreLayout = true;

    Canvas::ForceUpdateCanvases();
    // Centred across: padding 10 left, 20 right leaves 970; (970 - 500) / 2 = 235 after the left padding.
    EXPECT_EQ(WorldRect(rows[0]), (Rect{40 + 10 + 235, 100 + 30, 500, 180}));
    EXPECT_EQ(WorldRect(rows[1]), (Rect{285, 130 + 180 + 12, 500, 180}));
    EXPECT_EQ(WorldRect(rows[2]), (Rect{285, 130 + 2 * 192, 500, 180}));
    // Top padding, three rows, two gaps and bottom padding: 30 + 540 + 24 + 40 = 634. Neither the
    // hidden nor the ignored child adds to it.
    EXPECT_FLOAT_EQ(list->rectTransform()->rect().height, 30 + 3 * 180 + 2 * 12 + 40);
    EXPECT_EQ(WorldRect(free), (Rect{45, 105, 50, 50}));  // left where it was

    // Controlled and expanded width: every row as wide as the padding leaves.
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    hidden->SetActive(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(WorldRect(rows[0]).width, 970);
    // The activated child is now a fourth row with a third gap: 30 + 720 + 36 + 40 = 826.
    EXPECT_FLOAT_EQ(list->rectTransform()->rect().height, 30 + 4 * 180 + 3 * 12 + 40);
}

TEST_F(LayoutTest, HorizontalRowSharesAndAligns) {
    GameObject* row = GameObject::CreateUI("Row", root);
    row->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {1000, 200});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 20;
    h->childAlignment = TextAnchor::MiddleRight;
    GameObject* a = Box("A", row->transform(), {0, 0, 100, 100});
    GameObject* b = Box("B", row->transform(), {0, 0, 200, 50});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
    // 320 wide in all, pushed to the right; each centred vertically.
    EXPECT_EQ(WorldRect(a), (Rect{680, 50, 100, 100}));
    // B starts after A and the gap, 680 + 100 + 20 = 800, and its 50 height is centred in 200,
    // giving y = 75.
    EXPECT_EQ(WorldRect(b), (Rect{800, 75, 200, 50}));

    h->childControlWidth = h->childForceExpandWidth = true;
    h->childControlHeight = true;
    // Once height is controlled, this replaces B's own 50, so B is centred at (200 - 80) / 2 = 60.
    // A has no such element and keeps 100.
    b->AddComponent<LayoutElement>()->preferredHeight = 80;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
    // Preferred widths 100 and 200 plus an equal share of the 680 left over.
    EXPECT_EQ(WorldRect(a), (Rect{0, 50, 440, 100}));
    EXPECT_EQ(WorldRect(b), (Rect{460, 60, 540, 80}));
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
    GameObject* page = GameObject::CreateUI("Page", root);
    page->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {900, 1000});
    auto* grid = page->AddComponent<GridLayoutGroup>();
    grid->cellSize = {280, 300};
    grid->spacing = {20, 40};
    grid->padding = {0, 0, 10, 0};
    grid->childAlignment = TextAnchor::UpperCenter;
    std::vector<GameObject*> cells;
    // The 10 by 10 size is irrelevant, since the grid gives each child its cellSize.
    for (int i = 0; i < 7; ++i)
        cells.push_back(Box("Item_" + std::to_string(i), page->transform(), {0, 0, 10, 10}));
    Canvas::ForceUpdateCanvases();
    // Three columns fit 900 exactly (3 x 280 + 2 x 20 = 880, centred with 10 either side).
    EXPECT_EQ(grid->ColumnCount(7), 3);
    EXPECT_EQ(WorldRect(cells[0]), (Rect{10, 10, 280, 300}));
    EXPECT_EQ(WorldRect(cells[2]), (Rect{610, 10, 280, 300}));
    // Index 3 wraps to the second row: 10 top padding + 300 cell + 40 gap = 350.
    EXPECT_EQ(WorldRect(cells[3]), (Rect{10, 350, 280, 300}));
    EXPECT_EQ(WorldRect(cells[6]), (Rect{10, 690, 280, 300}));
    EXPECT_EQ(grid->CalculatePreferredSize(), (Vector2{880, 10 + 3 * 300 + 2 * 40}));

    // A fixed count takes precedence over what would fit: three columns still have room, but two
    // are used, so seven items need four rows and index 6 moves to the last one.
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(WorldRect(cells[6]).y, 10 + 3 * 340);
    EXPECT_EQ(WorldRect(cells[1]).x, (900 - 580) / 2 + 300);  // two columns, 580 wide, centred
}

}  // namespace
}  // namespace Engine::UI::Testing
