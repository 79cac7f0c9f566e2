/*
 * Turns light effects and set pieces into Painter calls and keeps no state between them. Glow is
 * the circular case of GlowEllipse, and NeonCircle, Speaker and Starfield build on it, so a change
 * to the falloff there shows in them too. The additive meshes and halos sit between Save and
 * Restore, so the blend mode does not leak into what the caller draws next. Randomness comes from
 * the caller's Rng, which makes the order of draws from it part of the picture.
 */
#include "tools/artgen/Draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kestrel::Artgen {

using Engine::BlendMode;
using Engine::Color;
using Engine::Fill;
using Engine::Painter;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vertex;

namespace {

constexpr float PI = 3.14159265358979f;

// White takes c's own alpha before the blend, so lightening shifts the colour and leaves the
// transparency as it was.
Color Lighter(Color c, float t) {
    return Color::Lerp(c, Color::White().WithAlpha(c.a), t);
}

}  // namespace

// 32-bit FNV-1a; the unsigned multiplication is meant to wrap. The cast to uint8_t gives bytes
// above 127 the same value whether char is signed or not, so what is derived from a name does not
// vary by platform.
uint32_t HashName(const char* text) {
    uint32_t h = 2166136261u;
    for (const char* s = text; *s; ++s) h = (h ^ static_cast<uint8_t>(*s)) * 16777619u;
    return h;
}

void GlowEllipse(Painter& p, Vector2 centre, Vector2 radii, Color color) {
    // Rings whose alpha falls off roughly as (1 - r)^2: a soft light with no visible edge.
    static constexpr float RING[] = {0, 0.2f, 0.42f, 0.66f, 1};
    // Paired by index with RING: at 0.42 of the radius the level is 0.32, close to 0.58 squared =
    // 0.336. The closing 0 hides the mesh's rim.
    static constexpr float LEVEL[] = {1, 0.62f, 0.32f, 0.1f, 0};
    constexpr int SEG = 56, RINGS = 5;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(SEG * RINGS);
    for (int r = 0; r < RINGS; ++r)
        for (int s = 0; s < SEG; ++s) {
            const float a = 2 * PI * s / SEG;
            v.push_back(
                {{centre.x + std::cos(a) * radii.x * RING[r], centre.y + std::sin(a) * radii.y * RING[r]},
                 color.WithAlpha(color.a * LEVEL[r]),
                 {}});
        }
    for (int r = 0; r + 1 < RINGS; ++r)
        for (int s = 0; s < SEG; ++s) {
            // The modulo joins the last segment to the first: for r = 1, s = 55 the corners are a
            // = 111, b = 56, c = 167, d = 112.
            const int a = r * SEG + s, b = r * SEG + (s + 1) % SEG, c = (r + 1) * SEG + s,
                      d = (r + 1) * SEG + (s + 1) % SEG;
            // Ring 0 has radius 0, so its 56 vertices coincide and one triangle per segment is
            // enough; a quad would add an empty one.
            if (r == 0) {
                idx.insert(idx.end(), {0, c, d});
            } else {
                idx.insert(idx.end(), {a, c, d, a, d, b});
            }
        }
    p.Save();
    p.SetBlend(BlendMode::Additive);
    p.DrawMesh(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), nullptr);
    p.Restore();
}

void Glow(Painter& p, Vector2 centre, float radius, Color color) {
    GlowEllipse(p, centre, {radius, radius}, color);
}

void Beam(Painter& p, Vector2 from, float fromHalf, Vector2 to, float toHalf, Color color, float endFade) {
    static constexpr float ACROSS[] = {-1, -0.5f, 0, 0.5f, 1};
    static constexpr float PROFILE[] = {0, 0.55f, 1, 0.55f, 0};
    static constexpr float ALONG[] = {0, 0.5f, 1};
    Vector2 dir{to.x - from.x, to.y - from.y};
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // Coinciding ends give no direction, and the normal below divides by len.
    if (len <= 0) return;
    const Vector2 n{-dir.y / len, dir.x / len};
    std::vector<Vertex> v;
    for (float t : ALONG) {
        const Vector2 c{from.x + dir.x * t, from.y + dir.y * t};
        const float half = fromHalf + (toHalf - fromHalf) * t;
        // Runs from 1 at the start to endFade at the far end: with endFade 0.25 the three rows get
        // 1, 0.625 and 0.25.
        const float fade = 1 + (endFade - 1) * t;
        for (int i = 0; i < 5; ++i)
            v.push_back({{c.x + n.x * half * ACROSS[i], c.y + n.y * half * ACROSS[i]},
                         color.WithAlpha(color.a * PROFILE[i] * fade),
                         {}});
    }
    std::vector<int> idx;
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 4; ++i) {
            // Rows hold five vertices, so c is the vertex one row on from a. The last quad, r = 1
            // and i = 3, uses 8, 9, 13 and 14, the end of the 15 vertices.
            const int a = r * 5 + i, b = a + 1, c = a + 5, d = c + 1;
            idx.insert(idx.end(), {a, c, d, a, d, b});
        }
    p.Save();
    p.SetBlend(BlendMode::Additive);
    p.DrawMesh(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), nullptr);
    p.Restore();
}

