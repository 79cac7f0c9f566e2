/*
 * Holds the widgets and the active flag of one shop tab; the shop passes itself in through Init
 * and then switches the tab through ActiveTab and DisableTab.
 */
#pragma once
// A character's tab above the shop's grid.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Kestrel::UI::Shop {

class ShopCharacter;

class ShopTab final : public Engine::Behaviour {
public:
    Engine::UI::Button* btnTab = nullptr;
    // [0] active, [1] inactive.
    std::array<Engine::Color, 2> listSprStateTabs{};
    Engine::UI::Image* imgButton = nullptr;
    Engine::UI::Text* textTitle = nullptr;
    ShopCharacter* shopController = nullptr;
    // ActiveContentTab reads this to ignore the tab already open, so it must change together with
    // the look.
    bool IsActive = false;

    void Init(ShopCharacter* owner) { shopController = owner; }
    void ActiveTab();
    void DisableTab();

protected:
    void Awake() override;
};

}  // namespace Kestrel::UI::Shop
