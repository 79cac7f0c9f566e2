#include "engine/render/RecordedFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// One pixel of the smallest window (135 x 240: an eighth of a pixel per canvas unit).
constexpr float HIDDEN_MARGIN = 8.0f;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Whole pixels of the target that a canvas rectangle touches; an empty one hides everything.
SDL_Rect PixelClip(const Rect& clip, float sx, float sy) {
    const int x0 = int(std::floor(clip.x * sx)), y0 = int(std::floor(clip.y * sy));
    const int x1 = int(std::ceil((clip.x + clip.width) * sx)),
              y1 = int(std::ceil((clip.y + clip.height) * sy));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = SDL_Rect{-10, -10, 1, 1};
    return r;
}

}  // namespace

RecordedFrame::RecordedFrame() {
    // A busy battle frame's size, so the first frames do not grow the buffers step by step.
    vertices_.reserve(16384);
    indices_.reserve(32768);
    commands_.reserve(1024);
    scaled_.reserve(4096);
}

void RecordedFrame::Begin(Color clear) {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clear_ = clear;
}

void RecordedFrame::Add(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                        SDL_Texture* texture, SDL_BlendMode blend, const std::optional<Rect>& clip) {
    Command c;
    c.texture = texture;
    c.blend = blend;
    c.firstVertex = int(vertices_.size());
    c.vertexCount = vertexCount;
    c.firstIndex = int(indices_.size());
    c.indexCount = indices ? indexCount : 0;
    c.clipped = clip.has_value();
    if (clip) c.clip = *clip;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        vertices_.push_back(
            SDL_Vertex{{v.position.x, v.position.y},
                       {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                       {v.uv.x, v.uv.y}});
    }
    // A call covers no more than its clip.
    if (clip) {
        x0 = std::max(x0, clip->x), y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->x + clip->width), y1 = std::min(y1, clip->y + clip->height);
    }
    c.bounds = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    // Wholly outside its clip (a note still above its lane), farther than the clip's rounding
    // out to whole pixels reaches: it lights no pixel.
    c.hidden = x1 < x0 - HIDDEN_MARGIN || y1 < y0 - HIDDEN_MARGIN;
    if (indices) indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back(c);
}

bool RecordedFrame::SameAs(const RecordedFrame& other) const {
    return clear_ == other.clear_ && commands_ == other.commands_ && SameBytes(indices_, other.indices_) &&
           SameBytes(vertices_, other.vertices_);
}

bool RecordedFrame::SameContents(const Command& a, const RecordedFrame& other, const Command& b) const {
    // Where a call's vertices and indices start does not count: a call before it that grew or
    // shrank (a character's mouth changing shape) moves every later call's, not their pictures.
    if (a.texture != b.texture || a.blend != b.blend || a.vertexCount != b.vertexCount ||
        a.indexCount != b.indexCount || a.clipped != b.clipped || !(a.clip == b.clip) ||
        !(a.bounds == b.bounds))
        return false;
    if (a.vertexCount > 0 &&
        std::memcmp(vertices_.data() + a.firstVertex, other.vertices_.data() + b.firstVertex,
                    size_t(a.vertexCount) * sizeof(SDL_Vertex)) != 0)
        return false;
    return a.indexCount == 0 ||
           std::memcmp(indices_.data() + a.firstIndex, other.indices_.data() + b.firstIndex,
                       size_t(a.indexCount) * sizeof(int)) == 0;
}

