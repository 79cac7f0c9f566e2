/*
 * One category tab of the song list: its caption, its active and normal pictures, its notice icon
 * and its click. Init ties it to a manager and a category, and a click passes that category to the
 * manager. ActiveTab and DisableTab only switch the look and `isActive`, which OnEnable reads to
 * decide on the notice. SetComingSoon turns the tab into a placeholder that can't be pressed.
 */
#include "game/lobby/UICategory.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/lobby/UISongsManager.h"

namespace Kestrel::UI::Lobby {

void UICategory::OnEnable() {
    // OnEnable runs each time the tab is shown again; without this guard every showing would add
    // another handler and one click would run several times.
    if (!bound) {
        bound = true;
        if (btnCategory) btnCategory->onClick.Subscribe([this] { OnClick(); });
    }
    SetNoti(false);
    if (!isActive && ShowNotice > 0) SetNoti(true);
}

void UICategory::Init(UISongsManager* manager, const Database::CategoryData& data) {
    if (imgComing) imgComing->gameObject()->SetActive(false);
    // Keeps a pointer, not a copy, so the data must outlive the tab: OnClick reads the category
    // through it.
    categoryData = &data;
    uiSongsManager = manager;
    // Named after its category, so a tab can be found by path ("Tabs/Content/Hot & New").
    gameObject()->SetName(data.category);
    if (txtCategory) txtCategory->SetText(data.category);
    FitToCaption();
    CheckNoti();
}

void UICategory::ActiveTab() {
    SetNoti(false);
    if (imgActive) imgActive->gameObject()->SetActive(true);
    if (imgNormal) imgNormal->gameObject()->SetActive(false);
    if (txtCategory) txtCategory->color = textActive;
    isActive = true;
}

void UICategory::DisableTab() {
    if (imgNormal) imgNormal->gameObject()->SetActive(true);
    if (imgActive) imgActive->gameObject()->SetActive(false);
    if (txtCategory) txtCategory->color = textNormal;
    isActive = false;
}

void UICategory::SetNoti(bool state) {
    if (iconNoti) iconNoti->SetActive(state);
}

void UICategory::CheckNoti() {
    // Only turns the icon on; hiding it is left to OnEnable and ActiveTab.
    if (ShowNotice > 0) SetNoti(true);
}

void UICategory::SetComingSoon() {
    if (btnCategory) {
        btnCategory->onClick.Clear();
        btnCategory->SetInteractable(false);
    }
    gameObject()->SetName(std::string(COMING_SOON));
    if (txtCategory) {
        txtCategory->SetText(std::string(COMING_SOON));
        // Faded to 45% opacity, and both tab pictures are hidden below, so that only the
        // coming-soon picture backs the caption.
        txtCategory->color = textNormal.WithAlpha(0.45f);
    }
    if (imgComing) imgComing->gameObject()->SetActive(true);
    if (imgNormal) imgNormal->gameObject()->SetActive(false);
    if (imgActive) imgActive->gameObject()->SetActive(false);
    FitToCaption();
}

void UICategory::OnClick() {
    // A tab that never went through Init has neither pointer, so a click on it does nothing.
    if (!uiSongsManager || !categoryData) return;
    UISongsManager* owner = uiSongsManager;
    // The song view is hidden while its content moves back to the origin and the category changes,
    // then shown again.
    if (owner->SongView()) owner->SongView()->SetActive(false);
    if (owner->SongContent()) owner->SongContent()->SetAnchoredPosition({0, 0});
    owner->ActiveContentCategory(categoryData->category);
    if (owner->SongView()) owner->SongView()->SetActive(true);
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// Tabs are as wide as their caption, so long names stay on one line.
void UICategory::FitToCaption() {
    auto* rt = gameObject()->rectTransform();
    if (!rt || !txtCategory) return;
    const auto length = static_cast<float>(txtCategory->text().size());
    // An estimate from the length, used when the text can't be measured: 10 characters at size 30
    // give 10 * 30 * 0.62 = 186, plus the padding, and never less than `minWidth`.
    float width = std::max(minWidth, length * txtCategory->fontSize() * 0.62f + paddingWidth);
    const float measured = txtCategory->preferredWidth();
    // A real measurement replaces the estimate; zero or less counts as not measured. The height is
    // left as it was.
    if (measured > 0) width = std::max(minWidth, measured + paddingWidth);
    rt->SetSizeDelta({width, rt->sizeDelta().y});
}

}  // namespace Kestrel::UI::Lobby
