#pragma once
// What everything that draws talks to. Coordinates are logical canvas units (portrait
// 1080 x 1920, origin top-left, y down); backends scale and letterbox to their target.
// Everything is built from coloured, optionally textured triangles.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

inline constexpr int CANVAS_WIDTH = 1080;
inline constexpr int CANVAS_HEIGHT = 1920;

struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // texture coordinates 0..1; ignored when drawing without a texture
};

// A texture owned by one renderer; created from RGBA8 pixels or loaded from a PNG.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

enum class BlendMode { Alpha, Additive };

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;  // presents (window) or finishes the offscreen image

    // Pixels are RGBA8, row-major, `width * height` of them, each packed as the value 0xRRGGBBAA
    // (so code that writes pixels reads the same on every byte order).
    virtual std::shared_ptr<Texture> CreateTexture(int width, int height, const uint32_t* rgba) = 0;
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& pngPath) = 0;

    // Replaces a `width` x `height` region of a texture this renderer made (glyph atlases grow into
    // it); same pixel packing as CreateTexture. False when the backend cannot.
    virtual bool UpdateTexture(Texture& /*texture*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/,
                               const uint32_t* /*rgba*/) {
        return false;
    }

    // `indices` may be null: then every three vertices make a triangle.
    virtual void DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                               const Texture* texture, BlendMode blend = BlendMode::Alpha) = 0;

    // Clip later drawing to a canvas rectangle (scroll views); nullopt clears it.
    virtual void SetClip(std::optional<Rect> clip) = 0;

    // Pixels of the finished picture per canvas unit (a window draws at its own size), so that
    // soft edges can be one pixel of the picture wide whatever its size.
    virtual float PixelsPerUnit() const { return 1; }

    // Writes the last finished frame as a PNG of the logical canvas; false with a log line on failure.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;

    // A headless run draws only the frames it captures: with drawing off every draw call returns at
    // once, and drawing code may test DrawingEnabled() to skip building geometry at all.
    void SetDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
    bool DrawingEnabled() const { return drawingEnabled_; }

private:
    bool drawingEnabled_ = true;
};

}  // namespace Engine
