#pragma once
// The skin shop: a tab and a paged grid per character. While it is open the boy and the girl are
// drawn above it wearing whatever the player tries; closing it puts the worn skins back.
#include <map>
#include <vector>

#include "game/core/ui/UICanvas.h"
#include "game/player/PlayerRecords.h"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine::UI

namespace Kestrel {
class SkinZikManager;
}

namespace Kestrel::UI::Shop {

class PageIndicator;
class ShopContent;
class ShopTab;

class ShopCharacter final : public UICanvas {
public:
    std::vector<ShopContent*> contents;
    std::vector<ShopTab*> tabs;
    std::vector<PageIndicator*> listObjTabBottom;
    Engine::UI::CanvasGroup* notEnoughGold = nullptr;
    std::map<TypeEquipment, ShopContent*> shopContentsDictionary;
    SkinZikManager* skinZikManager = nullptr;
    Engine::UI::Button* btnClose = nullptr;
    Engine::UI::Text* txtGold = nullptr;  // the balance in the top bar

    void InitContents();
    void Show(bool _isShown, bool isHideMain) override;
    void OnBackPressed() override;
    void ActiveContentTab(int idTab);
    void ReloadLayout(TypeEquipment type);
    void SetupTabBottom(int currentTab, int countTab);
    void NotifyNotEnoughGold(Engine::Transform* trans);

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void RefreshGold();
    int goldHandler_ = -1;
};

}  // namespace Kestrel::UI::Shop
