/*
 * Turns shapes, lines and pictures into triangles for the renderer. A shape method writes its
 * contour in its own units to local_, with a second edge in local2_ for strokes; FillLocal or
 * FillBetweenLocal then applies the transform and tint, adds a fading rim, and passes the
 * triangles to Emit. The point and vertex buffers are members reused by each shape, so a method
 * must be done with a buffer before it calls another that refills it. The transform, tint, feather
 * and blend mode come from state_, which Save and Restore stack.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The most a corner point may move, as a multiple of the offset asked for; it stops sharp corners
// from growing long spikes.
constexpr float MITER_LIMIT = 4.0f;

// Positive when b turns clockwise from a on screen, where y grows downwards: right (1, 0) and down
// (0, 1) give 1.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Shoelace sum, positive for points running clockwise on screen. The unit square (0,0), (1,0),
// (1,1), (0,1) gives 1; an empty contour gives 0.
float SignedArea(const Vector2* p, int n) {
    float area = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area * 0.5f;
}

Rect Bounds(const Vector2* p, int n) {
    if (n == 0) return {};
    float x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Both gradient ends and the tint must be solid. The panel and arrow methods use this to decide
// whether one layer may be painted over another without showing through.
bool Opaque(const Fill& f, Color tint) {
    return f.from.a >= 1 && f.to.a >= 1 && tint.a >= 1;
}

// Closer than this (canvas pixels), two contour points are one: rasterisers that snap vertices
// would otherwise turn the sliver between them into a line of doubled pixels.
bool NearPoint(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    // 0.36 is 0.6 squared, which spares the square root.
    return d.x * d.x + d.y * d.y < 0.36f;
}

}  // namespace

// Packs canvas_ and colors_ together in place, without resizing them, so callers must go on with
// the returned count. Each point is compared with the last one kept, not with its neighbour: a run
// of steps of 0.4 keeps every second point instead of vanishing. The result can be below 3, which
// callers have to check.
int Painter::DropNearDuplicates(int n) {
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (kept > 0 && NearPoint(canvas_[i], canvas_[kept - 1])) continue;
        canvas_[kept] = canvas_[i];
        colors_[kept++] = colors_[i];
    }
    while (kept > 3 && NearPoint(canvas_[kept - 1], canvas_[0])) --kept;
    return kept;
}

// Reserving up front lets ordinary shapes be built without allocating; larger ones grow the
// buffers, which then keep their size. The renderer is held by reference and must outlive the
// painter.
Painter::Painter(Renderer& renderer) : renderer_(renderer) {
    stack_.reserve(16);
    for (auto* v :
         {&local_, &local2_, &scratch_, &path_, &canvas_, &canvas2_, &miters_, &miters2_, &normals_})
        v->reserve(512);
    colors_.reserve(512);
    work_.reserve(512);
    vertices_.reserve(2048);
    indices_.reserve(6144);
}

void Painter::Save() {
    stack_.push_back(state_);
}

void Painter::Restore() {
    // An unmatched Restore leaves the current state as it is.
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
}

// Picks the number of straight pieces from the size on the canvas, so scaled-up curves get more.
// For a radius of 50 at scale 1 the step is 2 * acos(0.995), about 0.2 radians: a full circle
// takes 32 pieces and a quarter takes 8.
int Painter::CurveSegments(float radius, float sweepRadians) const {
    float pixels = std::fabs(radius) * state_.transform.MaxScale();
    if (pixels <= 0.5f) return 4;
    // Largest step whose chord strays at most a quarter pixel from the true curve.
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.25f / pixels));
    // For a huge radius the step can round to zero; the floor keeps the division finite, and the
    // clamp then holds the count at 256.
    int n = static_cast<int>(std::ceil(std::fabs(sweepRadians) / std::max(step, 1e-3f)));
    return std::clamp(n, 4, 256);
}

// --- contour machinery -------------------------------------------------------------------------

void Painter::ComputeMiters(const Vector2* p, int n, Vector2* out) {
    // For each point this yields the vector that moves both of its edges outwards by one unit when
    // the contour is offset by one. At the top-left corner of a square the edge normals are (-1,
    // 0) and (0, -1), and the result is (-1, -1). The sign of the area makes the vectors point
    // outwards for either winding.
    normals_.resize(static_cast<size_t>(n));
    float sign = SignedArea(p, n) >= 0 ? 1.0f : -1.0f;
    int firstValid = -1;
    for (int i = 0; i < n; ++i) {
        Vector2 e = p[(i + 1) % n] - p[i];
        float len = e.Length();
        if (len > 1e-5f) {
            normals_[i] = Vector2{e.y, -e.x} * (sign / len);
            if (firstValid < 0) firstValid = i;
        } else {
            normals_[i] = Vector2{0, 0};
        }
    }
    // When the points all coincide no edge has a direction, and zero vectors leave them where they
    // are.
    if (firstValid < 0) {
        std::fill(out, out + n, Vector2{0, 0});
        return;
    }
    // A zero-length edge borrows the normal of the edge before it.
    Vector2 last = normals_[firstValid];
    // Starting just after a known good edge and going once round the contour means that
    // zero-length edges at the front of the array also find a predecessor.
    for (int k = 1; k <= n; ++k) {
        int i = (firstValid + k) % n;
        if (normals_[i].x == 0 && normals_[i].y == 0)
            normals_[i] = last;
        else
            last = normals_[i];
    }
    for (int i = 0; i < n; ++i) {
        Vector2 n0 = normals_[(i + n - 1) % n], n1 = normals_[i];
        Vector2 m = n0 + n1;
        float len = m.Length();
        // Where the contour doubles back on itself the two normals cancel, and one of them is used
        // rather than dividing by almost nothing.
        m = len < 1e-4f ? n1 : m / len;
        // The dot product is the cosine of half the turn, and dividing by it lengthens the vector
        // so the edges move the full distance. At 0.1 the factor would be 10; the floor of 0.25
        // holds it at 4.
        float d = std::max(Dot(m, n1), 1.0f / MITER_LIMIT);
        out[i] = m / d;
    }
}

// Cuts off one convex corner at a time and appends its triangle to indices_, so concave contours
// work too. The indices refer to positions in p, which the caller's vertex rows must match.
void Painter::EarClip(const Vector2* p, int n) {
    work_.resize(static_cast<size_t>(n));
    bool ccw = SignedArea(p, n) >= 0;
    // Reversing a contour of negative area makes a positive cross product mean a convex corner in
    // both cases. Positive area is counterclockwise with y up, but clockwise on screen.
    for (int i = 0; i < n; ++i) work_[i] = ccw ? i : n - 1 - i;
    int guard = n * n;
    while (work_.size() > 3 && guard-- > 0) {
        int m = static_cast<int>(work_.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            int ia = work_[(i + m - 1) % m], ib = work_[i], ic = work_[(i + 1) % m];
            Vector2 a = p[ia], b = p[ib], c = p[ic];
            if (Cross(b - a, c - b) <= 1e-7f) continue;  // reflex or flat: not an ear
            bool inside = false;
            for (int k = 0; k < m && !inside; ++k) {
                int ik = work_[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                Vector2 q = p[ik];
                // Points lying exactly on the triangle's edge count as inside too, so an ear
                // touching another part of the contour is passed over.
                if (Cross(b - a, q - a) >= 0 && Cross(c - b, q - b) >= 0 && Cross(a - c, q - c) >= 0)
                    inside = true;
            }
            if (inside) continue;
            indices_.insert(indices_.end(), {ia, ib, ic});
            work_.erase(work_.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: fan what is left
    }
    // Normally three indices are left and this adds the last triangle: a pentagon gives two ears
    // and this one.
    for (size_t i = 1; i + 1 < work_.size(); ++i)
        indices_.insert(indices_.end(), {work_[0], work_[i], work_[i + 1]});
}

void Painter::FillLocal(int n, const Fill& fill, const Rect& bounds, Triangulation tri) {
    // The contour is read from the first n points of local_; `bounds` is in the same units and
    // only steers gradients.
    if (n < 3 || !active()) return;
    canvas_.resize(static_cast<size_t>(n));
    colors_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        canvas_[i] = state_.transform.Apply(local_[i]);
        // The gradient is sampled before the transform, so it turns and scales with the shape.
        colors_[i] = Tinted(fill.At(local_[i], bounds));
    }
    // A strip pairs point i with point n - 1 - i; dropping a single point would shift the pairs
    // that follow.
    if (tri != Triangulation::Strip) n = DropNearDuplicates(n);
    if (n < 3) return;
    vertices_.clear();
    indices_.clear();
    const float h = HalfFeather();
    if (h > 0) {
        miters_.resize(static_cast<size_t>(n));
        ComputeMiters(canvas_.data(), n, miters_.data());
        // The solid row is pulled in by h and a transparent copy is pushed out by h, so the fade
        // is centred on the true edge. Vertices 0 to n - 1 are the solid row and n to 2n - 1 the
        // clear one; the triangulations below use only the first row, so they work with or without
        // a rim.
        for (int i = 0; i < n; ++i) vertices_.push_back({canvas_[i] - miters_[i] * h, colors_[i], {}});
        for (int i = 0; i < n; ++i)
            vertices_.push_back({canvas_[i] + miters_[i] * h, colors_[i].WithAlpha(0), {}});
    } else {
        for (int i = 0; i < n; ++i) vertices_.push_back({canvas_[i], colors_[i], {}});
    }
    switch (tri) {
        case Triangulation::Fan:
            for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
            break;
        case Triangulation::Strip:
            // The first half runs along one edge and the second half comes back along the other.
            // With n = 8 the first quad is 0, 1, 6, 7.
            for (int i = 0; i + 1 < n / 2; ++i)
                indices_.insert(indices_.end(), {i, i + 1, n - 2 - i, i, n - 2 - i, n - 1 - i});
            break;
        case Triangulation::EarClip:
            // The indices are worked out on the true contour and used for the pulled-in row, which
            // has the same order.
            EarClip(canvas_.data(), n);
            break;
    }
    if (h > 0) {
        // A ring of quads joins each solid edge to its clear copy, closing from the last point
        // back to the first.
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            indices_.insert(indices_.end(), {i, j, n + j, i, n + j, n + i});
        }
    }
    Emit(nullptr);
}

void Painter::FillBetweenLocal(int n, Color color) {
    // local_ must hold the outer edge and local2_ the inner one, n points each, with equal indices
    // facing each other.
    if (n < 3 || !active()) return;
    canvas_.resize(static_cast<size_t>(n));
    canvas2_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        canvas_[i] = state_.transform.Apply(local_[i]);
        canvas2_[i] = state_.transform.Apply(local2_[i]);
    }
    // Drop points where both edges stand still (a rounded corner with no straight edge after it).
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        // A pair goes only when both of its points have hardly moved. Dropping one side alone
        // would break the pairing, and a collapsed inner corner must keep its points while the
        // outer arc goes on.
        if (kept > 0 && NearPoint(canvas_[i], canvas_[kept - 1]) &&
            NearPoint(canvas2_[i], canvas2_[kept - 1]))
            continue;
        canvas_[kept] = canvas_[i];
        canvas2_[kept++] = canvas2_[i];
    }
    while (kept > 3 && NearPoint(canvas_[kept - 1], canvas_[0]) && NearPoint(canvas2_[kept - 1], canvas2_[0]))
        --kept;
    n = kept;
    if (n < 3) return;
    miters_.resize(static_cast<size_t>(n));
    miters2_.resize(static_cast<size_t>(n));
    // Each edge gets its own vectors, pointing away from the middle of the shape. That is why the
    // outer soft row adds them and the inner one subtracts them.
    ComputeMiters(canvas_.data(), n, miters_.data());
    ComputeMiters(canvas2_.data(), n, miters2_.data());
    const float h = HalfFeather();
    Color c = Tinted(color), clear = c.WithAlpha(0);
    vertices_.clear();
    indices_.clear();
    // Four rows: outer soft edge, outer solid, inner solid, inner soft edge.
    for (int i = 0; i < n; ++i) vertices_.push_back({canvas_[i] + miters_[i] * h, clear, {}});
    for (int i = 0; i < n; ++i) vertices_.push_back({canvas_[i] - miters_[i] * h, c, {}});
    for (int i = 0; i < n; ++i) vertices_.push_back({canvas2_[i] + miters2_[i] * h, c, {}});
    for (int i = 0; i < n; ++i) vertices_.push_back({canvas2_[i] - miters2_[i] * h, clear, {}});
    // Without feather the soft rows lie exactly on the solid ones, so only the band between rows 1
    // and 2 is built.
    int firstRow = h > 0 ? 0 : 1, lastRow = h > 0 ? 3 : 2;
    for (int row = firstRow; row < lastRow; ++row) {
        int a = row * n, b = (row + 1) * n;
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            indices_.insert(indices_.end(), {a + i, a + j, b + j, a + i, b + j, b + i});
        }
    }
    Emit(nullptr);
}

float Painter::HalfFeather() const {
    // Dividing by the output scale keeps the rim's width steady in pixels: a feather of 1 at 2
    // pixels per unit gives 0.25 units to each side. A scale that is not positive counts as 1.
    const float pixelsPerUnit = renderer_.PixelsPerUnit();
    return pixelsPerUnit > 0 ? state_.feather * 0.5f / pixelsPerUnit : state_.feather * 0.5f;
}

void Painter::Emit(const Texture* texture) {
    // Slivers of no area (a corner with no straight edge after it, a collapsed inner corner) would
    // still light a line of pixels in the software rasteriser, doubling translucent colours.
    size_t kept = 0;
    // Indices are packed in place. The write position cannot pass the read position, so no
    // triangle is overwritten before it is read.
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        Vector2 a = vertices_[indices_[t]].position, b = vertices_[indices_[t + 1]].position,
                c = vertices_[indices_[t + 2]].position;
        // The cross product is twice the area, so triangles below 0.01 square units are dropped.
        // The absolute value makes winding irrelevant.
        if (std::fabs(Cross(b - a, c - a)) < 0.02f) continue;
        indices_[kept++] = indices_[t];
        indices_[kept++] = indices_[t + 1];
        indices_[kept++] = indices_[t + 2];
    }
    indices_.resize(kept);
    if (vertices_.empty() || indices_.empty()) return;
    renderer_.DrawTriangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                            static_cast<int>(indices_.size()), texture, state_.blend);
}

// --- contour builders ---------------------------------------------------------------------------

void Painter::AddRoundedRect(std::vector<Vector2>& out, const Rect& r, float radius, int segments) {
    // A radius above half the shorter side would make the corner arcs overlap; a 100 by 20
    // rectangle stops at 10. Points are appended, so callers clear the vector first. The count is
    // 4 without rounding, otherwise 4 * (segments + 1).
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0 || segments <= 0) {
        out.insert(
            out.end(),
            {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
        return;
    }
    // Corner centres clockwise on screen from the top-left; each arc sweeps 90 degrees.
    const Vector2 centres[4] = {{r.x + radius, r.y + radius},
                                {r.x + r.width - radius, r.y + radius},
                                {r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // An angle of PI points left, and with y downwards the increasing angle runs from left to
        // top, which is the top-left corner's arc.
        float start = Mathf::PI + corner * Mathf::PI * 0.5f;
        for (int s = 0; s <= segments; ++s) {
            float a = start + (Mathf::PI * 0.5f) * s / segments;
            out.push_back(centres[corner] + Vector2{std::cos(a), std::sin(a)} * radius);
        }
    }
}

void Painter::AddEllipse(std::vector<Vector2>& out, Vector2 c, Vector2 radii, int segments) {
    // Stops one step short of the full turn, because contours close by themselves and a repeated
    // first point would make a zero-length edge.
    for (int s = 0; s < segments; ++s) {
        float a = 2 * Mathf::PI * s / segments;
        out.push_back({c.x + std::cos(a) * radii.x, c.y + std::sin(a) * radii.y});
    }
}

void Painter::RoundCorners(const std::vector<Vector2>& in, float radius, int segments,
                           std::vector<Vector2>& out) {
    // Replaces each corner with segments + 1 points appended to `out`, which must not be the input
    // vector.
    int n = static_cast<int>(in.size());
    for (int i = 0; i < n; ++i) {
        Vector2 p = in[i], a = in[(i + n - 1) % n], b = in[(i + 1) % n];
        Vector2 d0 = a - p, d1 = b - p;
        float l0 = d0.Length(), l1 = d1.Length();
        // With a neighbour on the same spot the corner has no direction, so the point passes
        // through unchanged.
        if (l0 < 1e-5f || l1 < 1e-5f) {
            out.push_back(p);
            continue;
        }
        d0 = d0 / l0, d1 = d1 / l1;
        float cosang = std::clamp(Dot(d0, d1), -1.0f, 1.0f);
        float half = std::acos(cosang) * 0.5f;
        // Distance from the corner at which a circle of this radius touches both edges. For a
        // right angle the half angle is 45 degrees and t equals the radius.
        float t = half > 1e-4f ? radius / std::tan(half) : 0;
        // Taking at most half of each edge keeps the curves of two neighbouring corners from
        // overlapping.
        t = std::min({t, l0 * 0.5f, l1 * 0.5f});
        Vector2 s = p + d0 * t, e = p + d1 * t;
        // A quadratic curve through the corner: close to a circular arc and never self-crossing.
        for (int k = 0; k <= segments; ++k) {
            float u = static_cast<float>(k) / segments, iu = 1 - u;
            out.push_back(s * (iu * iu) + p * (2 * iu * u) + e * (u * u));
        }
    }
}

// --- shapes ---------------------------------------------------------------------------------

void Painter::FillRect(const Rect& r, const Fill& fill) {
    if (!active() || r.width <= 0 || r.height <= 0) return;
    local_.clear();
    local_.insert(local_.end(),
                  {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
    FillLocal(4, fill, r, Triangulation::Fan);
}

void Painter::StrokeRect(const Rect& r, float width, Color color) {
    // With radius 0 both edges of the stroke have four sharp corners.
    StrokeRoundedRect(r, 0, width, color);
}

void Painter::FillRoundedRect(const Rect& r, float radius, const Fill& fill) {
    if (!active() || r.width <= 0 || r.height <= 0) return;
    local_.clear();
    AddRoundedRect(local_, r, radius, CurveSegments(radius, Mathf::PI * 0.5f));
    // A rounded rectangle is convex, so a fan from its first point covers it.
    FillLocal(static_cast<int>(local_.size()), fill, r, Triangulation::Fan);
}

void Painter::StrokeRoundedRect(const Rect& r, float radius, float width, Color color) {
    if (!active() || r.width <= 0 || r.height <= 0 || width <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    // The stroke lies wholly inside r. On a 100 by 20 rectangle a width of 15 is cut to 10, where
    // the inner edge closes to a line instead of turning inside out.
    width = std::min(width, std::min(r.width, r.height) * 0.5f);
    int segs = radius > 0 ? CurveSegments(radius, Mathf::PI * 0.5f) : 0;
    local_.clear();
    local2_.clear();
    AddRoundedRect(local_, r, radius, segs);
    Rect in{r.x + width, r.y + width, r.width - 2 * width, r.height - 2 * width};
    if (segs > 0) {
        // The inner edge keeps the outer's point count so the two rows pair up; a corner tighter
        // than the width collapses to a point.
        float ir = std::max(radius - width, 0.0f);
        const Vector2 centres[4] = {{in.x + ir, in.y + ir},
                                    {in.x + in.width - ir, in.y + ir},
                                    {in.x + in.width - ir, in.y + in.height - ir},
                                    {in.x + ir, in.y + in.height - ir}};
        for (int corner = 0; corner < 4; ++corner) {
            float start = Mathf::PI + corner * Mathf::PI * 0.5f;
            for (int s = 0; s <= segs; ++s) {
                float a = start + (Mathf::PI * 0.5f) * s / segs;
                local2_.push_back(centres[corner] + Vector2{std::cos(a), std::sin(a)} * ir);
            }
        }
    } else {
        // Sharp corners give four points on each edge, so the rows still pair up.
        AddRoundedRect(local2_, in, 0, 0);
    }
    FillBetweenLocal(static_cast<int>(local_.size()), color);
}

void Painter::DrawPanel(const Rect& r, float radius, const Fill& fill, float outlineWidth, Color outline) {
    if (!active()) return;
    // Without an outline the fill takes the whole rectangle instead of being inset.
    if (outlineWidth <= 0) {
        FillRoundedRect(r, radius, fill);
        return;
    }
    if (Opaque(fill, state_.tint) && outline.a >= 1) {
        // Opaque: the outline colour underneath and the fill on top leave no seam between them.
        FillRoundedRect(r, radius, outline);
        Rect in{r.x + outlineWidth, r.y + outlineWidth, r.width - 2 * outlineWidth,
                r.height - 2 * outlineWidth};
        // Shrinking the radius by the outline width keeps the band even round the corners: 12 with
        // an outline of 3 leaves 9.
        FillRoundedRect(in, std::max(radius - outlineWidth, 0.0f), fill);
        return;
    }
    // With translucent colours the two parts must not lie on top of each other, or the fill would
    // show through the outline. The fill therefore stops where the stroke's inner edge begins.
    Rect in{r.x + outlineWidth, r.y + outlineWidth, r.width - 2 * outlineWidth, r.height - 2 * outlineWidth};
    FillRoundedRect(in, std::max(radius - outlineWidth, 0.0f), fill);
    StrokeRoundedRect(r, radius, outlineWidth, outline);
}

void Painter::FillCircle(Vector2 centre, float radius, const Fill& fill) {
    FillEllipse(centre, {radius, radius}, fill);
}

void Painter::FillEllipse(Vector2 centre, Vector2 radii, const Fill& fill) {
    if (!active() || radii.x <= 0 || radii.y <= 0) return;
    local_.clear();
    // The longer radius decides the segment count, so the flatter sides get at least the detail
    // they need.
    AddEllipse(local_, centre, radii, CurveSegments(std::max(radii.x, radii.y), 2 * Mathf::PI));
    FillLocal(static_cast<int>(local_.size()), fill,
              {centre.x - radii.x, centre.y - radii.y, radii.x * 2, radii.y * 2}, Triangulation::Fan);
}

void Painter::StrokeCircle(Vector2 centre, float radius, float width, Color color) {
    // The stroke grows inwards from the radius. A width of the radius or more leaves no hole and
    // FillRing draws a disc.
    FillRing(centre, radius, std::max(radius - width, 0.0f), color);
}

void Painter::FillRing(Vector2 centre, float outerRadius, float innerRadius, Color color) {
    if (!active() || outerRadius <= 0) return;
    if (innerRadius <= 0) {
        FillCircle(centre, outerRadius, color);
        return;
    }
    // Both circles use the outer one's segment count, as their points have to pair up by index.
    int segs = CurveSegments(outerRadius, 2 * Mathf::PI);
    local_.clear();
    local2_.clear();
    AddEllipse(local_, centre, {outerRadius, outerRadius}, segs);
    AddEllipse(local2_, centre, {innerRadius, innerRadius}, segs);
    FillBetweenLocal(segs, color);
}

void Painter::FillArc(Vector2 c, float outerRadius, float innerRadius, float startDegrees, float sweepDegrees,
                      const Fill& fill) {
    if (!active() || outerRadius <= 0 || sweepDegrees == 0) return;
    // A full turn drawn as an open contour would have two soft ends meeting in a visible seam, so
    // a solid one becomes a ring. The ring takes a single colour; a gradient therefore stays on
    // the contour path, just short of closing.
    if (std::fabs(sweepDegrees) >= 360) {
        if (fill.kind == Fill::Kind::Solid) {
            FillRing(c, outerRadius, innerRadius, fill.from);
            return;
        }
        sweepDegrees = sweepDegrees > 0 ? 359.99f : -359.99f;
    }
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
    float sweep = sweepDegrees * Mathf::Deg2Rad;
    int segs = CurveSegments(outerRadius, sweep);
    // 0 degrees is straight up; y grows downwards, so clockwise is increasing angle.
    auto at = [&](float radius, float a) {
        return Vector2{c.x + std::sin(a) * radius, c.y - std::cos(a) * radius};
    };
    float start = startDegrees * Mathf::Deg2Rad;
    // The box of the whole circle is used, not of the visible part, so a gradient stays still
    // while the sweep changes.
    Rect bounds{c.x - outerRadius, c.y - outerRadius, outerRadius * 2, outerRadius * 2};
    local_.clear();
    if (innerRadius <= 0) {
        // With the centre as point 0 the fan also covers sweeps above 180 degrees, where the wedge
        // is no longer convex. The merging of near points keeps the first one, so the centre stays
        // in place.
        local_.push_back(c);
        for (int s = 0; s <= segs; ++s) local_.push_back(at(outerRadius, start + sweep * s / segs));
        FillLocal(static_cast<int>(local_.size()), fill, bounds, Triangulation::Fan);
        return;
    }
    for (int s = 0; s <= segs; ++s) local_.push_back(at(outerRadius, start + sweep * s / segs));
    // Out along the outer edge and back along the inner one gives the order that the strip
    // triangulation expects: with 4 segments point 0 faces point 9.
    for (int s = segs; s >= 0; --s) local_.push_back(at(innerRadius, start + sweep * s / segs));
    FillLocal(static_cast<int>(local_.size()), fill, bounds, Triangulation::Strip);
}

void Painter::FillTriangle(Vector2 a, Vector2 b, Vector2 c, const Fill& fill) {
    if (!active()) return;
    local_.clear();
    local_.insert(local_.end(), {a, b, c});
    FillLocal(3, fill, Bounds(local_.data(), 3), Triangulation::Fan);
}

void Painter::FillPolygon(const Vector2* points, int count, const Fill& fill) {
    if (!active() || !points || count < 3) return;
    local_.assign(points, points + count);
    // The caller's polygon may be concave and wound either way, which a fan could not handle.
    FillLocal(count, fill, Bounds(points, count), Triangulation::EarClip);
}

void Painter::StrokePolygon(const Vector2* points, int count, float width, Color color) {
    if (!active() || !points || count < 3 || width <= 0) return;
    miters2_.resize(static_cast<size_t>(count));
    // Half the width goes to each side of the contour. The offsets are taken before the transform,
    // so the stroke's width scales with the shape. FillBetweenLocal reuses miters2_, which is no
    // longer needed by then.
    ComputeMiters(points, count, miters2_.data());
    local_.resize(static_cast<size_t>(count));
    local2_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        local_[i] = points[i] + miters2_[i] * (width * 0.5f);
        local2_[i] = points[i] - miters2_[i] * (width * 0.5f);
    }
    FillBetweenLocal(count, color);
}

void Painter::DrawLine(Vector2 a, Vector2 b, float width, Color color) {
    if (!active() || width <= 0) return;
    Vector2 d = b - a;
    float len = d.Length();
    // Coinciding ends give no direction to widen the line in, so nothing is drawn.
    if (len < 1e-5f) return;
    // The perpendicular, scaled to half the width: a line from (0, 0) to (10, 0) of width 4 gives
    // (0, 2). The ends are cut square at a and b.
    Vector2 n = Vector2{-d.y, d.x} * (width * 0.5f / len);
    local_.clear();
    local_.insert(local_.end(), {a + n, b + n, b - n, a - n});
    // The empty bounds are fine because a solid fill does not look at them.
    FillLocal(4, color, {}, Triangulation::Fan);
}

int Painter::ArrowContour(Vector2 centre, float size, ArrowDirection direction, std::vector<Vector2>& out) {
    // Pointing up in a unit box: a wide head over a thick shaft.
    static constexpr Vector2 UP[7] = {{0.0f, -0.48f}, {0.47f, 0.0f}, {0.2f, 0.0f},  {0.2f, 0.46f},
                                      {-0.2f, 0.46f}, {-0.2f, 0.0f}, {-0.47f, 0.0f}};
    float degrees = 0;
    switch (direction) {
        case ArrowDirection::Up:
            degrees = 0;
            break;
        case ArrowDirection::Right:
            degrees = 90;
            break;
        case ArrowDirection::Down:
            degrees = 180;
            break;
        case ArrowDirection::Left:
            degrees = 270;
            break;
    }
    // One unit contour serves all four directions: it is scaled to `size`, turned, and moved to
    // the centre. `out` is replaced, not appended to.
    Affine2D t = Affine2D::TRS(centre, degrees, {size, size});
    out.clear();
    for (const Vector2& p : UP) out.push_back(t.Apply(p));
    return 7;
}

void Painter::FillArrow(Vector2 centre, float size, ArrowDirection direction, const Fill& fill) {
    if (!active() || size <= 0) return;
    ArrowContour(centre, size, direction, scratch_);
    local_.clear();
    // The rounding is 7 percent of the size, so 7 units at size 100. The sharp contour waits in
    // scratch_ because RoundCorners reads one vector while it appends to another.
    RoundCorners(scratch_, size * 0.07f, std::clamp(CurveSegments(size * 0.07f, Mathf::PI * 0.5f), 3, 10),
                 local_);
    // The notches where the head meets the shaft make the shape concave, hence ear clipping. The
    // gradient spans the nominal square, not the tighter contour.
    FillLocal(static_cast<int>(local_.size()), fill,
              Rect{centre.x - size / 2, centre.y - size / 2, size, size}, Triangulation::EarClip);
}

void Painter::DrawArrow(Vector2 centre, float size, ArrowDirection direction, const Fill& fill,
                        float outlineWidth, Color outline) {
    if (!active() || size <= 0) return;
    if (outlineWidth <= 0) {
        FillArrow(centre, size, direction, fill);
        return;
    }
    ArrowContour(centre, size, direction, scratch_);
    std::vector<Vector2>& rounded = path_;
    rounded.clear();
    // The outline's outer curve is wider than the arrow's own, so its radius sets the detail for
    // both; the offset contour reuses the same points.
    int segs = std::clamp(CurveSegments(size * 0.07f + outlineWidth, Mathf::PI * 0.5f), 3, 10);
    RoundCorners(scratch_, size * 0.07f, segs, rounded);
    int n = static_cast<int>(rounded.size());
    Rect bounds{centre.x - size / 2, centre.y - size / 2, size, size};
    miters2_.resize(static_cast<size_t>(n));
    // The outline lies outside the arrow, unlike a panel's, which lies inside its rectangle. These
    // vectors are kept in miters2_ because FillLocal overwrites miters_ but leaves this buffer
    // alone.
    ComputeMiters(rounded.data(), n, miters2_.data());
    if (Opaque(fill, state_.tint) && outline.a >= 1) {
        local_.resize(static_cast<size_t>(n));
        // Solid colours can be stacked: the grown shape in the outline colour first, then the
        // arrow over it.
        for (int i = 0; i < n; ++i) local_[i] = rounded[i] + miters2_[i] * outlineWidth;
        local2_.assign(rounded.begin(), rounded.end());
        FillLocal(n, outline, bounds, Triangulation::EarClip);
        local_.assign(local2_.begin(), local2_.end());
        FillLocal(n, fill, bounds, Triangulation::EarClip);
        return;
    }
    local_.assign(rounded.begin(), rounded.end());
    local2_.assign(rounded.begin(), rounded.end());
    FillLocal(n, fill, bounds, Triangulation::EarClip);
    // For translucent colours the band starts exactly at the arrow's contour, which local2_ still
    // holds after the fill, so the two do not overlap.
    for (int i = 0; i < n; ++i) local_[i] = local2_[i] + miters2_[i] * outlineWidth;
    FillBetweenLocal(n, outline);
}

// --- pictures -------------------------------------------------------------------------------

void Painter::DrawTexture(const Texture& texture, const Rect& dst, const Rect& uv, Color color) {
    // Only a zero size is turned away. A negative width or height swaps the corners and mirrors
    // the picture.
    if (!active() || dst.width == 0 || dst.height == 0) return;
    Color c = Tinted(color);
    const Affine2D& t = state_.transform;
    vertices_.clear();
    indices_.clear();
    vertices_.push_back({t.Apply({dst.x, dst.y}), c, {uv.x, uv.y}});
    vertices_.push_back({t.Apply({dst.x + dst.width, dst.y}), c, {uv.x + uv.width, uv.y}});
    vertices_.push_back(
        {t.Apply({dst.x + dst.width, dst.y + dst.height}), c, {uv.x + uv.width, uv.y + uv.height}});
    vertices_.push_back({t.Apply({dst.x, dst.y + dst.height}), c, {uv.x, uv.y + uv.height}});
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    Emit(&texture);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& dst, Color color) {
    if (!sprite.valid()) return;
    DrawTexture(*sprite.texture, dst, sprite.uvRect(), color);
}

void Painter::DrawSprite(const Sprite& sprite, Vector2 position, float degrees, Vector2 scale, Color color) {
    if (!sprite.valid() || !active()) return;
    // The sprite's own transform must not leak into later drawing, so the state is put back
    // afterwards.
    Save();
    Transform(Affine2D::TRS(position, degrees, scale));
    Vector2 size = sprite.size();
    // The pivot is a fraction of the size and lands on `position`: a 64 by 32 sprite with pivot
    // (0.5, 0.5) is drawn from (-32, -16).
    DrawTexture(*sprite.texture, {-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y},
                sprite.uvRect(), color);
    Restore();
}

void Painter::DrawSpriteFilled(const Sprite& sprite, const Rect& dst, FillMethod method, float amount,
                               int origin, bool clockwise, Color color) {
    if (!sprite.valid() || !active()) return;
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return;
    Rect uv = sprite.uvRect();
    if (method == FillMethod::Horizontal) {
        // The rectangle and its texture area shrink by the same share, so the picture is uncovered
        // rather than squeezed: 200 wide at 0.25 shows a quarter of it over 50 units. Origin 1
        // anchors it at the right.
        float w = dst.width * amount, uw = uv.width * amount;
        if (origin == 1)
            DrawTexture(*sprite.texture, {dst.x + dst.width - w, dst.y, w, dst.height},
                        {uv.x + uv.width - uw, uv.y, uw, uv.height}, color);
        else
            DrawTexture(*sprite.texture, {dst.x, dst.y, w, dst.height}, {uv.x, uv.y, uw, uv.height}, color);
        return;
    }
    if (method == FillMethod::Vertical) {
        float h = dst.height * amount, uh = uv.height * amount;
        if (origin == 1)  // from the top
            DrawTexture(*sprite.texture, {dst.x, dst.y, dst.width, h}, {uv.x, uv.y, uv.width, uh}, color);
        else
            DrawTexture(*sprite.texture, {dst.x, dst.y + dst.height - h, dst.width, h},
                        {uv.x, uv.y + uv.height - uh, uv.width, uh}, color);
        return;
    }
    // A complete radial fill is the plain picture and needs no fan.
    if (amount >= 1) {
        DrawTexture(*sprite.texture, dst, uv, color);
        return;
    }
    // Radial: a fan from the centre along the rectangle's edge, as far as the fill reaches.
    static constexpr float ORIGIN_ANGLE[4] = {180, 90, 0,
                                              270};  // bottom, right, top, left (0 = up, clockwise)
    float start = ORIGIN_ANGLE[std::clamp(origin, 0, 3)];
    float sweep = 360.0f * amount * (clockwise ? 1 : -1);
    Vector2 c = dst.Center();
    float hw = dst.width * 0.5f, hh = dst.height * 0.5f;
    // Follows a ray from the centre to whichever side of the rectangle it meets first. The huge
    // value stands for a side that the ray runs parallel to.
    auto edgePoint = [&](float degrees) {
        float a = degrees * Mathf::Deg2Rad;
        Vector2 d{std::sin(a), -std::cos(a)};
        float sx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        float sy = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        return c + d * std::min(sx, sy);
    };
    scratch_.clear();
    scratch_.push_back(c);
    scratch_.push_back(edgePoint(start));
    // Rectangle corners lie at these angles from straight up (clockwise).
    float cornerAngle = std::atan2(hw, hh) * Mathf::Rad2Deg;
    const float corners[4] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
    float travelled = 0, total = std::fabs(sweep);
    // Adds the corners that the sweep passes, so the fan follows the rectangle instead of cutting
    // across it. For a square from the bottom, clockwise, at 0.5, the corners lie 45, 135, 225 and
    // 315 degrees on; the first two are added and 225 passes the total of 180.
    for (int guard = 0; guard < 8; ++guard) {
        // Next corner in the direction of travel, measured from `start`.
        float best = 1e9f;
        for (float ca : corners) {
            float rel = clockwise ? ca - start : start - ca;
            // The doubled fmod brings negative differences into 0 to 360 as well: 45 - 180 = -135
            // becomes 225.
            rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
            // The small margin keeps the corner just added, or one right at the start, from being
            // chosen again.
            if (rel > travelled + 1e-3f && rel < best) best = rel;
        }
        if (best >= total) break;
        travelled = best;
        scratch_.push_back(edgePoint(start + (clockwise ? best : -best)));
    }
    scratch_.push_back(edgePoint(start + sweep));
    Color tinted = Tinted(color);
    vertices_.clear();
    indices_.clear();
    for (const Vector2& p : scratch_) {
        // The texture position follows from where the point lies in dst, so the uncovered part
        // sits exactly as in the full picture.
        Vector2 u{uv.x + (p.x - dst.x) / dst.width * uv.width, uv.y + (p.y - dst.y) / dst.height * uv.height};
        vertices_.push_back({state_.transform.Apply(p), tinted, u});
    }
    for (int i = 1; i + 1 < static_cast<int>(scratch_.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    Emit(sprite.texture.get());
}

void Painter::DrawMesh(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Texture* texture) {
    // The mesh must not point into the painter's own vertex buffer, which is emptied next.
    if (!active() || !vertices || vertexCount <= 0) return;
    vertices_.clear();
    indices_.clear();
    bool plain = state_.transform.IsIdentity() && state_.tint == Color::White();
    // With nothing to transform or tint the caller's arrays go straight to the renderer, which
    // spares a copy. On both paths the mesh skips Emit, so its tiny triangles are kept.
    if (plain) {
        renderer_.DrawTriangles(vertices, vertexCount, indices, indexCount, texture, state_.blend);
        return;
    }
    for (int i = 0; i < vertexCount; ++i)
        vertices_.push_back(
            {state_.transform.Apply(vertices[i].position), Tinted(vertices[i].color), vertices[i].uv});
    // The copied vertices keep their order, so the caller's indices still fit.
    renderer_.DrawTriangles(vertices_.data(), vertexCount, indices, indexCount, texture, state_.blend);
}

}  // namespace Engine