bool RecordedFrame::ChangedAreas(const RecordedFrame& before, DirtyRegion& out) const {
    out.Clear();
    if (!(clear_ == before.clear_)) return false;
    // A unit around each box: a line's box has no area, yet it lights pixels.
    const auto changed = [&out](const Command& c) {
        if (c.hidden) return;
        const Rect& b = c.bounds;
        out.Add({b.x - 1, b.y - 1, b.width + 2, b.height + 2});
    };
    // Any in-order pairing of identical calls keeps every pixel outside the boxes of the calls
    // left out: such a pixel is drawn by the same calls in the same order in both frames. Where
    // two calls differ, the pairing looks a few calls ahead in either frame for the other's
    // match (a call that came or went); with none, both count as changed and it moves on.
    constexpr size_t LOOK_AHEAD = 16;
    const std::vector<Command>& then = before.commands_;
    size_t i = 0, j = 0;
    while (i < commands_.size() && j < then.size()) {
        if (SameContents(commands_[i], before, then[j])) {
            ++i, ++j;
            continue;
        }
        size_t skipNew = 0, skipOld = 0;
        for (size_t k = 1; k < LOOK_AHEAD && !skipNew && !skipOld; ++k) {
            if (i + k < commands_.size() && SameContents(commands_[i + k], before, then[j])) skipNew = k;
            if (j + k < then.size() && SameContents(commands_[i], before, then[j + k])) skipOld = k;
        }
        if (skipNew && (!skipOld || skipNew <= skipOld)) {
            for (; skipNew > 0; --skipNew) changed(commands_[i++]);
        } else if (skipOld) {
            for (; skipOld > 0; --skipOld) changed(then[j++]);
        } else {
            changed(commands_[i++]);
            changed(then[j++]);
        }
    }
    for (; i < commands_.size(); ++i) changed(commands_[i]);
    for (; j < then.size(); ++j) changed(then[j]);
    return true;
}

void RecordedFrame::Draw(SDL_Renderer* renderer, const Command& c, float sx, float sy,
                         const SDL_Rect* within) {
    if (c.hidden) return;
    scaled_.assign(vertices_.begin() + c.firstVertex, vertices_.begin() + c.firstVertex + c.vertexCount);
    for (SDL_Vertex& v : scaled_) {
        v.position.x *= sx;
        v.position.y *= sy;
    }
    if (c.clipped || within) {
        SDL_Rect r = c.clipped ? PixelClip(c.clip, sx, sy) : *within;
        if (c.clipped && within && !SDL_IntersectRect(&r, within, &r)) return;
        SDL_RenderSetClipRect(renderer, &r);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    if (c.texture)
        SDL_SetTextureBlendMode(c.texture, c.blend);
    else
        SDL_SetRenderDrawBlendMode(renderer, c.blend);
    const int* indices = c.indexCount > 0 ? indices_.data() + c.firstIndex : nullptr;
    if (SDL_RenderGeometry(renderer, c.texture, scaled_.data(), c.vertexCount, indices, c.indexCount) != 0)
        Log::Warningf("Render", "drawing triangles failed: {}", SDL_GetError());
}

void RecordedFrame::DrawFrom(SDL_Renderer* renderer, size_t& next, float sx, float sy) {
    for (; next < commands_.size(); ++next) Draw(renderer, commands_[next], sx, sy, nullptr);
}

void RecordedFrame::DrawWithin(SDL_Renderer* renderer, const Rect& area, float sx, float sy) {
    // Whole pixels around the area, with a margin for the soft edges and filtered texels that
    // reach a pixel past the triangles.
    constexpr int MARGIN = 2;
    SDL_Rect pixels = PixelClip(area, sx, sy);
    pixels = {pixels.x - MARGIN, pixels.y - MARGIN, pixels.w + 2 * MARGIN, pixels.h + 2 * MARGIN};
    const Rect reach{float(pixels.x) / sx, float(pixels.y) / sy, float(pixels.w) / sx, float(pixels.h) / sy};
    SDL_RenderSetClipRect(renderer, &pixels);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b), ToByte(clear_.a));
    SDL_RenderFillRect(renderer, &pixels);
    for (const Command& c : commands_) {
        const Rect b{c.bounds.x - 1, c.bounds.y - 1, c.bounds.width + 2, c.bounds.height + 2};
        if (DirtyRegion::Overlap(b, reach)) Draw(renderer, c, sx, sy, &pixels);
    }
}

}  // namespace Engine
