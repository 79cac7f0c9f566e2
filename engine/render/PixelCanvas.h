#pragma once
// A small CPU image to paint icons and backgrounds into before making a texture of it.
// Pixels are packed 0xRRGGBBAA like every texture upload. Painting blends with straight alpha and
// anti-aliases the edges of round shapes by coverage.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class PixelCanvas {
public:
    PixelCanvas() = default;
    PixelCanvas(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* data() const { return pixels_.data(); }
    uint32_t* data() { return pixels_.data(); }
    bool empty() const { return pixels_.empty(); }

    static uint32_t Pack(Color c);
    static Color Unpack(uint32_t rgba);

    uint32_t At(int x, int y) const;  // 0 outside
    Color ColorAt(int x, int y) const { return Unpack(At(x, y)); }
    void Set(int x, int y, Color c);
    // Straight-alpha "over", `coverage` 0..1 scales the source alpha.
    void Blend(int x, int y, Color c, float coverage = 1);

    void Clear(Color c);
    void FillRect(const Rect& r, Color c);
    void FillGradient(const Rect& r, Color top, Color bottom);
    void FillCircle(Vector2 centre, float radius, Color c);
    void FillRing(Vector2 centre, float outerRadius, float innerRadius, Color c);
    void FillRoundedRect(const Rect& r, float radius, Color c);

    // Load or write a PNG; false with a log line naming the file on failure.
    bool LoadPng(const std::string& path);
    bool SavePng(const std::string& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace Engine
