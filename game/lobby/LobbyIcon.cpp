/*
 * Paints each lobby icon from simple shapes at whatever size its rect has. Draw first works out
 * what the kinds share: the fill and outline colours, the centre c, half the shorter side R and a
 * line width w. One branch of the switch then paints the chosen kind back to front, so the order
 * of calls within a branch decides what covers what. Positions are mostly fractions of R from the
 * centre, with y growing downwards, and nothing is kept between calls.
 */
#include "game/lobby/LobbyIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace Kestrel::UI::Lobby {

namespace {
using Engine::Color;
using Engine::Fill;
using Engine::Painter;
using Engine::Rect;
using Engine::Vector2;

constexpr float PI = 3.14159265358979f;

Vector2 Polar(Vector2 c, float radius, float degrees) {
    // Without the quarter turn, 0 would point right; with it, 90 degrees gives a = 0, which is
    // right of the centre.
    const float a = (degrees - 90) * PI / 180;  // 0 at the top, clockwise
    return {c.x + std::cos(a) * radius, c.y + std::sin(a) * radius};
}

Color Lighter(Color c, float t) {
    // The target takes the colour's own alpha, so lightening a half-faded icon does not make it
    // more opaque.
    return Color::Lerp(c, Color::White().WithAlpha(c.a), t);
}
Color Darker(Color c, float t) {
    return Color::Lerp(c, Color(0, 0, 0, c.a), t);
}

// A polygon with its outline around it.
void OutlinedPolygon(Painter& p, const Vector2* pts, int n, const Fill& fill, Color outline, float width) {
    // The stroke goes down first at double width and the fill then covers its inner half, so a
    // width of 3 strokes 6 and leaves 3 showing outside the points. Callers whose shape nears the
    // edge pull their points in by that width.
    if (width > 0) p.StrokePolygon(pts, n, width * 2, outline);
    p.FillPolygon(pts, n, fill);
}

void Star(Painter& p, Vector2 c, float radius, Color fill, Color outline, float width) {
    std::array<Vector2, 10> pts;
    // Even points are the tips and odd ones the notches, 36 degrees apart, with the first tip
    // straight up.
    for (int i = 0; i < 10; ++i) pts[i] = Polar(c, i % 2 == 0 ? radius : radius * 0.48f, i * 36.0f);
    OutlinedPolygon(p, pts.data(), 10, Fill::Vertical(Lighter(fill, 0.25f), fill), outline, width);
}

void Coin(Painter& p, Vector2 c, float radius, Color fill, Color outline, float width) {
    p.FillCircle(c, radius, outline);
    p.FillCircle(c, radius - width, Color::Hex(0xFF9F1C).WithAlpha(fill.a));
    // The face is moved up and left by 0.06 of the radius but is 0.1 smaller than the rim, so the
    // rim shows all round and is thicker at the lower right.
    p.FillCircle({c.x - radius * 0.06f, c.y - radius * 0.06f}, radius - width - radius * 0.1f,
                 Fill::Vertical(Lighter(fill, 0.3f), fill));
    p.FillRing(c, radius * 0.6f, radius * 0.48f, Color::Hex(0xFF9F1C).WithAlpha(fill.a));
    p.FillRoundedRect({c.x - radius * 0.1f, c.y - radius * 0.34f, radius * 0.2f, radius * 0.68f},
                      radius * 0.08f, Color::Hex(0xFF9F1C).WithAlpha(fill.a));
}
}  // namespace

