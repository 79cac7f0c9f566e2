#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileText.h"

namespace Engine {

struct SdlRenderer::Owner {
    SDL_Renderer* renderer = nullptr;  // cleared when the renderer (and with it every texture) is gone
};

namespace {

constexpr const char* LOG = "Render";
// The largest authored picture is a background of about a megabyte.
constexpr size_t PICTURE_FILE_LIMIT = size_t(32) << 20;
// Textures are kept in the format the SDL blitters and GPU paths like best; uploads convert.
constexpr Uint32 NATIVE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

class SdlTexture final : public Texture {
public:
    SdlTexture(std::shared_ptr<SdlRenderer::Owner> owner, SDL_Texture* texture, int w, int h)
        : owner_(std::move(owner)), texture_(texture), width_(w), height_(h) {}
    ~SdlTexture() override {
        if (owner_->renderer && texture_) SDL_DestroyTexture(texture_);
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    SDL_Texture* native() const { return owner_->renderer ? texture_ : nullptr; }
    const SdlRenderer::Owner* owner() const { return owner_.get(); }

private:
    std::shared_ptr<SdlRenderer::Owner> owner_;
    SDL_Texture* texture_;
    int width_, height_;
};

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void EnsureImageInit() {
    static const bool done = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::Warningf(LOG, "PNG support did not initialise: {}", IMG_GetError());
        return true;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int supersample) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->supersample_ = std::clamp(supersample, 1, 4);
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, CANVAS_WIDTH * r->supersample_, CANVAS_HEIGHT * r->supersample_,
                                                 32, NATIVE_FORMAT);
    if (!r->surface_) {
        Log::Errorf(LOG, "cannot make the offscreen canvas: {}", SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        Log::Errorf(LOG, "cannot make the software renderer: {}", SDL_GetError());
        return nullptr;
    }
    float scale = static_cast<float>(r->supersample_);
    SDL_RenderSetScale(r->renderer_, scale, scale);
    if (!r->Init()) return nullptr;
    return r;
}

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
    r->canvasTexture_ =
        SDL_CreateTexture(r->renderer_, NATIVE_FORMAT, SDL_TEXTUREACCESS_TARGET, CANVAS_WIDTH, CANVAS_HEIGHT);
    if (!r->canvasTexture_) {
        Log::Errorf(LOG, "cannot make the canvas texture: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(r->canvasTexture_, SDL_ScaleModeLinear);
    if (!r->Init()) return nullptr;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) Log::Infof(LOG, "window renderer: {}", info.name);
    return r;
}

bool SdlRenderer::Init() {
    owner_ = std::make_shared<Owner>();
    owner_->renderer = renderer_;
    EnsureImageInit();
    scratch_.reserve(4096);
    // A first blank frame so that a screenshot before any drawing is well defined.
    if (canvasTexture_) SDL_SetRenderTarget(renderer_, canvasTexture_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (canvasTexture_) SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

SdlRenderer::~SdlRenderer() {
    if (owner_) owner_->renderer = nullptr;
    if (canvasTexture_ && renderer_) SDL_DestroyTexture(canvasTexture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::BeginFrame(Color clear) {
    if (!DrawingEnabled()) return;
    inFrame_ = true;
    drawCalls_ = 0;
    if (canvasTexture_) SDL_SetRenderTarget(renderer_, canvasTexture_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    if (!DrawingEnabled() || !inFrame_) return;
    inFrame_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!window_) {
        SDL_RenderFlush(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0x0B, 0x08, 0x18, 255);  // the bars: the darkest tone of the palette
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    outputBox_ = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
    Rect r = outputBox_.CanvasInTarget();
    SDL_FRect dst{r.x, r.y, r.width, r.height};
    SDL_RenderCopyF(renderer_, canvasTexture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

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
    return texture;
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::string& pngPath) {
    // A picture is read whole by the image library: one far beyond any authored picture is refused.
    std::error_code ec;
    const auto size = std::filesystem::file_size(pngPath, ec);
    if (!ec && size > PICTURE_FILE_LIMIT) {
        Log::Reportf(LOG, "{}: the picture is larger than {}", pngPath, FileText::SizeText(PICTURE_FILE_LIMIT));
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(pngPath.c_str());
    if (!loaded) {
        Log::Reportf(LOG, "{}: the picture cannot be loaded ({})", pngPath, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Errorf(LOG, "cannot convert image {}: {}", pngPath, SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w], static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto texture = CreateTexture(rgba->w, rgba->h, pixels.data());
    SDL_FreeSurface(rgba);
    return texture;
}

bool SdlRenderer::UpdateTexture(Texture& texture, int x, int y, int width, int height, const uint32_t* rgba) {
    auto* tex = dynamic_cast<SdlTexture*>(&texture);
    if (!tex || tex->owner() != owner_.get() || !rgba) return false;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > tex->Width() || y + height > tex->Height())
        return false;
    convert_.resize(static_cast<size_t>(width) * height);
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA8888, rgba, width * 4, NATIVE_FORMAT, convert_.data(),
                          width * 4) != 0)
        return false;
    SDL_Rect rect{x, y, width, height};
    return SDL_UpdateTexture(tex->native(), &rect, convert_.data(), width * 4) == 0;
}

SDL_Texture* SdlRenderer::Native(const Texture* texture) const {
    if (!texture) return nullptr;
    auto* tex = dynamic_cast<const SdlTexture*>(texture);
    if (!tex || tex->owner() != owner_.get()) return nullptr;
    return tex->native();
}

void SdlRenderer::DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                                const Texture* texture, BlendMode blend) {
    if (!DrawingEnabled() || !vertices || vertexCount < 3) return;
    if (!indices) vertexCount -= vertexCount % 3;
    if (indices && indexCount < 3) return;
    SDL_Texture* native = Native(texture);
    if (texture && !native) {
        Log::Warning("Render: a texture of another renderer was drawn; skipped");
        return;
    }
    scratch_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[i] = SDL_Vertex{{v.position.x, v.position.y},
                                 {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                                 {v.uv.x, v.uv.y}};
    }
    SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (native)
        SDL_SetTextureBlendMode(native, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (SDL_RenderGeometry(renderer_, native, scratch_.data(), vertexCount, indices, indices ? indexCount - indexCount % 3 : 0) !=
        0) {
        Log::Warningf(LOG, "drawing triangles failed: {}", SDL_GetError());
        return;
    }
    ++drawCalls_;
}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
    if (!DrawingEnabled()) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    int x1 = static_cast<int>(std::ceil(clip->x + clip->width)), y1 = static_cast<int>(std::ceil(clip->y + clip->height));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = SDL_Rect{-10, -10, 1, 1};  // an empty clip hides everything
    SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderer::ReadPixels(std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(CANVAS_WIDTH) * CANVAS_HEIGHT);
    if (surface_) {
        SDL_RenderFlush(renderer_);
        SDL_LockSurface(surface_);
        const int ss = supersample_, n = ss * ss;
        for (int y = 0; y < CANVAS_HEIGHT; ++y) {
            for (int x = 0; x < CANVAS_WIDTH; ++x) {
                uint32_t a = 0, r = 0, g = 0, b = 0;
                for (int sy = 0; sy < ss; ++sy) {
                    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(surface_->pixels) +
                                                                        (y * ss + sy) * surface_->pitch);
                    for (int sx = 0; sx < ss; ++sx) {
                        uint32_t p = row[x * ss + sx];  // ARGB8888
                        a += p >> 24, r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF;
                    }
                }
                auto avg = [n](uint32_t v) { return (v + n / 2) / n; };
                out[static_cast<size_t>(y) * CANVAS_WIDTH + x] = (avg(r) << 24) | (avg(g) << 16) | (avg(b) << 8) | avg(a);
            }
        }
        SDL_UnlockSurface(surface_);
        return true;
    }
    bool switchTarget = canvasTexture_ && SDL_GetRenderTarget(renderer_) != canvasTexture_;
    if (switchTarget) SDL_SetRenderTarget(renderer_, canvasTexture_);
    SDL_Rect all{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};
    int rc = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA8888, out.data(), CANVAS_WIDTH * 4);
    if (switchTarget) SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
        Log::Errorf(LOG, "cannot read the canvas: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::SaveScreenshot(const std::string& pngPath) {
    std::vector<uint32_t> pixels;
    if (!ReadPixels(pixels)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), CANVAS_WIDTH, CANVAS_HEIGHT, 32, CANVAS_WIDTH * 4,
                                                        SDL_PIXELFORMAT_RGBA8888);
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
