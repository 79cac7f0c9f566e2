// A screen of every kind of widget the game draws (texts, pictures, shapes, filled bars, a
// scrolled picture, particles and a character skeleton playing its animations), run on the fixed
// 1/60 s step and written to PNG at a chosen time. Headless it draws offscreen; with --window the
// same frames go through a real SDL window, so the two pictures can be compared.
//   uidemo --out FILE [--at SECONDS] [--window] [--assets DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "game/gameplay/SkeletonGraphic.h"

using namespace Engine;
using UI::Image;
using UI::Text;
using UI::TextAnchor;

namespace {

const Color BG = Color::Hex(0x14102B), PANEL = Color::Hex(0x241B4A), PANEL2 = Color::Hex(0x2E2360),
            OUTLINE = Color::Hex(0x0B0818), DIM = Color::Hex(0xB9B1E0), GOLD = Color::Hex(0xFFC83D),
            GREEN = Color::Hex(0x5BE37D), RED = Color::Hex(0xFF5A5F), CYAN = Color::Hex(0x4DD2FF),
            VIOLET = Color::Hex(0x9B6BFF);

// Filled from the command line. An empty out is refused, while empty assets fall back to the
// source tree's folder.
struct Options {
    std::string out;
    double at = 1.5;
    bool window = false;
    std::filesystem::path assets;
};

// A null reason prints the usage line alone, as --help does; that caller ignores the 2 and exits
// with 0.
int Usage(const char* why) {
    if (why) std::fprintf(stderr, "uidemo: %s\n", why);
    std::fprintf(stderr, "usage: uidemo --out FILE [--at SECONDS] [--window] [--assets DIR]\n");
    return 2;
}

// Base of the widgets below: the rectangle is an offset and size within the parent, so moving a
// panel moves its contents with it.
GameObject* Box(const std::string& name, Transform* parent, Rect r) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->Place({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    return go;
}

// Returns the image so callers can add a gradient, sprite or component. Raycasts are off because
// nothing on this screen reacts to a pointer.
Image* Shape(const std::string& name, Transform* parent, Rect r, Color c,
             Image::Shape shape = Image::Shape::Rectangle, float radius = 0, float outline = 0) {
    Image* img = Box(name, parent, r)->AddComponent<Image>();
    img->color = c;
    img->shape = shape;
    img->cornerRadius = radius;
    img->outlineWidth = outline;
    img->raycastTarget = false;
    return img;
}

// The radius is half the shorter side, which makes the ends fully round: a 908 by 44 bar gets 22.
// The amount is a fraction of the whole, from 0 to 1.
Image* Bar(const std::string& name, Transform* parent, Rect r, Color c, FillMethod method, float amount,
           Image::Shape shape = Image::Shape::RoundedRectangle, int origin = 0) {
    Image* img = Shape(name, parent, r, c, shape, std::min(r.width, r.height) / 2);
    img->type = Image::Type::Filled;
    img->fillMethod = method;
    img->fillAmount = amount;
    img->fillOrigin = origin;
    return img;
}

Text* Label(const std::string& s, Transform* parent, Rect r, int size, Color c, TextAnchor a,
            bool bold = true, int outline = 0) {
    Text* t = Box("Text", parent, r)->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetBold(bold);
    t->color = c;
    t->alignment = a;
    if (outline) t->SetOutline(outline);
    return t;
}

// A picture made in code: a gold star on a violet tile with a light rim.
Sprite StarPicture(Renderer& renderer) {
    const int n = 128;
    PixelCanvas px(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres map to -1..1, so x = 0 gives about -0.992 and x = 127 about 0.992,
            // symmetric around the middle.
            float u = (x + 0.5f) / n * 2 - 1, v = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
            // The edge radius swings between 0.3 and 0.8 five times per turn, which makes five
            // points. The quarter-turn phase puts one tip at angle -90 degrees, towards row 0.
            float star = 0.55f + 0.25f * std::cos(5 * a + Mathf::PI / 2);
            // The rim is six pixels wide on each side (0 to 5 and 122 to 127). The star reaches
            // 0.8 at most, so it cannot touch the rim at 0.9.
            Color c = r < star ? GOLD : (std::max(std::abs(u), std::abs(v)) > 0.9f ? DIM : VIOLET);
            px.Set(x, y, c);
        }
    return Sprite::FromPixels(renderer, px);
}

// Diagonal stripes that tile seamlessly, for the scrolled backdrop band.
Sprite StripePicture(Renderer& renderer) {
    const int n = 64;
    PixelCanvas px(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) px.Set(x, y, ((x + y) / 16) % 2 ? PANEL2 : Color::Hex(0x3A2D78));
    return Sprite::FromPixels(renderer, px);
}

// Keeps a band's picture moving; the same steady step in both runs gives the same offset.
class Scroller final : public Behaviour {
public:
    Image* image = nullptr;
    Vector2 speed{};

protected:
    // Scaling by the frame's time makes the offset depend on elapsed time: at 0.4 per second, 1.5
    // s adds about 0.6.
    void Update() override { image->uvOffset += speed * Time::deltaTime(); }
};

// Plays the singing animations one after another over the idle loop, as a battle does.
class SingLoop final : public Behaviour {
public:
    // Must be set before Start runs, since Next uses it unchecked; BuildScreen assigns it right
    // after adding the component.
    SkeletonView* view = nullptr;

protected:
    void Start() override { Next(); }
    // Replaces whatever track 0 is playing with the next sing, queues the idle loop behind it,
    // then schedules itself again. With calls near 0, 0.6 and 1.2 s, the default capture at 1.5 s
    // falls in the turn of "aaa".
    void Next() {
        static const char* const SINGS[] = {"iii", "ooo", "aaa", "eee"};
        // The index advances even when no entry comes back, so a missing animation costs one turn
        // and does not stop the cycle. The 4 must match the length of SINGS.
        if (TrackEntry* sing = view->AnimationState()->SetAnimation(0, SINGS[index_++ % 4], false))
            sing->mixDuration = 0.1f;
        view->AnimationState()->AddAnimation(0, "idle", true, 0);
        Invoke("Next", 0.6f, [this] { Next(); });
    }

private:
    int index_ = 0;
};

// Builds the tree from back to front, because later siblings cover earlier ones. It returns false
// only when the character's skeleton fails to load, after printing the reason.
bool BuildScreen(Renderer& renderer, const std::filesystem::path& assets) {
    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<UI::Canvas>();
    Transform* root = canvasGo->transform();

    Image* bg = Shape("Background", root, {0, 0, 1080, 1920}, PANEL2);
    bg->gradient = Fill::Kind::Vertical;
    bg->gradientColor = BG;

    // Title bar with a scrolled band below it.
    Image* bar = Shape("TopBar", root, {0, 0, 1080, 150}, PANEL);
    bar->gradient = Fill::Kind::Vertical;
    bar->gradientColor = Color::Hex(0x1B1438);
    Label("WIDGETS", root, {40, 20, 600, 110}, 64, Color::White(), TextAnchor::MiddleLeft, true, 4);
    Label("Kestrel UI", root, {600, 20, 440, 110}, 44, DIM, TextAnchor::MiddleRight, false);
    // White leaves the stripe picture's own colours untinted.
    Image* band = Shape("Band", root, {0, 150, 1080, 60}, Color::White());
    band->sprite = StripePicture(renderer);
    auto* scroller = band->gameObject()->AddComponent<Scroller>();
    scroller->image = band;
    scroller->speed = {0.4f, 0};

    // Pictures: native size, stretched, preserved aspect, tinted, and a faded group.
    Image* panel =
        Shape("Pictures", root, {40, 240, 1000, 350}, PANEL, Image::Shape::RoundedRectangle, 28, 6);
    Transform* p = panel->transform();
    Label("Pictures", p, {30, 16, 500, 60}, 44, Color::White(), TextAnchor::MiddleLeft);
    Sprite star = StarPicture(renderer);
    // The first spot matches the star's 128 pixel size. The next two share one size, so they
    // differ only in preserveAspect: one stretches to 260 by 180, the other fits a 180 square.
    const Rect spots[4] = {{40, 96, 128, 128}, {210, 96, 260, 180}, {510, 96, 260, 180}, {810, 96, 150, 180}};
    for (int i = 0; i < 4; ++i) {
        Image* img = Shape("Star" + std::to_string(i), p, spots[i], Color::White());
        img->sprite = star;
        if (i == 2) img->preserveAspect = true;
        if (i == 3) img->color = CYAN;
    }
    Shape("Faded", p, {40, 292, 920, 40}, GOLD, Image::Shape::RoundedRectangle, 20)
        ->gameObject()
        ->AddComponent<UI::CanvasGroup>()
        ->alpha = 0.4f;

    // Filled bars: horizontal from either side, vertical, radial rings and pies.
    Image* gauges = Shape("Gauges", root, {40, 620, 1000, 520}, PANEL, Image::Shape::RoundedRectangle, 28, 6);
    Transform* g = gauges->transform();
    Label("Bars", g, {30, 16, 500, 60}, 44, Color::White(), TextAnchor::MiddleLeft);
    Shape("HealthBack", g, {40, 100, 920, 56}, OUTLINE, Image::Shape::RoundedRectangle, 28);
    // Inset by 6 on each side of its back, so 920 by 56 becomes 908 by 44 and a dark border stays
    // visible.
    Bar("Opponent", g, {46, 106, 908, 44}, RED, FillMethod::Horizontal, 0.4f);
    // Fills from the right over the same rectangle as the opponent's bar. The amounts 0.4 and 0.6
    // add up to 1, so the two meet about 363 units from the left without a gap or overlap.
    Bar("Player", g, {46, 106, 908, 44}, GREEN, FillMethod::Horizontal, 0.6f, Image::Shape::RoundedRectangle,
        Image::OriginRight);
    Shape("LoadBack", g, {40, 180, 920, 36}, OUTLINE, Image::Shape::RoundedRectangle, 18);
    Bar("Loading", g, {44, 184, 912, 28}, GOLD, FillMethod::Horizontal, 0.9f);
    for (int i = 0; i < 4; ++i) {
        const Color lanes[4] = {Color::Hex(0xFFB020), Color::Hex(0x20C9B0), VIOLET, Color::Hex(0xFF4F8B)};
        Shape("ColumnBack", g, {60.0f + i * 70, 250, 44, 230}, OUTLINE, Image::Shape::RoundedRectangle, 22);
        // Inset by 4 within its back; the four amounts are 0.25, 0.47, 0.69 and 0.91, giving
        // rising levels.
        Bar("Column", g, {64.0f + i * 70, 254, 36, 222}, lanes[i], FillMethod::Vertical, 0.25f + 0.22f * i);
    }
    Shape("RingBack", g, {380, 250, 230, 230}, Color::Hex(0x1B1438), Image::Shape::Ellipse);
    Bar("Ring", g, {380, 250, 230, 230}, GOLD, FillMethod::Radial360, 0.7f, Image::Shape::Ellipse,
        Image::RadialTop);
    // Turns the filled disc into a ring by covering its middle in the panel's colour. The offset
    // of 35 on each side sets the ring's thickness, and it must come after the disc and before the
    // label.
    Shape("RingHole", g, {415, 285, 160, 160}, PANEL, Image::Shape::Ellipse);
    Label("70%", g, {380, 250, 230, 230}, 46, Color::White(), TextAnchor::MiddleCenter);
    Shape("PieBack", g, {680, 250, 230, 230}, Color::Hex(0x1B1438), Image::Shape::Ellipse, 0, 6);
    // Runs counter-clockwise from the top, the opposite way to the ring, so both directions appear
    // in the picture.
    Bar("Pie", g, {690, 260, 210, 210}, CYAN, FillMethod::Radial360, 0.35f, Image::Shape::Ellipse,
        Image::RadialTop)
        ->fillClockwise = false;

    // The stage: a floor, a character singing, sparks rising beside him.
    Image* stage = Shape("Stage", root, {40, 1180, 1000, 700}, PANEL, Image::Shape::RoundedRectangle, 28, 6);
    Transform* s = stage->transform();
    Image* floor = Shape("Floor", s, {6, 520, 988, 174}, Color::Hex(0x3A2C6E));
    floor->gradient = Fill::Kind::Vertical;
    floor->gradientColor = PANEL;
    Shape("Shadow", s, {350, 500, 300, 50}, Color(0.02f, 0.01f, 0.06f, 0.45f), Image::Shape::Ellipse);
    Label("Stage", s, {30, 16, 500, 60}, 44, Color::White(), TextAnchor::MiddleLeft);
    Label("Score 12,400", s, {560, 16, 410, 60}, 40, GOLD, TextAnchor::MiddleRight, true, 3);

    // Loaded before the view is made, so a failure leaves no half-built character; main then exits
    // with 1.
    auto loaded = SkeletonData::Load((assets / "characters" / "boy.json").string());
    if (!loaded) {
        std::fprintf(stderr, "uidemo: %s\n", loaded.error.c_str());
        return false;
    }
    // A box of no size acts as a point for the skeleton: x 500 is the middle of the stage, and 525
    // is the centre of the shadow.
    GameObject* viewGo = Box("Boy", s, {500, 525, 0, 0});
    viewGo->transform()->SetLocalScale({0.9f, 0.9f, 1});
    auto* view = viewGo->AddComponent<SkeletonView>();
    // The data goes in before SingLoop is added, because that component drives this view's
    // animation state.
    view->SetSkeletonData(loaded.data);
    viewGo->AddComponent<Kestrel::SkeletonGraphic>()->view = view;
    viewGo->AddComponent<SingLoop>()->view = view;

    auto* sparks = Box("Sparks", s, {800, 520, 120, 20})->AddComponent<ParticleSystem>();
    sparks->looping = true;
    sparks->duration = 1;
    sparks->rateOverTime = 30;
    // At 30 sparks a second living at most 1.4 s, about 42 are alive at once, so the cap of 64 is
    // not reached.
    sparks->maxParticles = 64;
    sparks->angle = 0;
    sparks->spread = 40;
    sparks->emitterSize = {120, 10};
    sparks->startSpeed = {180, 320};
    sparks->startLifetime = {0.8f, 1.4f};
    sparks->startSize = {14, 26};
    sparks->gravity = 120;
    sparks->startColor = GOLD;
    // The end alpha of 0 fades each spark out before it is removed, so none vanishes abruptly.
    sparks->colorOverLifetimeEnd = Color(1, 0.4f, 0.3f, 0);
    sparks->sizeOverLifetime = {1, 0.3f};
    sparks->blend = BlendMode::Additive;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the option's value, so the loop does not read it as another option; returns
        // null when the option comes last.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--out") {
            const char* v = value();
            if (!v) return Usage("--out needs a file");
            o.out = v;
        } else if (a == "--at") {
            const char* v = value();
            char* end = nullptr;
            o.at = v ? std::strtod(v, &end) : -1;
            // A missing value is tested first, as end is still null then. Text left after the
            // number is refused, so "1.5s" fails.
            if (!v || *end || o.at < 0) return Usage("--at needs a time in seconds, 0 or more");
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--assets") {
            const char* v = value();
            if (!v) return Usage("--assets needs a folder");
            o.assets = v;
        } else if (a == "--help" || a == "-h") {
            Usage(nullptr);
            return 0;
        } else {
            return Usage(("unknown argument " + a).c_str());
        }
    }
    if (o.out.empty()) return Usage("--out is required");
    if (o.assets.empty()) o.assets = std::filesystem::path(KESTREL_SOURCE_DIR) / "assets";

