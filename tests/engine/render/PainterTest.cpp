/*
 * Draws shapes, gradients, arrows and sprites on an offscreen canvas and judges them by single
 * pixels. Nearly every test paints between BeginFrame and EndFrame, then calls ReadBack, and only
 * then asks At for a pixel. Coordinates start at the top left with y growing downwards. Sample
 * points lie clearly inside or outside a shape unless an edge is what is being tested. The gallery
 * is the exception: it only checks that its screenshot was saved.
 */
#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace Engine::Testing {
namespace {

const Color BG = Color::Hex(0x14102B);
const Color PANEL = Color::Hex(0x241B4A);
const Color OUTLINE = Color::Hex(0x0B0818);
const Color LANES[4] = {Color::Hex(0xFFB020), Color::Hex(0x20C9B0), Color::Hex(0x9B6BFF),
                        Color::Hex(0xFF4F8B)};

using PainterTest = OffscreenTest;

// One frame with every shape on it, written for a person to look at.
TEST_F(PainterTest, GallerySavesAPicture) {
    Painter p(*renderer);
    renderer->BeginFrame(BG);
    p.FillRect({0, 0, 1080, 140}, Fill::Vertical(Color::Hex(0x2E2360), BG));
    p.DrawPanel({60, 180, 960, 300}, 28, PANEL, 6, OUTLINE);
    p.FillRoundedRect({100, 220, 400, 60}, 30, Fill::Horizontal(Color::Hex(0xFF5A5F), Color::Hex(0x5BE37D)));
    p.StrokeRoundedRect({100, 300, 400, 120}, 28, 6, Color::Hex(0xFFC83D));
    p.FillCircle({700, 330}, 100, Color::Hex(0xFFC83D));
    p.StrokeCircle({700, 330}, 100, 10, Color::Hex(0xFF9F1C));
    p.FillArc({900, 330}, 90, 60, 0, 250, Color::Hex(0x4DD2FF));
    p.FillArc({900, 330}, 50, 0, 0, 120, Color::Hex(0x7CFF6B));
    p.FillEllipse({250, 620}, {180, 80}, Fill::Vertical(Color::Hex(0x9B6BFF), Color::Hex(0x241B4A)));
    p.FillTriangle({500, 700}, {600, 540}, {700, 700}, Color::Hex(0xFF4F8B));
    p.DrawLine({760, 540}, {1020, 700}, 12, Color::White());
    p.Save();
    p.RotateAbout({880, 850}, 30);
    p.FillRoundedRect({780, 800, 200, 100}, 20, Color::Hex(0x20C9B0));
    p.Restore();
    // The lane number also serves as the arrow's direction and as the index of its colour, so the
    // three orders must agree. The centres fall at x = 174, 398, 622 and 846, and the 80 wide bars
    // start 40 to the left of them.
    for (int lane = 0; lane < 4; ++lane) {
        Vector2 c{174.0f + lane * 224.0f, 1760};
        p.DrawArrow(c, 180, static_cast<ArrowDirection>(lane), LANES[lane], 8, OUTLINE);
        Vector2 f{174.0f + lane * 224.0f, 1400};
        p.Save();
        // Kept between Save and Restore so the 0.6 alpha stays with this arrow; the bar drawn next
        // brings its own through WithAlpha.
        p.SetTint(Color(1, 1, 1, 0.6f));
        p.DrawArrow(f, 150, static_cast<ArrowDirection>(lane), LANES[lane], 8, OUTLINE);
        p.Restore();
        p.FillRoundedRect({174.0f + lane * 224.0f - 40, 1000, 80, 300}, 40, LANES[lane].WithAlpha(0.6f));
    }
    renderer->EndFrame();
    EXPECT_TRUE(renderer->SaveScreenshot(ScreenshotPath("painter_gallery.png")));
}

TEST_F(PainterTest, RectCentreEdgesAndOutline) {
    Painter p(*renderer);
    renderer->BeginFrame(Color::Black());
    // The panel covers x 100 to 500 and y 100 to 300, with the 6 wide outline inside those
    // borders, so x = 103 and y = 297 both hit the band. The corner circle is centred on (128,
    // 128) with radius 28; the pixel at (101, 101) is about 38 away and stays black.
    p.DrawPanel({100, 100, 400, 200}, 28, Color::Hex(0x241B4A), 6, Color::Hex(0xFF0000));
    // Starting at 600.5 covers half of pixel 600, so its green should be near 0.5. A hard edge
    // would give 0 or 1 and fail the checks.
    p.FillRect({600.5f, 100, 100, 100}, Color::Hex(0x00FF00));
    renderer->EndFrame();
    ReadBack();
    EXPECT_PRED2(Near, At(300, 200), Color::Hex(0x241B4A));  // inside the panel
    EXPECT_PRED2(Near, At(103, 200), Color::Hex(0xFF0000));  // outline band, left edge
    EXPECT_PRED2(Near, At(300, 297), Color::Hex(0xFF0000));  // outline band, bottom edge
    EXPECT_PRED2(Near, At(101, 101), Color::Black());        // cut off by the rounded corner
    EXPECT_PRED2(Near, At(90, 200), Color::Black());         // outside
    EXPECT_PRED2(Near, At(650, 150), Color::Hex(0x00FF00));
    // The soft edge: the pixel straddling the border is part-covered, the one beyond is not.
    EXPECT_GT(At(600, 150).g, 0.3f);
    EXPECT_LT(At(600, 150).g, 0.7f);
    EXPECT_PRED2(Near, At(598, 150), Color::Black());
}

TEST_F(PainterTest, GradientEndpoints) {
    Painter p(*renderer);
    renderer->BeginFrame(Color::Black());
    p.FillRect({0, 0, 200, 1000}, Fill::Vertical(Color::Hex(0xFF0000), Color::Hex(0x0000FF)));
    p.FillRect({300, 0, 500, 100}, Fill::Horizontal(Color::Hex(0x000000), Color::Hex(0xFFFFFF)));
    renderer->EndFrame();
    ReadBack();
    // Sampled a little inside the ends, where the blend has moved about 0.25 percent, well within
    // the tolerance of 6/255. Halfway down, at y = 500, red and blue must be equal.
    EXPECT_PRED3(NearWithin, At(100, 2), Color::Hex(0xFF0000), 6.0f / 255);
    EXPECT_PRED3(NearWithin, At(100, 997), Color::Hex(0x0000FF), 6.0f / 255);
    EXPECT_NEAR(At(100, 500).r, 0.5f, 0.03f);
    EXPECT_NEAR(At(100, 500).b, 0.5f, 0.03f);
    // The gradient runs from x = 300 to 800, so 302 is about 0.5 percent along, 797 about 99.5,
    // and 550 is the middle.
    EXPECT_LT(At(302, 50).r, 0.03f);
    EXPECT_GT(At(797, 50).r, 0.97f);
    EXPECT_NEAR(At(550, 50).r, 0.5f, 0.03f);
}

TEST_F(PainterTest, CirclesArcsAndRotation) {
    Painter p(*renderer);
    renderer->BeginFrame(Color::Black());
    // The pixel at (300, 210) is 90 from the centre, midway between the radii 80 and 100.
    p.FillRing({300, 300}, 100, 80, Color::White());
    // Angles start at the top and run clockwise. The three points checked for this arc are all
    // about 71 from its centre, within the radius of 100, so only the angle decides which is lit.
    p.FillArc({700, 300}, 100, 0, 0, 90, Color::White());  // top-right quarter
    p.Save();
    // The bar covers x 290 to 310 and y 700 to 900. Turned about its own centre it covers x 200 to
    // 400 and y 790 to 810, so (380, 800) lights up and (300, 720), which the unturned bar would
    // cover, stays black.
    p.RotateAbout({300, 800}, 90);  // a tall bar turned on its side
    p.FillRect({290, 700, 20, 200}, Color::White());
    p.Restore();
    renderer->EndFrame();
    ReadBack();
    EXPECT_PRED2(Near, At(300, 210), Color::White());  // in the ring
    EXPECT_PRED2(Near, At(300, 300), Color::Black());  // the hole
    EXPECT_PRED2(Near, At(750, 250), Color::White());  // inside the quarter
    EXPECT_PRED2(Near, At(650, 250), Color::Black());  // top-left quarter stays empty
    EXPECT_PRED2(Near, At(750, 350), Color::Black());
    EXPECT_PRED2(Near, At(380, 800), Color::White());  // the bar now runs left to right
    EXPECT_PRED2(Near, At(300, 720), Color::Black());
}

TEST_F(PainterTest, ArrowsPointTheirLanesWay) {
    Painter p(*renderer);
    renderer->BeginFrame(Color::Black());
    // In lane order: left, down, up, right. The centres are at least 300 apart, so arrows of size
    // 200 do not reach each other's sample points.
    const Vector2 centres[4] = {{150, 150}, {450, 150}, {750, 150}, {150, 500}};
    for (int lane = 0; lane < 4; ++lane)
        p.FillArrow(centres[lane], 200, static_cast<ArrowDirection>(lane), Color::White());
    renderer->EndFrame();
    ReadBack();
    // The tip is 0.48 of the size from the centre, the tail only reaches the shaft's width.
    auto lit = [&](Vector2 c, Vector2 d) { return At(int(c.x + d.x), int(c.y + d.y)).r > 0.5f; };
    // At size 200 the tip is 96 from the centre, so 85 is just inside it. Both ends are lit on the
    // middle line and dark 60 off it, while the wing still reaches 80 off it.
    EXPECT_TRUE(lit(centres[0], {-85, 0}));  // left arrow: tip on the left
    EXPECT_FALSE(lit(centres[0], {-85, 60}));
    EXPECT_TRUE(lit(centres[0], {85, 0}));
    EXPECT_FALSE(lit(centres[0], {85, 60}));  // the tail is narrower than the head
    EXPECT_TRUE(lit(centres[0], {-10, 80}));  // head's wing
    EXPECT_TRUE(lit(centres[1], {0, 85}));    // down
    EXPECT_TRUE(lit(centres[2], {0, -85}));   // up
    EXPECT_TRUE(lit(centres[3], {85, 0}));    // right
    EXPECT_FALSE(lit(centres[3], {85, 60}));
}

TEST_F(PainterTest, TextureQuadUvAndTint) {
    // One red and one green pixel, stretched to 100 each. The samples at x = 20 and 180 keep away
    // from the seam at 100, where scaling may mix the two.
    PixelCanvas pic(2, 1);
    pic.Set(0, 0, Color::Hex(0xFF0000));
    pic.Set(1, 0, Color::Hex(0x00FF00));
    Sprite sprite = Sprite::FromPixels(*renderer, pic);
    ASSERT_TRUE(sprite.valid());
    Painter p(*renderer);
    renderer->BeginFrame(Color::Black());
    p.DrawSprite(sprite, Rect{0, 0, 200, 100});
    // The right half of the picture only, tinted half-transparent blue-ish.
    p.DrawTexture(*sprite.texture, {300, 0, 100, 100}, {0.5f, 0, 0.5f, 1}, Color(1, 1, 1, 0.5f));
    // The sub-sprite is the red pixel alone. Half a horizontal fill from origin 0 covers x 500 to
    // 550, so 520 is red and 580 is left black.
    p.DrawSpriteFilled(sprite.SubSprite({0, 0, 1, 1}), {500, 0, 100, 100}, FillMethod::Horizontal, 0.5f, 0,
                       false);
    renderer->EndFrame();
    ReadBack();
    EXPECT_GT(At(20, 50).r, 0.9f);
    EXPECT_GT(At(180, 50).g, 0.9f);
    // The source rectangle starts at u = 0.5, so x = 350 falls on the middle of the green pixel.
    // Half alpha over black then gives green 0.5 and no red.
    EXPECT_NEAR(At(350, 50).g, 0.5f, 0.03f);
    EXPECT_LT(At(350, 50).r, 0.03f);
    EXPECT_GT(At(520, 50).r, 0.9f);
    EXPECT_PRED2(Near, At(580, 50), Color::Black());
}

TEST_F(PainterTest, RadialFillCoversItsShareOfTheRect) {
    PixelCanvas pic(4, 4, Color::White());
    Sprite sprite = Sprite::FromPixels(*renderer, pic);
    Painter p(*renderer);
    struct Case {
        float amount;
        int origin;
        bool clockwise;
    };
    const Case cases[] = {{0.25f, 2, true}, {0.5f, 0, false}, {0.8f, 3, true}, {1.0f, 2, true}};
    for (const Case& c : cases) {
        renderer->BeginFrame(Color::Black());
        p.DrawSpriteFilled(sprite, {100, 100, 400, 300}, FillMethod::Radial360, c.amount, c.origin,
                           c.clockwise);
        renderer->EndFrame();
        ReadBack();
        // Counts lit pixels out of 400 x 300 = 120000. An amount of 0.25 should light about 30000,
        // and the tolerance of 0.06 allows 7200 either way.
        int lit = 0;
        for (int y = 100; y < 400; ++y)
            for (int x = 100; x < 500; ++x) lit += At(x, y).r > 0.5f;
        // Share of area differs from share of angle on a non-square rect, but not by much here.
        EXPECT_NEAR(lit / (400.0 * 300.0), c.amount, 0.06) << c.amount;
    }
    // From the top, clockwise, a quarter is the top-right corner region.
    renderer->BeginFrame(Color::Black());
    // On a square the first quarter turn is exactly the quadrant right of and above the centre
    // (300, 300), which holds (450, 150) but not (150, 150).
    p.DrawSpriteFilled(sprite, {100, 100, 400, 400}, FillMethod::Radial360, 0.25f, 2, true);
    renderer->EndFrame();
    ReadBack();
    EXPECT_GT(At(450, 150).r, 0.5f);
    EXPECT_LT(At(150, 150).r, 0.5f);
}

TEST_F(PainterTest, DrawingOffSkipsTheFrame) {
    Painter p(*renderer);
    // Leaves a known black canvas first. The skipped frame both clears to white and fills white,
    // so either one getting through would show at (50, 50).
    renderer->BeginFrame(Color::Black());
    renderer->EndFrame();
    renderer->SetDrawingEnabled(false);
    renderer->BeginFrame(Color::White());
    p.FillRect({0, 0, 100, 100}, Color::White());
    EXPECT_EQ(renderer->drawCallsThisFrame(), 0);
    renderer->EndFrame();
    renderer->SetDrawingEnabled(true);
    ReadBack();
    EXPECT_PRED2(Near, At(50, 50), Color::Black());  // the skipped frame left the canvas alone
}

TEST_F(PainterTest, ClipLimitsDrawing) {
    Painter p(*renderer);
    renderer->BeginFrame(Color::Black());
    // The fill is 300 wide but the clip 100, so (150, 50) lies in the rectangle and still stays
    // black. The clip is lifted before the frame ends so it does not limit later drawing.
    p.SetClip(Rect{0, 0, 100, 100});
    p.FillRect({0, 0, 300, 300}, Color::White());
    p.SetClip(std::nullopt);
    renderer->EndFrame();
    ReadBack();
    EXPECT_PRED2(Near, At(50, 50), Color::White());
    EXPECT_PRED2(Near, At(150, 50), Color::Black());
}

}  // namespace
}  // namespace Engine::Testing
