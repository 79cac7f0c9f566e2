#pragma once
// One skin in the shop's grid: locked, it shows how it can be had (the wheel, its gold price, its
// advertisement count); unlocked, it can be worn or taken off. Trying a skin dresses the
// character above the shop.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/DataShopSkin.h"
#include "game/player/PlayerRecords.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Kestrel {
class SkinIconGraphic;
}

namespace Kestrel::UI::Shop {

class ShopCharacter;
class ShopContent;

class ItemSkinShop : public Engine::Behaviour {
public:
    static constexpr int BUTTON_COUNT = 5;

    SkinIconGraphic* icon = nullptr;
    std::array<Engine::UI::Button*, BUTTON_COUNT> listBtnBehavior{};  // by TypeButtonBehavior
    Engine::UI::Button* btnView = nullptr;
    Engine::UI::Text* txtVideo = nullptr;
    Engine::UI::Text* txtCoin = nullptr;
    // [0] normal, [1] equipped.
    std::array<Engine::Color, 2> spriteBackgrounds{};
    DataShop dataShop;
    ShopCharacter* shopCharacter = nullptr;
    ShopContent* shopContent = nullptr;
    IDataSkin* playerData = nullptr;
    bool isAwakeCalled = false;
    Engine::UI::Image* ImgBg = nullptr;
    TypeEquipment typeEquipment = TypeEquipment::Boy;
    Engine::GameObject* imgIsView = nullptr;
    // "WEARING", where the default skin that is worn has no button.
    Engine::GameObject* objWearing = nullptr;
    // Spacing of the visible behaviour buttons along the bottom of the cell.
    float buttonRowWidth = 296;

    virtual void Init(const DataShop& data, ShopCharacter* _shopCharacter, TypeEquipment _typeE,
                      ShopContent* _shopContent);
    virtual void OnClickBtnView();
    virtual void OnClickBtnBehaviour(int id);
    void UpdateIsView(bool isView);
    bool isView() const { return isView_; }

protected:
    void Awake() override;

private:
    void FirstActivation();
    void InitUnlocked();
    void InitLocked();
    void Apply(bool isApply);
    void OnRewardedVideo(int x);
    void ShowButton(TypeButtonBehavior id, bool on);
    void LayoutButtons();
    bool isView_ = false;
};

}  // namespace Kestrel::UI::Shop
