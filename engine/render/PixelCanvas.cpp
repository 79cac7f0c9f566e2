/*
 * Draws antialiased shapes on the CPU into an array of packed 32-bit pixels, and reads or writes
 * that array as image files. Each shape method clips its bounding box to the picture, works out
 * how much of each pixel it covers (0 to 1) and hands that to Blend, which composites over what is
 * there, so later calls land on top. Set and Clear overwrite instead. Colours are stored with
 * straight alpha in the layout SDL calls RGBA8888, which lets loading and saving use the pixels
 * directly.
 */
#include "engine/render/PixelCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Clamping comes first because converting an out-of-range float to uint8_t is undefined. Adding
// 0.5 rounds to nearest: 0.5 becomes 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Negative sizes give an empty picture. Members initialise in declaration order, so width_ and
// height_ must be declared before pixels_, whose size is computed from them.
PixelCanvas::PixelCanvas(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, Pack(fill)) {}

// Red takes the top byte and alpha the lowest, so opaque red is 0xFF0000FF.
uint32_t PixelCanvas::Pack(Color c) {
    return (uint32_t{Byte(c.r)} << 24) | (uint32_t{Byte(c.g)} << 16) | (uint32_t{Byte(c.b)} << 8) | Byte(c.a);
}

Color PixelCanvas::Unpack(uint32_t p) {
    return Color::FromBytes(static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16),
                            static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

// Outside the picture the result is 0, the same as a fully transparent black pixel.
uint32_t PixelCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void PixelCanvas::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Pack(c);
}

void PixelCanvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    uint32_t& px = pixels_[static_cast<size_t>(y) * width_ + x];
    Color d = Unpack(px);
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0) {
        px = 0;
        return;
    }
    // Source-over with straight alpha: each colour is weighted by its own alpha, then divided by
    // the combined alpha. Half-covered white over opaque black gives mid grey; over a transparent
    // pixel it stays white at alpha 0.5, with no dark fringe.
    auto mix = [&](float s, float dst) { return (s * sa + dst * d.a * (1 - sa)) / oa; };
    px = Pack({mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa});
}

void PixelCanvas::Clear(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), Pack(c));
}

void PixelCanvas::FillRect(const Rect& r, Color c) {
    int x0 = std::max(0, static_cast<int>(std::floor(r.x))),
        y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(r.x + r.width)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(r.y + r.height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Partial coverage of the edge pixels keeps fractional rectangles soft.
            float cx = std::min(x + 1.0f, r.x + r.width) - std::max(static_cast<float>(x), r.x);
            float cy = std::min(y + 1.0f, r.y + r.height) - std::max(static_cast<float>(y), r.y);
            // With x 1.25 and width 1.5, pixels 1 and 2 each get 0.75 horizontal coverage.
            Blend(x, y, c, std::clamp(cx, 0.0f, 1.0f) * std::clamp(cy, 0.0f, 1.0f));
        }
}

void PixelCanvas::FillGradient(const Rect& r, Color top, Color bottom) {
    int y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(r.y + r.height)));
    for (int y = y0; y < y1; ++y) {
        // Sampled at the row's centre: a height of 4 starting at 0 gives 0.125, 0.375, 0.625 and
        // 0.875. Heights up to 1 take the top colour, which also avoids dividing by zero.
        float t = r.height > 1 ? (y + 0.5f - r.y) / r.height : 0;
        // Whole-row strips keep neighbouring rows from blending twice; only the left and right
        // edges get partial coverage.
        FillRect({r.x, static_cast<float>(y), r.width, 1}, Color::Lerp(top, bottom, Mathf::Clamp01(t)));
    }
}

void PixelCanvas::FillCircle(Vector2 c, float radius, Color color) {
    FillRing(c, radius, 0, color);
}

void PixelCanvas::FillRing(Vector2 c, float outer, float inner, Color color) {
    int x0 = std::max(0, static_cast<int>(std::floor(c.x - outer - 1)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(c.x + outer + 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(c.y - outer - 1)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(c.y + outer + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float d = std::hypot(x + 0.5f - c.x, y + 0.5f - c.y);
            // The edge fades over one pixel centred on the radius: for outer 10, distance 9.5
            // gives 1, 10 gives 0.5 and 10.5 gives 0.
            float cover = std::clamp(outer - d + 0.5f, 0.0f, 1.0f);
            // Skipped for a full disc, where a pixel centred exactly on c would otherwise drop to
            // half coverage.
            if (inner > 0) cover = std::min(cover, std::clamp(d - inner + 0.5f, 0.0f, 1.0f));
            Blend(x, y, color, cover);
        }
}

void PixelCanvas::FillRoundedRect(const Rect& r, float radius, Color color) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    int x0 = std::max(0, static_cast<int>(std::floor(r.x))),
        y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(r.x + r.width)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(r.y + r.height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Distance to the rounded rectangle, measured from the inner rectangle of the corner centres.
            float px = x + 0.5f, py = y + 0.5f;
            // Zero between the corner centres, so only corners measure diagonally. In a 20 by 20
            // rectangle at the origin with radius 4, pixel (0, 0) has qx and qy 3.5, hence d about
            // 0.95 and no coverage.
            float qx = std::max({r.x + radius - px, px - (r.x + r.width - radius), 0.0f});
            float qy = std::max({r.y + radius - py, py - (r.y + r.height - radius), 0.0f});
            float d = std::hypot(qx, qy) - radius;
            float edge = std::min({px - r.x, r.x + r.width - px, py - r.y, r.y + r.height - py});
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * std::clamp(edge + 0.5f, 0.0f, 1.0f);
            Blend(x, y, color, cover);
        }
}

// The picture takes the file's size on success; when loading or conversion fails, the old picture
// stays untouched.
bool PixelCanvas::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Errorf("Render", "cannot load image {}: {}", path, IMG_GetError());
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        Log::Errorf("Render", "cannot convert image {}: {}", path, SDL_GetError());
        return false;
    }
    width_ = s->w;
    height_ = s->h;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    SDL_LockSurface(s);
    // Copied row by row because the surface's pitch may exceed width times 4.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(y) * width_],
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(width_) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

bool PixelCanvas::SavePng(const std::string& path) const {
    if (pixels_.empty()) {
        Log::Errorf("Render", "cannot save {}: the picture is empty", path);
        return false;
    }
    // The surface borrows pixels_ without copying, so freeing it leaves the picture intact.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels_.data()), width_,
                                                        height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!s) {
        Log::Errorf("Render", "cannot save {}: {}", path, SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Errorf("Render", "cannot save {}: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
