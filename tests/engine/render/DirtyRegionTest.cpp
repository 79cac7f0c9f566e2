#include "engine/render/DirtyRegion.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

TEST(DirtyRegionTest, JoinsWhatOverlapsKeepsWhatDoesNotAndStaysWithinItsRectangles) {
    DirtyRegion region;
    region.Add({0, 0, 10, 10});
    region.Add({100, 100, 10, 10});
    region.Add({0, 0, 0, 5});  // no area: nothing to draw
    EXPECT_EQ(region.count(), 2);
    // One that reaches both joins them into one, and the joined one takes in the other.
    region.Add({5, 5, 100, 100});
    ASSERT_EQ(region.count(), 1);
    EXPECT_EQ(region[0], (Rect{0, 0, 110, 110}));

    // Past the rectangles kept, a new one joins the one it grows least: the nearest.
    region.Clear();
    for (int i = 0; i < DirtyRegion::MAX_RECTS; ++i) region.Add({float(i) * 100, 0, 10, 10});
    region.Add({702, 20, 10, 10});
    ASSERT_EQ(region.count(), DirtyRegion::MAX_RECTS);
    EXPECT_FLOAT_EQ(region.Area(), 7 * 100.0f + 12 * 30);
    bool joined = false;
    for (int i = 0; i < region.count(); ++i) joined |= region[i] == Rect{700, 0, 12, 30};
    EXPECT_TRUE(joined);
}

}  // namespace
}  // namespace Engine::Testing
