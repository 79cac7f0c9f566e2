/*
 * Checks what the UI puts on screen: first the fill geometry alone, by comparing polygon areas,
 * then whole frames rendered offscreen and read back as pixels. The fixture ties a UIRenderer to
 * the application, so running a frame also draws, and Frame stores the result for At to sample.
 * The background is black, so a zero channel means that nothing of that colour shows there. The
 * last test turns on a counter in the replaced operator new, which serves the whole program, only
 * around the draws it measures.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "UiTestSupport.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

// Counts heap allocations while a test asks, to prove a warmed-up frame makes none.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace
// Replaced as a pair on top of malloc; the compiler cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Array new is counted too, because its default form calls this operator; a direct malloc is
    // not.
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace Engine::UI::Testing {
namespace {

// Area of a polygon (shoelace).
float Area(const std::vector<Vector2>& p) {
    float a = 0;
    // The modulo closes the polygon from the last point to the first. A 400 x 200 rectangle sums
    // to 160000 and gives 80000; an empty polygon skips the loop and gives 0.
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    // The sum's sign depends on the winding direction, so it is dropped.
    return std::abs(a) / 2;
}

TEST(FillGeometryTest, FilledShapesShowTheirShare) {
    struct Case {
        Image::Shape shape;
        Rect r;
        FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        float share;
    };
    const Rect wide{0, 0, 400, 200}, square{100, 100, 300, 300};
    // On the wide rectangle the radial shares are halves and three quarters, as the quadrants of a
    // rectangle have equal areas whatever its proportions. An eighth of a turn is an eighth of the
    // area only on the square.
    const Case cases[] = {
        {Image::Shape::Rectangle, wide, FillMethod::Horizontal, 0.25f, 0, true, 0.25f},
        {Image::Shape::Rectangle, wide, FillMethod::Horizontal, 0.25f, 1, true, 0.25f},
        {Image::Shape::Rectangle, wide, FillMethod::Vertical, 0.6f, 0, true, 0.6f},
        {Image::Shape::Rectangle, wide, FillMethod::Radial360, 0.5f, 0, true, 0.5f},
        {Image::Shape::Rectangle, wide, FillMethod::Radial360, 0.75f, 2, false, 0.75f},
        {Image::Shape::Rectangle, square, FillMethod::Radial360, 0.125f, 1, true, 0.125f},
        {Image::Shape::Rectangle, square, FillMethod::Radial360, 0.999f, 3, true, 0.999f},
        {Image::Shape::Ellipse, square, FillMethod::Radial360, 0.25f, 0, true, 0.25f},
        {Image::Shape::Ellipse, wide, FillMethod::Radial360, 0.5f, 2, true, 0.5f},
        {Image::Shape::RoundedRectangle, wide, FillMethod::Radial360, 0.5f, 3, false, 0.5f},
        {Image::Shape::RoundedRectangle, wide, FillMethod::Horizontal, 0.5f, 0, true, 0.5f},
        {Image::Shape::Rectangle, wide, FillMethod::Radial360, 0.0f, 0, true, 0.0f},
    };
    std::vector<Vector2> contour, part;
    for (const Case& c : cases) {
        Image::ShapeContour(c.shape, c.r, 40, 16, contour);
        Image::FillContour(contour, c.r, c.method, c.amount, c.origin, c.clockwise, part);
        // Shares are measured against the contour's own area, since ellipses and rounded
        // rectangles cover less than their rectangle.
        float whole = Area(contour);
        // part still holds the previous case's polygon here, so this also shows that FillContour
        // replaces its output.
        if (c.share == 0) {
            EXPECT_TRUE(part.empty());
            continue;
        }
        EXPECT_NEAR(Area(part) / whole, c.share, 0.004f)
            << "shape " << int(c.shape) << " method " << int(c.method) << " amount " << c.amount << " origin "
            << c.origin;
    }
    // Which side a quarter covers: from the top, clockwise is the top-right quadrant.
    Image::ShapeContour(Image::Shape::Rectangle, square, 0, 4, contour);
    for (bool clockwise : {true, false}) {
        Image::FillContour(contour, square, FillMethod::Radial360, 0.25f, Image::RadialTop, clockwise, part);
        Vector2 mean{};
        // The square is centred on (250, 250) and y grows downwards. A top-right quarter with only
        // its four corners averages (325, 175), its mirror image (175, 175).
        for (Vector2 p : part) mean += p / static_cast<float>(part.size());
        EXPECT_EQ(mean.x > 250, clockwise);
        EXPECT_LT(mean.y, 250);
    }
}

class DrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        renderer = SdlRenderer::CreateOffscreen();
        // A fatal failure here ends SetUp before the null renderer is dereferenced, and the test
        // body is then not run.
        ASSERT_NE(renderer, nullptr);
        ui = std::make_unique<UIRenderer>(*renderer, &app);
        ui->clearColor = Color::Black();
    }
    void Frame() {
        app.RunFrame();
        ASSERT_TRUE(renderer->ReadPixels(pixels));
    }
    Color At(int x, int y) const {
        // Pixels lie row by row, CANVAS_WIDTH to a row. There is no bounds check, so x and y must
        // be inside the canvas and a Frame must have run.
        return PixelCanvas::Unpack(pixels[static_cast<size_t>(y) * CANVAS_WIDTH + x]);
    }

    std::unique_ptr<SdlRenderer> renderer;
    // Declared after the renderer it draws with, so it is destroyed first.
    std::unique_ptr<UIRenderer> ui;
    std::vector<uint32_t> pixels;
};

TEST_F(DrawTest, FilledImagesDrawOnlyTheirPart) {
    Image* pie = Box("Pie", root, {100, 100, 400, 400})->GetComponent<Image>();
    pie->type = Image::Type::Filled;
    pie->fillMethod = FillMethod::Radial360;
    pie->fillOrigin = Image::RadialTop;
    pie->fillAmount = 0;
    Image* bar = Box("Bar", root, {100, 600, 800, 60})->GetComponent<Image>();
    bar->type = Image::Type::Filled;
    // The bar's method and origin stay at their defaults, which the checks below expect to fill
    // from the left.
    bar->fillAmount = 0;
    Frame();
    for (int x = 100; x < 900; x += 50) EXPECT_EQ(At(x, 630).r, 0) << x;  // fill 0 draws nothing
    EXPECT_EQ(At(300, 200).r, 0);

    pie->fillAmount = 0.5f;  // from the top, clockwise: the right half
    bar->fillAmount = 0.5f;
    Frame();
    // The pie's centre is (300, 300), so x 400 lies in the filled half and x 200 in the empty one.
    EXPECT_GT(At(400, 200).r, 0.99f);
    EXPECT_GT(At(400, 450).r, 0.99f);
    EXPECT_EQ(At(200, 200).r, 0);
    EXPECT_EQ(At(200, 450).r, 0);
    EXPECT_GT(At(490, 300).r, 0.99f);  // the corners of the square are covered too
    EXPECT_GT(At(490, 495).r, 0.99f);
    // The bar runs from x 100 to 900, so half of it ends at 500.
    EXPECT_GT(At(480, 630).r, 0.99f);
    EXPECT_EQ(At(520, 630).r, 0);
}

TEST_F(DrawTest, GroupAlphaMultipliesAndHiddenCamerasDrawNothing) {
    GameObject* outer = GameObject::CreateUI("Outer", root);
    outer->rectTransform()->Stretch();
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = GameObject::CreateUI("Inner", outer->transform());
    inner->rectTransform()->Stretch();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* img = Box("White", inner->transform(), {0, 0, 200, 200})->GetComponent<Image>();
    img->color = Color(1, 1, 1, 0.8f);
    Frame();
    EXPECT_NEAR(At(100, 100).r, 0.2f, 0.01f);  // 0.5 x 0.5 x 0.8 of white over black
    innerGroup->ignoreParentGroups = true;
    Frame();
    // Without the outer group's 0.5, what remains is 0.5 x 0.8.
    EXPECT_NEAR(At(100, 100).r, 0.4f, 0.01f);

    GameObject* camGo = GameObject::Create("GameplayCamera");
    canvas->SetWorldCamera(camGo->AddComponent<Camera>());
    Frame();
    EXPECT_GT(At(100, 100).r, 0.3f);
    // The canvas itself stays active; switching off its camera's object is enough to hide it.
    camGo->SetActive(false);
    Frame();
    EXPECT_EQ(At(100, 100).r, 0);
}

TEST_F(DrawTest, ViewportsClipAndSortingOrderStacksCanvases) {
    GameObject* view = GameObject::CreateUI("Viewport", root);
    view->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {500, 500});
    view->AddComponent<RectMask2D>();
    Box("Row", view->transform(), {0, 400, 500, 300}, Color::Hex(0x00FF00));
    Canvas* top = MakeCanvas("Top", 5);
    Box("Red", top->gameObject()->transform(), {800, 0, 200, 200}, Color::Hex(0xFF0000));
    Box("Blue", root, {800, 0, 200, 200}, Color::Hex(0x0000FF));  // created later, sorted lower
    Frame();
    // The row covers y 400 to 700 but the viewport ends at 500, so only the first of these points
    // shows it.
    EXPECT_GT(At(100, 450).g, 0.99f);
    EXPECT_EQ(At(100, 550).g, 0);
    EXPECT_GT(At(900, 100).r, 0.99f);
    EXPECT_EQ(At(900, 100).b, 0);
}

TEST_F(DrawTest, WarmFramesAllocateNothingAndSkippedFramesDrawNothing) {
    for (int i = 0; i < 6; ++i) {
        GameObject* row = Box("Row", root, {40, 200.0f + i * 200, 1000, 180}, Color::Hex(0x241B4A));
        Image* img = row->GetComponent<Image>();
        img->shape = Image::Shape::RoundedRectangle;
        img->cornerRadius = 28;
        img->outlineWidth = 6;
        GameObject* label = GameObject::CreateUI("Label", row->transform());
        label->rectTransform()->Stretch(30, 0, 30, 0);
        Text* t = label->AddComponent<Text>();
        t->SetText("Song " + std::to_string(i));
        t->SetFontSize(56);
        t->SetBold(true);
        t->SetOutline(2);
        t->alignment = TextAnchor::MiddleLeft;
        Image* fill =
            Box("Fill", row->transform(), {600, 70, 300, 40}, Color::Hex(0x5BE37D))->GetComponent<Image>();
        fill->type = Image::Type::Filled;
        // Amounts run from 0.3 to 0.8, so both fill methods have a partial shape to build and no
        // fill is empty.
        fill->fillMethod = i % 2 ? FillMethod::Radial360 : FillMethod::Horizontal;
        fill->fillAmount = 0.3f + 0.1f * i;
    }
    // Buffers and caches that grow on first use must do so before counting starts.
    app.RunFrames(3);
    g_allocations = 0;
    g_counting = true;
    // Called directly rather than through the application, so only drawing is counted and not the
    // rest of a frame.
    ui->DrawFrame();
    ui->DrawFrame();
    // Counting stops before the checks, which may allocate themselves.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Six rows with three graphics each: background, label and fill. The count is for one frame,
    // not a running total.
    EXPECT_EQ(ui->graphicsDrawn(), 18);

    int drawn = ui->framesDrawn();
    renderer->SetDrawingEnabled(false);
    app.RunFrames(5);
    EXPECT_EQ(ui->framesDrawn(), drawn);
    renderer->SetDrawingEnabled(true);
    app.RunFrame();
    // Exactly one more: skipped frames are not made up for later.
    EXPECT_EQ(ui->framesDrawn(), drawn + 1);
}

}  // namespace
}  // namespace Engine::UI::Testing
