/*
 * Paints the stage backgrounds in six looks, each built back to front from simple shapes.
 * LookForPath picks a look from a file name; Draw makes one random generator from the seed and
 * hands it, with the variant, to that look's function. Each look starts with Sky, adds its
 * scenery, lays StageFloor over the lower part and then puts its gear in front. The variant
 * chooses a palette in four of the looks, while the rooftop and the mashup ignore it. All random
 * values come from the one generator in drawing order, so adding, removing or moving a draw
 * changes what is drawn after it.
 */
#include "tools/artgen/Backdrop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/Draw.h"

namespace Kestrel::Artgen {

using Engine::Color;
using Engine::Fill;
using Engine::Painter;
using Engine::Rect;
using Engine::Vector2;

namespace {

constexpr float W = Backdrop::WIDTH;
constexpr float H = Backdrop::HEIGHT;
// Y grows downwards. BACK is where the stage floor begins, and everything below it is painted over
// by StageFloor; FLOOR is the line on which speakers, cabinets and amps stand.
constexpr float FLOOR = Backdrop::FLOOR_Y;
constexpr float BACK = Backdrop::STAGE_BACK_Y;
constexpr float PI = 3.14159265358979f;
// Where the three characters stand (opponent, girl, boy): pools of light go there.
constexpr float SPOTS[] = {210, 540, 870};

Color C(uint32_t hex, float a = 1) {
    return Color::Hex(hex, a);
}
Color Dark() {
    return C(OUTLINE);
}
// Moves from a at t = 0 to b at t = 1, so mixing in Dark() with 0.35 darkens a colour by about a
// third.
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// Filled by position at each call, and the first five fields share one type, so reordering them
// would swap colours without an error. The alpha of plank sets how strongly the boards show.
struct FloorStyle {
    Color top, bottom, plank, lip, light;
    bool boards = true;
};

// The stage floor from its back edge to the picture's bottom: boards running towards the back, a
// front lip with footlights, pools of light where the characters stand.
void StageFloor(Painter& p, const FloorStyle& s, Rng& rng) {
    // Covers everything drawn earlier below BACK. Scenery may therefore run a little past that
    // edge, and what stands on the floor has to be drawn after this call.
    p.FillRect({0, BACK, W, H - BACK}, Fill::Vertical(s.top, s.bottom));
    if (s.boards) {
        // The board lines all aim at this point, centred and 900 px above the floor's back edge,
        // which makes them converge gently.
        const Vector2 vanish{W / 2, BACK - 900};
        for (int i = -12; i <= 12; ++i) {
            // Lines sit 110 px apart at the picture's bottom and reach 1320 px either side of the
            // centre, so the floor is covered well past its edges.
            const float xf = W / 2 + i * 110.0f;
            // Similar triangles: the distance from the centre shrinks by the ratio of the heights
            // below the vanishing point. If the floor were 100 px deep, 110 px at the front would
            // become 110 * 900 / 1000 = 99 px at the back.
            const float xb = vanish.x + (xf - vanish.x) * (BACK - vanish.y) / (H - vanish.y);
            p.DrawLine({xb, BACK}, {xf, H}, 3, s.plank);
        }
        // The gaps grow towards the viewer, 28, 38 and 48 px, which adds to the depth.
        for (float y : {BACK + 28.0f, BACK + 66.0f, BACK + 114.0f})
            p.DrawLine({0, y}, {W, y}, 2, s.plank.WithAlpha(s.plank.a * 0.6f));
    }
    p.FillRect({0, BACK - 3, W, 8}, Dark());
    p.FillRect({0, BACK + 5, W, 4}, s.light.WithAlpha(0.35f));
    for (int i = 0; i < 3; ++i) GlowEllipse(p, {SPOTS[i], FLOOR + 6}, {210, 50}, s.light.WithAlpha(0.42f));
    // Front lip and footlights.
    const float lip = H - 34;
    p.FillRect({0, lip, W, H - lip}, Fill::Vertical(s.lip, Mix(s.lip, Dark(), 0.6f)));
    p.FillRect({0, lip - 3, W, 6}, Dark());
    for (int i = 0; i < 12; ++i) {
        // Twelve lamps 90 px apart, from x = 45 to x = 1035.
        const Vector2 c{45 + i * 90.0f, lip + 16};
        p.FillRoundedRect({c.x - 16, c.y - 7, 32, 14}, 7, Dark());
        p.FillRoundedRect({c.x - 11, c.y - 4, 22, 8}, 4, Mix(s.light, Color::White(), 0.5f));
        Glow(p, {c.x, c.y - 6}, 46, s.light.WithAlpha(0.35f));
    }
    (void)rng;
}

// Two gradients that share the colour mid at midY, so no seam shows. Nothing is painted below
// endY; the caller has to cover that part.
void Sky(Painter& p, Color top, Color mid, Color bottom, float midY, float endY) {
    p.FillRect({0, 0, W, midY}, Fill::Vertical(top, mid));
    p.FillRect({0, midY, W, endY - midY}, Fill::Vertical(mid, bottom));
}

// Halo, dark rim, disc and craters, in that order. The craters are placed and sized as shares of
// r, so they fit a moon of any size.
void Moon(Painter& p, Vector2 c, float r, Color glow) {
    Glow(p, c, r * 4.5f, glow.WithAlpha(0.22f));
    p.FillCircle(c, r + 5, Dark().WithAlpha(0.6f));
    p.FillCircle(c, r, Fill::Vertical(C(0xFFF6D8), C(0xF2D9A0)));
    p.FillCircle({c.x - r * 0.3f, c.y - r * 0.2f}, r * 0.2f, C(0xE6C98C, 0.7f));
    p.FillCircle({c.x + r * 0.35f, c.y + r * 0.25f}, r * 0.13f, C(0xE6C98C, 0.7f));
    p.FillCircle({c.x + r * 0.1f, c.y - r * 0.5f}, r * 0.09f, C(0xE6C98C, 0.7f));
}

// A row of dark buildings standing on `baseY`, a few windows lit.
void Skyline(Painter& p, Rng& rng, float baseY, float minH, float maxH, Color body, Color window,
             float litShare, float windowScale = 1) {
    // Starts and ends 30 px outside the picture so that no gap shows at the sides. Each building
    // is at least 70 px wide, which also guarantees that the loop ends.
    float x = -30;
    while (x < W + 30) {
        const float w = rng.Range(70, 150);
        const float h = rng.Range(minH, maxH);
        // Drawn 4 px narrower than its plot, leaving a slit of sky between neighbours, and 4 px
        // deeper than baseY, so it does not end exactly on the line.
        const Rect b{x, baseY - h, w - 4, h + 4};
        p.FillRect(b, body);
        // The random value is taken whether or not the box is drawn. Windows differ: a lit one
        // takes a second value for its brightness, so changing litShare also changes the buildings
        // that follow.
        if (rng.Unit() < 0.3f) p.FillRect({x + w * 0.3f, baseY - h - 22, w * 0.25f, 22}, body);  // roof box
        if (rng.Unit() < 0.18f) {
            p.DrawLine({x + w * 0.7f, baseY - h}, {x + w * 0.7f, baseY - h - 50}, 3, body);
            Glow(p, {x + w * 0.7f, baseY - h - 52}, 14, C(0xFF5A5F, 0.8f));
        }
        const float ww = 10 * windowScale, wh = 14 * windowScale;
        // Rows start 16 px under the roof and stop 20 px above the base. At scale 1 a building 100
        // px high gets rows 84, 58 and 32 px above its base; the next, at 6 px, is left out.
        for (float wy = baseY - h + 16; wy < baseY - 20; wy += wh + 12)
            for (float wx = x + 12; wx + ww < x + w - 14; wx += ww + 10)
                if (rng.Unit() < litShare)
                    p.FillRect({wx, wy, ww, wh}, window.WithAlpha(window.a * rng.Range(0.5f, 1)));
        x += w;
    }
}

// A string of round bulbs hanging between two points.
void StringLights(Painter& p, Vector2 a, Vector2 b, float sag, int bulbs, const Color* colours,
                  int colourCount) {
    // A straight line plus a parabola that is 0 at both ends and exactly sag in the middle. With a
    // sag of 120 the wire hangs 90 px below the straight line at t = 0.25 and 120 px at t = 0.5.
    auto at = [&](float t) {
        return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + sag * 4 * t * (1 - t)};
    };
    Vector2 prev = at(0);
    for (int i = 1; i <= 40; ++i) {
        Vector2 q = at(i / 40.0f);
        p.DrawLine(prev, q, 3, Dark());
        prev = q;
    }
    for (int i = 0; i < bulbs; ++i) {
        // The half step keeps bulbs off the end points: with 16 bulbs the first hangs at t = 1/32
        // and the last at 31/32.
        const Vector2 c = at((i + 0.5f) / bulbs);
        // Colours repeat in turn, so colourCount must be at least 1.
        const Color col = colours[i % colourCount];
        Glow(p, {c.x, c.y + 10}, 40, col.WithAlpha(0.4f));
        p.FillRoundedRect({c.x - 4, c.y - 2, 8, 8}, 2, Dark());
        p.FillEllipse({c.x, c.y + 12}, {8.5f, 10.5f}, Dark());
        p.FillEllipse({c.x, c.y + 12}, {6, 8}, Mix(col, Color::White(), 0.45f));
    }
}

// A lit window takes one random value, for the blind, and a dark one takes none. The middle bar
// comes after the blind so that it stays visible in front of it.
void Window(Painter& p, const Rect& r, bool lit, Color light, Rng& rng) {
    p.DrawPanel(r, 8, lit ? Fill::Vertical(Mix(light, Color::White(), 0.35f), light) : Fill(C(0x231A45)), 5,
                Dark());
    if (lit) {
        if (rng.Unit() < 0.4f)
            p.FillRect({r.x + 5, r.y + 5, r.width - 10, r.height * 0.35f}, C(0x7A3A2A, 0.55f));  // blind
        p.DrawLine({r.x + r.width / 2, r.y + 4}, {r.x + r.width / 2, r.y + r.height - 4}, 4, Dark());
        Glow(p, r.Center(), r.width * 1.1f, light.WithAlpha(0.12f));
    } else {
        p.DrawLine({r.x + r.width / 2, r.y + 4}, {r.x + r.width / 2, r.y + r.height - 4}, 4, Dark());
    }
}

// Brick facade with windows in a grid.
void Facade(Painter& p, const Rect& r, Color brick, Color light, Rng& rng, int cols) {
    // The panel is 20 px deeper than r, which puts its lower outline and rounded corners beneath
    // the ground line, where the floor can hide them.
    p.DrawPanel({r.x, r.y, r.width, r.height + 20}, 10,
                Fill::Vertical(Mix(brick, Color::White(), 0.06f), Mix(brick, Dark(), 0.35f)), 6, Dark());
    // Brick courses, faint.
    for (float y = r.y + 24; y < r.y + r.height; y += 26)
        p.DrawLine({r.x + 6, y}, {r.x + r.width - 6, y}, 2, Dark().WithAlpha(0.18f));
    p.FillRect({r.x - 8, r.y - 4, r.width + 16, 18}, Mix(brick, Dark(), 0.5f));  // cornice
    const float margin = 28, gap = 26;
    // Shares out what margins and gaps leave. A wall 360 px wide with 3 columns gives (360 - 56 -
    // 52) / 3 = 84 px per window, and a height of 113.4 px.
    const float ww = (r.width - 2 * margin - gap * (cols - 1)) / cols, wh = ww * 1.35f;
    // Only whole rows are drawn: one that would end less than 30 px above the wall's foot is
    // dropped.
    for (float y = r.y + 44; y + wh < r.y + r.height - 30; y += wh + 46)
        for (int c = 0; c < cols; ++c)
            Window(p, {r.x + margin + c * (ww + gap), y, ww, wh}, rng.Unit() < 0.62f, light, rng);
}

// Draws a platform every step px from top, each with a railing 34 px high and posts 18 px apart.
// The step must be positive, or the loop would not end.
void FireEscape(Painter& p, float x0, float x1, float top, float bottom, float step) {
    const Color metal = C(0x1A1433);
    for (float y = top; y < bottom; y += step) {
        p.FillRect({x0, y, x1 - x0, 8}, metal);
        for (float x = x0; x <= x1; x += 18) p.DrawLine({x, y}, {x, y - 34}, 3, metal);
        p.DrawLine({x0, y - 34}, {x1, y - 34}, 4, metal);
        // The two slanted lines are the stairs down to the next platform, so the lowest platform
        // gets none.
        if (y + step < bottom) {
            p.DrawLine({x0 + 20, y + 8}, {x1 - 30, y + step}, 5, metal);
            p.DrawLine({x0 + 34, y + 8}, {x1 - 16, y + step}, 5, metal);
        }
    }
}

// The base is the middle of the feet, and all is built upwards from it: 70 px of legs, 130 of tank
// and 60 of roof, so 260 px times the scale.
void WaterTower(Painter& p, Vector2 base, float scale, Color body) {
    const float w = 150 * scale, h = 130 * scale, legs = 70 * scale;
    const Color metal = Mix(body, Dark(), 0.5f);
    // The offset (t - 0.5) * 30 splays the legs: the outer two end 10.5 px further out at the
    // foot, times the scale, and the middle one stays upright.
    for (float t : {0.15f, 0.5f, 0.85f})
        p.DrawLine({base.x - w / 2 + w * t, base.y - legs},
                   {base.x - w / 2 + w * t + (t - 0.5f) * 30 * scale, base.y}, 7 * scale, metal);
    p.DrawLine({base.x - w / 2 + 10, base.y - legs * 0.5f}, {base.x + w / 2 - 10, base.y - legs * 0.5f},
               5 * scale, metal);
    const Rect tank{base.x - w / 2, base.y - legs - h, w, h};
    p.DrawPanel(tank, 14 * scale, Fill::Horizontal(Mix(body, Color::White(), 0.12f), Mix(body, Dark(), 0.4f)),
                6, Dark());
    for (float y = tank.y + h * 0.3f; y < tank.y + h; y += h * 0.3f)
        p.DrawLine({tank.x + 4, y}, {tank.x + w - 4, y}, 3, Dark().WithAlpha(0.5f));
    const Vector2 roof[] = {
        {tank.x - 10, tank.y + 6}, {base.x, tank.y - 60 * scale}, {tank.x + w + 10, tank.y + 6}};
    p.FillPolygon(roof, 3, Mix(body, Dark(), 0.3f));
    p.StrokePolygon(roof, 3, 6, Dark());
}

// The upper speaker is 84 % as wide, centred, and sunk 4 px into the lower one so that no gap
// shows. For a width of 130 the lower is 162.5 px high and the upper 136.5.
void SpeakerStack(Painter& p, float x, float width, Color body, Color accent) {
    const float h1 = width * 1.25f, h2 = width * 1.05f;
    Speaker(p, {x, FLOOR - h1, width, h1}, body, accent);
    Speaker(p, {x + width * 0.08f, FLOOR - h1 - h2 + 4, width * 0.84f, h2}, body, accent);
}

// ----------------------------------------------------------------------------------------------
// Block party: a street at night between brick buildings, string lights, a painted wall.

struct BlockPalette {
    uint32_t skyTop, skyBottom, brick, bulbA, bulbB, accent, wall;
};
// BlockParty picks a row with variant % 4, so that number must follow the count of rows. The same
// goes for the other palette tables.
constexpr BlockPalette BLOCK[] = {
    {0x120E2C, 0x4A2F72, 0x5A2E4A, 0xFFC83D, 0x5BE37D, 0xFF9F1C, 0x3B2A66},
    {0x170C2A, 0x63285A, 0x4A2C5E, 0xFF4F8B, 0xFFC83D, 0xFF4F8B, 0x45285E},
    {0x0C1230, 0x2C4482, 0x3C2A58, 0x20C9B0, 0xFFB020, 0x20C9B0, 0x2E2F66},
    {0x1B1240, 0x7A3E78, 0x6A3848, 0xFFD84D, 0x9B6BFF, 0xFFB020, 0x4A2F6E},
};

void Mural(Painter& p, const Rect& r, const BlockPalette& pal, Rng& rng) {
    p.DrawPanel(r, 12, Fill::Vertical(C(pal.wall), Mix(C(pal.wall), Dark(), 0.35f)), 6, Dark());
    p.Save();
    // Bubbles may sit 30 px from the wall's side with a radius of up to 76 px, outline included;
    // the clip keeps them inside the frame.
    p.SetClip(Rect{r.x + 6, r.y + 6, r.width - 12, r.height - 12});
    const Color cols[] = {C(pal.bulbA), C(pal.bulbB), C(pal.accent), C(0x9B6BFF), C(0x4DD2FF)};
    // Big painted bubbles and a star: a neighbourhood mural behind the stage.
    for (int i = 0; i < 7; ++i) {
        // A brace list is evaluated from left to right, so x is always drawn from the generator
        // before y. As plain function arguments the two draws could come in either order and the
        // picture could differ between compilers.
        const Vector2 c{r.x + rng.Range(30, r.width - 30), r.y + rng.Range(60, r.height - 40)};
        const float rad = rng.Range(34, 70);
        // The argument has to match the five entries of cols.
        const Color col = cols[rng.Int(5)];
        p.FillCircle(c, rad + 6, Dark().WithAlpha(0.85f));
        p.FillCircle(c, rad, Fill::Vertical(Mix(col, Color::White(), 0.25f), Mix(col, Dark(), 0.25f)));
        p.FillCircle({c.x - rad * 0.35f, c.y - rad * 0.35f}, rad * 0.22f, Color::White().WithAlpha(0.45f));
    }
    // The larger dark star serves as an outline. It is turned by up to 12 degrees while the bright
    // one stays upright, so the border has an uneven, hand-painted width.
    Star(p, {r.x + r.width / 2, r.y + r.height * 0.42f}, 96, 0.48f, rng.Range(-12, 12), Dark());
    Star(p, {r.x + r.width / 2, r.y + r.height * 0.42f}, 82, 0.48f, 0,
         Fill::Vertical(C(0xFFE27A), C(pal.accent)));
    // Drips of paint.
    for (int i = 0; i < 9; ++i) {
        const float x = r.x + rng.Range(10, r.width - 10);
        const float len = rng.Range(30, 90);
        const Color col = cols[rng.Int(5)].WithAlpha(0.8f);
        // Drips differ in length but end at one height, 20 px above the wall's lower edge.
        p.FillRoundedRect({x, r.y + r.height - len - 20, 10, len}, 5, col);
    }
    p.SetClip(std::nullopt);
    p.Restore();
}

void BlockParty(Painter& p, int variant, Rng& rng) {
    const BlockPalette& pal = BLOCK[variant % 4];
    Sky(p, C(pal.skyTop), Mix(C(pal.skyTop), C(pal.skyBottom), 0.55f), C(pal.skyBottom), 300, BACK);
    Starfield(p, rng, {0, 0, W, 320}, 50, Color::White());
    Moon(p, {rng.Range(420, 660), rng.Range(90, 150)}, 46, C(0xFFE9B0));
    // Drawn before the house fronts, so this skyline stays visible only where nothing nearer
    // covers it.
    Skyline(p, rng, BACK, 220, 420, Mix(C(pal.skyBottom), Dark(), 0.65f), C(pal.bulbA, 0.7f), 0.25f);
    // Buildings either side.
    Facade(p, {-20, 150 + rng.Range(0, 40), 360, BACK - 150}, C(pal.brick), C(0xFFC86A), rng, 3);
    FireEscape(p, 30, 300, 330, BACK - 60, 150);
    // Kept in a variable because both the house and the water tower on its roof depend on it.
    const float rightTop = 190 + rng.Range(0, 40);
    Facade(p, {740, rightTop, 360, BACK - rightTop}, Mix(C(pal.brick), C(0x2A2050), 0.3f), C(0xFFC86A), rng,
           3);
    WaterTower(p, {930, rightTop - 4}, 0.8f, Mix(C(pal.brick), C(0x8A5A3A), 0.5f));
    // A painted wall between them.
    Mural(p, {350, 380, 380, BACK - 380}, pal, rng);
    // Lights strung across the street.
    const Color bulbs[] = {C(pal.bulbA), C(pal.bulbB), C(pal.accent)};
    StringLights(p, {0, 250}, {W, 210}, 120, 16, bulbs, 3);
    // Passing bulbs + 1 with a count of 2 uses only the second and third colours.
    StringLights(p, {330, 400}, {750, 420}, 60, 9, bulbs + 1, 2);
    // Spotlights from the fire escape and the roof.
    Beam(p, {60, 40}, 16, {SPOTS[0], FLOOR}, 170, C(pal.bulbA, 0.18f));
    Beam(p, {1030, 60}, 16, {SPOTS[2], FLOOR}, 170, C(pal.bulbB, 0.18f));
    Beam(p, {540, -20}, 20, {SPOTS[1], FLOOR}, 200, C(0xFFF1C8, 0.12f));
    StageFloor(p, {C(0x4A3A6A), C(0x221838), C(0x140E28, 0.55f), C(0x2E2450), C(pal.bulbA)}, rng);
    SpeakerStack(p, 6, 130, C(0x2A2248), C(pal.accent));
    SpeakerStack(p, W - 136, 130, C(0x2A2248), C(pal.accent));
}

// ----------------------------------------------------------------------------------------------
// Rooftop (the tutorial): a calm roof under a big moon, fairy lights, the city below.

void Rooftop(Painter& p, int /*variant*/, Rng& rng) {
    Sky(p, C(0x0E0B26), C(0x2A1F5C), C(0x4B3477), 380, BACK);
    Starfield(p, rng, {0, 0, W, 460}, 90, Color::White());
    Moon(p, {790, 190}, 84, C(0xFFE9B0));
    // The farther row comes first: it is lighter, its base lies 40 px higher and its windows are
    // smaller. The nearer row then covers its foot.
    Skyline(p, rng, BACK - 40, 140, 330, C(0x2A2052), C(0xFFC83D, 0.6f), 0.2f, 0.8f);
    Skyline(p, rng, BACK, 80, 240, C(0x1A1438), C(0xFFB86A, 0.8f), 0.3f);
    // Roof furniture: a water tower left, a chimney and an antenna right.
    WaterTower(p, {150, BACK - 20}, 1.15f, C(0x7A4E3A));
    // The chimney runs 20 px below BACK, where the floor hides its lower edge.
    p.DrawPanel({860, BACK - 220, 90, 240}, 10, Fill::Vertical(C(0x6A3848), C(0x3A2040)), 6, Dark());
    p.FillRect({848, BACK - 232, 114, 24}, C(0x2A1830));
    p.DrawLine({1000, BACK - 20}, {1000, 300}, 6, C(0x1A1433));
    for (float y = 330; y < BACK - 60; y += 60) p.DrawLine({985, y}, {1015, y}, 4, C(0x1A1433));
    Glow(p, {1000, 296}, 26, C(0xFF5A5F, 0.9f));
    p.FillCircle({1000, 296}, 6, C(0xFF8A8F));
    // Fairy lights from the water tower to the antenna.
    const Color bulbs[] = {C(0xFFC83D), C(0xFF9F1C), C(0xFFE27A)};
    StringLights(p, {230, 520}, {1000, 430}, 110, 18, bulbs, 3);
    Beam(p, {540, -30}, 24, {SPOTS[1], FLOOR}, 230, C(0xFFE9B0, 0.14f));
    // Low railing at the roof's edge.
    for (float x = 20; x < W; x += 70) p.DrawLine({x, BACK}, {x, BACK - 60}, 6, C(0x1A1433));
    p.DrawLine({0, BACK - 60}, {W, BACK - 60}, 8, C(0x1A1433));
    // The last value turns the boards off, as this is a roof and not a wooden stage.
    StageFloor(p, {C(0x3E3566), C(0x1E1838), C(0x140E28, 0.4f), C(0x2A2350), C(0xFFC83D), false}, rng);
    Speaker(p, {60, FLOOR - 150, 120, 150}, C(0x2A2248), C(0xFFC83D));
    Speaker(p, {W - 180, FLOOR - 150, 120, 150}, C(0x2A2248), C(0xFFC83D));
}

// ----------------------------------------------------------------------------------------------
// Neon nights: a club with an arcade corner, a striped synth sun, neon signs and a grid floor.

struct NeonPalette {
    uint32_t bgTop, bgBottom, neonA, neonB, sunTop, sunBottom;
};
constexpr NeonPalette NEON[] = {
    {0x0B0824, 0x2E0F55, 0x4DD2FF, 0xFF4F8B, 0xFFE27A, 0xFF4F8B},
    {0x070A22, 0x1A1F5E, 0x9B6BFF, 0x4DD2FF, 0xB9F0FF, 0x6B5BFF},
    {0x1A1033, 0x4A2A66, 0xFF9BD2, 0x7CFFD4, 0xFFF0B5, 0xFF9BD2},
    {0x14061E, 0x4A0D32, 0xFF3B5C, 0xFFC83D, 0xFFD84D, 0xFF3B5C},
};

// Draws one of five shapes around c, with s as roughly half its size. The kind wraps at 5, so
// callers may count on past the last shape, but it must not be negative.
void NeonSign(Painter& p, int kind, Vector2 c, float s, Color col) {
    Glow(p, c, s * 2.2f, col.WithAlpha(0.2f));
    std::vector<Vector2> pts;
    switch (kind % 5) {
        case 0:  // heart
            // The dip between the lobes is skipped (a short flat join): a mitred cusp would spike.
            for (int i = 0; i <= 44; ++i) {
                // Samples the usual heart curve at 45 points, starting and stopping 0.22 short of
                // the dip at t = 0. The widest point has x = 16, so dividing by 16 makes the half
                // width exactly s.
                const float t = 0.22f + (2 * PI - 0.44f) * i / 44;
                // Points lie about 0.133 apart and the one for i = 22 falls on pi, the tip, so
                // this drops that single point and leaves 44.
                if (std::fabs(t - PI) < 0.1f) continue;  // and the tip is blunted a little
                const float x = 16 * std::pow(std::sin(t), 3.0f);
                const float y =
                    13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                pts.push_back({c.x + x * s / 16, c.y - y * s / 16});
            }
            NeonPath(p, pts.data(), static_cast<int>(pts.size()), true, 9, col);
            break;
        case 1:  // star
            for (int i = 0; i < 10; ++i) {
                // Ten corners 36 degrees apart, starting straight up; even ones lie on the radius
                // s and odd ones at 0.45 of it.
                const float a = (-90 + i * 36) * PI / 180, r = i % 2 == 0 ? s : s * 0.45f;
                pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
            }
            NeonPath(p, pts.data(), 10, true, 9, col);
            break;
        case 2: {  // music note
            NeonCircle(p, {c.x - s * 0.45f, c.y + s * 0.55f}, s * 0.28f, 9, col);
            NeonCircle(p, {c.x + s * 0.55f, c.y + s * 0.4f}, s * 0.28f, 9, col);
            // The stems rise from the right edges of the heads: -0.45 + 0.28 = -0.17 and 0.55 +
            // 0.28 = 0.83, in units of s. The path stays open, so no line joins the two heads.
            const Vector2 stem[] = {{c.x - s * 0.17f, c.y + s * 0.55f},
                                    {c.x - s * 0.17f, c.y - s * 0.75f},
                                    {c.x + s * 0.83f, c.y - s * 0.9f},
                                    {c.x + s * 0.83f, c.y + s * 0.4f}};
            NeonPath(p, stem, 4, false, 9, col);
            break;
        }
        case 3: {  // lightning
            const Vector2 bolt[] = {{c.x + s * 0.2f, c.y - s},
                                    {c.x - s * 0.5f, c.y + s * 0.1f},
                                    {c.x, c.y + s * 0.1f},
                                    {c.x - s * 0.3f, c.y + s},
                                    {c.x + s * 0.55f, c.y - s * 0.2f},
                                    {c.x + s * 0.05f, c.y - s * 0.2f}};
            NeonPath(p, bolt, 6, true, 9, col);
            break;
        }
        default: {  // play button in a ring
            NeonCircle(p, c, s, 9, col);
            const Vector2 tri[] = {
                {c.x - s * 0.3f, c.y - s * 0.45f}, {c.x + s * 0.5f, c.y}, {c.x - s * 0.3f, c.y + s * 0.45f}};
            NeonPath(p, tri, 3, true, 9, col);
        }
    }
}

// Stands on FLOOR with its left edge at x. Nearly all measures are shares of w: at 150 px wide it
// is 307.5 px high.
void Cabinet(Painter& p, float x, float w, Color body, Color screen, Rng& rng) {
    const float top = FLOOR - w * 2.05f;
    const Vector2 shape[] = {{x, FLOOR},           {x, top + w * 0.35f},     {x + w * 0.12f, top},
                             {x + w * 0.88f, top}, {x + w, top + w * 0.35f}, {x + w, FLOOR}};
    p.FillPolygon(shape, 6, Fill::Vertical(Mix(body, Color::White(), 0.15f), Mix(body, Dark(), 0.3f)));
    p.StrokePolygon(shape, 6, 6, Dark());
    // Marquee, screen, control deck.
    const Rect marquee{x + w * 0.14f, top + 10, w * 0.72f, w * 0.22f};
    p.DrawPanel(marquee, 8, Fill::Horizontal(screen, Mix(screen, Color::White(), 0.4f)), 4, Dark());
    Glow(p, marquee.Center(), w * 0.6f, screen.WithAlpha(0.35f));
    const Rect glass{x + w * 0.12f, top + w * 0.42f, w * 0.76f, w * 0.62f};
    p.DrawPanel(glass, 10, C(0x0B0818), 5, Dark());
    for (int i = 0; i < 5; ++i) {
        // The ranges keep the 18 px blocks inside the glass, at least 10 px from the left and top,
        // 12 from the right and 8 from the bottom. The glass must be wider than 40 px for this.
        const Rect block{glass.x + 10 + rng.Range(0, glass.width - 40),
                         glass.y + 10 + rng.Range(0, glass.height - 36), 18, 18};
        p.FillRoundedRect(block, 4, (i % 2 ? screen : C(0x7CFF6B)).WithAlpha(0.9f));
    }
    Glow(p, glass.Center(), w * 0.7f, screen.WithAlpha(0.3f));
    const float deck = glass.y + glass.height + 20;
    p.FillRect({x + 4, deck, w - 8, 16}, Mix(body, Dark(), 0.5f));
    p.FillCircle({x + w * 0.3f, deck + 34}, 10, C(0xFF5A5F));
    p.FillCircle({x + w * 0.55f, deck + 34}, 10, C(0xFFC83D));
    p.FillCircle({x + w * 0.75f, deck + 30}, 10, C(0x4DD2FF));
    p.DrawLine({x + w * 0.3f, deck + 34}, {x + w * 0.22f, deck + 12}, 6, Dark());
}

void NeonNights(Painter& p, int variant, Rng& rng) {
    const NeonPalette& pal = NEON[variant % 4];
    const Color a = C(pal.neonA), b = C(pal.neonB);
    Sky(p, C(pal.bgTop), Mix(C(pal.bgTop), C(pal.bgBottom), 0.6f), C(pal.bgBottom), 300, BACK);
    // Wall panels.
    for (float x = 60; x < W; x += 120) p.DrawLine({x, 0}, {x, 560}, 3, Dark().WithAlpha(0.35f));
    Starfield(p, rng, {0, 0, W, 380}, 30, a);
    // The striped sun behind the centre of the stage.
    const Vector2 sun{540, 420};
    Glow(p, sun, 520, C(pal.sunBottom, 0.28f));
    // The sun reaches from y = 184 to 656. The ground painted from the horizon at 560 covers the
    // rest, so it looks half set.
    p.FillCircle(sun, 236, Fill::Vertical(C(pal.sunTop), C(pal.sunBottom)));
    for (int i = 0; i < 6; ++i) {
        // Stripes in the sky's colour cut the sun, growing from 6 to 23.5 px. They start at y =
        // 440 and lie 34 px apart, so the last two, at 576 and 610, vanish under the ground.
        const float y = sun.y + 20 + i * 34.0f;
        p.FillRect({sun.x - 250, y, 500, 6.0f + i * 3.5f}, Mix(C(pal.bgTop), C(pal.bgBottom), 0.75f));
    }
    // Horizon and a glowing grid running to it.
    const float horizon = 560;
    p.FillRect({0, horizon, W, BACK - horizon},
               Fill::Vertical(C(pal.bgTop), Mix(C(pal.bgBottom), Dark(), 0.3f)));
    // Save and Restore confine the additive blending to the grid; later shapes would otherwise
    // brighten what lies under them instead of covering it.
    p.Save();
    p.SetBlend(Engine::BlendMode::Additive);
    // Lines are 40 px apart at the horizon and 170 px at the stage, which gives the perspective.
    for (int i = -14; i <= 14; ++i)
        p.DrawLine({540 + i * 40.0f, horizon}, {540 + i * 170.0f, BACK}, 3, a.WithAlpha(0.5f));
    for (int i = 0; i < 7; ++i) {
        // The power crowds the lines towards the horizon: the fourth of seven, halfway by number,
        // lies only about 29 % of the way down.
        const float t = std::pow(i / 6.0f, 1.8f);
        const float y = horizon + (BACK - horizon) * t;
        p.DrawLine({0, y}, {W, y}, 3, a.WithAlpha(0.25f + 0.35f * t));
    }
    p.Restore();
    p.FillRect({0, horizon - 2, W, 5}, Mix(b, Color::White(), 0.5f));
    Glow(p, {540, horizon}, 560, b.WithAlpha(0.18f));
    // Signs on the walls, a different pair per song.
    NeonSign(p, variant * 2 + rng.Int(2), {190, 210}, 70, b);
    NeonSign(p, variant * 2 + 2 + rng.Int(2), {890, 200}, 70, a);
    // The club's name as a neon bar over the sun.
    const Vector2 bar[] = {{380, 120}, {700, 120}, {700, 150}, {380, 150}};
    NeonPath(p, bar, 4, true, 7, b);
    // Six pills 48 px apart fill the bar from 405 to 675, leaving 25 px free at each end.
    for (int i = 0; i < 6; ++i)
        p.FillRoundedRect({405 + i * 48.0f, 128, 30, 14}, 6, Mix(i % 2 ? a : b, Color::White(), 0.3f));
    // Disco ball.
    p.DrawLine({540, 0}, {540, 40}, 4, Dark());
    Glow(p, {540, 78}, 140, Color::White().WithAlpha(0.18f));
    p.FillCircle({540, 78}, 42, Dark());
    p.FillCircle({540, 78}, 37, Fill::Vertical(C(0xE6E2F5), C(0x7A72A0)));
    for (int i = -3; i <= 3; ++i)
        p.DrawLine({503, 78 + i * 10.0f}, {577, 78 + i * 10.0f}, 2, Dark().WithAlpha(0.35f));
    for (int i = -3; i <= 3; ++i)
        p.DrawLine({540 + i * 10.0f, 42}, {540 + i * 10.0f, 114}, 2, Dark().WithAlpha(0.35f));
    for (int i = 0; i < 6; ++i)
        Glow(p, {540 + rng.Range(-30, 30), 78 + rng.Range(-30, 30)}, 16, Color::White().WithAlpha(0.8f));
    // Coloured beams from the ball and the ceiling.
    Beam(p, {540, 78}, 10, {SPOTS[0], FLOOR}, 160, a.WithAlpha(0.16f));
    Beam(p, {540, 78}, 10, {SPOTS[2], FLOOR}, 160, b.WithAlpha(0.16f));
    Beam(p, {120, -20}, 14, {SPOTS[1], FLOOR}, 180, b.WithAlpha(0.12f));
    Beam(p, {960, -20}, 14, {SPOTS[1], FLOOR}, 180, a.WithAlpha(0.12f));
    // The boards take the first neon colour at low alpha, so the floor seems to reflect the signs.
    StageFloor(p, {Mix(C(pal.bgBottom), C(0x3A2C6E), 0.5f), C(0x120A26), a.WithAlpha(0.22f), C(0x2A1A4C), b},
               rng);
    Cabinet(p, 14, 150, Mix(C(pal.bgBottom), C(0x6B5BFF), 0.4f), a, rng);
    Cabinet(p, W - 164, 150, Mix(C(pal.bgBottom), C(0xFF4F8B), 0.4f), b, rng);
}

// ----------------------------------------------------------------------------------------------
// Arena: a light rig, crossing beams, a giant screen, the crowd, amp stacks and pyro.

struct ArenaPalette {
    uint32_t bgTop, bgBottom, beamA, beamB, screen;
    int emblem;  // 0 shield, 1 bolt, 2 crown, 3 star
};
// The last number of each row goes to Emblem as its kind, so the banners and the giant screen show
// the same sign.
constexpr ArenaPalette ARENA[] = {
    {0x100A1E, 0x3E1A34, 0xFF5A5F, 0xFFF1E0, 0xFF5A5F, 0},
    {0x0A0C24, 0x1E2A66, 0x4DD2FF, 0xFFD84D, 0x4DD2FF, 1},
    {0x140C16, 0x4A2418, 0xFF9F1C, 0xFFC83D, 0xFF9F1C, 2},
    {0x140A24, 0x4A1A4E, 0xFFC83D, 0xFF4F8B, 0xFFC83D, 3},
};

// Here s is about half the emblem's size, 36 on the banners and 92 on the screen. The outlines of
// shield, bolt and crown stay 8 px thick at either size; any kind outside 0 to 2 gives the star.
void Emblem(Painter& p, int kind, Vector2 c, float s, Color col) {
    const Color light = Mix(col, Color::White(), 0.35f);
    switch (kind) {
        case 0: {
            const Vector2 shield[] = {{c.x - s, c.y - s * 0.8f},
                                      {c.x + s, c.y - s * 0.8f},
                                      {c.x + s * 0.9f, c.y + s * 0.1f},
                                      {c.x, c.y + s},
                                      {c.x - s * 0.9f, c.y + s * 0.1f}};
            p.FillPolygon(shield, 5, Fill::Vertical(light, col));
            p.StrokePolygon(shield, 5, 8, Dark());
            Star(p, {c.x, c.y - s * 0.05f}, s * 0.45f, 0.45f, 0, Dark());
            break;
        }
        case 1: {
            const Vector2 bolt[] = {{c.x + s * 0.25f, c.y - s},         {c.x - s * 0.6f, c.y + s * 0.15f},
                                    {c.x - s * 0.02f, c.y + s * 0.15f}, {c.x - s * 0.3f, c.y + s},
                                    {c.x + s * 0.62f, c.y - s * 0.25f}, {c.x + s * 0.06f, c.y - s * 0.25f}};
            p.FillPolygon(bolt, 6, Fill::Vertical(light, col));
            p.StrokePolygon(bolt, 6, 8, Dark());
            break;
        }
        case 2: {
            const Vector2 crown[] = {{c.x - s, c.y + s * 0.6f}, {c.x - s, c.y - s * 0.5f},
                                     {c.x - s * 0.5f, c.y},     {c.x, c.y - s * 0.8f},
                                     {c.x + s * 0.5f, c.y},     {c.x + s, c.y - s * 0.5f},
                                     {c.x + s, c.y + s * 0.6f}};
            p.FillPolygon(crown, 7, Fill::Vertical(light, col));
            p.StrokePolygon(crown, 7, 8, Dark());
            for (float x : {-0.5f, 0.0f, 0.5f})
                p.FillCircle({c.x + s * x, c.y + s * 0.3f}, s * 0.1f, C(0xFF5A5F));
            break;
        }
        default:
            Star(p, c, s * 1.12f, 0.46f, 0, Dark());
            Star(p, c, s, 0.46f, 0, Fill::Vertical(light, col));
    }
}

void Amp(Painter& p, const Rect& r, Color accent) {
    p.DrawPanel(r, 10, Fill::Vertical(C(0x2A2236), C(0x16121E)), 6, Dark());
    const Rect grille{r.x + 12, r.y + 12, r.width - 24, r.height - 24};
    p.FillRoundedRect(grille, 6, C(0x241C30));
    for (float y = grille.y + 8; y < grille.y + grille.height; y += 12)
        p.DrawLine({grille.x + 4, y}, {grille.x + grille.width - 4, y}, 3, Dark().WithAlpha(0.7f));
    p.DrawPanel({r.x + r.width / 2 - 26, r.y + 6, 52, 18}, 5,
                Fill::Vertical(Mix(accent, Color::White(), 0.4f), accent), 3, Dark());
}

void Flame(Painter& p, Vector2 base, float height, Color col) {
    Glow(p, {base.x, base.y - height * 0.45f}, height * 0.8f, col.WithAlpha(0.35f));
    // Draws the same outline at two scales with a common foot, so the pale core sits inside the
    // coloured flame. For a height of 200 the core is 124 px high.
    auto flame = [&](float scale, Fill fill) {
        const float h = height * scale, w = height * 0.22f * scale;
        const Vector2 pts[] = {{base.x, base.y - h},
                               {base.x + w * 0.55f, base.y - h * 0.55f},
                               {base.x + w, base.y - h * 0.2f},
                               {base.x + w * 0.6f, base.y},
                               {base.x - w * 0.6f, base.y},
                               {base.x - w, base.y - h * 0.2f},
                               {base.x - w * 0.55f, base.y - h * 0.6f}};
        p.FillPolygon(pts, 7, fill);
    };
    flame(1, Fill::Vertical(Mix(col, Color::White(), 0.2f), col));
    flame(0.62f, Fill::Vertical(C(0xFFF6C8), C(0xFFD84D)));
    // Comes last so that the box hides the flat foot of the flames.
    p.DrawPanel({base.x - 34, base.y - 6, 68, 26}, 6, C(0x2A2236), 5, Dark());
}

void Arena(Painter& p, int variant, Rng& rng) {
    const ArenaPalette& pal = ARENA[variant % 4];
    const Color a = C(pal.beamA), b = C(pal.beamB);
    Sky(p, C(pal.bgTop), Mix(C(pal.bgTop), C(pal.bgBottom), 0.5f), C(pal.bgBottom), 260, BACK);
    // Haze behind everything.
    GlowEllipse(p, {540, 520}, {700, 260}, a.WithAlpha(0.16f));
    // Crowd in the stands: rows of heads, a few phone lights, raised hands.
    for (int row = 0; row < 6; ++row) {
        // Rows go from back to front, 48 px apart but 60 px high, so each covers the lower edge of
        // the one behind it.
        const float y = 470 + row * 48.0f;
        // The share of dark falls from 0.78 in the back row to 0.43 in the front one.
        const Color shade = Mix(C(pal.bgBottom), Dark(), 0.78f - row * 0.07f);
        const Color rimLight = Mix(shade, a, 0.35f);
        p.FillRect({0, y, W, 60}, shade);
        p.FillRect({0, y - 2, W, 3}, rimLight);
        // Odd rows are shifted by 22 px, half the spacing, so their heads fall between those of
        // the row behind.
        for (float x = -10 + (row % 2) * 22; x < W + 20; x += 44) {
            const float bob = rng.Range(-6, 6);
            // A lighter circle, 1 px larger and 2 px higher, goes under each head and leaves a
            // thin lit edge on top.
            p.FillCircle({x, y + bob - 2}, 18, rimLight);
            p.FillCircle({x, y + bob}, 17, shade);
            if (rng.Unit() < 0.12f) {
                p.DrawLine({x + 8, y + bob}, {x + 20, y - 40 + bob}, 9, shade);
                Glow(p, {x + 20, y - 46 + bob}, 22, C(0xFFF1C8, 0.7f));
                p.FillCircle({x + 20, y - 46 + bob}, 4, C(0xFFF6E0));
            }
        }
    }
    // Hanging banners either side of the screen.
    for (float x : {120.0f, 830.0f}) {
        const Vector2 banner[] = {{x, 100}, {x + 130, 100}, {x + 130, 380}, {x + 65, 420}, {x, 380}};
        p.FillPolygon(banner, 5,
                      Fill::Vertical(Mix(C(pal.screen), Dark(), 0.35f), Mix(C(pal.screen), Dark(), 0.7f)));
        p.FillRect({x + 18, 100, 16, 300}, b.WithAlpha(0.55f));
        p.FillRect({x + 96, 100, 16, 300}, b.WithAlpha(0.55f));
        p.StrokePolygon(banner, 5, 6, Dark());
        Emblem(p, pal.emblem, {x + 65, 250}, 36, Mix(C(pal.screen), Color::White(), 0.2f));
    }
    // Giant screen with the show's emblem.
    const Rect screen{320, 150, 440, 260};
    p.DrawPanel({screen.x - 14, screen.y - 14, screen.width + 28, screen.height + 28}, 22, C(0x1A1426), 6,
                Dark());
    p.FillRoundedRect(screen, 12,
                      Fill::Vertical(Mix(C(pal.screen), Dark(), 0.55f), Mix(C(pal.screen), Dark(), 0.85f)));
    // Twelve rays 30 degrees apart, each about 12.6 degrees wide. They are 400 px long while the
    // screen's corners are only about 256 px from its centre, so they fill it and need the clip.
    for (int i = 0; i < 12; ++i) {
        const float ang = i * 30.0f * PI / 180;
        const Vector2 c = screen.Center();
        const Vector2 tri[] = {c,
                               {c.x + std::cos(ang) * 400, c.y + std::sin(ang) * 400},
                               {c.x + std::cos(ang + 0.22f) * 400, c.y + std::sin(ang + 0.22f) * 400}};
        p.Save();
        p.SetClip(screen);
        p.FillTriangle(tri[0], tri[1], tri[2], C(pal.screen, 0.18f));
        p.SetClip(std::nullopt);
        p.Restore();
    }
    Emblem(p, pal.emblem, screen.Center(), 92, C(pal.screen));
    Glow(p, screen.Center(), 330, C(pal.screen, 0.2f));
    // The truss and its lamps.
    const Color metal = C(0x3A3450);
    p.FillRect({0, 30, W, 10}, metal);
    p.FillRect({0, 80, W, 10}, metal);
    for (float x = 0; x < W; x += 50)
        p.DrawLine({x, 40}, {x + 25, 80}, 4, metal), p.DrawLine({x + 25, 80}, {x + 50, 40}, 4, metal);
    p.FillRect({0, 28, W, 4}, Dark());
    const int lamps = 8;
    for (int i = 0; i < lamps; ++i) {
        // Spreads the lamps evenly from x = 70 to W - 70; dividing by lamps - 1 needs at least two
        // lamps.
        const float x = 70 + i * (W - 140) / (lamps - 1);
        const Color col = i % 2 ? a : b;
        // For variant 0 the lamps aim at places 0, 2, 1, 0, 2, 1 and so on, so neighbours never
        // share a target and the beams cross. The variant shifts this pattern, and the random part
        // moves each aim by up to 140 px.
        const float target = SPOTS[(i * 5 + variant) % 3] + rng.Range(-140, 140);
        Beam(p, {x, 118}, 12, {target, FLOOR}, 150, col.WithAlpha(0.19f));
        // Drawn after the beam so that the housing covers the point where it starts.
        p.DrawPanel({x - 24, 88, 48, 38}, 10, C(0x241C30), 5, Dark());
        p.FillCircle({x, 120}, 14, Mix(col, Color::White(), 0.6f));
        Glow(p, {x, 122}, 60, col.WithAlpha(0.6f));
    }
    // Pyro either side of the screen.
    Flame(p, {230, BACK - 14}, 200 + rng.Range(0, 50), C(0xFF6A2A));
    Flame(p, {850, BACK - 14}, 200 + rng.Range(0, 50), C(0xFF6A2A));
    StageFloor(p, {C(0x2E2636), C(0x120E16), C(0x000000, 0.35f), C(0x2A2236), a}, rng);
    // Amp stacks.
    for (float x : {0.0f, W - 170}) {
        Amp(p, {x + 4, FLOOR - 130, 162, 130}, a);
        Amp(p, {x + 4, FLOOR - 256, 162, 128}, a);
        Amp(p, {x + 14, FLOOR - 374, 142, 120}, a);
    }
}

// ----------------------------------------------------------------------------------------------
// Rush hour: a rooftop above an elevated highway full of light streaks, billboards, dusk sky.

struct RushPalette {
    uint32_t skyTop, skyMid, horizon, streakA, streakB, billboard;
};
constexpr RushPalette RUSH[] = {
    {0x0A0F2A, 0x2A3A7A, 0x7AA8D8, 0xE8F4FF, 0xFF5A5F, 0x20C9B0},
    {0x120A26, 0x5A1E4A, 0xFF8A3A, 0xFFE0A0, 0xFF3B3B, 0xFFB020},
    {0x0C0A26, 0x3A2472, 0xC05AA0, 0xFFF1C8, 0xFF5A5F, 0x9B6BFF},
    {0x061620, 0x1A3A5A, 0x6BD88A, 0xD0FFE0, 0xFF4F8B, 0x7CFF6B},
};

// Two wide, faint additive lines make the glow, 5 and 2.4 times the width. The core follows after
// Restore, in normal blending, so it keeps its own colour on a bright background.
void Streak(Painter& p, Vector2 a, Vector2 b, float width, Color col) {
    p.Save();
    p.SetBlend(Engine::BlendMode::Additive);
    p.DrawLine(a, b, width * 5, col.WithAlpha(0.08f));
    p.DrawLine(a, b, width * 2.4f, col.WithAlpha(0.22f));
    p.Restore();
    p.DrawLine(a, b, width, Mix(col, Color::White(), 0.5f));
}

void AirUnit(Painter& p, const Rect& r) {
    p.DrawPanel(r, 10, Fill::Vertical(C(0x5A5478), C(0x2E2A48)), 6, Dark());
    const Vector2 fan{r.x + r.width * 0.62f, r.y + r.height / 2};
    // The smaller side decides the size: a unit of 160 by 120 gets a fan radius of 40.8. With its
    // rim the fan begins 54.4 px from the left, just where the slats end.
    const float fr = std::min(r.width, r.height) * 0.34f;
    p.FillCircle(fan, fr + 4, Dark());
    p.FillCircle(fan, fr, C(0x1E1A34));
    for (int i = 0; i < 3; ++i) p.FillArc(fan, fr * 0.9f, 0, i * 120.0f, 50, C(0x4A4468));
    for (float y = r.y + 14; y < r.y + r.height - 10; y += 12)
        p.DrawLine({r.x + 12, y}, {r.x + r.width * 0.34f, y}, 3, Dark().WithAlpha(0.5f));
}

void RushHour(Painter& p, int variant, Rng& rng) {
    const RushPalette& pal = RUSH[variant % 4];
    Sky(p, C(pal.skyTop), C(pal.skyMid), C(pal.horizon), 300, 560);
    // Sky stops at 560 here; this goes on in the gradient's last colour, so no seam shows.
    p.FillRect({0, 560, W, BACK - 560}, C(pal.horizon));
    Starfield(p, rng, {0, 0, W, 240}, 40, Color::White());
    GlowEllipse(p, {540, 560}, {700, 200}, C(pal.horizon, 0.35f));
    Skyline(p, rng, 600, 120, 330, Mix(C(pal.skyMid), Dark(), 0.35f), C(pal.streakA, 0.55f), 0.25f, 0.8f);
    // Billboard on a tower, right.
    const Rect board{700, 190, 290, 130};
    p.DrawLine({770, board.y + board.height}, {770, 460}, 10, C(0x1A1433));
    p.DrawLine({920, board.y + board.height}, {920, 460}, 10, C(0x1A1433));
    p.DrawPanel(board, 14, Fill::Vertical(C(pal.billboard), Mix(C(pal.billboard), Dark(), 0.45f)), 6, Dark());
    for (int i = 0; i < 3; ++i) {
        const float x = board.x + 60 + i * 70.0f, y = board.y + board.height / 2;
        const Vector2 chev[] = {{x, y - 36},      {x + 36, y}, {x, y + 36},
                                {x - 20, y + 36}, {x + 16, y}, {x - 20, y - 36}};
        p.FillPolygon(chev, 6, Color::White().WithAlpha(0.9f));
    }
    Glow(p, board.Center(), 260, C(pal.billboard, 0.3f));
    // Covers the foot of the far skyline, whose base is also at 600, before the nearer one is
    // drawn over it.
    p.FillRect({0, 600, W, BACK - 600},
               Fill::Vertical(Mix(C(pal.skyMid), Dark(), 0.45f), Mix(C(pal.skyMid), Dark(), 0.8f)));
    Skyline(p, rng, BACK - 40, 120, 260, Mix(C(pal.skyMid), Dark(), 0.6f), C(0xFFC86A, 0.8f), 0.3f);
    // Elevated highway with tail lights one way, head lights the other.
    const float road = 500;
    for (float x = 90; x < W; x += 260)
        p.DrawPanel({x, road + 40, 46, BACK - road - 40}, 8, C(0x241E40), 5, Dark());
    // The deck comes after the pillars and hides their tops, which start 8 px above its lower
    // edge.
    p.DrawPanel({-20, road, W + 40, 48}, 10, Fill::Vertical(C(0x3A3460), C(0x1E1A36)), 6, Dark());
    p.FillRect({0, road - 22, W, 6}, C(0x1A1433));
    for (float x = 10; x < W; x += 40) p.DrawLine({x, road - 22}, {x, road}, 4, C(0x1A1433));
    // The two directions use separate lanes, 14 and 32 px down the 48 px deck. Starting as far
    // left as -200 lets some streaks enter from outside the picture.
    for (int i = 0; i < 9; ++i) {
        const float x = rng.Range(-200, W);
        Streak(p, {x, road + 14}, {x + rng.Range(160, 340), road + 14}, 4, C(pal.streakB));
        const float x2 = rng.Range(-200, W);
        Streak(p, {x2, road + 32}, {x2 + rng.Range(160, 340), road + 32}, 4, C(pal.streakA));
    }
    // Street lamps along the road.
    for (float x = 60; x < W; x += 240) {
        p.DrawLine({x, road - 20}, {x, road - 120}, 5, C(0x1A1433));
        p.DrawLine({x, road - 120}, {x + 30, road - 126}, 5, C(0x1A1433));
        Glow(p, {x + 32, road - 120}, 40, C(0xFFD8A0, 0.55f));
    }
    // Speed lines rushing past.
    for (int i = 0; i < 6; ++i) {
        const float y = rng.Range(60, 440), x = rng.Range(-100, W);
        Streak(p, {x, y}, {x + rng.Range(120, 260), y - 20}, 2, C(pal.streakA, 0.6f));
    }
    // The rooftop: parapet, railing, vents, an antenna with a beacon.
    p.FillRect({0, BACK - 46, W, 46}, Fill::Vertical(C(0x4A4470), C(0x2A2548)));
    p.FillRect({0, BACK - 50, W, 8}, Dark());
    for (float x = 30; x < W; x += 90) p.DrawLine({x, BACK - 46}, {x, BACK - 110}, 6, C(0x1A1433));
    p.DrawLine({0, BACK - 110}, {W, BACK - 110}, 8, C(0x1A1433));
    p.DrawLine({200, BACK - 110}, {200, 230}, 7, C(0x1A1433));
    for (float y = 260; y < BACK - 140; y += 70)
        p.DrawLine({180, y}, {220, y + 30}, 4, C(0x1A1433)),
            p.DrawLine({220, y}, {180, y + 30}, 4, C(0x1A1433));
    Glow(p, {200, 222}, 36, C(0xFF3B3B, 0.9f));
    p.FillCircle({200, 222}, 7, C(0xFF8A8A));
    Beam(p, {1040, 0}, 14, {SPOTS[2], FLOOR}, 180, C(pal.streakA, 0.14f));
    Beam(p, {40, 0}, 14, {SPOTS[0], FLOOR}, 180, C(pal.billboard, 0.14f));
    Beam(p, {540, -20}, 18, {SPOTS[1], FLOOR}, 200, C(pal.streakA, 0.1f));
    StageFloor(p, {C(0x46406A), C(0x1C1832), C(0x140E28, 0.4f), C(0x2A2548), C(pal.billboard), false}, rng);
    AirUnit(p, {6, FLOOR - 120, 160, 120});
    AirUnit(p, {W - 166, FLOOR - 120, 160, 120});
    // The speakers are 160 px high and start 280 px above FLOOR, so they stand exactly on the air
    // units, which are 120 px high.
    Speaker(p, {W - 150, FLOOR - 280, 120, 160}, C(0x2A2248), C(pal.billboard));
    Speaker(p, {30, FLOOR - 280, 120, 160}, C(0x2A2248), C(pal.billboard));
}

// ----------------------------------------------------------------------------------------------
// Mashup: every setting's colours at once, a sunburst, confetti, a round stage.

void Mashup(Painter& p, int /*variant*/, Rng& rng) {
    Sky(p, C(0x100A26), C(0x2E1A5A), C(0x5A2A7A), 360, BACK);
    const Color lanes[] = {C(0xFFB020), C(0x20C9B0), C(0x9B6BFF), C(0xFF4F8B)};
    const Vector2 c{540, 460};
    for (int i = 0; i < 24; ++i) {
        // A wedge of 7.5 degrees every 15 leaves equal gaps of sky. The radius of 1100 goes well
        // past the picture's upper corners, about 709 px away.
        const float a0 = i * 15.0f;
        p.FillArc(c, 1100, 0, a0, 7.5f, lanes[i % 4].WithAlpha(0.16f));
    }
    Glow(p, c, 560, C(0xFF4F8B, 0.22f));
    Starfield(p, rng, {0, 0, W, 500}, 60, Color::White());
    // A ring of bulbs around a star sign.
    for (int i = 0; i < 28; ++i) {
        const float a = 2 * PI * i / 28;
        const Vector2 q{c.x + std::cos(a) * 250, c.y - 60 + std::sin(a) * 170};
        Glow(p, q, 30, lanes[i % 4].WithAlpha(0.5f));
        p.FillCircle(q, 9, Dark());
        p.FillCircle(q, 6, Mix(lanes[i % 4], Color::White(), 0.5f));
    }
    Star(p, {c.x, c.y - 60}, 150, 0.47f, 0, Dark());
    Star(p, {c.x, c.y - 60}, 134, 0.47f, 0, Fill::Vertical(C(0xFFE27A), C(0xFF9F1C)));
    Star(p, {c.x - 20, c.y - 90}, 30, 0.47f, 0, Color::White().WithAlpha(0.4f));
    // Four coloured beams, one per lane colour.
    Beam(p, {80, -20}, 14, {SPOTS[1], FLOOR}, 200, lanes[0].WithAlpha(0.15f));
    Beam(p, {360, -20}, 14, {SPOTS[0], FLOOR}, 170, lanes[1].WithAlpha(0.15f));
    Beam(p, {720, -20}, 14, {SPOTS[2], FLOOR}, 170, lanes[2].WithAlpha(0.15f));
    Beam(p, {1000, -20}, 14, {SPOTS[1], FLOOR}, 200, lanes[3].WithAlpha(0.15f));
    // Confetti.
    for (int i = 0; i < 70; ++i) {
        const Vector2 q{rng.Range(0, W), rng.Range(0, BACK - 40)};
        // Save and Restore around each piece keep the rotations from adding up, which would swing
        // later pieces and the floor away from their places.
        p.Save();
        p.RotateAbout(q, rng.Range(0, 180));
        p.FillRoundedRect({q.x - 8, q.y - 4, 16, 8}, 3, lanes[rng.Int(4)].WithAlpha(0.85f));
        p.Restore();
    }
    StageFloor(p, {C(0x3E2C6E), C(0x160E2E), C(0x9B6BFF, 0.25f), C(0x34245A), C(0xFF4F8B)}, rng);
    // The round platform in the middle.
    p.FillEllipse({540, FLOOR + 6}, {280, 50}, Dark());
    p.FillEllipse({540, FLOOR}, {272, 44}, Fill::Vertical(C(0x6B4BC0), C(0x3A2A78)));
    p.FillEllipse({540, FLOOR - 6}, {240, 30}, C(0x8A6BE0, 0.5f));
    SpeakerStack(p, 6, 130, C(0x2A2248), C(0x9B6BFF));
    SpeakerStack(p, W - 136, 130, C(0x2A2248), C(0xFF4F8B));
}

}  // namespace

