#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/render/Painter.h"

namespace Engine::Testing {
namespace {

TEST(LetterboxTest, FitsTheCanvasOfTheTargetsShapeAndMapsBack) {
    // A target up to 9:21 gets a canvas of its own shape; a wider one keeps 9:16, a taller one 9:21.
    struct Case {
        float w, h, canvasHeight, scale, offsetX, offsetY;
    };
    for (Case c : {Case{540, 960, 1920, 0.5f, 0, 0},
                   Case{1600, 900, 1920, 900.0f / 1920, (1600 - 1080 * 900.0f / 1920) / 2, 0},
                   Case{412, 915, 2399, 915.0f / 2399, (412 - 1080 * 915.0f / 2399) / 2, 0},
                   Case{1080, 2340, 2340, 1, 0, 0}, Case{1080, 3000, 2520, 1, 0, (3000 - 2520) / 2.0f}}) {
        Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.canvasHeight, c.canvasHeight) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3);
        EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3);
        Vector2 centre = box.ToCanvas({c.w / 2, c.h / 2});
        EXPECT_NEAR(centre.x, 540, 1e-3);
        EXPECT_NEAR(centre.y, c.canvasHeight / 2, 1e-3);
        Vector2 corner = box.FromCanvas({1080, c.canvasHeight});
        EXPECT_NEAR(corner.x, c.w - c.offsetX, 1e-3);
        EXPECT_NEAR(corner.y, c.h - c.offsetY, 1e-3);
    }
}

// Needs a display: uses the one there is, or starts itself again under xvfb-run.
TEST(WindowTest, DrawsTheSamePictureAsOffscreenAndHandlesF11) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        if (std::getenv("KESTREL_UNDER_XVFB")) GTEST_SKIP() << "no display even under xvfb-run";
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "no display and no xvfb-run";
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string cmd = "KESTREL_UNDER_XVFB=1 xvfb-run -a -s '-screen 0 1280x1024x24' '" + self +
                          "' --gtest_filter=WindowTest.* > " + ScreenshotPath("window_test.log") + " 2>&1";
        int rc = std::system(cmd.c_str());
        EXPECT_EQ(rc, 0) << "see " << ScreenshotPath("window_test.log");
        return;
    }
    WindowOptions options;
    options.size = {800, 960};  // wider than the canvas's shape: bars left and right
    auto window = Window::Create(options);
    if (!window) GTEST_SKIP() << "the display refused a window";
    window->PumpEvents();
    window->events().Clear();

    auto draw = [](Renderer& r) {
        Painter p(r);
        r.BeginFrame(Color::Hex(0x14102B));
        p.DrawPanel({100, 100, 880, 400}, 28, Color::Hex(0x241B4A), 6, Color::Hex(0x0B0818));
        p.FillCircle({540, 1000}, 200, Color::Hex(0xFFC83D));
        p.DrawArrow({540, 1600}, 180, ArrowDirection::Up, Color::Hex(0x9B6BFF), 8, Color::Hex(0x0B0818));
        r.EndFrame();
    };
    draw(window->renderer());
    ASSERT_TRUE(window->renderer().SaveScreenshot(ScreenshotPath("window.png")));
    std::vector<uint32_t> windowed, offscreen;
    ASSERT_TRUE(window->renderer().ReadPixels(windowed));
    auto soft = SdlRenderer::CreateOffscreen();
    draw(*soft);
    ASSERT_TRUE(soft->ReadPixels(offscreen));
    // Same picture: all but the anti-aliased edge pixels agree closely.
    int differ = 0;
    for (size_t i = 0; i < windowed.size(); ++i) {
        Color a = PixelCanvas::Unpack(windowed[i]), b = PixelCanvas::Unpack(offscreen[i]);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f) ++differ;
    }
    EXPECT_LT(differ, static_cast<int>(windowed.size() / 200)) << differ << " pixels differ";

    Letterbox box = window->letterbox();
    EXPECT_GT(box.offsetX, 0);
    Vector2 mid = window->WindowToCanvas({window->width() / 2.0f, window->height() / 2.0f});
    EXPECT_NEAR(mid.x, 540, 2);
    EXPECT_NEAR(mid.y, 960, 2);

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    f11.key.windowID = SDL_GetWindowID(window->sdl());
    SDL_PushEvent(&f11);
    window->PumpEvents();
    EXPECT_TRUE(window->fullscreen());
    bool sawChange = false;
    window->events().Drain([&](const PlatformEvent& e) {
        if (e.type == PlatformEventType::FullscreenChanged) sawChange = e.fullscreen;
    });
    EXPECT_TRUE(sawChange);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents();
    bool sawQuit = false;
    window->events().Drain([&](const PlatformEvent& e) { sawQuit |= e.type == PlatformEventType::Quit; });
    EXPECT_TRUE(sawQuit);
}

