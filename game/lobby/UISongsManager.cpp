/*
 * Fills the lobby's song list for one category at a time and keeps the tab strip, the search bar
 * and the mashup panel in step with it. Init builds the tabs once and needs the content database
 * and the player store to exist by then. Typing, erasing, re-sorting, reloading and opening the
 * player's own songs all end in ActiveContentCategory, which drops the old rows and spawns new
 * ones. currentCategory is the shared state that decides what a rebuild shows and whether typed
 * text belongs to the search.
 */
#include "game/lobby/UISongsManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/DatabaseManager.h"
#include "game/content/GameConfig.h"
#include "game/content/import/OwnSongLibrary.h"
#include "game/core/SimplePool.h"
#include "game/lobby/UICategory.h"
#include "game/lobby/UILobby.h"
#include "game/lobby/UIMashupItem.h"
#include "game/lobby/UISongItem.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel::UI::Lobby {

using Utils::GameConfig;

void UISongsManager::OnEnable() {
    if (songContent) songContent->SetAnchoredPosition({0, 0});
    if (songScroll) songScroll->StopMovement();
    Listen();
}

// Called from both OnEnable and Init, so it works whichever of them first finds `input` wired. A
// non-zero textSubscription means both handlers are already attached, and a second call adds
// nothing.
void UISongsManager::Listen() {
    if (input && !textSubscription) {
        // The second OnOwnSongs test is needed because ShowOwnSongs returns without switching when
        // the player has no songs; the text is then dropped. Backspace, below, acts only with the
        // own songs already open and doesn't open them.
        textSubscription = input->OnText.Subscribe([this](const std::string& text) {
            if (!TakesTyping()) return;
            if (!OnOwnSongs()) ShowOwnSongs();
            if (OnOwnSongs()) TypeInSearch(text);
        });
        keySubscription = input->OnKey.Subscribe([this](const Engine::KeyEvent& e) {
            if (e.down && e.key == Engine::Key::Backspace && TakesTyping() && OnOwnSongs()) EraseInSearch();
        });
    }
}

void UISongsManager::OnDisable() {
    if (input && textSubscription) input->OnText.Unsubscribe(textSubscription);
    if (input && keySubscription) input->OnKey.Unsubscribe(keySubscription);
    // Zero marks "not subscribed", which lets Listen attach again at the next OnEnable.
    textSubscription = keySubscription = 0;
}

// Without a wired lobby, being active in the hierarchy is enough.
bool UISongsManager::TakesTyping() const {
    return gameObject()->activeInHierarchy() && (!lobby || lobby->IsInFront());
}

bool UISongsManager::OnOwnSongs() const {
    return currentCategory == Import::OwnSongLibrary::CATEGORY && gameObject()->activeInHierarchy();
}

// One control character refuses the whole piece of text. Bytes are compared unsigned, so those of
// 0x80 and above, as in accented UTF-8 letters, pass.
void UISongsManager::TypeInSearch(const std::string& text) {
    // Only what can be shown on one line: no control characters, and a query of sensible length.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return;
    // The limit counts bytes, not characters, and a piece that doesn't fit is refused whole: at 58
    // bytes, a three-byte character is dropped rather than cut in the middle.
    if (ownSongsSearch.size() + text.size() > 60) return;
    ownSongsSearch += text;
    ActiveContentCategory(currentCategory);
}

void UISongsManager::EraseInSearch() {
    // Leaves early so that Backspace on an empty query doesn't rebuild the rows.
    if (ownSongsSearch.empty()) return;
    OwnSongShelf::EraseLastCharacter(ownSongsSearch);
    ActiveContentCategory(currentCategory);
}

void UISongsManager::NextOrder() {
    ownSongsOrder = OwnSongShelf::Next(ownSongsOrder);
    ActiveContentCategory(currentCategory);
}

