/*
 * Turns a JSON text into a SkeletonData: bones, slots, skins and animations are read in that
 * order, since later sections refer to earlier ones by name and those names are resolved to
 * indices at once. Rects, ellipses, polygons and groups become coloured triangles while they are
 * read, with outlines made as larger shapes placed underneath. A final step numbers the attachment
 * names of each slot, so that posing can work with integers. Helpers report bad input by throwing
 * with the place in the document, and Parse turns that into an error text, handing out data only
 * when the whole document was read.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_set>

#include "engine/json/BoundedJson.h"
#include "engine/platform/FileText.h"

namespace Engine {

// Ordered, so skins and animations keep the order they were written in.
using json = nlohmann::ordered_json;

namespace {

// Thrown by Fail and caught in Parse, so it does not leave this code as an exception.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The noreturn mark lets callers use a checked pointer or end a function right after a Fail
// without a dummy return.
[[noreturn]] void Fail(const std::string& where, const std::string& reason) {
    throw ParseError(where.empty() ? reason : where + ": " + reason);
}

// An explicit null counts as absent, so \"x\": null takes the same fallback as leaving x out.
const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

float Number(const json& object, const char* key, float fallback, const std::string& where) {
    const json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
    float f = v->get<float>();
    // A number too large for a float, such as 1e39, turns infinite in the conversion and is
    // refused here, before it can spread through the bone matrices.
    if (!std::isfinite(f)) Fail(where, std::string("\"") + key + "\" is not finite");
    return f;
}

// A missing optional text comes back empty, so callers treat missing and empty alike. `required`
// asks only that the key be present.
std::string Text(const json& object, const char* key, const std::string& where, bool required) {
    const json* v = Member(object, key);
    if (!v) {
        if (required) Fail(where, std::string("missing \"") + key + "\"");
        return {};
    }
    if (!v->is_string()) Fail(where, std::string("\"") + key + "\" must be a string");
    return v->get<std::string>();
}

// Returns -1 for a character that is not a hex digit; ParseColor turns that into a failure.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA", as the art direction writes colours.
Color ParseColor(const json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "colour must be a text like \"#RRGGBB\" or \"#RRGGBBAA\"");
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(where, "bad colour \"" + s + "\"");
    // Alpha starts at 255, so the six-digit form is opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Each step reads the two digits after position i, skipping the '#'. For \"#FF8000\" i runs
    // over 0, 2 and 4 and gives 255, 128, 0; nine characters add a fourth step that overwrites
    // alpha.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) Fail(where, "bad colour \"" + s + "\"");
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// The key is added to the place only when a colour is present, so a bad one is reported as, say,
// \"slots[3].color\".
Color ColorMember(const json& object, const char* key, Color fallback, const std::string& where) {
    const json* v = Member(object, key);
    return v ? ParseColor(*v, where + "." + key) : fallback;
}

// Hands its argument back so that a check and a use fit in one expression.
const json& ObjectAt(const json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "must be an object");
    return v;
}

const json& ArrayAt(const json& v, const std::string& where) {
    if (!v.is_array()) Fail(where, "must be an array");
    return v;
}

// --- shapes to triangles --------------------------------------------------------------------

constexpr int CORNER_SEGMENTS = 8;
// An ellipse costs 45 vertices and 44 triangles with its centre, and twice that when outlined.
constexpr int ELLIPSE_SEGMENTS = 44;

// An unset color2 means a flat fill, and an outline of 0 means no outline is built.
struct ShapeStyle {
    Color color = Color::White();
    std::optional<Color> color2;  // bottom colour of a vertical gradient
    float outline = 0;
    Color outlineColor = Color::Hex(0x0B0818);
};

// Positive angles turn clockwise on screen, matching the bones: (1, 0) at 90 degrees becomes (0,
// 1), which points down.
Vector2 Rotate(Vector2 p, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Appends a convex ring as a fan around its centre; the gradient runs over [top, bottom] in y.
void AddFan(Attachment& a, const std::vector<Vector2>& ring, Vector2 center, float rotation, Vector2 offset,
            Color top, Color bottom, float yTop, float yBottom) {
    // Colours come from y before rotation, so the gradient turns with the shape. An empty range,
    // as the outline calls pass, uses the top colour and avoids a division by zero.
    auto colorAt = [&](float y) {
        float t = yBottom > yTop ? Mathf::Clamp01((y - yTop) / (yBottom - yTop)) : 0.0f;
        return Color::Lerp(top, bottom, t);
    };
    // The attachment may already hold an outline or other shapes, so new indices have to start
    // after its existing vertices.
    int base = static_cast<int>(a.vertices.size());
    a.vertices.push_back(Rotate(center, rotation) + offset);
    a.colors.push_back(colorAt(center.y));
    for (Vector2 p : ring) {
        a.vertices.push_back(Rotate(p, rotation) + offset);
        a.colors.push_back(colorAt(p.y));
    }
    int n = static_cast<int>(ring.size());
    // The modulo closes the ring. With base 0 and four points the triangles are (0,1,2), (0,2,3),
    // (0,3,4) and (0,4,1).
    for (int i = 0; i < n; ++i) {
        a.indices.push_back(base);
        a.indices.push_back(base + 1 + i);
        a.indices.push_back(base + 1 + (i + 1) % n);
    }
}

std::vector<Vector2> RoundedRectRing(float w, float h, float radius) {
    // Width and height must not be negative here, or the clamp limits would be reversed. The
    // radius cannot pass half the shorter side: a 100 by 40 box with radius 30 gets 20.
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    std::vector<Vector2> ring;
    const float hw = w / 2, hh = h / 2;
    if (radius <= 0) return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    // Corners clockwise on screen starting at the top-right.
    const Vector2 centers[4] = {{hw - radius, -hh + radius},
                                {hw - radius, hh - radius},
                                {-hw + radius, hh - radius},
                                {-hw + radius, -hh + radius}};
    for (int c = 0; c < 4; ++c) {
        // Angles start at -90 degrees, which is up because y points down, and each corner sweeps a
        // quarter turn clockwise.
        float start = -90.0f + 90.0f * c;
        // The <= keeps both ends of the arc, giving 9 points per corner and 36 in the ring. The
        // straight sides are the gaps between one arc's last point and the next arc's first.
        for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
            float ang = (start + 90.0f * i / CORNER_SEGMENTS) * Mathf::Deg2Rad;
            ring.push_back(centers[c] + Vector2(std::cos(ang), std::sin(ang)) * radius);
        }
    }
    return ring;
}

std::vector<Vector2> EllipseRing(float rx, float ry) {
    std::vector<Vector2> ring;
    // The full-turn angle is left out because it would repeat the first point; AddFan closes the
    // ring itself.
    for (int i = 0; i < ELLIPSE_SEGMENTS; ++i) {
        float ang = 2 * Mathf::PI * i / ELLIPSE_SEGMENTS;
        ring.push_back({std::cos(ang) * rx, std::sin(ang) * ry});
    }
    return ring;
}

// Shoelace sum, positive when the points run clockwise on screen. The unit square (0,0), (1,0),
// (1,1), (0,1) gives 1, and the reverse order gives -1. Triangulate and Offset use the sign to
// accept either direction.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Twice the signed area of the triangle o, a, b, with the same sign rule as SignedArea; zero when
// the points lie on one line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Works for both windings, as it only asks whether the signs disagree. A point exactly on an edge
// counts as inside, which makes Triangulate refuse an ear that another corner touches.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Ear clipping of a simple polygon; falls back to a fan if the outline self-intersects.
std::vector<int> Triangulate(const std::vector<Vector2>& p) {
    // For n points, at least 3, the result holds n - 2 triangles whichever way the loop ends, as
    // indices into `p`.
    std::vector<int> out;
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    // Multiplying by this makes a convex corner positive for either winding, so the input need not
    // be reordered.
    const float sign = SignedArea(p) >= 0 ? 1.0f : -1.0f;
    size_t guard = 0;
    // A pass either removes one corner or leaves the loop, so the counter is just a second limit
    // on the work.
    while (idx.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            // Neighbours are taken from the corners still left, not from the original outline.
            int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            if (Cross(p[a], p[b], p[c]) * sign <= 0) continue;  // reflex or degenerate corner
            bool empty = true;
            for (int j : idx) {
                if (j == a || j == b || j == c) continue;
                if (InTriangle(p[j], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            // For the square 0, 1, 2, 3 the first ear is (3, 0, 1); that leaves 1, 2, 3 for the
            // final triangle below.
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            // Erasing shifts the later positions and changes two neighbours, so the search starts
            // again from the first corner.
            break;
        }
        // No ear was found, so another pass over the same corners would find none either.
        if (!clipped) break;
    }
    if (idx.size() == 3) {
        out.insert(out.end(), {idx[0], idx[1], idx[2]});
    } else {
        // This also handles leftovers whose corners are all in line, where no corner passes the
        // convex test.
        for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    }
    return out;
}

// The polygon pushed outwards by `d` along mitred corner normals (clamped so spikes stay short).
std::vector<Vector2> Offset(const std::vector<Vector2>& p, float d) {
    // The sign turns the edge normals outwards for either winding. On a clockwise outline the top
    // edge (0,0) to (1,0) gets (0, -1), which is up and away from the shape.
    const float sign = SignedArea(p) >= 0 ? 1.0f : -1.0f;
    auto normal = [&](Vector2 a, Vector2 b) {
        Vector2 e = b - a;
        float len = e.Length();
        // Two equal neighbouring points have no direction; a zero normal avoids dividing by a zero
        // length.
        if (len <= 0) return Vector2{};
        return Vector2(e.y, -e.x) * (sign / len);
    };
    std::vector<Vector2> out(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
        Vector2 n1 = normal(prev, cur), n2 = normal(cur, next);
        Vector2 n = n1 + n2;
        float len = n.Length();
        // The normals cancel where the outline doubles back on itself, leaving no usable middle
        // direction, so the incoming edge's normal is used alone.
        if (len < 1e-4f) {
            out[i] = cur + n1 * d;
            continue;
        }
        n = n / len;
        // cosHalf is the cosine of half the angle between the two normals. At a square corner it
        // is about 0.707, so the point moves 1.414 * d and both sides end up d away. Below 0.5,
        // meaning corners sharper than 60 degrees, the limit of 2 * d takes over; the floor of 0.1
        // keeps the divisor above zero.
        float cosHalf = n.x * n1.x + n.y * n1.y;
        float miter = std::min(d / std::max(cosHalf, 0.1f), d * 2.0f);
        out[i] = cur + n * miter;
    }
    return out;
}

// Needs at least one point, as p[0] seeds the range. The gradient spans the polygon's own lowest
// and highest y, and a polygon without height takes the top colour.
void AddPolygon(Attachment& a, const std::vector<Vector2>& p, Color top, Color bottom) {
    float yTop = p[0].y, yBottom = p[0].y;
    for (Vector2 v : p) yTop = std::min(yTop, v.y), yBottom = std::max(yBottom, v.y);
    int base = static_cast<int>(a.vertices.size());
    for (Vector2 v : p) {
        a.vertices.push_back(v);
        float t = yBottom > yTop ? (v.y - yTop) / (yBottom - yTop) : 0.0f;
        a.colors.push_back(Color::Lerp(top, bottom, t));
    }
    // Triangulate counts from 0, so its indices are moved past the vertices already in the
    // attachment, such as an outline's.
    for (int i : Triangulate(p)) a.indices.push_back(base + i);
}

ShapeStyle ReadStyle(const json& j, const std::string& where) {
    ShapeStyle s;
    s.color = ColorMember(j, "color", Color::White(), where);
    // color2 is set only when the key is there, because its absence is what tells the callers to
    // fill with one colour.
    if (Member(j, "color2")) s.color2 = ColorMember(j, "color2", s.color, where);
    s.outline = Number(j, "outline", 0, where);
    if (s.outline < 0) Fail(where, "\"outline\" must not be negative");
    s.outlineColor = ColorMember(j, "outlineColor", s.outlineColor, where);
    return s;
}

// The list is flat: [0, 0, 10, 0, 10, 5] gives three points. An empty list passes here, so the
// callers check for the minimum count they need.
std::vector<Vector2> ReadPoints(const json& j, const std::string& where) {
    const json* v = Member(j, "vertices");
    if (!v) Fail(where, "missing \"vertices\"");
    ArrayAt(*v, where + ".vertices");
    if (v->size() % 2 != 0) Fail(where + ".vertices", "needs x, y pairs");
    std::vector<Vector2> pts;
    for (size_t i = 0; i < v->size(); i += 2) {
        if (!(*v)[i].is_number() || !(*v)[i + 1].is_number()) Fail(where + ".vertices", "must hold numbers");
        pts.push_back({(*v)[i].get<float>(), (*v)[i + 1].get<float>()});
    }
    return pts;
}

// Calls itself for the shapes of a group, extending `where` each time, so a failure deep inside
// still names its exact place.
Attachment ReadAttachment(const json& j, const std::string& attName, const std::string& where) {
    ObjectAt(j, where);
    Attachment a;
    a.name = attName;
    const std::string type = Text(j, "type", where, true);
    if (type == "rect" || type == "ellipse") {
        a.type = type == "rect" ? AttachmentType::Rect : AttachmentType::Ellipse;
        const ShapeStyle s = ReadStyle(j, where);
        const float w = Number(j, "width", 0, where), h = Number(j, "height", 0, where);
        // Both default to 0, so leaving either out fails here as well.
        if (w <= 0 || h <= 0) Fail(where, "\"width\" and \"height\" must be positive");
        const Vector2 at{Number(j, "x", 0, where), Number(j, "y", 0, where)};
        const float rot = Number(j, "rotation", 0, where);
        const float radius = Number(j, "radius", 0, where);
        // `grow` widens the shape on each side: a 40 by 20 rect with outline 2 gets a 44 by 24
        // ring behind it, its corner radius also 2 larger, so a border of even width shows.
        auto ring = [&](float grow) {
            return a.type == AttachmentType::Rect ? RoundedRectRing(w + 2 * grow, h + 2 * grow, radius + grow)
                                                  : EllipseRing(w / 2 + grow, h / 2 + grow);
        };
        // The outline has to be added first: its triangles then come before the fill's and the
        // fill covers the middle.
        if (s.outline > 0) AddFan(a, ring(s.outline), {}, rot, at, s.outlineColor, s.outlineColor, 0, 0);
        AddFan(a, ring(0), {}, rot, at, s.color, s.color2.value_or(s.color), -h / 2, h / 2);
    } else if (type == "polygon") {
        a.type = AttachmentType::Polygon;
        const ShapeStyle s = ReadStyle(j, where);
        std::vector<Vector2> pts = ReadPoints(j, where);
        if (pts.size() < 3) Fail(where, "a polygon needs at least 3 points");
        // Catches points on one line and also crossed outlines whose halves cancel out, such as an
        // evenly crossed hourglass, since the area is signed.
        if (std::fabs(SignedArea(pts)) < 1e-3f) Fail(where, "polygon has no area");
        // The outline is a second, pushed-out polygon underneath. Unlike rects and ellipses, a
        // polygon takes its place from its points alone; x, y and rotation are not read.
        if (s.outline > 0) AddPolygon(a, Offset(pts, s.outline), s.outlineColor, s.outlineColor);
        AddPolygon(a, pts, s.color, s.color2.value_or(s.color));
    } else if (type == "mesh") {
        a.type = AttachmentType::Mesh;
        a.vertices = ReadPoints(j, where);
        if (a.vertices.size() < 3) Fail(where, "a mesh needs at least 3 vertices");
        // A mesh does not go through ReadStyle, so outline and color2 have no effect on it. Its
        // colour tints the per-vertex colours, or stands alone when there are none.
        const Color tint = ColorMember(j, "color", Color::White(), where);
        a.colors.assign(a.vertices.size(), tint);
        if (const json* cols = Member(j, "colors")) {
            ArrayAt(*cols, where + ".colors");
            if (cols->size() != a.vertices.size()) Fail(where + ".colors", "needs one colour per vertex");
            for (size_t i = 0; i < cols->size(); ++i)
                a.colors[i] = ParseColor((*cols)[i], where + ".colors") * tint;
        }
        const json* tris = Member(j, "triangles");
        if (!tris) Fail(where, "missing \"triangles\"");
        ArrayAt(*tris, where + ".triangles");
        if (tris->empty() || tris->size() % 3 != 0) Fail(where + ".triangles", "needs index triples");
        for (const json& t : *tris) {
            if (!t.is_number_integer()) Fail(where + ".triangles", "indices must be integers");
            int i = t.get<int>();
            // Checked here because the indices are later used to reach into `vertices`; negative
            // ones are refused as well.
            if (i < 0 || i >= static_cast<int>(a.vertices.size()))
                Fail(where + ".triangles", "index " + std::to_string(i) + " is out of range");
            a.indices.push_back(i);
        }
    } else if (type == "group") {
        // Several shapes drawn in order as one attachment (a face, a patterned shirt).
        a.type = AttachmentType::Group;
        const json* shapes = Member(j, "shapes");
        if (!shapes) Fail(where, "missing \"shapes\"");
        ArrayAt(*shapes, where + ".shapes");
        if (shapes->empty()) Fail(where + ".shapes", "a group needs at least one shape");
        for (size_t i = 0; i < shapes->size(); ++i) {
            // A part may itself be a group. Its geometry is copied over, while its own name and
            // type are dropped.
            Attachment part =
                ReadAttachment((*shapes)[i], attName, where + ".shapes[" + std::to_string(i) + "]");
            // Taken before the part's vertices are appended: if the shapes so far hold 5 vertices,
            // the part's index 0 becomes 5.
            const int base = static_cast<int>(a.vertices.size());
            a.vertices.insert(a.vertices.end(), part.vertices.begin(), part.vertices.end());
            a.colors.insert(a.colors.end(), part.colors.begin(), part.colors.end());
            for (int idx : part.indices) a.indices.push_back(base + idx);
        }
    } else {
        Fail(where, "unknown attachment type \"" + type + "\" (rect, ellipse, polygon, mesh, group)");
    }
    return a;
}

// A key without a curve is linear. The last line throws, so there is no path that ends without a
// value.
CurveType ReadCurve(const json& key, const std::string& where) {
    const std::string c = Text(key, "curve", where, false);
    if (c.empty() || c == "linear") return CurveType::Linear;
    if (c == "stepped") return CurveType::Stepped;
    if (c == "smooth") return CurveType::Smooth;
    Fail(where, "unknown curve \"" + c + "\" (linear, stepped, smooth)");
}

}  // namespace

// Builds a SkeletonData from the parsed document; every failure names where in it.
class SkeletonDataParser {
public:
    // Keeps a reference only, so the SkeletonData must outlive the parser.
    explicit SkeletonDataParser(SkeletonData& d) : d_(d) {}

    // The order matters: slots look up bones, skins and animations look up slots, and numbering
    // needs the names from skins, slots and animation keys together. A failure part way leaves the
    // data half filled, so the caller must drop it.
    void Read(const json& root) {
        ObjectAt(root, "document");
        if (const json* sk = Member(root, "skeleton"))
            d_.name = Text(ObjectAt(*sk, "skeleton"), "name", "skeleton", false);
        ReadBones(root);
        ReadSlots(root);
        ReadSkins(root);
        ReadAnimations(root);
        NumberAttachmentNames();
    }

private:
    void ReadBones(const json& root) {
        const json* bones = Member(root, "bones");
        if (!bones) Fail("bones", "missing");
        ArrayAt(*bones, "bones");
        if (bones->empty()) Fail("bones", "a skeleton needs at least one bone");
        for (size_t i = 0; i < bones->size(); ++i) {
            const std::string where = "bones[" + std::to_string(i) + "]";
            const json& b = ObjectAt((*bones)[i], where);
            BoneData bd;
            bd.name = Text(b, "name", where, true);
            bd.index = static_cast<int>(i);
            // The bone is not in the list yet, so a hit can only be an earlier bone of the same
            // name.
            if (d_.FindBone(bd.name) >= 0) Fail(where, "duplicate bone \"" + bd.name + "\"");
            const std::string parent = Text(b, "parent", where, false);
            if (!parent.empty()) {
                // Searching only the bones read so far keeps parents before children and rules out
                // cycles and a bone being its own parent. Skeleton::UpdateWorldTransform depends
                // on this order.
                bd.parent = d_.FindBone(parent);
                if (bd.parent < 0) Fail(where, "parent \"" + parent + "\" is not a bone listed before it");
            }
            bd.x = Number(b, "x", 0, where);
            bd.y = Number(b, "y", 0, where);
            bd.rotation = Number(b, "rotation", 0, where);
            bd.scaleX = Number(b, "scaleX", 1, where);
            bd.scaleY = Number(b, "scaleY", 1, where);
            d_.bones.push_back(bd);
        }
    }

    void ReadSlots(const json& root) {
        const json* slots = Member(root, "slots");
        // Slots are optional, unlike bones.
        if (!slots) return;
        ArrayAt(*slots, "slots");
        for (size_t i = 0; i < slots->size(); ++i) {
            const std::string where = "slots[" + std::to_string(i) + "]";
            const json& s = ObjectAt((*slots)[i], where);
            SlotData sd;
            sd.name = Text(s, "name", where, true);
            sd.index = static_cast<int>(i);
            if (d_.FindSlot(sd.name) >= 0) Fail(where, "duplicate slot \"" + sd.name + "\"");
            const std::string bone = Text(s, "bone", where, true);
            sd.bone = d_.FindBone(bone);
            if (sd.bone < 0) Fail(where, "unknown bone \"" + bone + "\"");
            sd.color = ColorMember(s, "color", Color::White(), where);
            // Only the name is stored here. ReadSkins checks that it exists, and
            // NumberAttachmentNames gives it its number.
            sd.attachment = Text(s, "attachment", where, false);
            d_.slots.push_back(sd);
        }
    }

    // For places where an unknown slot is an error; FindSlot by itself just returns -1.
    int SlotIndex(const std::string& name, const std::string& where) {
        int i = d_.FindSlot(name);
        if (i < 0) Fail(where, "unknown slot \"" + name + "\"");
        return i;
    }

    void ReadSkins(const json& root) {
        const json* skins = Member(root, "skins");
        if (skins) {
            ObjectAt(*skins, "skins");
            // The default skin goes first so lookups and listings find it at once.
            std::vector<std::string> order;
            if (skins->contains(SkeletonData::DEFAULT_SKIN)) order.push_back(SkeletonData::DEFAULT_SKIN);
            for (auto it = skins->begin(); it != skins->end(); ++it)
                if (it.key() != SkeletonData::DEFAULT_SKIN) order.push_back(it.key());
            for (const std::string& skinName : order) ReadSkin(skinName, (*skins)[skinName]);
        }
        // Without a default skin in the document an empty one is put in front, so defaultSkin_ is
        // set after a successful read.
        if (!d_.FindSkin(SkeletonData::DEFAULT_SKIN))
            d_.skins.insert(d_.skins.begin(), std::make_unique<Skin>(SkeletonData::DEFAULT_SKIN,
                                                                     static_cast<int>(d_.slots.size())));
        d_.defaultSkin_ = d_.FindSkin(SkeletonData::DEFAULT_SKIN);
        // A setup attachment must exist somewhere, or the slot would silently draw nothing.
        for (const SlotData& s : d_.slots) {
            if (s.attachment.empty()) continue;
            bool found = false;
            // One skin having the name is enough; a slot may stay empty until that skin is worn.
            for (const auto& skin : d_.skins) found = found || skin->GetAttachment(s.index, s.attachment);
            if (!found)
                Fail("slots[" + std::to_string(s.index) + "]",
                     "attachment \"" + s.attachment + "\" is in no skin");
        }
    }

    void ReadSkin(const std::string& skinName, const json& j) {
        const std::string where = "skins." + skinName;
        ObjectAt(j, where);
        // Sized by the number of slots, which is why the slots must be complete before the first
        // skin is read.
        auto skin = std::make_unique<Skin>(skinName, static_cast<int>(d_.slots.size()));
        if (const json* atts = Member(j, "attachments")) {
            ObjectAt(*atts, where + ".attachments");
            for (auto s = atts->begin(); s != atts->end(); ++s) {
                const std::string sw = where + ".attachments." + s.key();
                int slot = SlotIndex(s.key(), sw);
                ObjectAt(s.value(), sw);
                for (auto a = s.value().begin(); a != s.value().end(); ++a)
                    skin->SetAttachment(slot, a.key(),
                                        ReadAttachment(a.value(), a.key(), sw + "." + a.key()));
            }
        }
        // These replace the slots' own setup colours while the skin applies; see
        // Skeleton::SetupColor for the order of choice.
        if (const json* cols = Member(j, "colors")) {
            ObjectAt(*cols, where + ".colors");
            for (auto c = cols->begin(); c != cols->end(); ++c) {
                const std::string cw = where + ".colors." + c.key();
                skin->SetColor(SlotIndex(c.key(), cw), ParseColor(c.value(), cw));
            }
        }
        d_.skins.push_back(std::move(skin));
    }

    // Equal times are accepted, so 0, 0.5, 0.5 passes and 0, 0.5, 0.4 fails.
    template <typename Key>
    void CheckOrder(const std::vector<Key>& keys, const std::string& where) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].time < 0) Fail(where, "key time is negative");
            if (i > 0 && keys[i].time < keys[i - 1].time) Fail(where, "key times must not decrease");
        }
    }

    // `readKey` fills in the values and leaves time at 0; the time is read here, the same way for
    // each kind of key. lastTime only grows and is shared by the timelines of one animation.
    template <typename Key, typename ReadKey>
    std::vector<Key> ReadKeys(const json& j, const std::string& where, float& lastTime, ReadKey readKey) {
        ArrayAt(j, where);
        std::vector<Key> keys;
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string kw = where + "[" + std::to_string(i) + "]";
            const json& k = ObjectAt(j[i], kw);
            Key key = readKey(k, kw);
            key.time = Number(k, "time", 0, kw);
            lastTime = std::max(lastTime, key.time);
            keys.push_back(std::move(key));
        }
        CheckOrder(keys, where);
        return keys;
    }

    void ReadAnimations(const json& root) {
        const json* anims = Member(root, "animations");
        if (!anims) return;
        ObjectAt(*anims, "animations");
        for (auto it = anims->begin(); it != anims->end(); ++it) {
            const std::string where = "animations." + it.key();
            const json& aj = ObjectAt(it.value(), where);
            Animation anim;
            anim.name = it.key();
            // Collects the latest key time over the bone and slot timelines, to serve as the
            // default duration.
            float lastTime = 0;
            if (const json* bones = Member(aj, "bones")) {
                ObjectAt(*bones, where + ".bones");
                for (auto b = bones->begin(); b != bones->end(); ++b) {
                    const std::string bw = where + ".bones." + b.key();
                    Animation::BoneTimeline tl;
                    tl.bone = d_.FindBone(b.key());
                    if (tl.bone < 0) Fail(bw, "unknown bone \"" + b.key() + "\"");
                    ObjectAt(b.value(), bw);
                    if (const json* r = Member(b.value(), "rotate"))
                        tl.rotate = ReadKeys<Animation::FloatKey>(
                            *r, bw + ".rotate", lastTime, [&](const json& k, const std::string& kw) {
                                return Animation::FloatKey{0, Number(k, "angle", 0, kw), ReadCurve(k, kw)};
                            });
                    // The fallback is the value that changes nothing: 0 for translate, 1 for
                    // scale. A scale key with just x 2 therefore leaves y at 1. An absent timeline
                    // gives an empty list.
                    auto vec = [&](const char* name, float fallback) {
                        const json* v = Member(b.value(), name);
                        if (!v) return std::vector<Animation::Vector2Key>{};
                        return ReadKeys<Animation::Vector2Key>(
                            *v, bw + "." + name, lastTime, [&](const json& k, const std::string& kw) {
                                return Animation::Vector2Key{0, Number(k, "x", fallback, kw),
                                                             Number(k, "y", fallback, kw), ReadCurve(k, kw)};
                            });
                    };
                    tl.translate = vec("translate", 0);
                    tl.scale = vec("scale", 1);
                    anim.bones.push_back(std::move(tl));
                }
            }
            if (const json* slots = Member(aj, "slots")) {
                ObjectAt(*slots, where + ".slots");
                for (auto s = slots->begin(); s != slots->end(); ++s) {
                    const std::string sw = where + ".slots." + s.key();
                    Animation::SlotTimeline tl;
                    tl.slot = SlotIndex(s.key(), sw);
                    ObjectAt(s.value(), sw);
                    if (const json* c = Member(s.value(), "color"))
                        tl.color = ReadKeys<Animation::ColorKey>(
                            *c, sw + ".color", lastTime, [&](const json& k, const std::string& kw) {
                                const json* cv = Member(k, "color");
                                // Unlike an angle or an offset, a colour has no default here, so
                                // the key must name one.
                                if (!cv) Fail(kw, "missing \"color\"");
                                return Animation::ColorKey{0, ParseColor(*cv, kw), ReadCurve(k, kw)};
                            });
                    if (const json* a = Member(s.value(), "attachment"))
                        tl.attachment = ReadKeys<Animation::AttachmentKey>(
                            *a, sw + ".attachment", lastTime, [&](const json& k, const std::string& kw) {
                                // A missing, null or empty name is allowed; it is numbered -1
                                // later, which hides the slot's attachment.
                                return Animation::AttachmentKey{0, Text(k, "name", kw, false)};
                            });
                    anim.slots.push_back(std::move(tl));
                }
            }
            // Timelines ending at 0.8 and 1.2 give 1.2 when no duration is written. A written one
            // may be shorter or longer than the keys, and an animation without keys gets 0.
            anim.duration = Number(aj, "duration", lastTime, where);
            if (anim.duration < 0) Fail(where, "\"duration\" must not be negative");
            d_.animations.push_back(std::move(anim));
        }
    }

    // Gives each slot one list of names shared by the skins, so a number means the same name
    // whichever skin is worn. If a slot meets \"open\" and \"shut\" in one skin, then \"open\" and
    // \"wink\" in another, the numbers are 0, 1, 0 and 2.
    void NumberAttachmentNames() {
        d_.attachmentNames_.assign(d_.slots.size(), {});
        // Finds the name or appends it, so repeats share a number. Empty gives -1, the number for
        // showing nothing.
        auto number = [&](int slot, const std::string& name) {
            if (name.empty()) return -1;
            std::vector<std::string>& names = d_.attachmentNames_[slot];
            auto it = std::find(names.begin(), names.end(), name);
            if (it != names.end()) return static_cast<int>(it - names.begin());
            names.push_back(name);
            return static_cast<int>(names.size()) - 1;
        };
        for (const auto& skin : d_.skins)
            for (size_t slot = 0; slot < d_.slots.size(); ++slot)
                skin->ForEachAttachmentName(static_cast<int>(slot), [&](const std::string& name) {
                    number(static_cast<int>(slot), name);
                });
        for (SlotData& s : d_.slots) s.attachmentIndex = number(s.index, s.attachment);
        // A name that appears only in an animation key gets a number too, even though no skin has
        // an attachment for it.
        for (Animation& a : d_.animations)
            for (Animation::SlotTimeline& tl : a.slots)
                for (Animation::AttachmentKey& key : tl.attachment) key.nameIndex = number(tl.slot, key.name);
        // Must come last, so that the skins are given the finished lists. The lists must not
        // change afterwards: Skeleton::ShowAttachment keeps pointers to the strings in them.
        for (const auto& skin : d_.skins)
            for (size_t slot = 0; slot < d_.slots.size(); ++slot)
                skin->IndexNames(static_cast<int>(slot), d_.attachmentNames_[slot]);
    }

    SkeletonData& d_;
};

// Bad documents are reported in `error` with `data` left null. The message joins source, place and
// reason, as in hero.json: bones[2]: duplicate bone \"arm\".
SkeletonLoadResult SkeletonData::Parse(const std::string& jsonText, const std::string& sourceName) {
    SkeletonLoadResult result;
    std::string error;
    std::optional<json> root = BoundedJson::ParseOrdered(jsonText, error);
    if (!root) {
        result.error = sourceName + ": " + error;
        return result;
    }
    // Filled apart from the result, so a document that fails half way is dropped and not returned.
    auto data = std::make_shared<SkeletonData>();
    try {
        SkeletonDataParser(*data).Read(*root);
    } catch (const std::exception& e) {  // ParseError, and nlohmann's own type errors
        result.error = sourceName + ": " + e.what();
        return result;
    }
    result.data = std::move(data);
    return result;
}

SkeletonLoadResult SkeletonData::Load(const std::string& path) {
    std::string error;
    const auto text = FileText::Read(path, error);
    // The comparison relies on the exact wording that FileText::Read uses; a change there would
    // let its own text through instead.
    if (!text) return {nullptr, path + ": " + (error == "is missing" ? "cannot open the file" : error)};
    SkeletonLoadResult result = Parse(*text, path);
    if (result.data) {
        // Casting const away is sound because Parse created the object as non-const and nobody
        // else holds it yet.
        auto data = std::const_pointer_cast<SkeletonData>(result.data);
        data->path = path;
        // A name from the document wins. Otherwise \"art/hero.json\" gives \"hero\"; just the last
        // extension is cut, so \"hero.v2.json\" gives \"hero.v2\", and a file name without a dot
        // is kept whole.
        if (data->name.empty()) {
            size_t slash = path.find_last_of('/');
            std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
            data->name = file.substr(0, file.rfind('.'));
        }
    }
    return result;
}

// A linear search by exact name. During parsing it sees just the bones added so far, which
// ReadBones relies on.
int SkeletonData::FindBone(const std::string& boneName) const {
    for (const BoneData& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (const SlotData& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

// The slot must be a valid index, as it is not checked. An unknown name gives -1, the same number
// that hides an attachment, so callers must tell the two apart themselves.
int SkeletonData::AttachmentNameIndex(int slot, const std::string& attachmentName) const {
    const std::vector<std::string>& names = attachmentNames_[slot];
    auto it = std::find(names.begin(), names.end(), attachmentName);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// The data keeps ownership of the skin, so the pointer must not be used after the data is gone.
const Skin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const auto& s : skins)
        if (s->name() == skinName) return s.get();
    return nullptr;
}

// The pointer refers into the `animations` list itself, so adding or removing animations would
// leave it dangling.
const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

}  // namespace Engine
