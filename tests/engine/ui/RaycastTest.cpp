#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace Engine::UI::Testing {
namespace {

using RaycastTest = UiTest;

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject* back = Box("Back", root, {0, 0, 500, 500});
    GameObject* child = Box("Child", back->transform(), {100, 100, 100, 100});
    GameObject* front = Box("Front", root, {300, 300, 500, 500});
    EXPECT_EQ(events.RaycastTopmost({50, 50}), back);
    EXPECT_EQ(events.RaycastTopmost({150, 150}), child);  // a child draws over its parent
    // Back spans 0 to 500 and Front 300 to 800, so (350, 350) lies in both and order alone decides
    // the hit.
    EXPECT_EQ(events.RaycastTopmost({350, 350}), front);  // a later sibling over an earlier one
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(events.RaycastTopmost({350, 350}), back);
    EXPECT_EQ(events.RaycastTopmost({900, 900}), nullptr);

    // Labels let touches through; a graphic that opts out is skipped.
    GameObject* label = GameObject::CreateUI("Label", back->transform());
    // Stretched over the whole of Back, the label would be hit at (50, 50) if text took touches.
    label->rectTransform()->Stretch();
    label->AddComponent<Text>();
    EXPECT_EQ(events.RaycastTopmost({50, 50}), back);
    back->GetComponent<Image>()->raycastTarget = false;
    // Nothing else covers this point: Child starts at 100 and Front at 300.
    EXPECT_EQ(events.RaycastTopmost({50, 50}), nullptr);
}

TEST_F(RaycastTest, SortingOrderDecidesAcrossCanvases) {
    Canvas* popup = MakeCanvas("Popup", 10);
    GameObject* low = Box("Low", root, {0, 0, 400, 400});
    GameObject* high = Box("High", popup->gameObject()->transform(), {0, 0, 400, 400});
    EXPECT_EQ(events.RaycastTopmost({10, 10}), high);  // created later, but also sorted higher
    // Dropping below the main canvas reverses the result without touching the hierarchy, and the
    // new order applies to the next raycast with no frame run in between.
    popup->sortingOrder = -1;
    EXPECT_EQ(events.RaycastTopmost({10, 10}), low);

    // A nested canvas that overrides sorting is ordered by its own sorting order.
    GameObject* nestedGo = GameObject::CreateUI("Nested", low->transform());
    nestedGo->rectTransform()->Stretch();
    Canvas* nested = nestedGo->AddComponent<Canvas>();
    nestedGo->AddComponent<GraphicRaycaster>();
    nested->overrideSorting = true;
    nested->sortingOrder = -5;
    GameObject* inNested = Box("InNested", nestedGo->transform(), {0, 0, 400, 400});
    // At -5 the nested canvas sorts beneath the canvas that contains it, so the parent graphic
    // wins over its own descendant, the reverse of the usual rule that children are on top.
    EXPECT_EQ(events.RaycastTopmost({10, 10}), low);
    nested->sortingOrder = 20;
    EXPECT_EQ(events.RaycastTopmost({10, 10}), inNested);
}

TEST_F(RaycastTest, CanvasGroupsRaycasterAndCameraGateHits) {
    GameObject* lobby = Box("Lobby", root, {0, 0, 1080, 1920});
    GameObject* dim = Box("Dim", root, {0, 0, 1080, 1920}, Color(0, 0, 0, 0.6f));
    auto* group = dim->AddComponent<CanvasGroup>();
    EXPECT_EQ(events.RaycastTopmost({500, 500}), dim);  // a popup's dim blocks the lobby
    // The group lets the hit fall through to the next graphic below instead of ending the search.
    group->blocksRaycasts = false;
    EXPECT_EQ(events.RaycastTopmost({500, 500}), lobby);
    // A child group cannot block again unless it ignores its parents.
    GameObject* panel = Box("Panel", dim->transform(), {100, 100, 200, 200});
    auto* inner = panel->AddComponent<CanvasGroup>();
    // The panel's own group does not help while the parent group has blocking turned off, so the
    // hit passes both Panel and Dim.
    EXPECT_EQ(events.RaycastTopmost({150, 150}), lobby);
    inner->ignoreParentGroups = true;
    EXPECT_EQ(events.RaycastTopmost({150, 150}), panel);
    // Alpha 0 still blocks: invisible blockers are a thing.
    group->blocksRaycasts = true;
    group->alpha = 0;
    EXPECT_EQ(events.RaycastTopmost({500, 500}), dim);

    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    // Lobby and Dim both still cover the point, but a canvas whose raycaster is disabled
    // contributes no hits.
    EXPECT_EQ(events.RaycastTopmost({500, 500}), nullptr);
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(true);

    GameObject* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    canvas->SetWorldCamera(cam);
    EXPECT_EQ(events.RaycastTopmost({500, 500}), dim);
    // With its world camera inactive the canvas is not drawn, and what is not drawn cannot be hit.
    camGo->SetActive(false);
    EXPECT_EQ(events.RaycastTopmost({500, 500}), nullptr);
    EXPECT_FALSE(canvas->IsDrawn());
}

