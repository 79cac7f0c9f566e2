/*
 * Shows a character as its picture, or as a face put together from simple shapes when no valid
 * sprite was found. SetCharacter makes the choices once: it looks up the picture and takes the
 * colours and hair style from a hash of the name, and Draw only reads the results. The drawn face
 * is sized from the shorter side of the rect and painted back to front, each outline being a
 * larger shape under a smaller one.
 */
#include "game/lobby/AvatarGraphic.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "game/content/CharacterDatabase.h"
#include "game/core/PictureCache.h"
#include "game/core/SceneContext.h"

namespace Kestrel::UI::Lobby {

namespace {
using Engine::Color;

// A stable small number from a name: the same character always gets the same colours.
uint32_t NameHash(const std::string& name) {
    // This is 32-bit FNV-1a, relying on unsigned wraparound. Unlike std::hash it gives the same
    // value on every platform, and reading bytes as unsigned keeps non-ASCII names independent of
    // the sign of char.
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    return h;
}
}  // namespace

Engine::Sprite AvatarGraphic::Picture(const std::string& path) {
    PictureCache* pictures = Scenes::SceneContext::Current().pictures;
    if (path.empty() || !pictures) return {};
    if (const Engine::Sprite& own = pictures->Get(path); own.valid()) return own;
    return pictures->Get("generated/" + path);
}

void AvatarGraphic::SetCharacter(const Database::CharacterDatabase* character, bool useBattleIcon) {
    if (!character) {
        // The colours and style stay as they were, so with no character Draw still paints a face
        // in the last ones set.
        name_.clear();
        sprite_ = {};
        return;
    }
    name_ = character->characterName;
    // The lookup happens only here: a picture that becomes available later shows after another
    // SetCharacter.
    sprite_ = Picture(useBattleIcon ? character->iconBattle : character->iconSong);
    static const uint32_t faces[] = {0xFF7A59, 0xC86BFF, 0x59C3FF, 0xFFD84D,
                                     0x7CFF6B, 0xFF5A9E, 0x6BFFE1, 0xE0A36B};
    static const uint32_t discs[] = {0x4A2F7A, 0x2F3F7A, 0x6E2F5C, 0x2F5C6E};
    const uint32_t h = NameHash(name_);
    // Each choice uses its own part of the hash, so they vary separately. For h = 77: face 77 % 8
    // = 5, disc 9 % 4 = 1, style 2 % 3 = 2.
    face_ = Color::Hex(faces[h % 8]);
    disc_ = Color::Hex(discs[(h / 8) % 4]);
    style_ = int((h / 32) % 3);
}

void AvatarGraphic::Draw(Engine::UI::UIDrawContext& context) {
    Engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const Engine::Rect r = rt->rect();
    auto& p = context.painter;
    const Color tintColor = drawColor();
    const float size = std::min(r.width, r.height);
    const Engine::Vector2 c = r.Center();
    if (sprite_.valid()) {
        // Fit the picture into the square, keeping its shape.
        const float scale = std::min(size / sprite_.width(), size / sprite_.height());
        // A 200 by 100 picture in a square of 50 gets the scale 0.25 and is drawn 50 by 25,
        // centred.
        const float w = sprite_.width() * scale, h = sprite_.height() * scale;
        p.DrawSprite(sprite_, Engine::Rect{c.x - w / 2, c.y - h / 2, w, h}, tintColor);
        return;
    }
    const Color outline = Color::Hex(0x0B0818) * tintColor;
    const float R = size * 0.5f;
    // The floor of 3 keeps outlines visible on small portraits: a size of 40 would give 1.8, while
    // 100 gives 4.5.
    const float ow = std::max(3.0f, size * 0.045f);
    p.FillCircle(c, R, outline);
    p.FillCircle(
        c, R - ow,
        Engine::Fill::Vertical(Color::Lerp(disc_, Color::White(), 0.2f) * tintColor, disc_ * tintColor));
    // Head and shoulders.
    const Color face = face_ * tintColor;
    const Color faceLight = Color::Lerp(face_, Color::White(), 0.3f) * tintColor;
    // The shoulders come before the head, so the head covers where they meet.
    p.FillEllipse({c.x, c.y + R * 0.78f}, {R * 0.62f + ow, R * 0.4f + ow}, outline);
    p.FillEllipse({c.x, c.y + R * 0.78f}, {R * 0.62f, R * 0.4f}, face);
    const Engine::Vector2 head{c.x, c.y - R * 0.06f};
    const float hr = R * 0.46f;
    p.FillCircle(head, hr + ow, outline);
    p.FillCircle(head, hr, Engine::Fill::Vertical(faceLight, face));
    // Hair or hat, by character.
    const Color hair = Color::Lerp(face_, Color::Black(), 0.55f) * tintColor;
    if (style_ == 0) {
        // Angles run clockwise from the top, so this band spans 80 degrees to each side; the hair
        // stops 4 degrees short at both ends to leave an outline there.
        p.FillArc(head, hr + ow, hr * 0.55f, -80, 160, outline);
        p.FillArc(head, hr, hr * 0.62f, -76, 152, hair);
    } else if (style_ == 1) {
        p.FillRoundedRect({head.x - hr * 1.05f, head.y - hr * 1.05f, hr * 2.1f, hr * 0.5f}, hr * 0.2f,
                          outline);
        p.FillRoundedRect({head.x - hr * 0.7f, head.y - hr * 1.6f, hr * 1.4f, hr * 0.8f}, hr * 0.25f,
                          outline);
        p.FillRoundedRect({head.x - hr * 0.6f, head.y - hr * 1.5f, hr * 1.2f, hr * 0.66f}, hr * 0.2f, hair);
    } else {
        // Five tufts in a row; the outer two (i = -2 and 2) sit 0.24 hr lower than the middle one,
        // following the curve of the head.
        for (int i = -2; i <= 2; ++i)
            p.FillCircle({head.x + i * hr * 0.36f, head.y - hr * 0.86f + std::abs(i) * hr * 0.12f}, hr * 0.3f,
                         hair);
    }
    const float eye = hr * 0.16f;
    p.FillCircle({head.x - hr * 0.36f, head.y + hr * 0.02f}, eye, outline);
    p.FillCircle({head.x + hr * 0.36f, head.y + hr * 0.02f}, eye, outline);
    // Both glints sit 0.04 hr to the right of their eye's centre, not mirrored, as if lit from one
    // side.
    p.FillCircle({head.x - hr * 0.32f, head.y - hr * 0.03f}, eye * 0.4f, Color::White() * tintColor);
    p.FillCircle({head.x + hr * 0.4f, head.y - hr * 0.03f}, eye * 0.4f, Color::White() * tintColor);
    // From 110 to 250 degrees, centred on the bottom, which makes the smile.
    p.FillArc({head.x, head.y + hr * 0.28f}, hr * 0.36f, hr * 0.2f, 110, 140, outline);
}

}  // namespace Kestrel::UI::Lobby
