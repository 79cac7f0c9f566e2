#pragma once
// A character's round portrait (song rows, the mashup panel): the character's icon picture when
// one can be loaded, else a face drawn in the character's own colour, so a row never shows a hole.
#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Kestrel::Database {
struct CharacterDatabase;
}

namespace Kestrel::UI::Lobby {

class AvatarGraphic final : public Engine::UI::Graphic {
public:
    // Loads an assets-relative picture (an empty sprite when there is none); set by the scene
    // builder, which knows the renderer and the assets directory. Pictures are cached by path.
    static inline std::function<Engine::Sprite(const std::string&)> pictureLoader;
    static Engine::Sprite Picture(const std::string& path);
    static void ClearPictures();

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