void LobbyIcon::Draw(Engine::UI::UIDrawContext& context) {
    Engine::RectTransform* rt = rectTransform();
    if (!rt || kind == Kind::None) return;
    const Rect r = rt->rect();
    Painter& p = context.painter;
    const Color fill = drawColor();
    // The outline has its own colour but takes the fill's alpha, so both fade together.
    const Color line = outline * tint() * Color(1, 1, 1, fill.a);
    const float s = std::min(r.width, r.height);
    // The cap keeps lines from swallowing a small icon: at s = 40 an outlineWidth of 5 is cut to
    // 3.2.
    const float w = std::min(outlineWidth, s * 0.08f);
    const Vector2 c = r.Center();
    const float R = s * 0.5f;

    switch (kind) {
        case Kind::None:
            break;
        case Kind::Star:
            Star(p, c, R - w, fill, line, w);
            break;
        case Kind::Coin:
            Coin(p, c, R, fill, line, w);
            break;
        case Kind::Gear: {
            constexpr int TEETH = 8;
            std::array<Vector2, TEETH * 4> pts;
            // Each tooth has 45 degrees: its root spans 34 at 0.7 R and its tip 20 at the outer
            // edge. The first root ends at 17 and the next starts at 28, leaving a valley of 11
            // degrees. The points must stay in this rising order or the contour would cross
            // itself.
            for (int i = 0; i < TEETH; ++i) {
                const float a = i * 360.0f / TEETH;
                pts[i * 4 + 0] = Polar(c, R * 0.7f, a - 17);
                pts[i * 4 + 1] = Polar(c, R - w, a - 10);
                pts[i * 4 + 2] = Polar(c, R - w, a + 10);
                pts[i * 4 + 3] = Polar(c, R * 0.7f, a + 17);
            }
            OutlinedPolygon(p, pts.data(), int(pts.size()), Fill::Vertical(Lighter(fill, 0.2f), fill), line,
                            w);
            p.FillCircle(c, R * 0.3f, line);
            // The hub is a darker disc painted over the gear, not a hole, so the background does
            // not show through.
            p.FillCircle(c, R * 0.3f - w, Darker(fill, 0.55f));
            break;
        }
        case Kind::Wheel: {
            // Slice colours are fixed; the fill gives them only its alpha and colours the rim and
            // hub itself. Four colours over eight slices put the same colour on opposite slices.
            static const uint32_t slices[] = {0xFF4F8B, 0xFFC83D, 0x20C9B0, 0x9B6BFF};
            const float inner = R * 0.84f;
            // The wheel's centre is 0.06 R low, which leaves more room for the pointer at the top.
            p.FillCircle({c.x, c.y + R * 0.06f}, inner + w, line);
            for (int i = 0; i < 8; ++i)
                p.FillArc({c.x, c.y + R * 0.06f}, inner, 0, i * 45.0f, 45.0f,
                          Color::Hex(slices[i % 4], fill.a));
            p.FillRing({c.x, c.y + R * 0.06f}, inner, inner - w * 0.8f, Lighter(fill, 0.4f));
            p.FillCircle({c.x, c.y + R * 0.06f}, R * 0.16f, line);
            p.FillCircle({c.x, c.y + R * 0.06f}, R * 0.16f - w * 0.6f, fill);
            // The rim's top is at 0.78 R above the centre and the tip at 0.55 R, so the pointer
            // reaches into the slices and has to be painted after them.
            const Vector2 tip{c.x, c.y - R * 0.55f};
            std::array<Vector2, 3> pointer{Vector2{c.x - R * 0.2f, c.y - R}, Vector2{c.x + R * 0.2f, c.y - R},
                                           tip};
            OutlinedPolygon(p, pointer.data(), 3, Color::White().WithAlpha(fill.a), line, w * 0.7f);
            break;
        }
        case Kind::Shirt: {
            const float x = c.x, y = c.y, k = R - w;
            // Clockwise from the left collar point: neck, right sleeve, right side, hem, then the
            // left side as a mirror. Points 4 to 11 pair up to a sum of 15 (4 with 11, 7 with 8),
            // so moving one means moving its partner.
            std::array<Vector2, 12> pts{
                Vector2{x - k * 0.32f, y - k * 0.86f}, Vector2{x - k * 0.12f, y - k * 0.7f},
                Vector2{x + k * 0.12f, y - k * 0.7f},  Vector2{x + k * 0.32f, y - k * 0.86f},
                Vector2{x + k, y - k * 0.5f},          Vector2{x + k * 0.78f, y - k * 0.12f},
                Vector2{x + k * 0.56f, y - k * 0.26f}, Vector2{x + k * 0.56f, y + k * 0.86f},
                Vector2{x - k * 0.56f, y + k * 0.86f}, Vector2{x - k * 0.56f, y - k * 0.26f},
                Vector2{x - k * 0.78f, y - k * 0.12f}, Vector2{x - k, y - k * 0.5f}};
            OutlinedPolygon(p, pts.data(), int(pts.size()), Fill::Vertical(Lighter(fill, 0.25f), fill), line,
                            w);
            p.FillCircle({x, y + k * 0.12f}, k * 0.16f, Color::White().WithAlpha(0.85f * fill.a));
            break;
        }
        case Kind::Calendar: {
            const Rect body{c.x - R * 0.82f, c.y - R * 0.66f, R * 1.64f, R * 1.5f};
            p.DrawPanel(body, R * 0.22f, Color::White().WithAlpha(fill.a), w, line);
            // The header strip is inset by w on the sides and top so that the panel's border stays
            // visible.
            p.FillRoundedRect({body.x + w, body.y + w, body.width - 2 * w, R * 0.42f}, R * 0.16f, fill);
            // The two binder rings start 0.26 R above the page and hang 0.2 R into it, over the
            // header.
            for (float dx : {-0.42f, 0.42f}) {
                p.FillRoundedRect({c.x + R * dx - R * 0.1f, body.y - R * 0.26f, R * 0.2f, R * 0.46f},
                                  R * 0.1f, line);
            }
            // Columns are 0.42 R apart with cells 0.26 R wide, so the last ends at 1.38 R of the
            // page's 1.64 R. The bottom right cell alone takes the fill colour, as the marked day.
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 3; ++col)
                    p.FillRoundedRect({body.x + R * (0.28f + col * 0.42f), body.y + R * (0.62f + row * 0.38f),
                                       R * 0.26f, R * 0.24f},
                                      R * 0.06f, row == 1 && col == 2 ? fill : Color::Hex(0xB9B1E0, fill.a));
            break;
        }
        case Kind::Gift: {
            const Rect box{c.x - R * 0.72f, c.y - R * 0.18f, R * 1.44f, R * 1.08f};
            const Rect lid{c.x - R * 0.86f, c.y - R * 0.5f, R * 1.72f, R * 0.4f};
            // The loops of the bow come before the lid, which covers their lowest 0.06 R, so they
            // seem to rise from behind it.
            for (float dx : {-1.0f, 1.0f}) {
                p.FillEllipse({c.x + dx * R * 0.3f, c.y - R * 0.66f}, {R * 0.34f, R * 0.22f}, line);
                p.FillEllipse({c.x + dx * R * 0.3f, c.y - R * 0.66f}, {R * 0.34f - w, R * 0.22f - w},
                              Color::Hex(0xFFC83D, fill.a));
            }
            p.DrawPanel(box, R * 0.1f, Fill::Vertical(fill, Darker(fill, 0.2f)), w, line);
            p.DrawPanel(lid, R * 0.1f, Fill::Vertical(Lighter(fill, 0.2f), fill), w, line);
            // One ribbon runs over both lid and box, so it is painted after them; taking w off
            // each end keeps it inside their borders.
            p.FillRect({c.x - R * 0.14f, lid.y + w, R * 0.28f, box.y + box.height - lid.y - 2 * w},
                       Color::Hex(0xFFC83D, fill.a));
            break;
        }
        case Kind::Play: {
            const float k = R - w;
            // The tip reaches 0.85 k to the right and the flat side 0.6 k to the left, since a
            // triangle's weight lies towards its flat side.
            std::array<Vector2, 3> pts{Vector2{c.x - k * 0.6f, c.y - k * 0.8f}, Vector2{c.x + k * 0.85f, c.y},
                                       Vector2{c.x - k * 0.6f, c.y + k * 0.8f}};
            OutlinedPolygon(p, pts.data(), 3, fill, line, w);
            break;
        }
        case Kind::Video: {
            const Rect body{c.x - R * 0.9f, c.y - R * 0.5f, R * 1.24f, R * 1.0f};
            p.DrawPanel(body, R * 0.2f, fill, w, line);
            // The lens starts w inside the body's right edge, so the two outlines merge with no
            // gap between them.
            std::array<Vector2, 4> lens{
                Vector2{body.x + body.width - w, c.y - R * 0.12f}, Vector2{c.x + R * 0.92f, c.y - R * 0.46f},
                Vector2{c.x + R * 0.92f, c.y + R * 0.46f}, Vector2{body.x + body.width - w, c.y + R * 0.12f}};
            OutlinedPolygon(p, lens.data(), 4, fill, line, w);
            std::array<Vector2, 3> play{Vector2{c.x - R * 0.42f, c.y - R * 0.24f},
                                        Vector2{c.x - R * 0.02f, c.y},
                                        Vector2{c.x - R * 0.42f, c.y + R * 0.24f}};
            p.FillPolygon(play.data(), 3, line);
            break;
        }
        case Kind::Lock: {
            // The shackle is the upper half of a ring 3.2 w thick. The lighter band on it is inset
            // by w on both sides: with w = 5, a band of 6 inside an outline of 16.
            p.FillArc({c.x, c.y - R * 0.2f}, R * 0.56f, R * 0.56f - w * 3.2f, -90, 180, line);
            p.FillArc({c.x, c.y - R * 0.2f}, R * 0.56f - w, R * 0.56f - w * 2.2f, -90, 180,
                      Lighter(fill, 0.3f));
            // The body's top lies 0.04 R above the ends of the shackle, so painting it afterwards
            // hides those open ends.
            const Rect body{c.x - R * 0.72f, c.y - R * 0.24f, R * 1.44f, R * 1.12f};
            p.DrawPanel(body, R * 0.2f, Fill::Vertical(Lighter(fill, 0.2f), fill), w, line);
            p.FillCircle({c.x, c.y + R * 0.2f}, R * 0.16f, line);
            p.FillRect({c.x - R * 0.06f, c.y + R * 0.24f, R * 0.12f, R * 0.3f}, line);
            break;
        }
        case Kind::ChevronLeft:
        case Kind::ChevronRight: {
            // The points are written for the left chevron, and d = -1 mirrors them in x: the tip
            // moves from -0.5 k to 0.5 k. Mirroring also turns the direction of the contour round,
            // which the reverse below puts right.
            const float d = kind == Kind::ChevronLeft ? 1.0f : -1.0f;
            const float k = R - w;
            std::array<Vector2, 6> pts{Vector2{c.x + d * k * 0.36f, c.y - k * 0.9f},
                                       Vector2{c.x + d * k * 0.72f, c.y - k * 0.56f},
                                       Vector2{c.x + d * k * 0.14f, c.y},
                                       Vector2{c.x + d * k * 0.72f, c.y + k * 0.56f},
                                       Vector2{c.x + d * k * 0.36f, c.y + k * 0.9f},
                                       Vector2{c.x - d * k * 0.5f, c.y}};
            if (d < 0) std::reverse(pts.begin(), pts.end());  // keep the contour clockwise
            OutlinedPolygon(p, pts.data(), 6, fill, line, w);
            break;
        }
        case Kind::SwitchOn:
        case Kind::SwitchOff: {
            const bool on = kind == Kind::SwitchOn;
            // A switch is wider than it is high, so it is sized from the rect and not from R. A
            // rect of 100 by 60 gives h = 55 and a track 99 wide, just within it.
            const float h = std::min(r.height, r.width * 0.55f);
            const Rect track{c.x - h * 0.9f, c.y - h * 0.5f, h * 1.8f, h};
            p.DrawPanel(track, h * 0.5f, Fill::Vertical(Darker(fill, 0.15f), fill), w, line);
            // The knob's centre is h / 2 from the track's end, the same as the corner radius, so
            // it sits concentric in the rounded end: right for on, left for off.
            const Vector2 knob{on ? track.x + track.width - h * 0.5f : track.x + h * 0.5f, c.y};
            p.FillCircle(knob, h * 0.5f - w * 0.5f, line);
            p.FillCircle(knob, h * 0.5f - w * 1.6f,
                         Fill::Vertical(Color::White().WithAlpha(fill.a), Color::Hex(0xD9D3F5, fill.a)));
            break;
        }
        case Kind::Vibrate: {
            const Rect phone{c.x - R * 0.34f, c.y - R * 0.62f, R * 0.68f, R * 1.24f};
            p.DrawPanel(phone, R * 0.14f, fill, w, line);
            // The screen leaves 0.12 R at the sides, 0.16 R above and 0.26 R below, which makes
            // the phone's chin.
            p.FillRoundedRect(
                {phone.x + R * 0.12f, phone.y + R * 0.16f, phone.width - R * 0.24f, phone.height - R * 0.42f},
                R * 0.06f, Darker(fill, 0.45f));
            for (float dx : {-1.0f, 1.0f})
                for (int i = 0; i < 2; ++i) {
                    // The outer line of each pair, at 0.72 R, is shorter than the inner one at
                    // 0.52 R: half heights of 0.24 R and 0.3 R, like a shake dying away.
                    const float x = c.x + dx * (R * 0.52f + i * R * 0.2f);
                    p.DrawLine({x, c.y - R * (0.3f - i * 0.06f)}, {x, c.y + R * (0.3f - i * 0.06f)}, w * 1.2f,
                               fill);
                }
            break;
        }
        case Kind::Notice: {
            p.FillCircle(c, R, line);
            p.FillCircle(c, R - w * 0.8f, Fill::Vertical(Lighter(fill, 0.25f), fill));
            // The bar ends 0.12 R below the centre and the dot starts at 0.25 R, which leaves a
            // clear gap in the exclamation mark.
            p.FillRoundedRect({c.x - R * 0.13f, c.y - R * 0.58f, R * 0.26f, R * 0.7f}, R * 0.12f,
                              Color::White());
            p.FillCircle({c.x, c.y + R * 0.4f}, R * 0.15f, Color::White());
            break;
        }
        case Kind::Close: {
            p.FillCircle(c, R, line);
            p.FillCircle(c, R - w, fill);
            // The ends of the cross lie about 0.57 R from the centre (0.4 times the root of 2),
            // well inside the disc.
            const float k = R * 0.4f;
            p.DrawLine({c.x - k, c.y - k}, {c.x + k, c.y + k}, R * 0.2f, Color::White());
            p.DrawLine({c.x - k, c.y + k}, {c.x + k, c.y - k}, R * 0.2f, Color::White());
            break;
        }
        case Kind::Speaker: {
            // A cone facing right and two sound waves.
            const std::array<Vector2, 6> cone{{{c.x - R * 0.78f, c.y - R * 0.26f},
                                               {c.x - R * 0.42f, c.y - R * 0.26f},
                                               {c.x + R * 0.02f, c.y - R * 0.66f},
                                               {c.x + R * 0.02f, c.y + R * 0.66f},
                                               {c.x - R * 0.42f, c.y + R * 0.26f},
                                               {c.x - R * 0.78f, c.y + R * 0.26f}}};
            OutlinedPolygon(p, cone.data(), int(cone.size()), fill, line, w);
            for (int i = 0; i < 2; ++i) {
                // Both waves are centred on the cone's mouth, with radii of 0.42 R and 0.72 R, and
                // run from 45 to 135 degrees, which faces right.
                const float r = R * (0.42f + 0.3f * float(i));
                p.FillArc({c.x + R * 0.02f, c.y}, r + w * 0.7f, r - w * 0.7f, 45, 90, fill);
            }
            break;
        }
        case Kind::MusicNote: {
            // A beamed pair of notes.
            const float stem = R * 0.16f;
            // The right head is 0.16 R higher than the left. The beam, placed from the heads' x,
            // slopes by 0.18 R, so the tops of both stems end just inside it; moving a head in y
            // without the beam would part them.
            const Vector2 a{c.x - R * 0.42f, c.y + R * 0.5f}, b{c.x + R * 0.5f, c.y + R * 0.34f};
            const std::array<Vector2, 4> beam{{{a.x + R * 0.2f, c.y - R * 0.62f},
                                               {b.x + R * 0.2f, c.y - R * 0.8f},
                                               {b.x + R * 0.2f, c.y - R * 0.52f},
                                               {a.x + R * 0.2f, c.y - R * 0.34f}}};
            OutlinedPolygon(p, beam.data(), int(beam.size()), fill, line, w);
            for (Vector2 head : {a, b}) {
                // Stem outline, stem, head outline, head: in this order each head covers the foot
                // of its stem, and the stems run over the beam's outline.
                p.FillRect({head.x + R * 0.2f - stem / 2 - w, head.y - R * 1.1f, stem + 2 * w, R * 1.1f},
                           line);
                p.FillRect({head.x + R * 0.2f - stem / 2, head.y - R * 1.1f, stem, R * 1.1f}, fill);
                p.FillEllipse(head, {R * 0.3f + w, R * 0.22f + w}, line);
                p.FillEllipse(head, {R * 0.3f, R * 0.22f}, fill);
            }
            break;
        }
    }
}

}  // namespace Kestrel::UI::Lobby
