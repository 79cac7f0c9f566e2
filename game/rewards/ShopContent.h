#pragma once
// One character's paged grid of skins: pages of `pageSize` cells in a page-snapping scroll view.
// Pages and cells are made on demand and never removed; a reload re-initialises them in place.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/content/DataShopSkin.h"
#include "game/player/PlayerRecords.h"

namespace Engine {
class GameObject;
class RectTransform;
class Template;
}  // namespace Engine
namespace Engine::UI {
class PageView;
}

namespace Kestrel::UI::Shop {

class ItemSkinShop;
class ShopCharacter;

class ShopContent final : public Engine::Behaviour {
public:
    int pageSize = 6;
    const Engine::Template* pageTemplate = nullptr;
    const Engine::Template* itemSkinShopTemplate = nullptr;
    TypeEquipment typeEquipment = TypeEquipment::Boy;
    Engine::RectTransform* rectTransParent = nullptr;
    Engine::UI::PageView* scrollViewController = nullptr;
    std::vector<Engine::GameObject*> pages;
    std::vector<ItemSkinShop*> itemSkins;
    int currentIndex = 0;
    int maxIndex = 0;
    ShopCharacter* shopCharacter = nullptr;

    virtual void InitContent(const std::vector<DataShop>& listData, bool isRestPosTab);
    void Reset();
    void ChangeView();

    int GetPageIndex(int n) const { return n <= 0 ? 0 : (n - 1) / pageSize; }
    int GetTotalPage(int n) const { return GetPageIndex(n) + 1; }

protected:
    void Awake() override;

private:
    void InitializeItems(const std::vector<DataShop>& listData);
    void CreateItems(int n);
    void CreatePages(int n);
    void ChangeTab(int index);
};

}  // namespace Kestrel::UI::Shop
