// What a window frame redraws when it differs from the one before in places: only the boxes of the
// calls that changed, came or went, lined up past the calls that stayed the same.
#include "engine/render/RecordedFrame.h"

#include <gtest/gtest.h>

#include <optional>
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

// A call: one triangle filling the box's upper left half (its bounds are the box).
struct Call {
    Rect box;
    std::optional<Rect> clip = std::nullopt;
};

void RecordCalls(RecordedFrame& frame, const std::vector<Call>& calls, Color clear = Color::Black()) {
    frame.Begin(clear);
    for (const Call& c : calls) {
        const Vertex v[3] = {{{c.box.x, c.box.y}, Color::White(), {}},
                             {{c.box.x + c.box.width, c.box.y}, Color::White(), {}},
                             {{c.box.x, c.box.y + c.box.height}, Color::White(), {}}};
        frame.Add(v, 3, nullptr, 0, nullptr, SDL_BLENDMODE_BLEND, c.clip);
    }
}

TEST(RecordedFrameTest, ChangedAreasCoverOnlyWhatCameWentOrChanged) {
    const Call a{{0, 0, 100, 100}}, b{{200, 0, 100, 100}}, c{{400, 0, 100, 100}}, d{{600, 0, 100, 100}};
    const Call note{{300, 500, 50, 50}}, moved{{300, 520, 50, 50}};
    const Rect lane{0, 1040, 1080, 700};
    const Call above{{300, 600, 50, 50}, lane}, furtherAbove{{300, 580, 50, 50}, lane};
    struct Case {
        const char* what;
        std::vector<Call> before, now;
        std::vector<Rect> dirty;  // the calls' boxes (a unit around each is added)
    };
    const Case cases[] = {
        {"nothing changed", {a, b, c, d}, {a, b, c, d}, {}},
        {"a call came between others", {a, b, c, d}, {a, b, note, c, d}, {note.box}},
        {"a call went", {a, b, note, c, d}, {a, b, c, d}, {note.box}},
        {"one moved, another came later", {a, note, b, c}, {a, moved, b, c, d}, {note.box, moved.box, d.box}},
        {"two came at either end", {b, c}, {a, b, c, d}, {a.box, d.box}},
        {"a call clipped away whole changes nothing", {a, above, b}, {a, furtherAbove, b}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RecordedFrame before, now;
        RecordCalls(before, k.before);
        RecordCalls(now, k.now);
        DirtyRegion dirty;
        ASSERT_TRUE(now.ChangedAreas(before, dirty));
        DirtyRegion expected;
        for (const Rect& r : k.dirty) expected.Add({r.x - 1, r.y - 1, r.width + 2, r.height + 2});
        ASSERT_EQ(dirty.count(), expected.count());
        EXPECT_FLOAT_EQ(dirty.Area(), expected.Area());
    }
}

TEST(RecordedFrameTest, AnotherClearColourIsAWholeRedraw) {
    RecordedFrame before, now;
    RecordCalls(before, {{{0, 0, 10, 10}}}, Color::Black());
    RecordCalls(now, {{{0, 0, 10, 10}}}, Color::White());
    DirtyRegion dirty;
    EXPECT_FALSE(now.ChangedAreas(before, dirty));
}

}  // namespace
}  // namespace Engine::Testing
