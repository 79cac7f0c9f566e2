#pragma once
// The SDL2 backend of Renderer. Two modes draw the same picture, because both rasterise the same
// triangles (SDL_RenderGeometry) into a canvas of exactly 1080 x 1920 pixels:
// - window: an accelerated renderer draws into a canvas texture, which EndFrame letterboxes into
//   the window and presents (vsync);
// - offscreen: a software renderer draws into an RGBA surface; no display or SDL_Init needed.
//   SDL's software rasteriser snaps vertices to whole pixels, so by default it draws at twice the
//   canvas size and averages 2 x 2 pixels when the frame is read: edges come out as smooth as the
//   window's.
// Screenshots are of the canvas in both modes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlRenderer final : public Renderer {
public:
    // Null (with a log line) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int supersample = 2);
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

    // The last finished frame, CANVAS_WIDTH x CANVAS_HEIGHT pixels packed 0xRRGGBBAA (tests read it).
    bool ReadPixels(std::vector<uint32_t>& out);

    bool offscreen() const { return window_ == nullptr; }
    // Where the canvas was drawn in the window's output pixels at the last EndFrame.
    const Letterbox& outputLetterbox() const { return outputBox_; }
    SDL_Renderer* sdl() const { return renderer_; }
    // Number of DrawTriangles calls that reached SDL in the current frame (benchmarks, tests).
    int drawCallsThisFrame() const { return drawCalls_; }

    struct Owner;  // shared with textures so a texture that outlives the renderer is harmless

private:
    SdlRenderer() = default;
    bool Init();
    SDL_Texture* Native(const Texture* texture) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;      // offscreen canvas
    SDL_Texture* canvasTexture_ = nullptr;  // window canvas
    std::shared_ptr<Owner> owner_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<uint32_t> convert_;
    Letterbox outputBox_;
    bool inFrame_ = false;
    int drawCalls_ = 0;
    int supersample_ = 1;
};

}  // namespace Engine
