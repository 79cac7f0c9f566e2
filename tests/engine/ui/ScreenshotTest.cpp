/*
 * Builds one screen with the widget kinds side by side, runs it headless, saves a picture for
 * people to look at and then samples a few pixels to catch gross errors. The helpers at the top
 * create a configured graphic and return it, so calls can be nested or adjusted afterwards. The
 * test first builds the tree, then runs frames so that layout settles, then scrolls, shows a toast
 * and holds a button, and finally draws the frame it captures. The sampled coordinates are derived
 * from the positions used while building, so moving a widget means recalculating them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiTestSupport.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine::UI::Testing {
namespace {

const Color BG = Color::Hex(0x14102B), PANEL = Color::Hex(0x241B4A), PANEL2 = Color::Hex(0x2E2360),
            OUTLINE = Color::Hex(0x0B0818), DIM = Color::Hex(0xB9B1E0), GOLD = Color::Hex(0xFFC83D),
            GOLD_SHADOW = Color::Hex(0xFF9F1C), GREEN = Color::Hex(0x5BE37D), RED = Color::Hex(0xFF5A5F);
// Indexed by lane for the pads and arrows. The song avatars reuse it with i % 4, so the fifth song
// repeats the first colour.
const Color LANES[4] = {Color::Hex(0xFFB020), Color::Hex(0x20C9B0), Color::Hex(0x9B6BFF),
                        Color::Hex(0xFF4F8B)};

// A graphic of the game's own kind: the chunky lane arrow, drawn through the same pass.
class ArrowGraphic final : public Graphic {
public:
    ArrowDirection direction = ArrowDirection::Left;
    // Uses drawColor() and not the plain color field, so that a button targeting this graphic can
    // tint it; the held lane check at the end depends on that. The shorter side sets the size,
    // which keeps the arrow inside a rectangle that is not square.
    void Draw(UIDrawContext& ctx) override {
        Rect r = rectTransform()->rect();
        ctx.painter.DrawArrow(r.Center(), std::min(r.width, r.height), direction, drawColor(), 7, OUTLINE);
    }
};

// Takes the Image that Box has already put on the object and restyles it. A radius of half the
// height gives fully round ends, as with the 76 tall pills and their radius of 38.
Image* Panel(const std::string& name, Transform* parent, Rect r, Color c, float radius = 28,
             float outline = 6) {
    Image* img = Box(name, parent, r, c)->GetComponent<Image>();
    img->shape = Image::Shape::RoundedRectangle;
    img->cornerRadius = radius;
    img->outlineWidth = outline;
    return img;
}

// The rectangle is relative to the parent, so text that should fill a button is given {0, 0,
// width, height}. An outline of 0 skips SetOutline and leaves the component's own default in
// place.
Text* Label(const std::string& s, Transform* parent, Rect r, int size, Color c, TextAnchor a,
            bool bold = true, int outline = 0) {
    GameObject* go = GameObject::CreateUI("Text", parent);
    go->rectTransform()->Place({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    Text* t = go->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetBold(bold);
    t->color = c;
    t->alignment = a;
    if (outline) t->SetOutline(outline);
    return t;
}

// The ellipse fills r, so it is a true circle only when width and height are equal.
Image* Circle(const std::string& name, Transform* parent, Rect r, Color c, float outline = 6) {
    Image* img = Box(name, parent, r, c)->GetComponent<Image>();
    img->shape = Image::Shape::Ellipse;
    img->outlineWidth = outline;
    return img;
}

// Changes the image it is given and returns the same pointer, so it can wrap a Circle or Panel
// call. The meaning of origin depends on the method: a Radial constant goes with a radial fill,
// OriginLeft or OriginRight with a horizontal one.
Image* Filled(Image* img, FillMethod method, float amount, int origin = 0, bool clockwise = true) {
    img->type = Image::Type::Filled;
    img->fillMethod = method;
    img->fillAmount = amount;
    img->fillOrigin = origin;
    img->fillClockwise = clockwise;
    return img;
}

// Everything the widget layer draws, on one screen laid out as the lobby and battle are.
TEST(UiScreenshotTest, WidgetScreenLooksRight) {
    // This is a plain TEST without the UI fixture, so it makes its own application, renderer,
    // event system and canvas. The application is declared first because the UI renderer holds on
    // to the world it draws, and locals are destroyed in reverse order.
    Application app;
    auto renderer = SdlRenderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    UIRenderer ui(*renderer, &app);
    EventSystem events;
    Canvas* canvas = MakeCanvas("Canvas");
    Transform* root = canvas->gameObject()->transform();

    // Created first so that it lies behind everything else: later siblings draw over earlier ones,
    // and the rest of the screen relies on this creation order.
    Image* bg = Box("Background", root, {0, 0, 1080, 1920}, PANEL2)->GetComponent<Image>();
    bg->gradient = Fill::Kind::Vertical;
    bg->gradientColor = BG;

    // Top bar: pause, song and difficulty, time.
    Image* bar = Box("TopBar", root, {0, 0, 1080, 140}, PANEL)->GetComponent<Image>();
    bar->gradient = Fill::Kind::Vertical;
    bar->gradientColor = Color::Hex(0x1B1438);
    Image* pause = Circle("Pause", root, {30, 22, 96, 96}, Color::Hex(0x3A2D78));
    pause->gameObject()->AddComponent<Button>();
    Label("II", pause->transform(), {0, 0, 96, 96}, 40, Color::White(), TextAnchor::MiddleCenter);
    Label("SONG NAME", root, {160, 20, 600, 100}, 52, Color::White(), TextAnchor::MiddleLeft);
    Label("Hard", root, {560, 20, 200, 100}, 44, RED, TextAnchor::MiddleLeft);
    Label("02:05", root, {780, 20, 270, 100}, 52, DIM, TextAnchor::MiddleRight);

    // A panel of gauges: gift timer ring, radial pie, difficulty pills, a disabled button.
    Image* panel = Panel("Panel", root, {40, 180, 1000, 500}, PANEL);
    Transform* p = panel->transform();
    Label("Rewards", p, {40, 24, 600, 70}, 52, Color::White(), TextAnchor::MiddleLeft);
    Circle("RingBack", p, {60, 120, 220, 220}, Color::Hex(0x1B1438), 0);
    // The ring is three stacked discs: a dark back, a gold one filled to 0.7, and a panel-coloured
    // hole that covers the middle. The hole is inset by 30, (220 - 160) / 2, leaving a band from
    // radius 80 to 110.
    Filled(Circle("Ring", p, {60, 120, 220, 220}, GOLD, 0), FillMethod::Radial360, 0.7f, Image::RadialTop);
    Circle("RingHole", p, {90, 150, 160, 160}, PANEL, 0);
    Label("04:59", p, {60, 120, 220, 220}, 40, Color::White(), TextAnchor::MiddleCenter);
    Label("gift", p, {60, 350, 220, 50}, 34, DIM, TextAnchor::MiddleCenter, false);

    Circle("PieBack", p, {330, 120, 220, 220}, Color::Hex(0x1B1438), 6);
    // The pie is inset by 6 on each side, 220 - 12 = 208, to sit within the back's outline. It
    // runs the other way from the ring, covering 0.35 x 360 = 126 degrees counter-clockwise from
    // the top.
    Filled(Circle("Pie", p, {336, 126, 208, 208}, Color::Hex(0x4DD2FF), 0), FillMethod::Radial360, 0.35f,
           Image::RadialTop, false);
    Label("spin", p, {330, 350, 220, 50}, 34, DIM, TextAnchor::MiddleCenter, false);

    const char* diffs[3] = {"EASY", "NORMAL", "HARD"};
    const Color diffColors[3] = {GREEN, GOLD, RED};
    for (int i = 0; i < 3; ++i) {
        Image* pill = Panel(diffs[i], p, {610, 120.0f + i * 92, 340, 76}, diffColors[i], 38, 5);
        Label(diffs[i], pill->transform(), {0, 0, 340, 76}, 38, OUTLINE, TextAnchor::MiddleCenter);
    }
    Image* disabled = Panel("Claim", p, {610, 400, 340, 76}, GOLD, 38, 5);
    Label("CLAIM", disabled->transform(), {0, 0, 340, 76}, 38, OUTLINE, TextAnchor::MiddleCenter);
    disabled->gameObject()->AddComponent<Button>()->SetInteractable(false);
    disabled->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.45f;  // labels dim with it

    // The battle bar: opponent red from the left, player green from the right, the icon riding it.
    Panel("BarBack", root, {60, 720, 960, 52}, OUTLINE, 26, 0);
    // Both bars occupy the same rectangle and are cut by their fill. The amounts 0.42 and 0.58 add
    // up to 1, so they meet without gap or overlap at x = 66 + 948 x 0.42, about 464.
    Image* red = Panel("Opponent", root, {66, 726, 948, 40}, RED, 20, 0);
    Filled(red, FillMethod::Horizontal, 0.42f, Image::OriginLeft);
    Image* green = Panel("Player", root, {66, 726, 948, 40}, GREEN, 20, 0);
    Filled(green, FillMethod::Horizontal, 0.58f, Image::OriginRight);
    // Subtracting half the icon's width centres it on that seam, and 702 + 44 = 746 matches the
    // middle of the bar.
    Image* icon = Circle("Icon", root, {66 + 948 * 0.42f - 44, 702, 88, 88}, GOLD);
    Label(":)", icon->transform(), {0, 0, 88, 88}, 40, OUTLINE, TextAnchor::MiddleCenter);
    Label("Score 12,400", root, {60, 790, 600, 80}, 50, Color::White(), TextAnchor::MiddleLeft, true, 3);
    Label("Miss 3", root, {620, 790, 400, 80}, 50, Color::Hex(0xFFD84D), TextAnchor::MiddleRight, true, 3);

    // A song list in a clipped scroll view, scrolled a little.
    GameObject* view = GameObject::CreateUI("SongView", root);
    view->rectTransform()->Place({0, 0}, {0, 0}, {40, 900}, {1000, 630});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateUI("Content", view->transform());
    // The height is left at 0 for the fitter to set: five rows of 180 and four gaps of 14 make
    // 956, which is 326 more than the 630 tall view and so leaves something to scroll.
    content->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {1000, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 14;
    column->childControlWidth = column->childForceExpandWidth = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content->rectTransform());
    const char* songs[5] = {"Midnight Drive", "Neon Heart", "Stage Fright", "Arena Storm", "Breakbeat Rush"};
    for (int i = 0; i < 5; ++i) {
        Image* row = Panel(songs[i], content->transform(), {0, 0, 1000, 180}, i % 2 ? PANEL2 : PANEL);
        Transform* rt = row->transform();
        Circle("Avatar", rt, {24, 30, 120, 120}, LANES[i % 4]);
        Label(songs[i], rt, {170, 24, 440, 70}, 44, Color::White(), TextAnchor::MiddleLeft);
        Label("< EASY >", rt, {170, 96, 300, 60}, 36, GREEN, TextAnchor::MiddleLeft);
        // The number of gold stars is i % 4, so the rows show 0, 1, 2, 3 and 0, covering each
        // possible rating.
        for (int s = 0; s < 3; ++s)
            Circle("Star", rt, {480.0f + s * 44, 108, 36, 36}, s < i % 4 ? GOLD : Color::Hex(0x1B1438), 3);
        Image* play = Panel("Play", rt, {730, 45, 240, 90}, GREEN, 45, 5);
        play->gameObject()->AddComponent<Button>();
        // The fourth song shows a price in place of PLAY, and its button turns gold below.
        Label(i == 3 ? "500" : "PLAY", play->transform(), {0, 0, 240, 90}, 40, OUTLINE,
              TextAnchor::MiddleCenter);
        if (i == 3) play->color = GOLD;
    }
    // Page dots.
    for (int i = 0; i < 4; ++i)
        Circle("Dot", root, {450.0f + i * 50, 1560, 28, 28}, i == 1 ? Color::White() : Color::Hex(0x3A2D78),
               0);

    // Lane buttons on the button line; the second is held.
    Button* lanes[4];
    for (int i = 0; i < 4; ++i) {
        Image* pad = Panel("Lane" + std::to_string(i), root, {70.0f + i * 240, 1660, 200, 200},
                           LANES[i].WithAlpha(0.25f), 36, 6);
        GameObject* arrowGo = GameObject::CreateUI("Arrow", pad->transform());
        // An inset of 25 on each side centres the 150 wide arrow in the 200 wide pad, so the pad's
        // centre is also the arrow's.
        arrowGo->rectTransform()->Place({0, 0}, {0, 0}, {25, 25}, {150, 150});
        auto* arrow = arrowGo->AddComponent<ArrowGraphic>();
        // The lane index is cast straight to the enum, so the order of the ArrowDirection values
        // decides which arrow each lane shows.
        arrow->direction = static_cast<ArrowDirection>(i);
        arrow->color = LANES[i];
        lanes[i] = pad->gameObject()->AddComponent<Button>();
        // Press feedback goes to the arrow and not to the pad behind it, which is what the pixel
        // check on the held lane looks for.
        lanes[i]->SetTargetGraphic(arrow);
    }

    // Added last under the root so that it draws over the other widgets.
    GameObject* toastGo = GameObject::CreateUI("Toast", root);
    Toast* toast = toastGo->AddComponent<Toast>();

    // Layout has to run before the scroll position is set, because a normalized position is a
    // share of the content's overflow. With 1 at the top, 0.8 then moves the list by 0.2 x 326,
    // about 65 units.
    app.RunFrames(2);
    scroll->SetVerticalNormalizedPosition(0.8f);
    toast->Show("Not Enough Golds ", 2, GOLD_SHADOW);
    // There is no matching PointerUp, so the second lane is still held when the frame is captured.
    events.PointerDown(0, lanes[1]->gameObject()->rectTransform()->WorldRect().Center());
    // Headless runs draw only the frames they capture.
    renderer->SetDrawingEnabled(false);
    app.RunSeconds(0.5);
    // Drawing must be back on before this last frame, since its pixels are the ones saved and read
    // below.
    renderer->SetDrawingEnabled(true);
    app.RunFrame();

    std::filesystem::path dir = std::filesystem::path(KESTREL_BINARY_DIR) / "screenshots";
    // Succeeds quietly when the directory exists. The file name is fixed, so each run replaces the
    // previous picture.
    std::filesystem::create_directories(dir);
    std::string file = (dir / "ui_widgets.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(file));

    std::vector<uint32_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    // Pixels are stored row by row, CANVAS_WIDTH to a row, and callers must keep x and y inside
    // the canvas. The cast makes the index arithmetic unsigned and wide before multiplying.
    auto at = [&](int x, int y) {
        return PixelCanvas::Unpack(px[static_cast<size_t>(y) * CANVAS_WIDTH + x]);
    };
    // Allows 0.03 per channel, between 7 and 8 steps out of 255, to absorb rounding and blending.
    // Alpha is not compared.
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    };
    // Both samples lie on the bar's middle line and stay clear of the icon, which covers x 420 to
    // 508.
    EXPECT_TRUE(near(at(100, 746), RED));    // opponent part of the bar
    EXPECT_TRUE(near(at(980, 746), GREEN));  // player part
    // The gift ring (centre 210, 410; band 80..110 out) is filled clockwise from the top to 252 degrees.
    EXPECT_TRUE(near(at(280, 340), GOLD));
    // From the centre this is 82 left and 47 down, about 94.5 away and so inside the band. The
    // samples at 240 and 300 degrees straddle the 252 degree end, which checks both the amount and
    // the direction.
    EXPECT_TRUE(near(at(128, 457), GOLD));            // 240 degrees
    EXPECT_FALSE(near(at(124, 360), GOLD));           // 300 degrees
    EXPECT_TRUE(near(at(540, 1535), at(540, 1545)));  // nothing of the list leaks below its viewport
    // The held lane's arrow is tinted darker than its neighbour's.
    Color held = at(70 + 240 + 100, 1760), free = at(70 + 100, 1760);
    // Compares summed channels: 0x20C9B0 adds up to 32 + 201 + 176 = 409, so the held arrow has to
    // come out below about 368.
    EXPECT_LT(held.r + held.g + held.b, (LANES[1].r + LANES[1].g + LANES[1].b) * 0.9f);
    EXPECT_TRUE(near(free, LANES[0]));
    EXPECT_TRUE(toast->isShowing());
}

}  // namespace
}  // namespace Engine::UI::Testing
