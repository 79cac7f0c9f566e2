/*
 * Draws coloured, optionally textured triangles through SDL, either straight into an offscreen
 * surface or, for a window, by way of a recorded frame. In a window, BeginFrame fits the canvas
 * texture and empties frame_, DrawTriangles and SetClip feed it, and EndFrame compares it with
 * previous_ to choose between drawing nothing, some places or the whole frame before Present
 * copies the canvas texture out. That comparison relies on the canvas texture still holding the
 * picture of previous_. Textures share an Owner with their renderer, and through it a texture
 * about to be changed or freed first has the pending recorded triangles drawn.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileText.h"
#include "engine/render/RecordedFrame.h"

namespace Engine {

// Each SdlTexture holds this by shared_ptr, so it can outlive the renderer. The renderer's
// destructor sets both pointers to null, which is how a surviving texture learns that its
// SDL_Texture must no longer be touched.
struct SdlRenderer::Owner {
    SDL_Renderer* renderer = nullptr;  // cleared when the renderer (and with it every texture) is gone
    SdlRenderer* self = nullptr;
    // A texture was made, changed or freed: a recorded frame must not be taken for the last one.
    void Changed() const {
        if (renderer && self) self->TextureChanged();
    }
};

namespace {

constexpr const char* LOG = "Render";
// The largest authored picture is a background of about a megabyte.
constexpr size_t PICTURE_FILE_LIMIT = size_t(32) << 20;
// Textures are kept in the format the SDL blitters and GPU paths like best; uploads convert.
constexpr Uint32 NATIVE_FORMAT = SDL_PIXELFORMAT_ARGB8888;
// Past this share of the canvas, drawing the changed places costs about what the whole frame does.
constexpr float PARTIAL_REDRAW_SHARE = 0.5f;

// Pairs an SDL_Texture with the Owner of the renderer that made it. The SDL_Texture is destroyed
// here only while that renderer lives, because SDL_DestroyRenderer frees the textures that remain
// and a second destroy would be a double free.
class SdlTexture final : public Texture {
public:
    SdlTexture(std::shared_ptr<SdlRenderer::Owner> owner, SDL_Texture* texture, int w, int h)
        : owner_(std::move(owner)), texture_(texture), width_(w), height_(h) {}
    ~SdlTexture() override {
        if (owner_->renderer && texture_) {
            // Must come before the destroy: recorded triangles hold the raw SDL_Texture pointer
            // and are drawn by this call while it is still valid.
            owner_->Changed();
            SDL_DestroyTexture(texture_);
        }
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    SDL_Texture* native() const { return owner_->renderer ? texture_ : nullptr; }
    // Used for identity only: UpdateTexture and Native compare it with their own owner_ to turn
    // away a texture made by another renderer.
    const SdlRenderer::Owner* owner() const { return owner_.get(); }

private:
    std::shared_ptr<SdlRenderer::Owner> owner_;
    SDL_Texture* texture_;
    int width_, height_;
};

// Clamps to 0..1 and rounds to nearest by adding a half before the cast: 0.5 gives 127.5 + 0.5 =
// 128, and 1.0 gives 255.5, cut to 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The static initialiser runs once per process, however many renderers are made. A failure is
// logged and not treated as fatal, so a renderer still works for drawing without pictures.
void EnsureImageInit() {
    static const bool done = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::Warningf(LOG, "PNG support did not initialise: {}", IMG_GetError());
        return true;
    }();
    (void)done;
}

}  // namespace

// The factor is held to 1..4; with 2 and a canvas 1920 units high the surface is 2160 x 3840
// pixels. On an early return the unique_ptr runs the destructor, which copes with members that
// were not made yet. The height is taken once here and stays fixed for this renderer.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int supersample) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->supersample_ = std::clamp(supersample, 1, 4);
    r->logicalHeight_ = CanvasHeight();
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, CANVAS_WIDTH * r->supersample_,
                                                 r->logicalHeight_ * r->supersample_, 32, NATIVE_FORMAT);
    if (!r->surface_) {
        Log::Errorf(LOG, "cannot make the offscreen canvas: {}", SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        Log::Errorf(LOG, "cannot make the software renderer: {}", SDL_GetError());
        return nullptr;
    }
    // SDL multiplies coordinates by this scale, so the immediate path can pass canvas units
    // unchanged, for triangles and clip rectangles alike.
    float scale = static_cast<float>(r->supersample_);
    SDL_RenderSetScale(r->renderer_, scale, scale);
    if (!r->Init()) return nullptr;
    return r;
}

// The window stays the caller's: the destructor does not destroy it. Both attempts ask for target
// textures because the canvas is one. FitCanvasTexture has to run before Init, which clears the
// canvas texture it made.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool vsync) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!r->renderer_) {
        Log::Warningf(LOG, "no accelerated renderer ({}); using the software one", SDL_GetError());
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r->renderer_) {
        Log::Errorf(LOG, "cannot make a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    if (!r->FitCanvasTexture()) return nullptr;
    if (!r->Init()) return nullptr;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) Log::Infof(LOG, "window renderer: {}", info.name);
    return r;
}

// Expects renderer_ to be set, and canvasTexture_ too for a window. Two recorded frames are made
// there because EndFrame compares and then swaps them; offscreen drawing is immediate and needs
// neither.
bool SdlRenderer::Init() {
    owner_ = std::make_shared<Owner>();
    owner_->renderer = renderer_;
    owner_->self = this;
    EnsureImageInit();
    scratch_.reserve(4096);
    if (window_) {
        frame_ = std::make_unique<RecordedFrame>();
        previous_ = std::make_unique<RecordedFrame>();
    }
    // A first blank frame so that a screenshot before any drawing is well defined.
    if (canvasTexture_) SDL_SetRenderTarget(renderer_, canvasTexture_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (canvasTexture_) SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

// The order matters. Owner is emptied first so that textures still held elsewhere neither call
// back nor destroy anything; the canvas texture goes before its renderer, and the surface last,
// since the software renderer draws into it. owner_ is null when creation failed before Init.
SdlRenderer::~SdlRenderer() {
    if (owner_) {
        owner_->renderer = nullptr;
        owner_->self = nullptr;
    }
    if (canvasTexture_ && renderer_) SDL_DestroyTexture(canvasTexture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::BeginFrame(Color clear) {
    if (!DrawingEnabled()) return;
    inFrame_ = true;
    drawCalls_ = 0;
    if (window_) {
        // Recorded until EndFrame, which knows whether the picture changed.
        FitCanvasTexture();
        // canvasDrawing_ and commandsDrawn_ are reset together with the recording: the first
        // DrawRecorded of a frame must clear the canvas and start at command 0.
        frame_->Begin(clear);
        clip_.reset();
        canvasDrawing_ = false;
        commandsDrawn_ = 0;
        return;
    }
    // A clip left over from the previous offscreen frame would otherwise still cut this one's
    // drawing.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

// Recomputes the letterbox and canvas height when the output size changes, and makes a new texture
// only if its pixel size changes as well. At a scale of 0.5 the texture is lround(1080 * 0.5) =
// 540 pixels wide, never wider than the output. Returns false only when there is no canvas texture
// at all to draw into.
bool SdlRenderer::FitCanvasTexture() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // An output reported as 0 pixels wide or high is treated as 1, so the fit and the clamps below
    // keep a valid range.
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (canvasTexture_ && w == outputWidth_ && h == outputHeight_) return true;
    outputWidth_ = w;
    outputHeight_ = h;
    // The canvas takes the window's shape (up to 9:21); the screens lay out to it next frame.
    outputBox_ = Letterbox::Fit(float(w), float(h));
    logicalHeight_ = int(outputBox_.canvasHeight);
    SetCanvasHeight(logicalHeight_);
    const int cw = std::clamp(int(std::lround(CANVAS_WIDTH * outputBox_.scale)), 1, w);
    const int ch = std::clamp(int(std::lround(logicalHeight_ * outputBox_.scale)), 1, h);
    // When only the bars grew, the texture and the picture in it are kept; Present uses the new
    // outputBox_ to place it.
    if (canvasTexture_ && cw == canvasWidth_ && ch == canvasHeight_) return true;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, NATIVE_FORMAT, SDL_TEXTUREACCESS_TARGET, cw, ch);
    if (!texture) {
        Log::Errorf(LOG, "cannot make the canvas texture of {} x {}: {}", cw, ch, SDL_GetError());
        return canvasTexture_ != nullptr;  // keep drawing at the old size
    }
    // Copied into the window pixel for pixel, over the bars as it is.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (canvasTexture_) SDL_DestroyTexture(canvasTexture_);
    canvasTexture_ = texture;
    canvasWidth_ = cw;
    canvasHeight_ = ch;
    // A new target texture has undefined contents, so EndFrame must not take the partial or
    // unchanged path over it.
    canvasFresh_ = true;
    return true;
}

// May run several times in a frame. With 10 commands recorded when a texture changes, it clears
// and draws 0 to 9; if 5 more follow, the call from EndFrame draws 10 to 14 on top without
// clearing. Later calls do not set the render target again, so code running in between has to
// leave it as it was, as ReadPixels does.
void SdlRenderer::DrawRecorded() {
    if (!canvasDrawing_) {
        canvasDrawing_ = true;
        SDL_SetRenderTarget(renderer_, canvasTexture_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        const Color c = frame_->clear();
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderClear(renderer_);
    }
    // The two scales are computed apart because width and height were each rounded to whole
    // pixels; this way the canvas edges land on the texture's edges.
    frame_->DrawFrom(renderer_, commandsDrawn_, float(canvasWidth_) / CANVAS_WIDTH,
                     float(canvasHeight_) / logicalHeight_);
}

// The flag is needed because a recorded command knows a texture only by its pointer, which stays
// the same when pixels are updated in place, so two frames could compare equal yet look different.
// Between frames only the flag is set, and it holds until the next EndFrame.
void SdlRenderer::TextureChanged() {
    texturesChanged_ = true;
    // Textures the recorded triangles use may change or go: draw what uses them now.
    if (window_ && inFrame_ && commandsDrawn_ < frame_->commandCount()) DrawRecorded();
}

// Leaves the window as the render target. The whole window is cleared each time, since the back
// buffer's contents cannot be relied on after a present.
void SdlRenderer::Present() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0x0B, 0x08, 0x18, 255);  // the bars: the darkest tone of the palette
    SDL_RenderClear(renderer_);
    // Whole pixels, at the texture's own size: the canvas is copied, never resampled.
    const Rect r = outputBox_.CanvasInTarget();
    SDL_Rect dst{int(std::lround(r.x)), int(std::lround(r.y)), canvasWidth_, canvasHeight_};
    SDL_RenderCopy(renderer_, canvasTexture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    ++framesPresented_;
}

// The cases run from forced to cheapest: a canvas already drawn into this frame can only be
// finished, not compared. The partial path is taken below half the canvas, which at 1080 x 1920 is
// 1,036,800 square units. ChangedAreas fills dirty_, so it has to be evaluated before Area().
void SdlRenderer::EndFrame() {
    if (!DrawingEnabled() || !inFrame_) return;
    if (!window_) {
        inFrame_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderFlush(renderer_);
        return;
    }
    // A fresh canvas texture (a new size) or changed textures draw the whole frame again (as does
    // a frame that textures made start early); a frame that changed in places draws only there,
    // over the last picture kept in the canvas texture; an expose only copies it again.
    bool drawn = true;
    if (texturesChanged_ || canvasDrawing_ || canvasFresh_) {
        DrawRecorded();
    } else if (frame_->SameAs(*previous_)) {
        drawn = false;
    } else if (frame_->ChangedAreas(*previous_, dirty_) &&
               dirty_.Area() < PARTIAL_REDRAW_SHARE * float(CANVAS_WIDTH) * float(logicalHeight_)) {
        SDL_SetRenderTarget(renderer_, canvasTexture_);
        const float sx = float(canvasWidth_) / CANVAS_WIDTH, sy = float(canvasHeight_) / logicalHeight_;
        for (int i = 0; i < dirty_.count(); ++i) frame_->DrawWithin(renderer_, dirty_[i], sx, sy);
    } else {
        DrawRecorded();
    }
    // outputInvalid_ starts out true, so the first frame is presented even if it equals the empty
    // previous_.
    presented_ = drawn || outputInvalid_;
    if (presented_) Present();
    inFrame_ = false;
    texturesChanged_ = false;
    outputInvalid_ = false;
    canvasFresh_ = false;
    // previous_ now describes the picture in the canvas texture, and the older recording becomes
    // the buffer that the next Begin reuses. This also holds for an unchanged frame, as both are
    // then equal.
    std::swap(frame_, previous_);
}

// Returns null with a log line for a size that is not positive or when SDL refuses. With null rgba
// no pixels are uploaded, and the caller fills the texture through UpdateTexture.
std::shared_ptr<Texture> SdlRenderer::CreateTexture(int width, int height, const uint32_t* rgba) {
    if (width <= 0 || height <= 0) {
        Log::Errorf(LOG, "cannot make a texture of {} x {}", width, height);
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer_, NATIVE_FORMAT, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
        Log::Errorf(LOG, "cannot make a texture of {} x {}: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto texture = std::make_shared<SdlTexture>(owner_, tex, width, height);
    if (rgba) UpdateTexture(*texture, 0, 0, width, height, rgba);
    // Covers the case of null rgba, where UpdateTexture did not run and so did not report the
    // change.
    TextureChanged();
    return texture;
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::string& pngPath) {
    // A picture is read whole by the image library: one far beyond any authored picture is refused.
    std::error_code ec;
    const auto size = std::filesystem::file_size(pngPath, ec);
    // If the size cannot be read, for example because the file is missing, the check is passed
    // over and IMG_Load below reports the failure.
    if (!ec && size > PICTURE_FILE_LIMIT) {
        Log::Reportf(LOG, "{}: the picture is larger than {}", pngPath,
                     FileText::SizeText(PICTURE_FILE_LIMIT));
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(pngPath.c_str());
    if (!loaded) {
        Log::Reportf(LOG, "{}: the picture cannot be loaded ({})", pngPath, IMG_GetError());
        return nullptr;
    }
    // This format packs each pixel as the value 0xRRGGBBAA, which is what CreateTexture takes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Errorf(LOG, "cannot convert image {}: {}", pngPath, SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while
    // CreateTexture expects rows with no gap between them.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w],
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto texture = CreateTexture(rgba->w, rgba->h, pixels.data());
    SDL_FreeSurface(rgba);
    return texture;
}

// Returns false, with the texture untouched, for another renderer's texture, null pixels or a
// region that is empty or leaves the texture: x = 60 with width 5 is refused on a texture 64 wide.
// The source rows must be tightly packed.
bool SdlRenderer::UpdateTexture(Texture& texture, int x, int y, int width, int height, const uint32_t* rgba) {
    auto* tex = dynamic_cast<SdlTexture*>(&texture);
    if (!tex || tex->owner() != owner_.get() || !rgba) return false;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > tex->Width() || y + height > tex->Height())
        return false;
    convert_.resize(static_cast<size_t>(width) * height);
    // Converted before TextureChanged is called, so a failed conversion does not force the
    // recorded triangles to be drawn.
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA8888, rgba, width * 4, NATIVE_FORMAT,
                          convert_.data(), width * 4) != 0)
        return false;
    TextureChanged();  // before the change: triangles recorded so far see the texture as it was
    SDL_Rect rect{x, y, width, height};
    return SDL_UpdateTexture(tex->native(), &rect, convert_.data(), width * 4) == 0;
}

// Gives null both for no texture and for one that is not this renderer's; DrawTriangles tells the
// two apart by testing its own argument.
SDL_Texture* SdlRenderer::Native(const Texture* texture) const {
    if (!texture) return nullptr;
    auto* tex = dynamic_cast<const SdlTexture*>(texture);
    if (!tex || tex->owner() != owner_.get()) return nullptr;
    return tex->native();
}

// Leftovers that do not fill a triangle are dropped: 8 vertices without indices count as 6, and 8
// indices as 6. In a window frame the call is only recorded, with the blend mode and clip in force
// now, because the SDL state is set when the frame is drawn. Offscreen it goes to SDL at once.
void SdlRenderer::DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                                const Texture* texture, BlendMode blend) {
    if (!DrawingEnabled() || !vertices || vertexCount < 3) return;
    if (!indices) vertexCount -= vertexCount % 3;
    if (indices && indexCount < 3) return;
    SDL_Texture* native = Native(texture);
    // Skipped as a whole, since passing null on to SDL would paint the triangles as plain coloured
    // shapes.
    if (texture && !native) {
        Log::Warning("Render: a texture of another renderer was drawn; skipped");
        return;
    }
    const int usedIndices = indices ? indexCount - indexCount % 3 : 0;
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    ++drawCalls_;
    if (window_ && inFrame_) {
        frame_->Add(vertices, vertexCount, indices, usedIndices, native, mode, clip_);
        return;
    }
    scratch_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[i] = SDL_Vertex{{v.position.x, v.position.y},
                                 {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                                 {v.uv.x, v.uv.y}};
    }
    // SDL_RenderGeometry takes the blend mode from the texture when there is one and from the
    // renderer's draw state otherwise, so the mode has to be set on the matching one before each
    // call.
    if (native)
        SDL_SetTextureBlendMode(native, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (SDL_RenderGeometry(renderer_, native, scratch_.data(), vertexCount, indices, usedIndices) != 0) {
        Log::Warningf(LOG, "drawing triangles failed: {}", SDL_GetError());
        // Takes back the count made above, so that a call SDL rejected is not included.
        --drawCalls_;
    }
}

void SdlRenderer::SetNativeClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    int x1 = static_cast<int>(std::ceil(clip->x + clip->width)),
        y1 = static_cast<int>(std::ceil(clip->y + clip->height));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = SDL_Rect{-10, -10, 1, 1};  // an empty clip hides everything
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
    if (!DrawingEnabled()) return;
    if (window_ && inFrame_) {
        clip_ = clip;  // recorded with each call
        return;
    }
    SetNativeClip(clip);
}

// Offscreen, each output pixel averages a block of supersample x supersample surface pixels. For a
// window the canvas texture is read back from the GPU, by way of a temporary texture when its size
// is not that of the logical canvas. On false, the contents of `out` are not a picture.
bool SdlRenderer::ReadPixels(std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(CANVAS_WIDTH) * logicalHeight_);
    if (surface_) {
        // SDL may still be holding batched draw commands; without the flush the surface could lack
        // the latest triangles.
        SDL_RenderFlush(renderer_);
        SDL_LockSurface(surface_);
        const int ss = supersample_, n = ss * ss;
        for (int y = 0; y < logicalHeight_; ++y) {
            for (int x = 0; x < CANVAS_WIDTH; ++x) {
                uint32_t a = 0, r = 0, g = 0, b = 0;
                for (int sy = 0; sy < ss; ++sy) {
                    const auto* row = reinterpret_cast<const uint32_t*>(
                        static_cast<const Uint8*>(surface_->pixels) + (y * ss + sy) * surface_->pitch);
                    for (int sx = 0; sx < ss; ++sx) {
                        uint32_t p = row[x * ss + sx];  // ARGB8888
                        a += p >> 24, r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF;
                    }
                }
                // Adding n / 2 rounds to nearest: at supersample 2, two samples of 255 and two of
                // 0 sum to 510, and (510 + 2) / 4 = 128.
                auto avg = [n](uint32_t v) { return (v + n / 2) / n; };
                out[static_cast<size_t>(y) * CANVAS_WIDTH + x] =
                    (avg(r) << 24) | (avg(g) << 16) | (avg(b) << 8) | avg(a);
            }
        }
        SDL_UnlockSurface(surface_);
        return true;
    }
    // The window's canvas is drawn at the output's size: a screenshot scales it to the whole canvas.
    SDL_Texture* const previousTarget = SDL_GetRenderTarget(renderer_);
    SDL_Texture* source = canvasTexture_;
    SDL_Texture* scaled = nullptr;
    if (canvasWidth_ != CANVAS_WIDTH || canvasHeight_ != logicalHeight_) {
        scaled = SDL_CreateTexture(renderer_, NATIVE_FORMAT, SDL_TEXTUREACCESS_TARGET, CANVAS_WIDTH,
                                   logicalHeight_);
        if (!scaled) {
            Log::Errorf(LOG, "cannot read the canvas: {}", SDL_GetError());
            return false;
        }
        SDL_SetRenderTarget(renderer_, scaled);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Linear filtering is for this copy alone; the mode goes straight back to nearest, which
        // Present relies on for its exact copy.
        SDL_SetTextureScaleMode(canvasTexture_, SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer_, canvasTexture_, nullptr, nullptr);
        SDL_SetTextureScaleMode(canvasTexture_, SDL_ScaleModeNearest);
        source = scaled;
    }
    // SDL_RenderReadPixels reads from the current render target, so the source has to be bound
    // first.
    SDL_SetRenderTarget(renderer_, source);
    SDL_Rect all{0, 0, CANVAS_WIDTH, logicalHeight_};
    int rc = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA8888, out.data(), CANVAS_WIDTH * 4);
    SDL_SetRenderTarget(renderer_, previousTarget);
    if (scaled) SDL_DestroyTexture(scaled);
    if (rc != 0) {
        Log::Errorf(LOG, "cannot read the canvas: {}", SDL_GetError());
        return false;
    }
    return true;
}

// The surface only wraps the memory of `pixels` without copying it, so the vector must stay alive
// and unresized until the surface is freed.
bool SdlRenderer::SaveScreenshot(const std::string& pngPath) {
    std::vector<uint32_t> pixels;
    if (!ReadPixels(pixels)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), CANVAS_WIDTH, logicalHeight_, 32,
                                                        CANVAS_WIDTH * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!s) {
        Log::Errorf(LOG, "cannot save screenshot {}: {}", pngPath, SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, pngPath.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Reportf(LOG, "{}: the screenshot cannot be saved ({})", pngPath, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
