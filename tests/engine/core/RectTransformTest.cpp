/*
 * Checks how a UI rectangle is worked out from its parent's rectangle, its anchors, pivot,
 * anchored position and size delta. Each test places a root of known size, adds children to it and
 * compares their world rectangles with figures worked out by hand. Insets, hit testing and moving
 * by world position are covered too.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

using namespace Engine;

namespace {
// Size is the anchor span times the parent's size plus `sizeDelta`; the corner is the anchor point
// plus `anchored` minus pivot times size. In the first row x = 540 - 0.5 * 200 = 440.
struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expected;
};

TEST(RectTransformTest, LaysOutAgainstTheParentRect) {
    Application app;
    auto* canvas = GameObject::CreateUI("canvas");
    auto* root = canvas->rectTransform();
    root->Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {10, 20, 50, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {970, 1870, 100, 40}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 1800, 1080, 120}},  // a bottom strip
    };
    for (const Case& c : cases) {
        auto* rt = GameObject::CreateUI("box", root)->rectTransform();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchored);
        rt->SetSizeDelta(c.sizeDelta);
        Rect r = rt->WorldRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3);
    }
}

TEST(RectTransformTest, StretchAndOffsetsAndHitTest) {
    Application app;
    auto* root = GameObject::CreateUI("canvas")->rectTransform();
    root->Place({0, 0}, {0, 0}, {0, 0}, {1000, 1000});
    auto* rt = GameObject::CreateUI("panel", root)->rectTransform();
    // The insets come off both sides: 1000 - 10 - 30 = 960 wide and 1000 - 20 - 40 = 940 high. The
    // far inset reads back negative in `offsetMax`.
    rt->Stretch(10, 20, 30, 40);
    Rect r = rt->WorldRect();
    EXPECT_NEAR(r.x, 10, 1e-3);
    EXPECT_NEAR(r.y, 20, 1e-3);
    EXPECT_NEAR(r.width, 960, 1e-3);
    EXPECT_NEAR(r.height, 940, 1e-3);
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-3);
    EXPECT_NEAR(rt->offsetMax().y, -40, 1e-3);
    EXPECT_TRUE(rt->ContainsWorldPoint({500, 500}));
    EXPECT_FALSE(rt->ContainsWorldPoint({5, 500}));
    // Moving by world position goes through the anchored position.
    rt->SetPosition({600, 500});
    EXPECT_NEAR(rt->WorldRect().Center().x, 600, 1e-3);
}
}  // namespace
