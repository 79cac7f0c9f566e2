/*
 * Builds a skeleton as one JSON tree. Free functions turn numbers into single shapes or point
 * lists; a document class files the shapes under skin, slot and attachment name and turns keyframe
 * lists into animation tracks. The tree keeps its keys in insertion order, so the order of calls
 * shows in the output. A closing step prunes what stayed unused and has to come after the last
 * shape and keyframe.
 */
#pragma once
// JSON builders for the shapes of our skeleton format, and a document builder for bones, slots,
// skins and animations. Coordinates are bone space, y down.
#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Skelgen {

using J = nlohmann::ordered_json;

inline const std::string OUTLINE = "#1A1230";
inline constexpr float OW = 6;  // the chunky dark outline of the art direction
inline constexpr float PI = 3.14159265f;

// Rounds to two decimals, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
inline float R2(float v) {
    return std::round(v * 100) / 100;
}

// Callers pass the centre as x and y: the girl's speaker, 300 high, is placed at y = -150 to span
// -300 to 0.
inline J Rect(float x, float y, float w, float h, float radius, const std::string& color, float outline = OW,
              float rotation = 0, const std::string& color2 = "") {
    J j = {{"type", "rect"},  {"x", R2(x)},           {"y", R2(y)},    {"width", R2(w)},
           {"height", R2(h)}, {"radius", R2(radius)}, {"color", color}};
    if (!color2.empty()) j["color2"] = color2;
    if (rotation != 0) j["rotation"] = R2(rotation);
    // The comma keeps both assignments under the one if, so an outline of 0 leaves out width and
    // colour together.
    if (outline > 0) j["outline"] = outline, j["outlineColor"] = OUTLINE;
    return j;
}

inline J Ell(float x, float y, float w, float h, const std::string& color, float outline = OW,
             float rotation = 0, const std::string& color2 = "") {
    J j = {{"type", "ellipse"}, {"x", R2(x)},      {"y", R2(y)},
           {"width", R2(w)},    {"height", R2(h)}, {"color", color}};
    if (!color2.empty()) j["color2"] = color2;
    if (rotation != 0) j["rotation"] = R2(rotation);
    if (outline > 0) j["outline"] = outline, j["outlineColor"] = OUTLINE;
    return j;
}

using Pts = std::vector<std::pair<float, float>>;

// Vertices are written flat as x0, y0, x1, y1 and so on. The first point isn't repeated at the
// end; callers leave the closing edge implied.
inline J Poly(const Pts& pts, const std::string& color, float outline = OW, const std::string& color2 = "") {
    J v = J::array();
    for (auto [x, y] : pts) v.push_back(R2(x)), v.push_back(R2(y));
    J j = {{"type", "polygon"}, {"vertices", v}, {"color", color}};
    if (!color2.empty()) j["color2"] = color2;
    if (outline > 0) j["outline"] = outline, j["outlineColor"] = OUTLINE;
    return j;
}

inline J Group(std::vector<J> shapes) {
    return {{"type", "group"}, {"shapes", std::move(shapes)}};
}

// Points on an ellipse arc, angles in degrees (0 = +x, 90 = down since y points down).
inline Pts Arc(float cx, float cy, float rx, float ry, float a0, float a1, int n) {
    // Gives n + 1 points with both ends included; n must be at least 1, since it divides. From 180
    // to 360 with n = 2 the points are left, top, right.
    Pts p;
    for (int i = 0; i <= n; ++i) {
        float a = (a0 + (a1 - a0) * i / n) * PI / 180;
        p.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
    }
    return p;
}