void UISongsManager::ShowSearchBar(bool shown) {
    if (searchBar) searchBar->SetActive(shown);
    if (shown == searchBarShown || !songView) return;
    // The list gives the bar the top of its place.
    Engine::RectTransform* view = songView->rectTransform();
    // Position and height change by the same 110 units, and hiding applies the exact opposite.
    // searchBarShown must flip with every move: without that check, each rebuild while searching
    // would shift the list by another 110.
    const float shift = shown ? SEARCH_BAR_HEIGHT : -SEARCH_BAR_HEIGHT;
    view->SetAnchoredPosition({view->anchoredPosition().x, view->anchoredPosition().y + shift});
    view->SetSizeDelta({view->sizeDelta().x, view->sizeDelta().y - shift});
    searchBarShown = shown;
}

std::vector<const Database::SongData*> UISongsManager::ShelvedOwnSongs(const Database::CategoryData& data) {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    // A song's best is its highest score over the three difficulties: 1200, 3400 and 0 give 3400.
    // It is 0 when there is no player store.
    auto best = [player](const Database::SongData& song) {
        if (!player) return 0;
        const PlayerData::PlayerSongData record = player->GetSongData(song.song);
        return std::max({record.ScoreEasy, record.ScoreNormal, record.ScoreHard});
    };
    const OwnSongShelf::Shelf shelf = OwnSongShelf::Arrange(data.songs, ownSongsSearch, ownSongsOrder, best);
    if (searchText) searchText->SetText(ownSongsSearch.empty() ? TEXT_SEARCH_HINT : ownSongsSearch + "_");
    if (sortText) sortText->SetText(OwnSongShelf::Name(ownSongsOrder));
    // The shelf may hold fewer songs than match. With 200 shelved of 1500 matching, the text asks
    // for more typing; otherwise it compares the matches with the whole category, as in "12 of
    // 10000 songs".
    if (searchCount)
        searchCount->SetText(
            shelf.songs.size() < shelf.matching
                ? fmt::format("{} of {} shown: type to find more", shelf.songs.size(), shelf.matching)
                : fmt::format("{} of {} songs", shelf.matching, data.songs.size()));
    return shelf.songs;
}

UICategory* UISongsManager::AddTab(const Database::CategoryData& data, int showNotice) {
    if (!categoryUITemplate || !categoryContent) return nullptr;
    auto* tab = Engine::Instantiate<UICategory>(*categoryUITemplate, categoryContent);
    if (!tab) return nullptr;
    tab->ShowNotice = showNotice;
    tab->Init(this, data);
    tab->DisableTab();
    // The map finds a tab by category id, while `tabs` keeps the display order; both point at the
    // same object.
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
    // Set only after both stores were found, so a call that came too early can be repeated.
    initialised = true;
    Listen();
    if (btnSort) btnSort->onClick.Subscribe([this] { NextOrder(); });
    listCategoryUI.clear();
    const auto& categories = database->CategoriesInOrder();
    // Generated tabs are slotted between the authored ones: first category, Hot & New if it has
    // songs, second category, mashups, then the rest. With a single authored category there is no
    // mashup tab.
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
            coming->SetComingSoon();
            // Goes into `tabs` only: it has no category id, so ActiveContentCategory can't find it
            // through the map.
            tabs.push_back(coming);
        }
    }
    if (songView) songView->SetActive(true);
    if (!categories.empty()) ActiveContentCategory(categories.front().category);
}

