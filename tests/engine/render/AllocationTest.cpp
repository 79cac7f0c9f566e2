// Drawing a frame the painter and the fonts have drawn before must not allocate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderTestSupport.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"

namespace {
// Stays false outside the one measured frame, so what setup, the earlier frames and gtest allocate
// is not counted.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// The replacement pair below is malloc/free on both sides; gcc cannot see that through new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // The default array form of new calls this one, so buffers made with new[] are counted too.
    if (counting) ++allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may pick this sized form when it knows the size. It has to end in free as well,
// because the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace Engine::Testing {
namespace {

using AllocationTest = OffscreenTest;

TEST_F(AllocationTest, SteadyFramesAllocateNothing) {
    FontLibrary fonts(*renderer);
    Font* font = fonts.Get(FontStyle::Bold, 48);
    ASSERT_NE(font, nullptr);
    PixelCanvas pic(8, 8, Color::White());
    Sprite sprite = Sprite::FromPixels(*renderer, pic);
    Painter p(*renderer);
    TextStyle style;
    style.outlineWidth = 2;
    style.align = TextAlign::Center;
    auto frame = [&] {
        renderer->BeginFrame(Color::Black());
        p.DrawPanel({40, 40, 1000, 300}, 28, Color::Hex(0x241B4A), 6, Color::Black());
        p.FillCircle({540, 700}, 300, Fill::Vertical(Color::White(), Color::Black()));
        p.FillArc({540, 700}, 320, 300, 0, 200, Color::White());
        // The arrows sit 224 units apart, at x 174, 398, 622 and 846.
        for (int lane = 0; lane < 4; ++lane)
            p.DrawArrow({174.0f + lane * 224, 1760}, 180, static_cast<ArrowDirection>(lane), Color::White(),
                        8, Color::Black());
        p.Save();
        p.RotateAbout({540, 1200}, 15);
        p.DrawSprite(sprite, {440, 1100, 200, 200});
        p.DrawSpriteFilled(sprite, {440, 1100, 200, 200}, FillMethod::Radial360, 0.6f, 2, true);
        p.Restore();
        font->Draw(p, "Score 12,400   Miss 3", {0, 1100, 1080, 100}, style);
        font->Draw(p, "桜の歌 Café", {0, 1300, 1080, 100}, style);  // a fallback face's letters too
        renderer->EndFrame();
    };
    // Two uncounted frames come first, so that what is made on first use exists before the third,
    // identical frame is measured.
    frame();
    frame();
    allocations = 0;
    counting = true;
    frame();
    // Switched off before the check, so that a failure message's own allocations cannot add to the
    // count.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace Engine::Testing
