/*
 * Runs one cell of the skin shop. Init binds the cell to a skin, hides its buttons, then shows
 * those that fit the saved state: use or remove for an unlocked skin, the ways to get it for a
 * locked one. Clicks arrive in OnClickBtnBehaviour, which changes the player's data, dresses the
 * character through Apply and asks the shop to reload its layout. A video unlock takes a longer
 * path, as its count goes up only when the reward callback comes back.
 */
#include "game/rewards/ItemSkinShop.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Saturating.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/DatabaseManager.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/SkinZikManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/rewards/ShopCharacter.h"
#include "game/rewards/ShopContent.h"
#include "game/rewards/SkinIcon.h"
#include "game/rewards/SkinIconGraphic.h"
#include "game/services/KestrelAdManager.h"
#include "game/util/Helper.h"

namespace Kestrel::UI::Shop {

void ItemSkinShop::Awake() {
    FirstActivation();
}

void ItemSkinShop::FirstActivation() {
    // Both Awake and Init come through here, in either order. Without the guard the buttons would
    // be subscribed twice and one click would be handled twice.
    if (isAwakeCalled) return;
    isAwakeCalled = true;
    if (!ImgBg) ImgBg = GetComponent<Engine::UI::Image>();
    // The array index doubles as the TypeButtonBehavior value handed to the click handler, so the
    // array must stay in the order of that enum.
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (Engine::UI::Button* button = listBtnBehavior[size_t(i)])
            button->onClick.Subscribe([this, i] { OnClickBtnBehaviour(i); });
}

void ItemSkinShop::Init(const DataShop& data, ShopCharacter* _shopCharacter, TypeEquipment _typeE,
                        ShopContent* _shopContent) {
    shopContent = _shopContent;
    UpdateIsView(false);
    typeEquipment = _typeE;
    // Init may run before Awake, and the background colouring below needs ImgBg to have been
    // looked up.
    FirstActivation();
    shopCharacter = _shopCharacter;
    playerData = Zik::PlayerDataManager::Instance();
    dataShop = data;

    // Start with everything hidden, since InitUnlocked and InitLocked mostly turn things on. A
    // cell bound to a second skin would otherwise keep buttons of the first.
    for (int i = 0; i < BUTTON_COUNT; ++i) ShowButton(TypeButtonBehavior(i), false);
    if (objWearing) objWearing->SetActive(false);
    if (txtCoin) txtCoin->SetText(fmt::format("{}", data.numberCoinUnlock));
    if (icon)
        if (auto* database = Zik::DatabaseManager::Instance()) {
            const SkinIcon skin = SkinIcon::GetIcon(database->dataTextureSkin, typeEquipment, data.idSkin);
            icon->SetSkin(skin.skeleton, skin.skinName);
        }
    if (ImgBg) ImgBg->color = spriteBackgrounds[0];
    // Without player data the skin is treated as locked.
    if (playerData && playerData->GetUnlockSkin(typeEquipment, data.idSkin))
        InitUnlocked();
    else
        InitLocked();
    // Must come after the buttons are chosen, because the row is divided among those that are
    // active.
    LayoutButtons();
}

void ItemSkinShop::InitUnlocked() {
    if (icon) icon->color = Engine::Color::White();
    // An unlocked skin that is not worn offers only USE and keeps the normal background set by
    // Init.
    if (!playerData || playerData->GetIdEquipSkin(typeEquipment) != dataShop.idSkin) {
        ShowButton(TypeButtonBehavior::USE, true);
        return;
    }
    ShowButton(TypeButtonBehavior::REMOVE, true);
    if (ImgBg) ImgBg->color = spriteBackgrounds[1];
    // The default skin cannot be taken off.
    if (dataShop.idSkin == 0) {
        ShowButton(TypeButtonBehavior::REMOVE, false);
        if (objWearing) objWearing->SetActive(true);
    }
}

void ItemSkinShop::InitLocked() {
    if (icon) icon->color = Engine::Color::Black();
    // The unlock types are flags, so one skin can show several of these buttons side by side.
    if (HasFlag(dataShop.typeUnlock, TypeUnlockSkin::SPIN)) ShowButton(TypeButtonBehavior::SPIN, true);
    if (HasFlag(dataShop.typeUnlock, TypeUnlockSkin::COIN))
        ShowButton(TypeButtonBehavior::UNLOCK_BY_COIN, true);
    if (HasFlag(dataShop.typeUnlock, TypeUnlockSkin::VIDEO)) {
        ShowButton(TypeButtonBehavior::UNLOCK_BY_VIDEO, true);
        const int watched = playerData ? playerData->GetVideoSkinCount(typeEquipment, dataShop.idSkin) : 0;
        if (txtVideo) txtVideo->SetText(fmt::format("{0}/{1}", watched, dataShop.numberVideoUnlock));
    }
}

void ItemSkinShop::ShowButton(TypeButtonBehavior id, bool on) {
    if (Engine::UI::Button* button = listBtnBehavior[size_t(id)]) button->gameObject()->SetActive(on);
}

void ItemSkinShop::LayoutButtons() {
    // The shown buttons share the bottom row evenly, in behaviour order.
    std::vector<Engine::RectTransform*> shown;
    for (Engine::UI::Button* button : listBtnBehavior)
        if (button && button->gameObject()->activeSelf())
            shown.push_back(button->gameObject()->rectTransform());
    // With no button shown, the width below would divide by zero.
    if (shown.empty()) return;
    const float gap = 10;
    // Two buttons in a row of 296 are (296 - 10) / 2 = 143 wide, with centres at -76.5 and 76.5.
    // Three are (296 - 20) / 3 = 92 wide.
    const float width = (buttonRowWidth - gap * float(shown.size() - 1)) / float(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        Engine::Vector2 size = shown[i]->sizeDelta();
        size.x = width;
        shown[i]->SetSizeDelta(size);
        Engine::Vector2 pos = shown[i]->anchoredPosition();
        // Positions count from the middle of the row, which assumes buttons anchored and pivoted
        // at their horizontal centre. Height and vertical position are left as they were.
        pos.x = -buttonRowWidth * 0.5f + width * 0.5f + float(i) * (width + gap);
        shown[i]->SetAnchoredPosition(pos);
    }
}

void ItemSkinShop::OnClickBtnBehaviour(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    switch (TypeButtonBehavior(id)) {
        case TypeButtonBehavior::SPIN:
            // The shop closes so the player can go to the wheel.
            if (shopCharacter) shopCharacter->OnBackPressed();
            break;
        case TypeButtonBehavior::UNLOCK_BY_COIN:
            if (!player) return;
            // The payment comes first, and the unlock is reached only when it succeeds. On failure
            // the shop is told and the skin stays locked.
            if (!player->TrySpendGold(dataShop.numberCoinUnlock)) {
                if (shopCharacter) shopCharacter->NotifyNotEnoughGold(transform());
                return;
            }
            player->SetUnlockSkin(typeEquipment, dataShop.idSkin);
            Apply(true);
            if (shopCharacter) shopCharacter->ReloadLayout(typeEquipment);
            break;
        case TypeButtonBehavior::UNLOCK_BY_VIDEO: {
            // The reward comes through a callback, so it holds a Ref and tests it before calling
            // into the cell.
            Engine::Ref<ItemSkinShop> self(this);
            KestrelAdManager::ShowAdsReward(
                [self](int x) {
                    if (self) self->OnRewardedVideo(x);
                },
                fmt::format("video_shop_{0}", TypeEquipmentName(typeEquipment)), true);
            break;
        }
        case TypeButtonBehavior::REMOVE:
            // Id 0 is the default skin, so taking a skin off means equipping the default, and
            // Apply(false) dresses the character to match.
            if (player) player->SetIdEquipSkin(typeEquipment, 0);
            Apply(false);
            if (shopCharacter) shopCharacter->ReloadLayout(typeEquipment);
            break;
        case TypeButtonBehavior::USE:
            // The choice is saved here, while OnClickBtnView only changes how the character looks
            // and marks the cell as viewed.
            if (player) player->SetIdEquipSkin(typeEquipment, dataShop.idSkin);
            OnClickBtnView();
            if (shopCharacter) shopCharacter->ReloadLayout(typeEquipment);
            break;
        default:
            Engine::Log::Error("Hello");
            break;
    }
}

void ItemSkinShop::OnRewardedVideo(int /*x*/) {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    if (!player) return;
    // Saturating addition keeps the count from wrapping round at the integer limit.
    const int n = Engine::Saturating::Add(player->GetVideoSkinCount(typeEquipment, dataShop.idSkin), 1);
    // If three videos are needed and two are saved, n is 3 and the skin unlocks. With one saved, n
    // is 2 and only the counter moves.
    if (n >= dataShop.numberVideoUnlock) player->SetUnlockSkin(typeEquipment, dataShop.idSkin);
    player->SetVideoSkinCount(typeEquipment, dataShop.idSkin, n);
    Apply(true);
    if (shopCharacter) shopCharacter->ReloadLayout(typeEquipment);
}

void ItemSkinShop::Apply(bool isApply) {
    if (shopCharacter && shopCharacter->skinZikManager)
        shopCharacter->skinZikManager->Change(typeEquipment, isApply ? dataShop.idSkin : 0);
    UpdateIsView(false);
}

void ItemSkinShop::OnClickBtnView() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    Apply(true);
    // Apply clears this cell's own view mark, so the mark has to be set after it, as the last
    // step.
    if (shopContent) shopContent->ChangeView();
    UpdateIsView(true);
}

void ItemSkinShop::UpdateIsView(bool isView) {
    isView_ = isView;
    if (imgIsView) imgIsView->SetActive(isView);
}

}  // namespace Kestrel::UI::Shop
