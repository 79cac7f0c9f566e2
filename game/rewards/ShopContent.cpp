/*
 * Builds and refills a paged grid of cells, and tells the shop which page dot to light.
 * InitContent adds the missing pages, then the missing cells, and binds each list entry to the
 * cell of the same index. Page turns arrive from the scroll view through ChangeTab, while Reset
 * returns to the first page itself. shopCharacter and typeEquipment must be set before
 * InitContent, as the cells receive both.
 */
#include "game/rewards/ShopContent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/ui/PageView.h"
#include "game/rewards/ItemSkinShop.h"
#include "game/rewards/ShopCharacter.h"

namespace Kestrel::UI::Shop {

void ShopContent::Awake() {
    if (scrollViewController)
        scrollViewController->OnPageChanged.Subscribe([this](int page) { ChangeTab(page); });
}

void ShopContent::InitContent(const std::vector<DataShop>& listData, bool isRestPosTab) {
    if (isRestPosTab) {
        if (rectTransParent) rectTransParent->SetAnchoredPosition({0, 0});
        currentIndex = 0;
    }
    maxIndex = GetPageIndex(int(listData.size()));
    InitializeItems(listData);
}

void ShopContent::InitializeItems(const std::vector<DataShop>& listData) {
    CreateItems(int(listData.size()));
    for (size_t i = 0; i < listData.size() && i < itemSkins.size(); ++i)
        if (itemSkins[i]) itemSkins[i]->Init(listData[i], shopCharacter, typeEquipment, this);
}

// Adds only the cells that are missing, putting cell i on page i / pageSize. With pageSize 6 and
// 14 skins the last page index is 13 / 6 = 2, so three pages exist and cell 13 lands on page 2.
void ShopContent::CreateItems(int n) {
    if (int(itemSkins.size()) >= n) return;
    CreatePages(n);
    if (!itemSkinShopTemplate) return;
    for (int i = int(itemSkins.size()); i < n; ++i) {
        const int page = i / pageSize;
        if (page >= int(pages.size()) || !pages[size_t(page)]) break;
        Engine::Transform* pageTransform = pages[size_t(page)]->transform();
        Engine::Transform* holder =
            pageTransform->childCount() > 0 ? pageTransform->GetChild(0) : pageTransform;
        Engine::GameObject* cell = Engine::Instantiate(*itemSkinShopTemplate, holder);
        if (!cell) break;
        cell->SetName(fmt::format("Item_{0}", i));
        // A cell without the component is stored as null, so later indices still line up with the
        // list.
        itemSkins.push_back(cell->GetComponent<ItemSkinShop>());
    }
}

void ShopContent::CreatePages(int n) {
    const int last = GetPageIndex(n);
    if (int(pages.size()) > last + 1 || !pageTemplate || !rectTransParent) return;
    for (int number = int(pages.size()) + 1; number <= last + 1; ++number) {
        Engine::GameObject* page = Engine::Instantiate(*pageTemplate, rectTransParent);
        if (!page) return;
        page->SetName(fmt::format("Page_{0}", number));
        pages.push_back(page);
    }
}

void ShopContent::Reset() {
    if (scrollViewController)
        scrollViewController->GoToPage(0, true);
    else if (rectTransParent)
        rectTransParent->SetAnchoredPosition({0, 0});
    currentIndex = 0;
    // Called directly because ChangeTab ignores a page equal to currentIndex. An empty grid still
    // counts as one page.
    if (shopCharacter) shopCharacter->SetupTabBottom(0, GetTotalPage(int(itemSkins.size())));
}

void ShopContent::ChangeTab(int index) {
    if (index == currentIndex) return;
    currentIndex = index;
    if (shopCharacter) shopCharacter->SetupTabBottom(index, GetTotalPage(int(itemSkins.size())));
}

void ShopContent::ChangeView() {
    for (ItemSkinShop* item : itemSkins)
        if (item) item->UpdateIsView(false);
}

}  // namespace Kestrel::UI::Shop
