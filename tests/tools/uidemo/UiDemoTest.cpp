#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelCanvas.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color;
using Engine::PixelCanvas;

const fs::path OUT = fs::path(KESTREL_BINARY_DIR) / "screenshots";

// Runs the demo (behind `prefix`, e.g. xvfb-run) and answers its exit status.
int RunDemo(const std::string& args, const std::string& log, const std::string& prefix = "") {
    fs::create_directories(OUT);
    std::string cmd =
        prefix + "'" + KESTREL_BINARY_DIR + "/uidemo' " + args + " > '" + (OUT / log).string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

PixelCanvas Load(const fs::path& png) {
    PixelCanvas c(1, 1);
    EXPECT_TRUE(c.LoadPng(png.string())) << png;
    return c;
}

Color At(const PixelCanvas& c, int x, int y) {
    return PixelCanvas::Unpack(c.data()[size_t(y) * c.width() + x]);
}

bool Near(Color a, Color b, float tol = 0.04f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

// Mean absolute difference per channel (0..1) over a rectangle.
Color MeanDifference(const PixelCanvas& a, const PixelCanvas& b, int x0, int y0, int w, int h) {
    double r = 0, g = 0, bl = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Color p = At(a, x, y), q = At(b, x, y);
            r += std::abs(p.r - q.r);
            g += std::abs(p.g - q.g);
            bl += std::abs(p.b - q.b);
        }
    const double n = double(w) * h;
    return Color(float(r / n), float(g / n), float(bl / n), 1);
}

// The widget screen drawn headless shows its bars, ring and a moving character; the same run in a
// real window under Xvfb shows the same picture.
TEST(UiDemoTest, HeadlessAndWindowShowTheSameWidgetScreen) {
    ASSERT_EQ(
        RunDemo("--out '" + (OUT / "uidemo_headless.png").string() + "' --at 1.5", "uidemo_headless.log"), 0);
    ASSERT_EQ(RunDemo("--out '" + (OUT / "uidemo_early.png").string() + "' --at 1.0", "uidemo_early.log"), 0);
    PixelCanvas headless = Load(OUT / "uidemo_headless.png"), early = Load(OUT / "uidemo_early.png");
    ASSERT_EQ(headless.width(), 1080);
    ASSERT_EQ(headless.height(), 1920);

    // Battle bar: red from the left to 40 %, green beyond; the gold ring filled clockwise from the top.
    EXPECT_TRUE(Near(At(headless, 150, 748), Color::Hex(0xFF5A5F)));
    EXPECT_TRUE(Near(At(headless, 900, 748), Color::Hex(0x5BE37D)));
    // (centre 535, 985; band 80..115 out; filled to 252 degrees)
    EXPECT_TRUE(Near(At(headless, 632, 985), Color::Hex(0xFFC83D)));   // 90 degrees
    EXPECT_TRUE(Near(At(headless, 466, 1054), Color::Hex(0xFFC83D)));  // 225 degrees
    EXPECT_FALSE(Near(At(headless, 466, 916), Color::Hex(0xFFC83D)));  // 315 degrees: unfilled
    // The character stands on the stage and moves between the two times.
    const Color bodyDiff = MeanDifference(headless, early, 380, 1250, 320, 450);
    EXPECT_GT(bodyDiff.r + bodyDiff.g + bodyDiff.b, 0.02f) << "the skeleton does not animate";
    int notPanel = 0;
    for (int y = 1250; y < 1700; y += 4)
        for (int x = 380; x < 700; x += 4) notPanel += Near(At(headless, x, y), Color::Hex(0x241B4A)) ? 0 : 1;
    EXPECT_GT(notPanel, 3000) << "no character drawn";

    EXPECT_EQ(RunDemo("--at soon --out x.png", "uidemo_bad.log"), 2);

    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run: window run skipped";
    ASSERT_EQ(RunDemo("--window --out '" + (OUT / "uidemo_window.png").string() + "' --at 1.5",
                      "uidemo_window.log", "xvfb-run -a -s '-screen 0 1280x1024x24' "),
              0)
        << "see " << (OUT / "uidemo_window.log");
    PixelCanvas window = Load(OUT / "uidemo_window.png");
    ASSERT_EQ(window.width(), 1080);
    ASSERT_EQ(window.height(), 1920);
    // The two rasterisers differ only at anti-aliased edges.
    const Color diff = MeanDifference(headless, window, 0, 0, 1080, 1920);
    EXPECT_LT(diff.r, 0.01f);
    EXPECT_LT(diff.g, 0.01f);
    EXPECT_LT(diff.b, 0.01f);
}

}  // namespace
