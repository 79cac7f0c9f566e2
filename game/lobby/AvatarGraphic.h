#pragma once
// A character's round portrait (song rows, the mashup panel): the character's icon picture when
// one can be loaded, else a face drawn in the character's own colour, so a row never shows a hole.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Kestrel::Database {
struct CharacterDatabase;
}

namespace Kestrel::UI::Lobby {

class AvatarGraphic final : public Engine::UI::Graphic {
public:
    // The assets-relative picture, or the one the art generator made under generated/, from the
    // session's picture cache; an empty sprite when there is neither (or no renderer).
    static Engine::Sprite Picture(const std::string& path);

    AvatarGraphic() { raycastTarget = false; }

    // `useBattleIcon` picks the battle badge picture instead of the song icon.
    void SetCharacter(const Database::CharacterDatabase* character, bool useBattleIcon = false);
    const std::string& characterName() const { return name_; }
    const Engine::Sprite& sprite() const { return sprite_; }

    void Draw(Engine::UI::UIDrawContext& context) override;

private:
    std::string name_;
    Engine::Sprite sprite_;
    Engine::Color face_ = Engine::Color::Hex(0x9B6BFF);
    Engine::Color disc_ = Engine::Color::Hex(0x3A2F6E);
    int style_ = 0;
};

}  // namespace Kestrel::UI::Lobby
