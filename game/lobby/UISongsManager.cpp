/*
 * Builds the category tabs and fills the song list for the chosen one. Init makes the tabs once
 * and opens the first category; ActiveContentCategory then does each switch: it finds the
 * category's songs, moves the highlight to its tab, returns the old rows to the pool and spawns
 * new ones. currentCategory remembers the last choice so that it can be reloaded. Rows belong to
 * the pool, and listSongUI holds just those on show.
 */
#include "game/lobby/UISongsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScrollRect.h"
#include "game/content/DatabaseManager.h"
#include "game/content/GameConfig.h"
#include "game/core/SimplePool.h"
#include "game/lobby/UICategory.h"
#include "game/lobby/UIMashupItem.h"
#include "game/lobby/UISongItem.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel::UI::Lobby {

using Utils::GameConfig;

// Brings the list back to its start; stopping the scroll as well keeps leftover momentum from
// carrying it away again.
void UISongsManager::OnEnable() {
    if (songContent) songContent->SetAnchoredPosition({0, 0});
    if (songScroll) songScroll->StopMovement();
}

UICategory* UISongsManager::AddTab(const Database::CategoryData& data, int showNotice) {
    if (!categoryUITemplate || !categoryContent) return nullptr;
    auto* tab = Engine::Instantiate<UICategory>(*categoryUITemplate, categoryContent);
    if (!tab) return nullptr;
    tab->ShowNotice = showNotice;
    tab->Init(this, data);
    tab->DisableTab();
    // Registering by category id is what lets ActiveContentCategory find the tab. A second tab
    // with the same id would take over the entry, while both stay in tabs.
    listCategoryUI[data.category] = tab;
    tabs.push_back(tab);
    return tab;
}

void UISongsManager::Init() {
    const Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    if (!database || !player) {
        Engine::Log::Warning("[Dravik] Song browser: the content database or the player store is missing");
        return;
    }
    if (initialised) {
        // Tabs are made once per run; a second start-up call only shows the first category again.
        ReloadCurrentCategory();
        return;
    }
    // Set only after both stores were found, so a call that failed above can be repeated and still
    // build the tabs.
    initialised = true;
    listCategoryUI.clear();
    const auto& categories = database->CategoriesInOrder();
    // Special tabs are slotted in after the first two authored ones. With categories A, B and C
    // the order is A, hot and new (if it has songs), B, mashup, C. With A alone there is no mashup
    // tab.
    for (size_t i = 0; i < categories.size(); ++i) {
        AddTab(categories[i], 0);
        if (i == 0) {
            const auto& hotAndNew = player->GetHotAndNewSongCategory();
            if (!hotAndNew.songs.empty()) AddTab(hotAndNew, HOT_AND_NEW_NOTICE);
        } else if (i == 1) {
            AddTab(player->GetMashupCategory(), MASHUP_NOTICE);
        }
    }
    // The player's own songs follow the authored ones, when any of them loaded.
    if (const Database::CategoryData* own = database->OwnSongsCategory()) AddTab(*own, 0);
    if (categoryUITemplate && categoryContent) {
        if (auto* coming = Engine::Instantiate<UICategory>(*categoryUITemplate, categoryContent)) {
            // This tab is not entered in listCategoryUI, so no category id leads to it.
            coming->SetComingSoon();
            tabs.push_back(coming);
        }
    }
    if (songView) songView->SetActive(true);
    if (!categories.empty()) ActiveContentCategory(categories.front().category);
}

