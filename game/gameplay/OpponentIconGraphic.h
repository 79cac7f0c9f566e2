#pragma once
// The opponent's round badge that rides the battle bar: a face in the character's own colour.
#include <string>

#include "engine/ui/Graphic.h"

namespace Kestrel::Database {
struct CharacterDatabase;
}

namespace Kestrel {

class OpponentIconGraphic final : public Engine::UI::Graphic {
public:
    void SetCharacter(const Database::CharacterDatabase* character);
    const std::string& characterName() const { return name_; }
    void Draw(Engine::UI::UIDrawContext& context) override;

private:
    std::string name_;
    std::string icon_;
    Engine::Color face_ = Engine::Color::Hex(0xFF5A5F);
};

}  // namespace Kestrel