// Looks only at the name after the last slash, or at the whole path if there is none, so folder
// names do not count. The first match in this order wins: arena_thunder_lane.png gives Arena, and
// a name with both neon and arena gives NeonNights. A name without any of the words falls back to
// BlockParty.
Backdrop::Look Backdrop::LookForPath(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    auto has = [&](const char* s) { return name.find(s) != std::string::npos; };
    return has("rooftop")  ? Look::Rooftop
           : has("neon")   ? Look::NeonNights
           : has("arena")  ? Look::Arena
           : has("rush")   ? Look::RushHour
           : has("mashup") ? Look::Mashup
                           : Look::BlockParty;
}

const char* Backdrop::LookName(Look look) {
    switch (look) {
        case Look::Rooftop:
            return "rooftop";
        case Look::BlockParty:
            return "block party";
        case Look::NeonNights:
            return "neon nights";
        case Look::Arena:
            return "arena";
        case Look::RushHour:
            return "rush hour";
        case Look::Mashup:
            return "mashup";
    }
    // Reached only for a value outside the enum. With no default case, a compiler that warns about
    // enum switches can point out a look that was added without a name.
    return "?";
}

// The generator is created here and the looks keep no state between calls, so the same look,
// variant and seed give the same drawing calls again.
void Backdrop::Draw(Painter& p, Look look, int variant, uint32_t seed) {
    Rng rng(seed);
    // In C++ the remainder of a negative number is negative: -1 % 4 is -1, which would read before
    // the start of a palette table.
    variant = std::max(0, variant);
    switch (look) {
        case Look::Rooftop:
            Rooftop(p, variant, rng);
            break;
        case Look::BlockParty:
            BlockParty(p, variant, rng);
            break;
        case Look::NeonNights:
            NeonNights(p, variant, rng);
            break;
        case Look::Arena:
            Arena(p, variant, rng);
            break;
        case Look::RushHour:
            RushHour(p, variant, rng);
            break;
        case Look::Mashup:
            Mashup(p, variant, rng);
            break;
    }
}

}  // namespace Kestrel::Artgen