void UISongsManager::ActiveContentCategory(const std::string& cateId) {
    // Hidden on every switch; the mashup branch below turns it on again when that category is
    // chosen.
    if (mashupView) mashupView->gameObject()->SetActive(false);
    currentCategory = cateId;

    const Database::CategoryData* data = nullptr;
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    auto registered = listCategoryUI.find(cateId);
    // The two special categories are asked from the player store at each switch, not taken from
    // their tabs. Without a player they fall through to the registered tab or the database.
    if (cateId == GameConfig::HOT_AND_NEW_CATEGORY && player) {
        data = &player->GetHotAndNewSongCategory();
    } else if (cateId == GameConfig::MASHUP_CATEGORY && player) {
        data = &player->GetMashupCategory();
        if (songView) songView->SetActive(false);
        if (mashupView) {
            mashupView->navigator = navigator;
            mashupView->Init();
            mashupView->gameObject()->SetActive(true);
        }
    } else if (registered != listCategoryUI.end()) {
        data = registered->second->categoryData;
    } else if (const Zik::DatabaseManager* database = Zik::DatabaseManager::Instance()) {
        data = database->GetCategoryData(cateId);
    }

    // The old tab is switched off before the new one is switched on, so choosing the current
    // category again leaves its tab lit.
    if (currentCategoryUI) currentCategoryUI->DisableTab();
    currentCategoryUI = registered != listCategoryUI.end() ? registered->second : nullptr;
    if (currentCategoryUI) {
        currentCategoryUI->ActiveTab();
        RevealTab(currentCategoryUI);
    } else
        Engine::Log::Warningf("Lobby", "no tab for category \"{}\"", cateId);

    // Old rows go back before the new ones are spawned, so the pool can hand them out again. This
    // also precedes the data check, so an unknown category shows an empty list instead of the
    // previous songs.
    for (UISongItem* row : listSongUI)
        if (row) row->Despawn();
    listSongUI.clear();
    if (!data || !songUITemplate || !songContent) return;
    for (const Database::SongData* song : data->songs) {
        if (!song) continue;
        auto* row = SimplePool::Spawn<UISongItem>(songUITemplate, {0, 0, 0}, {0, 0, 0}, true);
        if (!row) continue;
        row->navigator = navigator;
        row->toast = toast;
        // The row needs its parent before Init, which picks the background stripe from the sibling
        // index. Scale and position are set anew because a pooled row may keep old values.
        row->transform()->SetParent(songContent, false);
        row->transform()->SetLocalScale({1, 1, 1});
        row->transform()->SetLocalPosition({0, 0, 0});
        row->Init(*song);
        listSongUI.push_back(row);
    }
}

// Opens the last chosen category again, which rebuilds its rows from current player data. The
// first authored category is used only when none has been chosen yet.
void UISongsManager::ReloadCurrentCategory() {
    if (!currentCategory.empty()) {
        ActiveContentCategory(currentCategory);
        return;
    }
    const Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    if (database && !database->CategoriesInOrder().empty())
        ActiveContentCategory(database->CategoriesInOrder().front().category);
}

void UISongsManager::RevealTab(UICategory* tab) {
    if (!categoryScroll || !categoryContent || !tab) return;
    Engine::RectTransform* viewport = categoryScroll->viewport();
    Engine::RectTransform* tabRect = tab->gameObject()->rectTransform();
    if (!viewport || !tabRect) return;
    constexpr float MARGIN = 24;
    const Engine::Rect view = viewport->WorldRect();
    const Engine::Rect r = tabRect->WorldRect();
    float shift = 0;
    if (r.x + r.width > view.x + view.width - MARGIN)
        shift = (view.x + view.width - MARGIN) - (r.x + r.width);
    // Checked with the right-hand shift included, and last, so a tab too wide for the view shows
    // its left edge. For a view from 0 to 600, a tab at 560 that is 160 wide gets 576 - 720 = -144
    // and lands at 416; a tab at -50 gets +74 and lands at 24.
    if (r.x + shift < view.x + MARGIN) shift = view.x + MARGIN - r.x;
    if (shift == 0) return;
    categoryScroll->StopMovement();
    // Ends an earlier reveal still running, which would otherwise pull the same position towards
    // its own target.
    Engine::TweenManager::KillAll(categoryContent);
    const float target = categoryContent->anchoredPosition().x + shift;
    Engine::Tween::AnchorPosX(categoryContent, target, 0.25f).SetEase(Engine::Ease::OutQuad);
}

// Searches just the rows now on show, so a song of another category gives null. The next category
// switch despawns the row, so the pointer should not be kept.
UISongItem* UISongsManager::FindRow(const std::string& songId) const {
    for (UISongItem* row : listSongUI)
        if (row && row->SongId() == songId) return row;
    return nullptr;
}

}  // namespace Kestrel::UI::Lobby
