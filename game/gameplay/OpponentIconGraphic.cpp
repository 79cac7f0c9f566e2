/*
 * Draws the opponent's badge: the character's battle picture when the sprite cache has a valid
 * one, otherwise a simple face built from circles and an arc. SetCharacter stores the name, the
 * icon and a colour derived from the name, and Draw looks the picture up again each time.
 */
#include "game/gameplay/OpponentIconGraphic.h"

#include <algorithm>
#include <functional>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "game/content/CharacterDatabase.h"
#include "game/gameplay/SpriteCache.h"

namespace Kestrel {

namespace {
// Each opponent keeps one recognisable colour on its badge.
Engine::Color ColorOf(const std::string& name) {
    static const uint32_t palette[] = {0xFF7A59, 0xC86BFF, 0x59C3FF, 0xFFD84D,
                                       0x7CFF6B, 0xFF5A9E, 0x6BFFE1, 0xB98B5E};
    // The hash modulo the palette size picks the entry, so equal names share a colour within a
    // run, but different names can also land on the same one.
    return Engine::Color::Hex(
        palette[std::hash<std::string>{}(name) % (sizeof(palette) / sizeof(palette[0]))]);
}
}  // namespace

void OpponentIconGraphic::SetCharacter(const Database::CharacterDatabase* character) {
    // A null character leaves the previous badge in place.
    if (!character) return;
    name_ = character->characterName;
    icon_ = character->iconBattle;
    face_ = ColorOf(name_);
}

void OpponentIconGraphic::Draw(Engine::UI::UIDrawContext& context) {
    const Engine::Rect r = rectTransform()->rect();
    const float radius = std::min(r.width, r.height) * 0.5f;
    const Engine::Vector2 c = r.Center();
    auto& p = context.painter;
    if (const Engine::Sprite& picture = SpriteCache::Get(icon_); picture.valid()) {
        p.DrawSprite(picture, r);
        return;
    }
    const Engine::Color outline = Engine::Color::Hex(0x0B0818);
    p.FillCircle(c, radius, outline);
    // The face disc is 6 units smaller than the dark one beneath it, and the uncovered edge forms
    // the outline.
    p.FillCircle(c, radius - 6,
                 Engine::Fill::Vertical(Engine::Color::Lerp(face_, Engine::Color::White(), 0.3f), face_));
    // The features scale with the badge: a radius of 50 gives eyes of radius 7, set 16 units
    // either side of the centre.
    const float eye = radius * 0.14f;
    p.FillCircle({c.x - radius * 0.32f, c.y - radius * 0.12f}, eye, outline);
    p.FillCircle({c.x + radius * 0.32f, c.y - radius * 0.12f}, eye, outline);
    p.FillArc({c.x, c.y + radius * 0.18f}, radius * 0.36f, radius * 0.22f, 100, 160, outline);
}

}  // namespace Kestrel
