/*
 * Runs the shop screen: hands each grid its catalogue list, keeps one tab and its grid active
 * together, and drives the page dots, the gold text and the shortage message. InitContents has to
 * run before tab clicks, ReloadLayout or the grids' calls back to the shop can work, since it sets
 * their owner pointers and fills the dictionary. Entries of contents and tabs are paired by index.
 */
#include "game/rewards/ShopCharacter.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/content/DatabaseManager.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/SkinZikManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/rewards/PageIndicator.h"
#include "game/rewards/ShopContent.h"
#include "game/rewards/ShopTab.h"
#include "game/services/AnalyticPlacements.h"
#include "game/services/KestrelAdManager.h"

namespace Kestrel::UI::Shop {

using Constant::AnalyticPlacements;

void ShopCharacter::OnCreated() {
    if (btnClose) btnClose->onClick.Subscribe([this] { OnBackPressed(); });
}

// The gold subscription captures this, so it is dropped here; otherwise a later gold change would
// call into a destroyed screen. goldHandler_ is -1 while nothing is subscribed.
void ShopCharacter::OnDestroy() {
    if (goldHandler_ >= 0 && Zik::PlayerDataManager::Instance())
        Zik::PlayerDataManager::Instance()->OnChangeGold.Unsubscribe(goldHandler_);
}

void ShopCharacter::InitContents() {
    Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    for (ShopContent* content : contents) {
        if (!content) continue;
        // The owner goes in before InitContent, which passes it on to the cells.
        content->shopCharacter = this;
        if (database) {
            // A character missing from the catalogue leaves its grid empty instead of stopping
            // the whole start-up.
            try {
                content->InitContent(database->dataShopSkin.GetDataShop(content->typeEquipment), true);
            } catch (const std::exception& e) {
                Engine::Log::Error(e.what());
            }
        }
        // Registered even when the list failed to load, so a later ReloadLayout can try again. If
        // two grids shared a type, only the last would be found here.
        shopContentsDictionary[content->typeEquipment] = content;
    }
    for (ShopTab* tab : tabs)
        if (tab) tab->Init(this);
    ActiveContentTab(0);
    // The handler check keeps a second InitContents from subscribing twice.
    if (goldHandler_ < 0 && Zik::PlayerDataManager::Instance())
        goldHandler_ = Zik::PlayerDataManager::Instance()->OnChangeGold.Subscribe([this] { RefreshGold(); });
    RefreshGold();
}

void ShopCharacter::RefreshGold() {
    if (txtGold && Zik::PlayerDataManager::Instance())
        txtGold->SetText(fmt::format("{}", Zik::PlayerDataManager::Instance()->GetGold()));
}

void ShopCharacter::ActiveContentTab(int idTab) {
    if (idTab < 0 || idTab >= int(contents.size())) return;
    // Choosing the tab that is already active changes nothing, so its grid keeps its page.
    if (idTab < int(tabs.size()) && tabs[size_t(idTab)] && tabs[size_t(idTab)]->IsActive) return;
    for (size_t i = 0; i < contents.size(); ++i) {
        if (contents[i]) contents[i]->gameObject()->SetActive(false);
        if (i < tabs.size() && tabs[i]) tabs[i]->DisableTab();
    }
    ShopContent* content = contents[size_t(idTab)];
    if (content) {
        content->gameObject()->SetActive(true);
        content->Reset();
    }
    if (idTab < int(tabs.size()) && tabs[size_t(idTab)]) tabs[size_t(idTab)]->ActiveTab();
}

void ShopCharacter::Show(bool _isShown, bool /*isHideMain*/) {
    UICanvas::Show(_isShown, false);
    if (isShow) {
        ActiveContentTab(0);
        RefreshGold();
        if (skinZikManager) skinZikManager->SortOrderInLayer(10);
    } else if (skinZikManager) {
        skinZikManager->SortOrderInLayer(1);
    }
}

void ShopCharacter::OnBackPressed() {
    Show(false, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (skinZikManager) skinZikManager->GetCurrentEquipData();
    KestrelAdManager::ShowInterstitial(AnalyticPlacements::INTER_OUT_SHOP);
}

void ShopCharacter::ReloadLayout(TypeEquipment type) {
    auto it = shopContentsDictionary.find(type);
    Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    if (it == shopContentsDictionary.end() || !it->second || !database) return;
    try {
        // Passing false keeps the player's current page while the cells are filled again in place.
        it->second->InitContent(database->dataShopSkin.GetDataShop(type), false);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

// Hides the whole row of dots, shows one per page, then marks the current one. With countTab 3 and
// currentTab 1, dots 0 to 2 appear and dot 1 is enlarged; pages beyond the available dots get
// none.
void ShopCharacter::SetupTabBottom(int currentTab, int countTab) {
    for (PageIndicator* indicator : listObjTabBottom)
        if (indicator) indicator->gameObject()->SetActive(false);
    for (int i = 0; i < countTab && i < int(listObjTabBottom.size()); ++i) {
        if (!listObjTabBottom[size_t(i)]) continue;
        listObjTabBottom[size_t(i)]->gameObject()->SetActive(true);
        listObjTabBottom[size_t(i)]->Setup(false);
    }
    if (currentTab >= 0 && currentTab < int(listObjTabBottom.size()) && listObjTabBottom[size_t(currentTab)])
        listObjTabBottom[size_t(currentTab)]->Setup(true);
}

// One shared label is moved under whichever transform asked for it. The fade waits 0.75 s and then
// takes 0.75 s, so it ends together with the 1.5 s rise. The two tweens have different targets,
// the group and its transform, so each needs its own KillAll; otherwise tweens left from a quick
// earlier call would fight the new ones.
void ShopCharacter::NotifyNotEnoughGold(Engine::Transform* trans) {
    if (!notEnoughGold || !trans) return;
    Engine::Transform* label = notEnoughGold->transform();
    label->SetParent(trans, false);
    label->SetLocalPosition({0, 0, 0});
    label->SetAsLastSibling();
    notEnoughGold->alpha = 1;
    Engine::TweenManager::KillAll(notEnoughGold);
    Engine::Tween::Fade(notEnoughGold, 0.0f, 0.75f).SetDelay(0.75f).SetEase(Engine::Ease::OutQuad);
    Engine::TweenManager::KillAll(label);
    // Rises 50 units (up is -y on our canvas).
    Engine::Tween::LocalMoveY(label, -50.0f, 1.5f).SetEase(Engine::Ease::OutSine);
}

}  // namespace Kestrel::UI::Shop