void NeonPath(Painter& p, const Vector2* pts, int count, bool closed, float width, Color color) {
    auto stroke = [&](float w, Color c) {
        if (closed) {
            p.StrokePolygon(pts, count, w, c);
            return;
        }
        for (int i = 0; i + 1 < count; ++i) p.DrawLine(pts[i], pts[i + 1], w, c);
        // Discs as wide as the line round off the ends and fill the notches where two segments
        // meet at an angle.
        for (int i = 0; i < count; ++i) p.FillCircle(pts[i], w / 2, c);
    };
    p.Save();
    p.SetBlend(BlendMode::Additive);
    stroke(width * 3.4f, color.WithAlpha(0.13f));
    stroke(width * 1.9f, color.WithAlpha(0.32f));
    p.Restore();
    // Drawn after Restore and on top of the halos, so the core uses the caller's blend mode
    // instead of adding to the glow.
    stroke(width, Lighter(color, 0.55f));
}

void NeonCircle(Painter& p, Vector2 centre, float radius, float width, Color color) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 64; ++i) {
        const float a = 2 * PI * i / 64;
        pts.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    Glow(p, centre, radius + width * 4, color.WithAlpha(0.2f));
    NeonPath(p, pts.data(), static_cast<int>(pts.size()), true, width, color);
}

void Speaker(Painter& p, const Rect& r, Color body, Color accent) {
    const Color outline = Color::Hex(OUTLINE);
    const float unit = std::min(r.width, r.height);
    p.DrawPanel(r, unit * 0.12f, Fill::Vertical(Lighter(body, 0.12f), body), 6, outline);
    // Woofer in the lower part, tweeter above it.
    const float wr = std::min(r.width * 0.38f, r.height * 0.28f);
    const Vector2 woofer{r.x + r.width / 2, r.y + r.height - wr - r.width * 0.14f};
    p.FillCircle(woofer, wr + 6, outline);
    p.FillCircle(woofer, wr, Fill::Vertical(Color::Hex(0x3A3160), Color::Hex(0x1C1636)));
    p.FillRing(woofer, wr, wr - 6, accent.WithAlpha(0.9f));
    p.FillCircle(woofer, wr * 0.62f, Fill::Vertical(Color::Hex(0x2A2248), Color::Hex(0x120E24)));
    p.FillCircle(woofer, wr * 0.26f, Fill::Vertical(Lighter(accent, 0.3f), accent));
    const float tr = wr * 0.42f;
    const Vector2 tweeter{woofer.x,
                          std::max(r.y + tr + r.width * 0.14f, woofer.y - wr - tr - r.width * 0.12f)};
    // The tweeter is dropped when it would crowd the woofer. A 100 x 200 cabinet at y = 0 has its
    // lower edge at 98, above the limit of 106, so it is drawn; at 100 x 100 it would be 37.5
    // against 26, so it is left out.
    if (tweeter.y + tr < woofer.y - wr - 4) {
        p.FillCircle(tweeter, tr + 5, outline);
        p.FillCircle(tweeter, tr, Fill::Vertical(Color::Hex(0x3A3160), Color::Hex(0x1C1636)));
        p.FillCircle(tweeter, tr * 0.45f, Lighter(accent, 0.2f));
    }
    Glow(p, woofer, wr * 1.5f, accent.WithAlpha(0.18f));
}

void Star(Painter& p, Vector2 c, float radius, float innerRatio, float degrees, const Fill& fill) {
    Vector2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between tip and notch; the -90 puts the first tip
        // straight up when degrees is 0.
        const float a = (degrees - 90 + i * 36) * PI / 180;
        const float r = (i % 2 == 0) ? radius : radius * innerRatio;
        pts[i] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
    }
    p.FillPolygon(pts, 10, fill);
}

void Starfield(Painter& p, Rng& rng, const Rect& area, int count, Color color) {
    for (int i = 0; i < count; ++i) {
        // Braces evaluate left to right, so x is drawn before y. A star takes four numbers whether
        // or not it gets a halo; changing that count or order alters the stars after it.
        const Vector2 at{rng.Range(area.x, area.x + area.width), rng.Range(area.y, area.y + area.height)};
        const float size = rng.Range(1.2f, 3.2f);
        const float alpha = rng.Range(0.35f, 0.95f);
        p.FillCircle(at, size, color.WithAlpha(color.a * alpha));
        if (size > 2.7f) Glow(p, at, size * 6, color.WithAlpha(0.25f));
    }
}

}  // namespace Kestrel::Artgen
