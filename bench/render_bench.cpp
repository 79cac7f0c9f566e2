// Cost of building and drawing typical battle geometry, offscreen.
#include <benchmark/benchmark.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlRenderer.h"

using namespace Engine;

namespace {

// Shared by the three benchmarks below, so their times are for the same shapes: one panel, then 24
// arrows and four long strips, lane by lane. A null font leaves the text out.
void DrawBattleBits(Painter& p, Font* font) {
    p.DrawPanel({40, 1030, 1000, 80}, 28, Color::Hex(0x241B4A), 6, Color::Hex(0x0B0818));
    for (int lane = 0; lane < 4; ++lane) {
        // The lane number doubles as the arrow direction through the cast, so the enum has to keep
        // values for 0 to 3.
        for (int n = 0; n < 6; ++n)
            p.DrawArrow({174.0f + lane * 224, 1200.0f + n * 90}, 180, static_cast<ArrowDirection>(lane),
                        Color::Hex(0xFFB020), 8, Color::Hex(0x0B0818));
        // 134 plus half the width of 80 is 174, the x of the arrows, so strip and arrows stay in
        // line. In lane 3 both come to 846.
        p.FillRoundedRect({134.0f + lane * 224, 1100, 80, 300}, 40, Color::Hex(0x20C9B0, 0.6f));
    }
    if (font) font->DrawAt(p, "Score 12,400      Miss 3", {60, 1120}, Color::White());
}

// Takes the triangles and drops them: what building the geometry costs on its own.
class DiscardingRenderer final : public Renderer {
public:
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    std::shared_ptr<Texture> CreateTexture(int, int, const uint32_t*) override { return nullptr; }
    std::shared_ptr<Texture> LoadTexture(const std::string&) override { return nullptr; }
    void DrawTriangles(const Vertex* v, int, const int*, int indexCount, const Texture*, BlendMode) override {
        benchmark::DoNotOptimize(v);
        // Three indices make a triangle, so a call with 36 indices adds 12. The sum runs over the
        // whole benchmark run and is divided by the iterations afterwards.
        triangles += indexCount / 3;
    }
    void SetClip(std::optional<Rect>) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    long triangles = 0;
};

void BM_PainterGeometry(benchmark::State& state) {
    DiscardingRenderer r;
    Painter p(r);
    for (auto _ : state) DrawBattleBits(p, nullptr);
    state.counters["triangles/frame"] =
        static_cast<double>(r.triangles) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PainterGeometry)->Unit(benchmark::kMicrosecond);

// A whole offscreen frame including software rasterising (captured frames only, when headless).
void BM_OffscreenFrame(benchmark::State& state) {
    auto r = SdlRenderer::CreateOffscreen(static_cast<int>(state.range(0)));
    // The font library and the painter both refer to the renderer, so it is declared before them
    // and destroyed after them.
    FontLibrary fonts(*r);
    Painter p(*r);
    // Fetched before the loop, so the timed frames hold no font lookup.
    Font* font = fonts.Get(FontStyle::Bold, 48);
    for (auto _ : state) {
        r->BeginFrame(Color::Black());
        DrawBattleBits(p, font);
        r->EndFrame();
    }
}
BENCHMARK(BM_OffscreenFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same begin, draw and end calls as a drawn frame, but with drawing switched off beforehand
// and without the text.
void BM_SkippedFrame(benchmark::State& state) {
    auto r = SdlRenderer::CreateOffscreen();
    Painter p(*r);
    r->SetDrawingEnabled(false);
    for (auto _ : state) {
        r->BeginFrame(Color::Black());
        DrawBattleBits(p, nullptr);
        r->EndFrame();
    }
}
BENCHMARK(BM_SkippedFrame)->Unit(benchmark::kNanosecond);

}  // namespace
