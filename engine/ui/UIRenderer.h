#pragma once
// The canvas drawing pass. Each frame (a Render participant of the application) it lays out the
// canvas, then, unless the renderer skips this frame (Renderer::SetDrawingEnabled(false): a headless
// run draws only the frames it captures), draws the drawn sorting canvases back to front, each in
// hierarchy order with CanvasGroup alpha and RectMask2D clipping. It owns the text fonts of its
// renderer (FontLibrary: DejaVu Sans unless a setting names another file).
// Once warmed up a frame allocates nothing.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIDrawContext.h"

namespace Engine {
class Application;
}

namespace Engine::UI {

class Canvas;

class UIRenderer {
public:
    // With `ownsFrame` the pass also begins (clearing to clearColor) and ends the frame; without it,
    // it draws into a frame someone else has begun. A null `app` registers no frame participant
    // (call DrawFrame yourself).
    UIRenderer(Renderer& renderer, Application* app, bool ownsFrame = true);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    static UIRenderer* Current();

    Color clearColor = Color::Hex(0x14102B);

    // Layout, then (if the renderer draws this frame) the canvases.
    void DrawFrame();
    // Only the canvases, into the current frame.
    void DrawCanvases();

    Renderer& renderer() { return renderer_; }
    Painter& painter() { return painter_; }
    FontLibrary& fonts() { return fonts_; }
    // Graphics drawn in the last frame that was drawn (tests, diagnostics).
    int graphicsDrawn() const { return graphicsDrawn_; }
    int framesDrawn() const { return framesDrawn_; }

private:
    Renderer& renderer_;
    Painter painter_;
    FontLibrary fonts_;
    UIDrawContext context_;
    Application* app_ = nullptr;
    int participant_ = -1;
    bool ownsFrame_;
    std::vector<Canvas*> order_;
    int graphicsDrawn_ = 0;
    int framesDrawn_ = 0;
    UIRenderer* previous_ = nullptr;
};

}  // namespace Engine::UI
