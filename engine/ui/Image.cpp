/*
 * Draws a sprite or a generated shape in the graphic's rectangle. Draw fits the rectangle to the
 * sprite's proportions if asked, returns early when nothing would show, then takes one route: part
 * of a sprite, a scrolled sprite, a whole sprite, or DrawShape. A partly filled shape becomes a
 * polygon: ShapeContour writes the outline and FillContour cuts it, by a half-plane for straight
 * fills and by a sweep of compass angles for radial ones. Coordinates have y pointing down, which
 * the angles and the meaning of clockwise depend on.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace Engine::UI {

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Compass angle in degrees: 0 at the top, growing clockwise on screen (y down).
float Compass(Vector2 v) {
    // Swapping the arguments and negating y puts zero at the top: up (0, -1) gives atan2(0, 1) = 0
    // and right (1, 0) gives 90.
    float deg = std::atan2(v.x, -v.y) * Mathf::Rad2Deg;
    return deg < 0 ? deg + 360.0f : deg;
}

float Wrap360(float deg) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 only by the turn added below.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
}

// The inverse of Compass: 90 degrees gives (1, 0).
Vector2 CompassDirection(float deg) {
    float r = deg * Mathf::Deg2Rad;
    return {std::sin(r), -std::cos(r)};
}

// Where the ray from `c` towards `dir` crosses the segment a-b.
Vector2 RayHit(Vector2 c, Vector2 dir, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    // Solves Cross(a + ab * s - c, dir) = 0 for s. A segment parallel to the ray has no single
    // answer and yields a; the clamp keeps rounding from pushing the point off the segment.
    float den = Cross(ab, dir);
    if (std::abs(den) < 1e-12f) return a;
    float s = Mathf::Clamp01(Cross(c - a, dir) / den);
    return a + ab * s;
}

// Keeps the part of a convex polygon where dot(normal, p) <= limit.
void ClipHalfPlane(const std::vector<Vector2>& in, Vector2 normal, float limit, std::vector<Vector2>& out) {
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = in[i], b = in[(i + 1) % n];
        float da = normal.x * a.x + normal.y * a.y - limit;
        float db = normal.x * b.x + normal.y * b.y - limit;
        // A corner exactly on the line is kept here, and the strict tests below then add no second
        // point for it. The crossing is found by proportion: da = -3 and db = 1 put it 3/4 of the
        // way from a to b.
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
}

}  // namespace

void Image::ShapeContour(Shape shape, const Rect& r, float radius, int segs, std::vector<Vector2>& out) {
    out.clear();
    segs = std::max(segs, 2);
    if (shape == Shape::Rectangle || (shape == Shape::RoundedRectangle && radius <= 0)) {
        out.push_back({r.x, r.y});
        out.push_back({r.x + r.width, r.y});
        out.push_back({r.x + r.width, r.y + r.height});
        out.push_back({r.x, r.y + r.height});
        return;
    }
    if (shape == Shape::Ellipse) {
        Vector2 c = r.Center();
        const int n = segs * 4;
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / n * 2 * Mathf::PI - Mathf::PI / 2;  // from the top, clockwise
            out.push_back({c.x + std::cos(t) * r.width / 2, c.y + std::sin(t) * r.height / 2});
        }
        return;
    }
    // Limited to half of each side so that corners cannot overlap: a radius of 30 in a 100 by 40
    // box becomes 20.
    float rad = std::min({radius, r.width / 2, r.height / 2});
    const Vector2 centres[4] = {{r.x + rad, r.y + rad},
                                {r.x + r.width - rad, r.y + rad},
                                {r.x + r.width - rad, r.y + r.height - rad},
                                {r.x + rad, r.y + r.height - rad}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = Mathf::PI + corner * Mathf::PI / 2;  // top-left corner sweeps 180..270 degrees
        // Both ends of the arc are included, giving segs + 1 points per corner; the straight edges
        // are simply the joins between one arc and the next.
        for (int i = 0; i <= segs; ++i) {
            float t = start + static_cast<float>(i) / segs * Mathf::PI / 2;
            out.push_back({centres[corner].x + std::cos(t) * rad, centres[corner].y + std::sin(t) * rad});
        }
    }
}

void Image::FillContour(const std::vector<Vector2>& contour, const Rect& r, FillMethod method, float amount,
                        int origin, bool clockwise, std::vector<Vector2>& out) {
    // The output must not be the input contour, since it is emptied before the contour is read.
    out.clear();
    amount = Mathf::Clamp01(amount);
    if (amount <= 0 || contour.size() < 3) return;
    if (amount >= 1) {
        out = contour;
        return;
    }
    if (method == FillMethod::Horizontal) {
        // A lower bound is expressed by negating both sides: from the right with x 0, width 200
        // and amount 0.25, -x <= -150 keeps x from 150 on.
        if (origin == 1)
            ClipHalfPlane(contour, {-1, 0}, -(r.x + r.width * (1 - amount)), out);
        else
            ClipHalfPlane(contour, {1, 0}, r.x + r.width * amount, out);
        return;
    }
    if (method == FillMethod::Vertical) {
        // With y down, filling from the top keeps small y values, and filling from the bottom uses
        // the negated form.
        if (origin == 1)
            ClipHalfPlane(contour, {0, 1}, r.y + r.height * amount, out);
        else
            ClipHalfPlane(contour, {0, -1}, -(r.y + r.height * (1 - amount)), out);
        return;
    }
    // Radial: the centre, where the start ray leaves the shape, the corners swept over, and where
    // the end ray leaves it. The contour is walked in the direction of the sweep.
    static constexpr float START[4] = {180, 90, 0, 270};
    const float start = START[std::clamp(origin, 0, 3)];
    const float sweep = 360.0f * amount;
    const Vector2 c = r.Center();
    const int n = static_cast<int>(contour.size());
    // Wraps any index into the contour and reverses the order for a counterclockwise fill, so the
    // code below only ever walks forwards along the sweep.
    auto at = [&](int i) {
        return clockwise ? contour[(i % n + n) % n] : contour[((n - 1 - i) % n + n) % n];
    };
    // Degrees travelled from the start ray in the sweep direction. Starting at the bottom (180), a
    // point on the left (270) is at 90 clockwise but at 270 counterclockwise.
    auto rel = [&](Vector2 p) {
        float a = Compass(p - c);
        return clockwise ? Wrap360(a - start) : Wrap360(start - a);
    };
    auto rayDir = [&](float r2) { return CompassDirection(clockwise ? start + r2 : start - r2); };
    // The edge the start ray crosses: where the relative angle wraps from near 360 back to near 0.
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (rel(at(i)) > rel(at(i + 1))) {
            k = i;
            break;
        }
    }
    // For a square filled a quarter clockwise from the bottom, the output is the centre, the
    // middle of the bottom edge, the bottom-left corner (45 degrees) and the middle of the left
    // edge, because the top-left corner at 135 is past the sweep of 90. Beyond half a turn the
    // polygon is no longer convex, but it still fans out from its first point, the centre.
    out.push_back(c);
    out.push_back(RayHit(c, rayDir(0), at(k), at(k + 1)));
    // Corners after the start, ending with the one before it (at(k + n) is at(k)).
    Vector2 prev = at(k);
    for (int m = 1; m <= n; ++m) {
        Vector2 p = at(k + m);
        if (rel(p) >= sweep) {
            out.push_back(RayHit(c, rayDir(sweep), prev, p));
            return;
        }
        out.push_back(p);
        prev = p;
    }
    // Almost all the way round: the end ray crosses the same edge as the start ray.
    out.push_back(RayHit(c, rayDir(sweep), at(k), at(k + 1)));
}

Rect Image::DrawRect(const Rect& r) const {
    if (!preserveAspect || !sprite.valid()) return r;
    float sa = sprite.width() / sprite.height();
    // An empty rectangle is returned as it is, before its height and width are used as divisors.
    if (r.height <= 0 || r.width <= 0) return r;
    // A rectangle wider than the picture keeps its height and centres the narrower result: a
    // square sprite in 300 by 100 is drawn 100 wide, 100 in from the left.
    if (r.width / r.height > sa) {
        float w = r.height * sa;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / sa;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite.valid() || !rt) return;
    Vector2 size = sprite.size();
    Vector2 anchorSpan = rt->anchorMax() - rt->anchorMin();
    // The rectangle's size minus its size delta is what stretched anchors contribute: a width of
    // 500 with a delta of -20 means 520 from the anchors, so a sprite 300 wide needs a delta of
    // -220.
    Rect own = rt->rect();
    // Only the part of the size that is not taken from stretched anchors is ours to set.
    rt->SetSizeDelta({size.x - (own.width - rt->sizeDelta().x) * (anchorSpan.x != 0 ? 1.0f : 0.0f),
                      size.y - (own.height - rt->sizeDelta().y) * (anchorSpan.y != 0 ? 1.0f : 0.0f)});
}

Vector2 Image::PreferredSize() {
    if (!sprite.valid()) return {-1, -1};
    return sprite.size();
}

void Image::Draw(UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = DrawRect(rt->rect());
    if (r.width <= 0 || r.height <= 0) return;
    if (type == Type::Filled && fillAmount <= 0) return;
    Color col = drawColor();
    // A fully transparent colour does not end the drawing if there is an outline width, as the
    // outline has its own colour.
    if (col.a <= 0 && outlineWidth <= 0) return;
    // With a valid sprite the shape, gradient and outline settings play no part. A Filled image
    // ignores uvOffset even when it is full.
    if (sprite.valid()) {
        if (type == Type::Filled && fillAmount < 1)
            ctx.painter.DrawSpriteFilled(sprite, r, fillMethod, fillAmount, fillOrigin, fillClockwise, col);
        else if (type == Type::Simple && (uvOffset.x != 0 || uvOffset.y != 0))
            DrawScrolled(ctx, r, col);
        else
            ctx.painter.DrawSprite(sprite, r, col);
        return;
    }
    DrawShape(ctx, r);
}

// The renderers clamp texture coordinates, so the repeat is drawn as up to four pieces: where the
// offset picture runs past an edge, the rest comes in from the opposite edge.
void Image::DrawScrolled(UIDrawContext& ctx, const Rect& r, Color col) {
    const Rect uv = sprite.uvRect();
    // Only the fractional part counts, and floor makes negative offsets work too: -0.25 becomes
    // 0.75.
    const float fx = uvOffset.x - std::floor(uvOffset.x), fy = uvOffset.y - std::floor(uvOffset.y);
    // Per axis: [destination start, end) as fractions of the rectangle, and the picture start.
    const float xs[2][3] = {{0, 1 - fx, fx}, {1 - fx, 1, 0}};
    // For an offset of 0.25, the first piece covers 0 to 0.75 of the rectangle with the picture
    // from 0.25 on, and the second covers 0.75 to 1 with the picture's start.
    const float ys[2][3] = {{0, 1 - fy, fy}, {1 - fy, 1, 0}};
    for (const auto& x : xs) {
        // With no offset on an axis its second piece is empty and skipped, so scrolling along one
        // axis costs two draws, not four.
        if (x[1] - x[0] <= 1e-6f) continue;
        for (const auto& y : ys) {
            if (y[1] - y[0] <= 1e-6f) continue;
            Rect dst{r.x + r.width * x[0], r.y + r.height * y[0], r.width * (x[1] - x[0]),
                     r.height * (y[1] - y[0])};
            // Fractions are scaled into the sprite's own uv rectangle, so the repeat stays within
            // its part of the texture.
            Rect src{uv.x + uv.width * x[2], uv.y + uv.height * y[2], uv.width * (x[1] - x[0]),
                     uv.height * (y[1] - y[0])};
            ctx.painter.DrawTexture(*sprite.texture, dst, src, col);
        }
    }
}

void Image::DrawShape(UIDrawContext& ctx, const Rect& r) {
    Painter& p = ctx.painter;
    Color col = drawColor();
    Fill fill = col;
    // The tint is already in col, so the far colour needs it as well for both ends of the gradient
    // to change together.
    if (gradient == Fill::Kind::Vertical) fill = Fill::Vertical(col, gradientColor * tint());
    if (gradient == Fill::Kind::Horizontal) fill = Fill::Horizontal(col, gradientColor * tint());
    const float radius = shape == Shape::RoundedRectangle ? cornerRadius : 0;

    if (type == Type::Filled && fillAmount < 1) {
        // An ellipse is measured by its larger half-size so that its flattest curve stays smooth;
        // 4 is the least number of segments per quarter.
        int segs = std::max(
            4,
            p.CurveSegments(std::max(radius, shape == Shape::Ellipse ? std::max(r.width, r.height) / 2 : 0),
                            Mathf::PI / 2));
        ShapeContour(shape, r, radius, segs, ctx.scratch);
        FillContour(ctx.scratch, r, fillMethod, fillAmount, fillOrigin, fillClockwise, ctx.scratch2);
        if (ctx.scratch2.size() >= 3)
            p.FillPolygon(ctx.scratch2.data(), static_cast<int>(ctx.scratch2.size()), fill);
        return;
    }

    // Limited to half the shorter side, so the inner ellipse below never gets negative radii.
    const float outline = std::min(outlineWidth, std::min(r.width, r.height) / 2);
    Color outlineCol = outlineColor * tint();
    switch (shape) {
        case Shape::Rectangle:
        case Shape::RoundedRectangle:
            if (outline > 0)
                p.DrawPanel(r, radius, fill, outline, outlineCol);
            else if (radius > 0)
                p.FillRoundedRect(r, radius, fill);
            else
                p.FillRect(r, fill);
            break;
        case Shape::Ellipse: {
            Vector2 c = r.Center();
            Vector2 radii{r.width / 2, r.height / 2};
            if (outline > 0) {
                // Radii less than half a unit apart are stroked as a circle. Other ellipses are
                // filled whole in the outline colour and the smaller fill is laid on top, so the
                // outline has to be drawn first.
                if (std::abs(radii.x - radii.y) < 0.5f) {
                    p.StrokeCircle(c, radii.x, outline, outlineCol);
                } else {
                    p.FillEllipse(c, radii, outlineCol);
                }
                p.FillEllipse(c, {radii.x - outline, radii.y - outline}, fill);
            } else {
                p.FillEllipse(c, radii, fill);
            }
            break;
        }
    }
}

}  // namespace Engine::UI
