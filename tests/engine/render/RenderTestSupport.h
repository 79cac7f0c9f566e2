/*
 * Gives each test built on the fixture its own offscreen renderer, made in SetUp. A test draws a
 * frame, calls ReadBack to copy it into the pixel buffer, then looks up single colours with At,
 * which keeps reading that copy until the next ReadBack.
 */
#pragma once
// Shared by the render tests: an offscreen renderer and pixel reads of its last frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelCanvas.h"
#include "engine/render/SdlRenderer.h"

namespace Engine::Testing {

inline std::string ScreenshotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(KESTREL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::CreateOffscreen();
        ASSERT_NE(renderer, nullptr);
    }
    void ReadBack() { ASSERT_TRUE(renderer->ReadPixels(pixels)); }
    // Pixels lie row by row, so At(10, 2) reads index 2 * CANVAS_WIDTH + 10; nothing checks the
    // range, so x and y must lie on the canvas.
    Color At(int x, int y) const {
        return PixelCanvas::Unpack(pixels[static_cast<size_t>(y) * CANVAS_WIDTH + x]);
    }
    // Channels within 3/255 of each other.
    static bool Near(Color a, Color b) { return NearWithin(a, b, 3.5f / 255); }
    // Alpha counts too, and one channel out of tolerance is enough to fail.
    static bool NearWithin(Color a, Color b, float tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }

    std::unique_ptr<SdlRenderer> renderer;
    std::vector<uint32_t> pixels;
};

}  // namespace Engine::Testing

// Readable failures for colours.
namespace Engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in Color's own namespace,
// not in Testing.
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r * 255 << ", " << c.g * 255 << ", " << c.b * 255 << ", " << c.a * 255 << ")";
}
}  // namespace Engine
