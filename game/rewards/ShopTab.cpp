/*
 * Switches a tab's look between active and inactive and passes clicks to the shop. A click does
 * not restyle the tab directly: ActiveContentTab first disables the whole row and then calls
 * ActiveTab on the chosen one.
 */
#include "game/rewards/ShopTab.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/rewards/ShopCharacter.h"

namespace Kestrel::UI::Shop {

void ShopTab::Awake() {
    if (!btnTab) return;
    btnTab->onClick.Subscribe([this] {
        // The sibling index doubles as the index into the shop's contents and tabs, so the order
        // under the parent must match both lists.
        if (shopController) shopController->ActiveContentTab(transform()->GetSiblingIndex());
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    });
}

void ShopTab::ActiveTab() {
    if (textTitle) {
        // Raised a little (up is -y on our canvas).
        textTitle->rectTransform()->SetAnchoredPosition({0, -5});
        textTitle->SetFontSize(64);
    }
    if (imgButton) imgButton->color = listSprStateTabs[0];
    IsActive = true;
}

void ShopTab::DisableTab() {
    if (textTitle) {
        textTitle->rectTransform()->SetAnchoredPosition({0, 0});
        textTitle->SetFontSize(52);
    }
    if (imgButton) imgButton->color = listSprStateTabs[1];
    IsActive = false;
}

}  // namespace Kestrel::UI::Shop