inline Pts Concat(Pts a, const Pts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The points keep their order, so the winding turns round; to continue an outline on the other
// side, apply Reverse as well.
inline Pts Mirror(const Pts& p) {
    Pts m;
    for (auto [x, y] : p) m.push_back({-x, y});
    return m;
}

inline Pts Reverse(Pts p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// Five-pointed star.
inline Pts Star(float cx, float cy, float r, float inner = 0.45f) {
    Pts p;
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius, odd ones on the inner, 36 degrees apart and
        // starting straight up. r = 44 gives an inner radius of 19.8.
        float a = (-90 + 36 * i) * PI / 180, rr = i % 2 ? r * inner : r;
        p.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    return p;
}

// A keyframe: time, then one or two values; curve "smooth" unless stated.
struct K {
    float t;
    // Rot reads only a, as the angle; Move and Scale read a as x and b as y. A Scale key must
    // therefore give both, or y shrinks to 0.
    float a = 0, b = 0;
    std::string curve = "smooth";
};

class Doc {
public:
    explicit Doc(const std::string& name) {
        j_["skeleton"] = {{"name", name}};
        j_["bones"] = J::array();
        j_["slots"] = J::array();
        j_["skins"] = J::object();
        j_["skins"]["default"] = {{"attachments", J::object()}};
        j_["animations"] = J::object();
    }
    J& json() { return j_; }

    void Bone(const std::string& name, const std::string& parent, float x, float y, float rotation = 0) {
        J b = {{"name", name}};
        if (!parent.empty()) b["parent"] = parent;
        if (x != 0) b["x"] = R2(x);
        if (y != 0) b["y"] = R2(y);
        if (rotation != 0) b["rotation"] = R2(rotation);
        j_["bones"].push_back(b);
    }
    void Slot(const std::string& name, const std::string& bone, const std::string& attachment = "") {
        J s = {{"name", name}, {"bone", bone}};
        if (!attachment.empty()) s["attachment"] = attachment;
        j_["slots"].push_back(s);
    }
    // Writing the same skin, slot and name again replaces the shape, which MakeCustomBoy relies
    // on.
    void Att(const std::string& slot, const std::string& name, J shape, const std::string& skin = "default") {
        Skin(skin)["attachments"][slot][name] = std::move(shape);
    }
    void SlotColor(const std::string& skin, const std::string& slot, const std::string& color) {
        Skin(skin)["colors"][slot] = color;
    }
    // Creates the skin on first use. The reference points into a vector-backed ordered object, so
    // adding another skin can invalidate it.
    J& Skin(const std::string& skin) {
        J& s = j_["skins"][skin];
        if (!s.is_object()) s = J::object();
        if (!s.contains("attachments")) s["attachments"] = J::object();
        return s;
    }
    // Setup attachments that no skin provides are dropped, so those slots start empty.
    void Finish() {
        // Run too early, this would strip the setup attachment from a slot whose shape is only
        // added later.
        for (J& s : j_["slots"]) {
            if (!s.contains("attachment")) continue;
            bool found = false;
            for (auto& [name, skin] : j_["skins"].items())
                found = found || (skin["attachments"].contains(s["name"]) &&
                                  skin["attachments"][s["name"]].contains(s["attachment"]));
            if (!found) s.erase("attachment");
        }
        // Animation creates both objects up front; those that received no track are removed here.
        for (auto& [name, a] : j_["animations"].items()) {
            if (a["bones"].empty()) a.erase("bones");
            if (a["slots"].empty()) a.erase("slots");
        }
    }
    bool HasSlot(const std::string& slot) const {
        for (const J& s : j_["slots"])
            if (s["name"] == slot) return true;
        return false;
    }

    class Anim {
    public:
        explicit Anim(J& j) : j_(j) {}
        Anim& Rot(const std::string& bone, const std::vector<K>& keys) {
            // A second call for the same bone replaces its track; it doesn't append.
            J& a = j_["bones"][bone]["rotate"];
            a = J::array();
            for (const K& k : keys) a.push_back(Key(k, {{"angle", R2(k.a)}}));
            return *this;
        }
        Anim& Move(const std::string& bone, const std::vector<K>& keys) {
            J& a = j_["bones"][bone]["translate"];
            a = J::array();
            for (const K& k : keys) a.push_back(Key(k, {{"x", R2(k.a)}, {"y", R2(k.b)}}));
            return *this;
        }
        Anim& Scale(const std::string& bone, const std::vector<K>& keys) {
            J& a = j_["bones"][bone]["scale"];
            a = J::array();
            for (const K& k : keys) a.push_back(Key(k, {{"x", R2(k.a)}, {"y", R2(k.b)}}));
            return *this;
        }
        Anim& Show(const std::string& slot, const std::vector<std::pair<float, std::string>>& keys) {
            J& a = j_["slots"][slot]["attachment"];
            a = J::array();
            for (auto& [t, name] : keys) a.push_back({{"time", R2(t)}, {"name", name}});
            return *this;
        }
        Anim& Tint(const std::string& slot, const std::vector<std::pair<float, std::string>>& keys) {
            J& a = j_["slots"][slot]["color"];
            a = J::array();
            for (auto& [t, c] : keys) a.push_back({{"time", R2(t)}, {"color", c}});
            return *this;
        }

    private:
        static J Key(const K& k, J values) {
            J key = {{"time", R2(k.t)}};
            for (auto& [n, v] : values.items()) key[n] = v;
            // Linear is the one curve left unwritten, so a key without a curve stands for linear.
            if (k.curve != "linear") key["curve"] = k.curve;
            return key;
        }
        J& j_;
    };

    // Starts an animation, or adds to one already started (the twins share their animations).
    Anim Animation(const std::string& name, float duration) {
        // An existing animation keeps its tracks and the longer duration: 0.5 followed by 0.62
        // gives 0.62. The returned Anim refers into the tree, so finish with it before starting a
        // new animation.
        J& a = j_["animations"][name];
        if (!a.is_object())
            a = {{"duration", duration}, {"bones", J::object()}, {"slots", J::object()}};
        else
            a["duration"] = std::max(a["duration"].get<float>(), duration);
        return Anim(a);
    }

private:
    J j_;
};

}  // namespace Skelgen
