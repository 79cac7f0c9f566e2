// The window's first size: the canvas's shape as large as the display's usable area takes with
// the window's frame, or a chosen size made to fit.
#include "engine/render/WindowFit.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Engine {
namespace {

TEST(WindowFit, ThePortraitFillsTheUsableHeightOrWidthWithItsFrame) {
    struct Case {
        const char* what;
        WindowSize usable;
        WindowFrame frame;
        WindowSize expected;
    };
    // The side that runs out first sets the other by 9:16, rounded to a whole pixel. With the
    // panel and title bar, 873 less 37 and 1 leaves 835 high, and 835 * 9 / 16 = 469.7 gives 470.
    // The narrow display gives 400 * 16 / 9 = 711.
    const Case cases[] = {
        {"1366 x 768 laptop", {1366, 768}, {}, {432, 768}},
        {"1280 x 800", {1280, 800}, {}, {450, 800}},
        {"1440 x 900", {1440, 900}, {}, {506, 900}},
        {"a panel and a title bar take 27 + 37 of 900", {1600, 873}, {37, 1, 1, 1}, {470, 835}},
        {"a narrow display: the width decides", {400, 1200}, {}, {400, 711}},
        {"a tiny display: no smaller than the minimum", {100, 100}, {30, 0, 0, 0}, WindowFit::MINIMUM},
    };
    for (const Case& c : cases) {
        const WindowSize size = WindowFit::Portrait(c.usable, c.frame);
        EXPECT_EQ(size.width, c.expected.width) << c.what;
        EXPECT_EQ(size.height, c.expected.height) << c.what;
        // Zero for an exact 9:16. Rounding the width moves it by half a pixel at most, which is 8
        // here: 470 x 835 gives 7520 - 7515 = 5.
        EXPECT_LE(std::abs(size.width * 16 - size.height * 9), 8) << c.what << ": not the canvas's shape";
    }
}

TEST(WindowFit, AChosenSizeIsMadeToFitTheDisplay) {
    const WindowSize usable{1366, 768};
    const WindowFrame frame{30, 0, 0, 0};
    EXPECT_EQ(WindowFit::Clamp({400, 600}, usable, frame), (WindowSize{400, 600}));
    // Each side is limited by itself and the shape is not kept: 600 stays, while 1000 drops to 768
    // - 30 = 738.
    EXPECT_EQ(WindowFit::Clamp({600, 1000}, usable, frame), (WindowSize{600, 738}));
    EXPECT_EQ(WindowFit::Clamp({5000, 5000}, usable, frame), (WindowSize{1366, 738}));
    EXPECT_EQ(WindowFit::Clamp({10, 10}, usable, frame), WindowFit::MINIMUM);
}

}  // namespace
}  // namespace Engine