TEST_F(RaycastTest, MasksClipHitsAndInactiveObjectsAreMissed) {
    GameObject* viewport = GameObject::CreateUI("Viewport", root);
    viewport->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {500, 500});
    viewport->AddComponent<RectMask2D>();
    // The row spans y 400 to 700 while the viewport ends at 500, so 450 is inside both and 600 is
    // inside the row alone.
    GameObject* row = Box("Row", viewport->transform(), {0, 400, 500, 300});
    EXPECT_EQ(events.RaycastTopmost({100, 450}), row);
    EXPECT_EQ(events.RaycastTopmost({100, 600}), nullptr);  // scrolled out of the viewport
    row->SetActive(false);
    // The viewport holds a mask but no graphic, so it is not a target itself once the row is gone.
    EXPECT_EQ(events.RaycastTopmost({100, 450}), nullptr);
}

TEST_F(RaycastTest, RotatedAndScaledGraphicsHitByTheirShape) {
    GameObject* bar = Box("Bar", root, {400, 400, 400, 40});
    bar->rectTransform()->SetPivot({0.5f, 0.5f});
    // With the pivot in the middle, the position must be the centre of the original box, (400 +
    // 200, 400 + 20), for the bar to stay in place and turn about its centre.
    bar->rectTransform()->SetAnchoredPosition({600, 420});
    bar->transform()->SetLocalEulerAngles({0, 0, 90});  // now 40 wide, 400 tall around (600, 420)
    EXPECT_EQ(events.RaycastTopmost({600, 250}), bar);
    // This point is inside the unrotated box, x 400 to 800, but outside the turned one, x 580 to
    // 620. Testing against the unrotated rectangle would wrongly hit here.
    EXPECT_EQ(events.RaycastTopmost({750, 420}), nullptr);
    bar->transform()->SetLocalEulerAngles({0, 0, 0});
    bar->transform()->SetLocalScale({2, 2, 1});
    // Doubled about its centre the bar spans x 200 to 1000. Unscaled it would end at 800 and miss.
    EXPECT_EQ(events.RaycastTopmost({900, 420}), bar);
}

// A control smaller than the raycaster's minimum touch size is found over that much around its
// centre (its pictures are not: they take no taps); a neighbour drawn on top keeps the overlap,
// and the size is in canvas units however the control is scaled.
TEST_F(RaycastTest, SmallControlsAreFoundOverTheMinimumTouchSize) {
    canvas->GetComponent<GraphicRaycaster>()->minimumTouchSize = {132, 132};
    Button* small = MakeButton("Small", root, {100, 100, 60, 60});
    GameObject* picture = Box("Picture", root, {600, 100, 60, 60});
    EXPECT_EQ(events.RaycastTopmost({130 - 65, 130}), small->gameObject());
    EXPECT_EQ(events.RaycastTopmost({130, 130 + 65}), small->gameObject());
    EXPECT_EQ(events.RaycastTopmost({130 - 70, 130}), nullptr);
    EXPECT_EQ(events.RaycastTopmost({630 - 40, 130}), nullptr);
    EXPECT_EQ(events.RaycastTopmost({630, 130}), picture);

    Button* next = MakeButton("Next", root, {200, 100, 60, 60});  // centres 100 apart, drawn on top
    EXPECT_EQ(events.RaycastTopmost({175, 130}), next->gameObject());
    EXPECT_EQ(events.RaycastTopmost({165, 130}), next->gameObject());
    EXPECT_EQ(events.RaycastTopmost({155, 130}), small->gameObject());  // outside Next's 132

    next->gameObject()->SetActive(false);
    small->transform()->SetLocalScale({0.5f, 0.5f, 1});  // 30 x 30 on the canvas
    const Vector2 centre = small->gameObject()->rectTransform()->WorldRect().Center();
    EXPECT_EQ(events.RaycastTopmost({centre.x + 64, centre.y}), small->gameObject());
    EXPECT_EQ(events.RaycastTopmost({centre.x + 68, centre.y}), nullptr);
}

}  // namespace
}  // namespace Engine::UI::Testing
