#pragma once
// The parts of the canvas that changed from one frame to the next, as a few rectangles: each
// added rectangle joins one it overlaps, and when there are already as many as kept, the one it
// grows least. A frame then redraws only there. Fixed size: adding allocates nothing.
#include <algorithm>
#include <array>

#include "engine/core/Math.h"

namespace Engine {

class DirtyRegion {
public:
    static constexpr int MAX_RECTS = 8;

    void Clear() { count_ = 0; }
    int count() const { return count_; }
    const Rect& operator[](int i) const { return rects_[size_t(i)]; }
    float Area() const {
        float area = 0;
        for (int i = 0; i < count_; ++i) area += rects_[size_t(i)].width * rects_[size_t(i)].height;
        return area;
    }

    void Add(const Rect& r) {
        if (r.width <= 0 || r.height <= 0) return;
        Rect joined = r;
        // Joining may make the rectangle overlap others: take those in too.
        for (bool grew = true; grew;) {
            grew = false;
            for (int i = 0; i < count_; ++i) {
                if (!Overlap(rects_[size_t(i)], joined)) continue;
                joined = Union(rects_[size_t(i)], joined);
                rects_[size_t(i)] = rects_[size_t(--count_)];
                grew = true;
                break;
            }
        }
        if (count_ < MAX_RECTS) {
            rects_[size_t(count_++)] = joined;
            return;
        }
        int best = 0;
        float bestGrowth = 0;
        for (int i = 0; i < count_; ++i) {
            const Rect u = Union(rects_[size_t(i)], joined);
            const float growth = u.width * u.height - rects_[size_t(i)].width * rects_[size_t(i)].height;
            if (i == 0 || growth < bestGrowth) best = i, bestGrowth = growth;
        }
        const Rect merged = Union(rects_[size_t(best)], joined);
        rects_[size_t(best)] = rects_[size_t(--count_)];
        Add(merged);
    }

    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    static Rect Union(const Rect& a, const Rect& b) {
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const float x1 = std::max(a.x + a.width, b.x + b.width),
                    y1 = std::max(a.y + a.height, b.y + b.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }

private:
    std::array<Rect, MAX_RECTS> rects_{};
    int count_ = 0;
};

}  // namespace Engine
