#pragma once
// The SDL2 backend of Renderer. Two modes draw the same picture, because both rasterise the same
// triangles (SDL_RenderGeometry) given in canvas units:
// - window: the frame's triangles are recorded until EndFrame, which draws them at the window's
//   own pixel size into a canvas texture of exactly the letterboxed size (a small window fills a
//   small texture, nothing is resampled), copies that into the window and presents (vsync). A
//   frame whose triangles, textures and clear colour are exactly those of the frame before draws
//   and presents nothing: a still screen costs only the walk that built it; a frame that changed
//   in places (a character moving over a still lobby) draws only those places again. Expose and resize
//   events ask for a new present; a texture made, changed or freed during a frame makes it draw
//   (what was recorded before the change is drawn first, as it was).
// - offscreen: a software renderer draws into an RGBA surface of the canvas's pixels (1080 wide,
//   as tall as the canvas was when it was made: 1920 and up, see CanvasShape.h) at once; no display or
//   SDL_Init needed. A supersample factor draws at a multiple of that size and averages the pixels when the
//   frame is read, for smoother edges at that many times the cost.
// Screenshots are of the whole canvas in canvas units in both modes (1080 wide; a window's canvas
// of another pixel size is scaled to it).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DirtyRegion.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class RecordedFrame;

class SdlRenderer final : public Renderer {
public:
    // Null (with a log line) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int supersample = 1);
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool vsync);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    std::shared_ptr<Texture> CreateTexture(int width, int height, const uint32_t* rgba) override;
    std::shared_ptr<Texture> LoadTexture(const std::string& pngPath) override;
    bool UpdateTexture(Texture& texture, int x, int y, int width, int height, const uint32_t* rgba) override;
    void DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Texture* texture, BlendMode blend = BlendMode::Alpha) override;
    void SetClip(std::optional<Rect> clip) override;
    bool SaveScreenshot(const std::string& pngPath) override;

    // The last finished frame, CANVAS_WIDTH x canvasHeight() pixels packed 0xRRGGBBAA (tests read it).
    bool ReadPixels(std::vector<uint32_t>& out);
    int canvasHeight() const { return logicalHeight_; }

    bool offscreen() const { return window_ == nullptr; }
    // Where the canvas is drawn in the window's output pixels (as of the current or last frame).
    const Letterbox& outputLetterbox() const { return outputBox_; }
    float PixelsPerUnit() const override { return window_ ? outputBox_.scale : 1.0f; }
    // Whether the last EndFrame put a new picture on screen (false: it was the same as before).
    bool presentedLastFrame() const { return presented_; }
    // The window was exposed or resized: the next EndFrame presents again (and draws at a new size).
    void InvalidateOutput() { outputInvalid_ = true; }
    // Frames presented since the renderer was made (tests, diagnostics).
    int framesPresented() const { return framesPresented_; }
    SDL_Renderer* sdl() const { return renderer_; }
    // Number of DrawTriangles calls that reached SDL in the current frame (benchmarks, tests).
    int drawCallsThisFrame() const { return drawCalls_; }

    struct Owner;  // shared with textures so a texture that outlives the renderer is harmless

private:
    SdlRenderer() = default;
    bool Init();
    SDL_Texture* Native(const Texture* texture) const;
    void SetNativeClip(const std::optional<Rect>& clip);
    // Window frames. FitCanvasTexture makes the canvas texture the letterboxed size of the
    // output; DrawRecorded draws what the frame recorded since it last ran (the first time it
    // clears the canvas texture); TextureChanged draws the recorded triangles before a texture
    // they use changes or goes.
    bool FitCanvasTexture();
    void DrawRecorded();
    void Present();
    void TextureChanged();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;        // offscreen canvas
    SDL_Texture* canvasTexture_ = nullptr;  // window canvas
    std::shared_ptr<Owner> owner_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<uint32_t> convert_;
    Letterbox outputBox_;
    bool inFrame_ = false;
    int drawCalls_ = 0;
    int supersample_ = 1;
    // Window frames: this one as it is recorded, and the one before, which is on screen.
    std::unique_ptr<RecordedFrame> frame_, previous_;
    DirtyRegion dirty_;
    std::optional<Rect> clip_;
    int canvasWidth_ = 0, canvasHeight_ = 0;  // the canvas texture's pixels
    int logicalHeight_ = CANVAS_HEIGHT;       // the canvas's height in its own units
    int outputWidth_ = 0, outputHeight_ = 0;
    bool canvasDrawing_ = false;  // this frame's drawing into the canvas texture has begun
    size_t commandsDrawn_ = 0;
    bool texturesChanged_ = false;
    bool outputInvalid_ = true;
    bool canvasFresh_ = false;  // the canvas texture was just made: nothing is drawn in it
    bool presented_ = false;
    int framesPresented_ = 0;
};

}  // namespace Engine
