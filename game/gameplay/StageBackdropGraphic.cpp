/*
 * Paints a stage background in one of two ways. SetBackground stores the path and derives a look
 * from it; Draw first asks SpriteCache for that picture and, if it is valid, draws it and stops.
 * Otherwise the look selects a palette, and shapes are layered from back to front: sky, lights,
 * stands or skyline, signs, spotlights, floor. Positions come from fixed arithmetic and not from
 * random numbers, so the scene holds still from frame to frame.
 */
#include "game/gameplay/StageBackdropGraphic.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "game/gameplay/SpriteCache.h"

namespace Kestrel {

using Engine::Color;
using Engine::Vector2;

void StageBackdropGraphic::SetBackground(const std::string& path) {
    background_ = path;
    auto has = [&](const char* s) { return path.find(s) != std::string::npos; };
    // The first match wins, so the order matters: a path with both "rooftop" and "arena" gives
    // Rooftop. The whole path is searched, folders included, and case counts; no match gives
    // BlockParty.
    look_ = has("rooftop")  ? Look::Rooftop
            : has("neon")   ? Look::NeonNights
            : has("arena")  ? Look::Arena
            : has("rush")   ? Look::RushHour
            : has("mashup") ? Look::Mashup
                            : Look::BlockParty;
}

void StageBackdropGraphic::Draw(Engine::UI::UIDrawContext& context) {
    auto& p = context.painter;
    const Engine::Rect r = rectTransform()->rect();
    struct Palette {
        uint32_t skyTop, skyBottom, accent, accent2, floorTop, floorBottom;
    };
    Palette pal{};
    // A new look needs a case here, or its palette stays all zero and its colours come out black.
    switch (look_) {
        case Look::Rooftop:
            pal = {0x14102B, 0x3B2A6E, 0xFFC83D, 0xFF9F1C, 0x2B2350, 0x171030};
            break;
        case Look::BlockParty:
            pal = {0x14102B, 0x45306F, 0xFF9F1C, 0x5BE37D, 0x3A2A55, 0x1B1333};
            break;
        case Look::NeonNights:
            pal = {0x0E0A24, 0x3A1460, 0xFF4F8B, 0x4DD2FF, 0x2A1A4C, 0x120A26};
            break;
        case Look::Arena:
            pal = {0x120C22, 0x4A1E3A, 0xFF5A5F, 0xFFC83D, 0x3B2436, 0x1A0F1C};
            break;
        case Look::RushHour:
            pal = {0x0C1228, 0x2E2A72, 0x20C9B0, 0xFFB020, 0x232C54, 0x0E1328};
            break;
        case Look::Mashup:
            pal = {0x160E2E, 0x5A2A7A, 0x9B6BFF, 0xFF4F8B, 0x34245A, 0x160E2E};
            break;
    }
    const float floor = r.y + floorY;
    // The stage's own picture covers the stage band under the top bar; shapes stand in without it.
    if (const Engine::Sprite& picture = SpriteCache::Get(background_); picture.valid()) {
        // Fills the strip above the picture and whatever the picture leaves uncovered below.
        p.FillRect(r, Color::Hex(0x14102B));
        const float top = r.y + pictureTop;
        // The height follows the picture's proportions: 1000 by 1500 drawn 1080 wide becomes 1620
        // high.
        p.DrawSprite(picture, {r.x, top, r.width, r.width * picture.height() / picture.width()});
        return;
    }
    p.FillRect({r.x, r.y, r.width, floorY},
               Engine::Fill::Vertical(Color::Hex(pal.skyTop), Color::Hex(pal.skyBottom)));

    // Far lights and a skyline (or the arena's stands).
    const Color accent = Color::Hex(pal.accent), accent2 = Color::Hex(pal.accent2);
    for (int i = 0; i < 14; ++i) {
        // The remainder wraps the lights into the rect: at a width of 1080, light 7 gives 1139 and
        // lands at 59. Heights wrap within 45% of floorY in the same way.
        const float x = r.x + std::fmod(i * 157.0f + 40.0f, r.width);
        const float y = r.y + 60 + std::fmod(i * 97.0f, floorY * 0.45f);
        p.FillCircle({x, y}, 3 + (i % 3), Color::White().WithAlpha(0.55f));
    }
    if (look_ == Look::Arena) {
        // Rows are 40 high at a step of 48, leaving gaps of 8; the last one ends 66 above the
        // floor.
        for (int row = 0; row < 4; ++row) {
            const float y = floor - 250 + row * 48;
            p.FillRect({r.x, y, r.width, 40}, Color::Hex(0x2A1830).WithAlpha(0.9f));
            // Odd rows shift by 23, half the 46 step, so heads sit between those of the row
            // before. One in five takes the accent colour.
            for (int i = 0; i < 24; ++i)
                p.FillCircle({r.x + 22 + i * 46.0f + (row % 2) * 23, y + 12}, 12,
                             (i + row) % 5 == 0 ? accent.WithAlpha(0.7f) : Color::Hex(0x4A3050));
        }
    } else {
        const float heights[] = {260, 340, 210, 390, 300, 240, 360, 280, 220};
        // Starts left of the edge so that the first building is cut off by it.
        float x = r.x - 20;
        for (int i = 0; x < r.x + r.width; ++i) {
            // Widths run from 110 to 179 and are never zero, so the loop always reaches the right
            // edge; building 2 gets 74 % 70 + 110 = 114.
            const float w = 110 + (i * 37) % 70;
            const float h = heights[i % 9] * (look_ == Look::Rooftop ? 0.8f : 1.0f);
            p.FillRect({x, floor - h, w - 6, h}, Color::Hex(0x1A1438).WithAlpha(0.95f));
            // Windows start 24 below the roof and stop short of the floor. Whether one is lit
            // depends on its position alone, so the pattern does not flicker.
            for (float wy = floor - h + 24; wy < floor - 40; wy += 44)
                for (float wx = x + 16; wx < x + w - 30; wx += 34)
                    if ((int(wx * 7 + wy * 3) % 5) < 2) p.FillRect({wx, wy, 14, 20}, accent.WithAlpha(0.55f));
            x += w;
        }
    }
    if (look_ == Look::NeonNights || look_ == Look::Mashup) {
        p.StrokeRoundedRect({r.x + 90, r.y + 150, 300, 110}, 30, 8, accent.WithAlpha(0.9f));
        p.StrokeRoundedRect({r.x + r.width - 390, r.y + 210, 300, 110}, 30, 8, accent2.WithAlpha(0.9f));
    }

    // Spotlights from above.
    p.Save();
    // Additive light brightens what lies behind it; the Restore below ends this mode before the
    // floor is painted.
    p.SetBlend(Engine::BlendMode::Additive);
    const float spots[] = {0.18f, 0.5f, 0.82f};
    for (int i = 0; i < 3; ++i) {
        const float cx = r.x + r.width * spots[i];
        const Color c = (i == 1 ? accent2 : accent).WithAlpha(0.16f);
        // Two triangles sharing a diagonal form one beam, 60 wide at the top and 340 at the floor.
        // They do not overlap, which would show as a brighter patch. The outer beams lean 60
        // outwards.
        p.FillTriangle({cx - 30, r.y}, {cx + 30, r.y}, {cx + (i - 1) * 60.0f + 170, floor}, c);
        p.FillTriangle({cx - 30, r.y}, {cx + (i - 1) * 60.0f - 170, floor},
                       {cx + (i - 1) * 60.0f + 170, floor}, c);
        p.FillEllipse({cx + (i - 1) * 60.0f, floor + 30}, {190, 34}, c.WithAlpha(0.22f));
    }
    p.Restore();

    // The stage floor.
    p.FillRect({r.x, floor, r.width, r.height - floorY},
               Engine::Fill::Vertical(Color::Hex(pal.floorTop), Color::Hex(pal.floorBottom)));
    // Drawn after the floor, so the lower half of this edge strip is not painted over.
    p.FillRect({r.x, floor - 4, r.width, 8}, accent.WithAlpha(0.8f));
    // Lines fan out from the middle of the floor line to eighths of the bottom edge: 0 and 8 reach
    // the corners, 4 runs straight down.
    for (int i = 0; i < 9; ++i)
        p.DrawLine({r.x + r.width * 0.5f, floor}, {r.x + i * r.width / 8.0f, r.y + r.height}, 3,
                   Color::White().WithAlpha(0.05f));
}

}  // namespace Kestrel