    Log::SetEnabled(false);
    // Declared before the application and the UI renderer, so they are destroyed after them and
    // the renderer outlives the code that refers to it.
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlRenderer> offscreen;
    Renderer* renderer = nullptr;
    if (o.window) {
        WindowOptions wo;
        wo.title = "Kestrel UI demo";
        wo.vsync = false;  // the fixed step sets the pace; nothing to wait for
        window = Window::Create(wo);
        if (!window) {
            std::fprintf(stderr, "uidemo: cannot open a window (no display?)\n");
            return 1;
        }
        renderer = &window->renderer();
    } else {
        offscreen = SdlRenderer::CreateOffscreen();
        if (!offscreen) {
            std::fprintf(stderr, "uidemo: cannot make the offscreen renderer\n");
            return 1;
        }
        renderer = offscreen.get();
    }

    Application app;  // the fixed 1/60 s step in both modes: the same frames, the same picture
    UI::UIRenderer ui(*renderer, &app);
    ui.clearColor = BG;
    if (window)
        app.AddParticipant(FramePhase::PlatformEvents, [&] {
            window->PumpEvents();
            window->events().Drain([&](const PlatformEvent& e) {
                // Quitting only raises a flag, which the frame loop below checks before its next
                // frame.
                if (e.type == PlatformEventType::Quit) app.Quit();
            });
        });
    if (!BuildScreen(*renderer, o.assets)) return 1;

    // Headless draws only the frame it captures; the window shows every frame.
    if (!window) renderer->SetDrawingEnabled(false);
    const double step = 1.0 / 60.0;
    while (!app.QuitRequested()) {
        // True when this frame's step reaches the chosen time. The small tolerance absorbs
        // rounding in the summed steps, so 1.5 s ends on frame 90 and not 91. With --at 0 the
        // first frame is already the last, so one frame is still drawn.
        const bool last = Time::unscaledTimeAsDouble() + step >= o.at - 1e-9;
        // Must come before RunFrame, or the headless frame to be saved would be run without
        // drawing.
        if (last) renderer->SetDrawingEnabled(true);
        app.RunFrame();
        if (last) break;
    }
    // Also catches a close during the last frame, in which case no picture is written.
    if (app.QuitRequested()) {
        std::fprintf(stderr, "uidemo: the window was closed before %g s\n", o.at);
        return 1;
    }
    if (!renderer->SaveScreenshot(o.out)) {
        std::fprintf(stderr, "uidemo: cannot write %s\n", o.out.c_str());
        return 1;
    }
    // The written path is the sole output on stdout; errors go to stderr, so a script can read the
    // path directly.
    std::printf("%s\n", o.out.c_str());
    return 0;
}