// The window keeps its last picture: a frame like the one before presents nothing, an expose
// presents it again, and a frame that changed in one place draws only there, to the very picture
// a whole redraw gives.
TEST(WindowTest, UnchangedFramesPresentNothingAndPartRedrawsMatchAWholeOne) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "runs in the display pass of the test above";
    auto window = Window::Create();
    if (!window) GTEST_SKIP() << "the display refused a window";
    SdlRenderer& r = window->renderer();
    // One scene whose only variables are the circles' x and the note; two calls with equal
    // arguments record equal frames, which is what the test compares.
    auto scene = [&](float circleX, bool withNote = false) {
        Painter p(r);
        r.BeginFrame(Color::Hex(0x14102B));
        p.DrawPanel({60, 600, 960, 700}, 28, Color::Hex(0x241B4A), 6, Color::Hex(0x0B0818));
        // A call that comes between others (a note entering): the calls after it are the same.
        if (withNote) p.FillRoundedRect({700, 1100, 200, 120}, 30, Color::Hex(0x20C9B0, 0.7f));
        p.FillCircle({circleX, 900}, 120, Color::Hex(0xFFC83D));
        p.DrawArrow({540, 1600}, 180, ArrowDirection::Up, Color::Hex(0x9B6BFF), 8, Color::Hex(0x0B0818));
        // The circle's centre lies on the clip's lower edge, so only its upper half, y 200 to 300,
        // shows.
        r.SetClip(Rect{0, 0, 1080, 300});
        p.FillCircle({circleX, 300}, 100, Color::Hex(0x5BE37D));  // half of it clipped away
        r.SetClip(std::nullopt);
        r.EndFrame();
    };
    scene(300);
    EXPECT_TRUE(r.presentedLastFrame());
    const int presented = r.framesPresented();
    scene(300);
    EXPECT_FALSE(r.presentedLastFrame());
    // Stands in for an expose: the picture is unchanged, yet the next frame has to be presented.
    r.InvalidateOutput();
    scene(300);
    EXPECT_TRUE(r.presentedLastFrame());

    scene(760);  // the circles move: only where they were and are is drawn
    EXPECT_TRUE(r.presentedLastFrame());
    // One present for the invalidated frame and one for the move; the identical frame before them
    // added none.
    EXPECT_EQ(r.framesPresented(), presented + 2);
    std::vector<uint32_t> part, whole;
    ASSERT_TRUE(r.ReadPixels(part));
    const auto at = [](const std::vector<uint32_t>& pixels, int x, int y) {
        return PixelCanvas::Unpack(pixels[size_t(y) * CANVAS_WIDTH + size_t(x)]);
    };
    // The old circle covered x 180 to 420 and the new one covers 640 to 880, so x 300 must show
    // the dark panel again.
    EXPECT_LT(at(part, 300, 900).g, 0.3f) << "the circle's old place was not drawn again";
    EXPECT_GT(at(part, 760, 900).r, 0.9f);
    EXPECT_GT(at(part, 760, 250).g, 0.8f);
    EXPECT_LT(at(part, 760, 350).g, 0.3f) << "the clip was lost";

    // A texture made meanwhile makes the next frame draw whole.
    const uint32_t white = 0xFFFFFFFF;
    auto texture = r.CreateTexture(1, 1, &white);
    // Counts exact mismatches: both pictures come from the same renderer, so not even edge pixels
    // may differ.
    const auto differing = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    };
    scene(760);
    EXPECT_TRUE(r.presentedLastFrame());
    ASSERT_TRUE(r.ReadPixels(whole));
    EXPECT_EQ(differing(part, whole), 0) << "the part redraw differs from a whole one";

    // The note comes, then goes again: drawn in its place only, each picture as a whole redraw's.
    for (const bool withNote : {true, false}) {
        SCOPED_TRACE(withNote ? "the note came" : "the note went");
        scene(760, withNote);
        ASSERT_TRUE(r.ReadPixels(part));
        // The point is the middle of the note's box. Its green blended at 0.7 over the panel gives
        // about 0.58, while the bare panel has about 0.11.
        EXPECT_EQ(at(part, 800, 1160).g > 0.4f, withNote);
        // A new texture again forces the same scene to be drawn whole, giving the reference for
        // the part redraw just read.
        texture = r.CreateTexture(1, 1, &white);
        scene(760, withNote);
        ASSERT_TRUE(r.ReadPixels(whole));
        EXPECT_EQ(differing(part, whole), 0) << "the part redraw differs from a whole one";
    }
}

}  // namespace
}  // namespace Engine::Testing