void UISongsManager::ActiveContentCategory(const std::string& cateId) {
    if (mashupView) mashupView->gameObject()->SetActive(false);
    // cateId may be a reference to currentCategory itself, as on a reload or a search; the
    // assignment then changes nothing.
    currentCategory = cateId;

    const Database::CategoryData* data = nullptr;
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    auto registered = listCategoryUI.find(cateId);
    // Generated categories are asked of the player store at each switch. Without a player store
    // they fall through to the data held by their tab.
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

    const bool ownSongs = cateId == Import::OwnSongLibrary::CATEGORY;
    ShowSearchBar(ownSongs);
    // Disabled before the new tab is lit, so reopening the current tab still leaves it lit.
    if (currentCategoryUI) currentCategoryUI->DisableTab();
    currentCategoryUI = registered != listCategoryUI.end() ? registered->second : nullptr;
    if (currentCategoryUI) {
        currentCategoryUI->ActiveTab();
        RevealTab(currentCategoryUI);
    } else
        Engine::Log::Warningf("Lobby", "no tab for category \"{}\"", cateId);

    for (UISongItem* row : listSongUI)
        if (row) row->Despawn();
    // Cleared before the check below, so a category without data leaves an empty list and no
    // pointers to despawned rows.
    listSongUI.clear();
    if (!data || !songUITemplate || !songContent) return;
    const std::vector<const Database::SongData*> shown = ownSongs ? ShelvedOwnSongs(*data) : data->songs;
    // A new query or order can shorten or reshuffle the list, so it starts again from the top.
    if (ownSongs && songContent) songContent->SetAnchoredPosition({0, 0});
    for (const Database::SongData* song : shown) {
        if (!song) continue;
        auto* row = SimplePool::Spawn<UISongItem>(songUITemplate, {0, 0, 0}, {0, 0, 0}, true);
        if (!row) continue;
        row->navigator = navigator;
        row->toast = toast;
        row->transform()->SetParent(songContent, false);
        row->transform()->SetLocalScale({1, 1, 1});
        row->transform()->SetLocalPosition({0, 0, 0});
        row->Init(*song);
        listSongUI.push_back(row);
    }
}

void UISongsManager::ShowOwnSongs() {
    const Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    const Database::CategoryData* own = database ? database->OwnSongsCategory() : nullptr;
    if (!own) return;
    if (!listCategoryUI.count(own->category)) {
        UICategory* tab = AddTab(*own, 0);
        // Before "Coming soon...", which stays last.
        if (tab && tabs.size() >= 2 && tabs[tabs.size() - 2]) {
            UICategory* coming = tabs[tabs.size() - 2];
            tab->transform()->SetSiblingIndex(coming->transform()->GetSiblingIndex());
            // AddTab appended the new tab behind the placeholder. Swapping the last two turns [A,
            // Coming, Own] into [A, Own, Coming], matching the sibling order set above.
            std::swap(tabs[tabs.size() - 2], tabs.back());
        }
        // Laid out now, so that the tab can be slid into view at once.
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(categoryContent);
    }
    ActiveContentCategory(own->category);
}

void UISongsManager::ReloadCurrentCategory() {
    if (!currentCategory.empty()) {
        ActiveContentCategory(currentCategory);
        return;
    }
    // Nothing has been opened yet, so the first authored category is shown.
    const Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    if (database && !database->CategoriesInOrder().empty())
        ActiveContentCategory(database->CategoriesInOrder().front().category);
}

// Slides the strip just far enough to show the tab with a 24 unit margin. In a view from 0 to
// 1000, a tab from 900 to 1100 must end at 976, so the shift is -124; a tab starting at -50 gets
// +74.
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
    // Tested after the right edge and allowed to overrule it, so a tab wider than the view shows
    // its left end.
    if (r.x + shift < view.x + MARGIN) shift = view.x + MARGIN - r.x;
    if (shift == 0) return;
    // A glide or an earlier slide still running would move the same content against the new tween.
    categoryScroll->StopMovement();
    Engine::TweenManager::KillAll(categoryContent);
    const float target = categoryContent->anchoredPosition().x + shift;
    Engine::Tween::AnchorPosX(categoryContent, target, 0.25f).SetEase(Engine::Ease::OutQuad);
}

// Searches only the rows of the category now shown; null when the song has no row there.
UISongItem* UISongsManager::FindRow(const std::string& songId) const {
    for (UISongItem* row : listSongUI)
        if (row && row->SongId() == songId) return row;
    return nullptr;
}

}  // namespace Kestrel::UI::Lobby
