#include "tools/artgen/Icon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "tools/artgen/Draw.h"

namespace Kestrel::Artgen {

using Engine::Color;
using Engine::Fill;
using Engine::Rect;
using Engine::Vector2;

namespace {

bool IsHeadBone(const std::string& name) {
    return name == "head" || (name.size() > 5 && name.compare(name.size() - 5, 5, "_head") == 0);
}

// World box of everything the head bones (and what hangs from them: hats, hair) show.
Rect HeadBounds(const Engine::Skeleton& sk) {
    const auto& bones = sk.data().bones;
    std::vector<bool> head(bones.size(), false);
    for (size_t i = 0; i < bones.size(); ++i)
        head[i] =
            IsHeadBone(bones[i].name) || (bones[i].parent >= 0 && head[static_cast<size_t>(bones[i].parent)]);
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Engine::Slot& slot : sk.slots()) {
        if (!slot.attachment || slot.color.a < 0.01f || !head[static_cast<size_t>(slot.data->bone)]) continue;
        const Engine::Bone& bone = sk.bones()[static_cast<size_t>(slot.data->bone)];
        for (Vector2 v : slot.attachment->vertices) {
            const Vector2 w = bone.LocalToWorld(v);
            minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
            minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
        }
    }
    if (minX > maxX) {
        // No head bone: the top third of the figure.
        const Rect all = sk.Bounds();
        return {all.x, all.y, all.width, all.height / 3};
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

bool Icon::Make(Engine::SdlRenderer& renderer, const std::shared_ptr<const Engine::SkeletonData>& data,
                const Style& style, int size, Engine::PixelCanvas& out) {
    if (!data || size <= 0) return false;
    const int k = std::max(1, std::min(Engine::CANVAS_WIDTH, Engine::CANVAS_HEIGHT) / size);
    const int n = size * k;
    const float half = n / 2.0f;

    Engine::Skeleton sk(data);
    // The companion and the boy wear their first shop skin by default; everyone else the default.
    if (data->FindSkin("classic")) sk.SetSkin("classic");
    sk.SetToSetupPose();
    sk.UpdateWorldTransform();
    const Rect head = HeadBounds(sk);
    if (head.width <= 0 || head.height <= 0) return false;

    // Head near the top of the disc, shoulders filling its lower part.
    // Two heads side by side (the twins) need less room around them; a towering hat or updo may be
    // cut at the top rather than shrink the face.
    const bool pair = head.width > head.height * 1.5f;
    const float side = pair ? std::max(head.width * 1.12f, head.height * 1.6f)
                            : std::min(std::max(head.width * 1.5f, head.height * 1.34f), head.width * 1.85f);
    const float top =
        head.height * 1.34f <= side ? head.y - side * 0.1f : head.y + head.height - side * 0.74f;
    const Vector2 frameCentre{head.x + head.width / 2, top + side / 2};
    const float scale = n / side;
    sk.scaleX = sk.scaleY = scale;
    sk.x = half - frameCentre.x * scale;
    sk.y = half - frameCentre.y * scale;
    sk.UpdateWorldTransform();
    const Vector2 headCentre{half + (head.x + head.width / 2 - frameCentre.x) * scale,
                             half + (head.y + head.height / 2 - frameCentre.y) * scale};

    renderer.BeginFrame(Color::Clear());
    Engine::Painter p(renderer);
    const Vector2 c{half, half};
    p.FillCircle(c, half, Fill::Vertical(style.discTop, style.discBottom));
    for (int i = 0; i < 12; ++i)
        p.FillArc(headCentre, n * 1.0f, 0, i * 30.0f, 13, Color::White().WithAlpha(0.07f));
    Glow(p, headCentre, n * 0.5f, Color::White().WithAlpha(0.28f));
    Engine::SkeletonRenderer drawer;
    drawer.Draw(renderer, sk);
    const float rim = style.outline * n;
    p.FillRing(c, half - rim + 1, half - rim - n * 0.014f, Color::White().WithAlpha(0.3f));
    p.StrokeCircle(c, half, rim, Color::Hex(OUTLINE));
    renderer.EndFrame();

    std::vector<uint32_t> pixels;
    if (!renderer.ReadPixels(pixels)) return false;

    // Average k x k blocks, cut to the disc (coverage of each sample), straight alpha out.
    out = Engine::PixelCanvas(size, size);
    const float radius = half - 1.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < k; ++sy)
                for (int sx = 0; sx < k; ++sx) {
                    const int px = x * k + sx, py = y * k + sy;
                    const float dx = px + 0.5f - half, dy = py + 0.5f - half;
                    const float cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                    if (cover <= 0) continue;
                    const uint32_t v = pixels[static_cast<size_t>(py) * Engine::CANVAS_WIDTH + px];
                    const float sa = ((v & 0xFF) / 255.0f) * cover;
                    r += ((v >> 24) & 0xFF) * sa;
                    g += ((v >> 16) & 0xFF) * sa;
                    b += ((v >> 8) & 0xFF) * sa;
                    a += sa;
                }
            if (a <= 0) continue;
            out.Set(x, y, Color(r / a / 255.0f, g / a / 255.0f, b / a / 255.0f, a / (k * k)));
        }
    return true;
}

}  // namespace Kestrel::Artgen
