// What a window frame redraws when it differs from the one before in places.
#include "engine/render/RecordedFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine::Testing {
namespace {

// A fan of `triangles` small triangles at (x, y), all white.
std::vector<Vertex> Fan(float x, float y, int triangles) {
    std::vector<Vertex> out;
    for (int i = 0; i < triangles; ++i)
        for (Vector2 p : {Vector2{0, 0}, Vector2{10, 0}, Vector2{0, 10}})
            out.push_back({{x + p.x + float(i), y + p.y}, Color::White(), {}});
    return out;
}

void Record(RecordedFrame& frame, const std::vector<Vertex>& first, const std::vector<Vertex>& second) {
    frame.Begin(Color::Black());
    frame.Add(first.data(), int(first.size()), nullptr, 0, nullptr, SDL_BLENDMODE_BLEND, std::nullopt);
    frame.Add(second.data(), int(second.size()), nullptr, 0, nullptr, SDL_BLENDMODE_BLEND, std::nullopt);
}

TEST(RecordedFrameTest, ACallThatChangesItsSizeRedrawsOnlyWhereItIs) {
    // A character whose mesh gains triangles (a mouth opening) before a panel that stays as it
    // is: only the character's place is drawn again, not the panel behind it in the buffers.
    const std::vector<Vertex> panel = Fan(500, 500, 2);
    RecordedFrame before, now;
    Record(before, Fan(0, 0, 2), panel);
    Record(now, Fan(0, 0, 3), panel);
    DirtyRegion dirty;
    ASSERT_TRUE(now.ChangedAreas(before, dirty));
    ASSERT_EQ(dirty.count(), 1);
    EXPECT_LT(dirty[0].x + dirty[0].width, 100.0f) << "the unchanged panel was redrawn too";

    // The panel itself moving is redrawn, where it was and where it is.
    Record(now, Fan(0, 0, 2), Fan(600, 500, 2));
    ASSERT_TRUE(now.ChangedAreas(before, dirty));
    ASSERT_EQ(dirty.count(), 2);
    for (float x : {500.0f, 600.0f}) {
        bool covered = false;
        for (int i = 0; i < dirty.count(); ++i)
            covered |= dirty[i].x <= x && dirty[i].x + dirty[i].width >= x + 11 && dirty[i].y <= 500;
        EXPECT_TRUE(covered) << "the panel at x " << x << " is not redrawn";
    }
}

}  // namespace
}  // namespace Engine::Testing
