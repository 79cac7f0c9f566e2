/*
 * Lays out the canvases and draws their graphics through one shared context. DrawFrame does the
 * layout and, if wanted, opens and closes the frame around DrawCanvases, which walks the canvases
 * with a DrawVisitor. The newest renderer is the current one, which Text uses to find its fonts
 * when measuring.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"

namespace Engine::UI {

namespace {
UIRenderer* g_current = nullptr;

struct DrawVisitor {
    UIDrawContext& ctx;
    Renderer& renderer;
    int drawn = 0;
    void Clip(const std::optional<Rect>& clip) { renderer.SetClip(clip); }
    void Visit(Graphic* g, const CanvasGroup::State& state, const std::optional<Rect>&) {
        // A fully transparent graphic is neither drawn nor counted.
        if (state.alpha <= 0) return;
        RectTransform* rt = g->rectTransform();
        if (!rt) return;
        ctx.alpha = state.alpha;
        ctx.painter.SetTransform(rt->WorldMatrix());
        ctx.painter.SetTint(Color(1, 1, 1, state.alpha));
        g->Draw(ctx);
        ++drawn;
    }
};
}  // namespace

UIRenderer::UIRenderer(Renderer& renderer, Application* app, bool ownsFrame)
    : renderer_(renderer),
      painter_(renderer),
      fonts_(renderer),
      context_{painter_, &fonts_, 1, {}, {}},
      app_(app),
      ownsFrame_(ownsFrame),
      previous_(g_current) {
    g_current = this;
    order_.reserve(32);
    // The callback holds this, so the destructor has to remove it.
    if (app_) participant_ = app_->AddParticipant(FramePhase::Render, [this] { DrawFrame(); });
}

UIRenderer::~UIRenderer() {
    if (app_ && participant_ >= 0) app_->RemoveParticipant(participant_);
    // Destroying the newest renderer makes the one before it current again.
    if (g_current == this) g_current = previous_;
}

UIRenderer* UIRenderer::Current() {
    return g_current;
}

void UIRenderer::DrawFrame() {
    // Layout runs even when drawing is off, so sizes stay up to date.
    Canvas::UpdateCanvases();
    if (!renderer_.DrawingEnabled()) return;
    if (ownsFrame_) renderer_.BeginFrame(clearColor);
    DrawCanvases();
    if (ownsFrame_) renderer_.EndFrame();
}

void UIRenderer::DrawCanvases() {
    if (!renderer_.DrawingEnabled()) return;
    Canvas::CollectDrawOrder(order_);
    DrawVisitor visitor{context_, renderer_};
    painter_.Save();
    for (Canvas* canvas : order_) WalkCanvas(canvas, visitor);
    painter_.Restore();
    // The last clip set during the walk must not cut off later drawing.
    renderer_.SetClip(std::nullopt);
    graphicsDrawn_ = visitor.drawn;
    ++framesDrawn_;
}

}  // namespace Engine::UI
