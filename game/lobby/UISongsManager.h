#pragma once
// The song browser: a row of category tabs above the scrolling list of song rows (or the mashup
// panel on its tab). Tabs are made once at start-up; rows come from the object pool and are
// made again on every switch.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/content/CategoryData.h"
#include "game/lobby/OwnSongShelf.h"

namespace Engine {
class GameObject;
class Input;
class RectTransform;
class Template;
}  // namespace Engine
namespace Engine::UI {
class Button;
class ScrollRect;
class Text;
}  // namespace Engine::UI

namespace Kestrel::UI {
class ScreenNavigator;
class UILobby;
}  // namespace Kestrel::UI

namespace Kestrel::UI::Lobby {

class LobbyToast;
class UICategory;
class UISongItem;
class UIMashupItem;

class UISongsManager final : public Engine::Behaviour {
public:
    // Wired by the builder and handed to the rows it makes: the screen hub, the lobby's message.
    ScreenNavigator* navigator = nullptr;
    LobbyToast* toast = nullptr;
    static constexpr int HOT_AND_NEW_NOTICE = 3;
    static constexpr int MASHUP_NOTICE = 4;

    // Authored.
    const Engine::Template* categoryUITemplate = nullptr;
    const Engine::Template* songUITemplate = nullptr;
    Engine::RectTransform* categoryContent = nullptr;
    Engine::RectTransform* songContent = nullptr;
    Engine::GameObject* songView = nullptr;
    UIMashupItem* mashupView = nullptr;
    // The list's scroll view: a switch also stops its glide, so the new list starts still.
    Engine::UI::ScrollRect* songScroll = nullptr;
    // The tab strip's scroll view: an opened tab is slid fully into view.
    Engine::UI::ScrollRect* categoryScroll = nullptr;

    // My Songs' search bar, shown on its tab only: typed text (the window's text input, or a
    // test's) finds songs by title or artist, the button steps through the orders. Typing on
    // another tab opens My Songs (when the player has songs) and types there; nothing is typed
    // while another screen stands in front of the lobby.
    static constexpr const char* TEXT_SEARCH_HINT = "Type to search by title or artist";
    static constexpr float SEARCH_BAR_HEIGHT = 110;
    Engine::Input* input = nullptr;
    UILobby* lobby = nullptr;
    Engine::GameObject* searchBar = nullptr;
    Engine::UI::Text* searchText = nullptr;
    Engine::UI::Text* searchCount = nullptr;  // "12 of 10000 songs"
    Engine::UI::Button* btnSort = nullptr;
    Engine::UI::Text* sortText = nullptr;
    std::string ownSongsSearch;
    OwnSongShelf::Order ownSongsOrder = OwnSongShelf::Order::Title;

    void TypeInSearch(const std::string& text);
    void EraseInSearch();
    void NextOrder();

    std::map<std::string, UICategory*> listCategoryUI;
    UICategory* currentCategoryUI = nullptr;
    std::vector<UISongItem*> listSongUI;
    std::string currentCategory;

    UIMashupItem* MashupView() const { return mashupView; }
    Engine::GameObject* SongView() const { return songView; }
    Engine::RectTransform* SongContent() const { return songContent; }

    void Init();
    void ActiveContentCategory(const std::string& cateId);
    // Opens My Songs, making its tab first when the player had no song before (songs imported
    // while the game runs).
    void ShowOwnSongs();
    void ReloadCurrentCategory();

    // The tabs in display order, "Coming soon..." included (tests, the runner's click scripts).
    const std::vector<UICategory*>& Tabs() const { return tabs; }
    UISongItem* FindRow(const std::string& songId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UICategory* AddTab(const Database::CategoryData& data, int showNotice);
    void RevealTab(UICategory* tab);
    void Listen();
    void ShowSearchBar(bool shown);
    bool OnOwnSongs() const;
    bool TakesTyping() const;
    std::vector<const Database::SongData*> ShelvedOwnSongs(const Database::CategoryData& data);
    std::vector<UICategory*> tabs;
    bool initialised = false;
    bool searchBarShown = false;
    int textSubscription = 0, keySubscription = 0;
};

}  // namespace Kestrel::UI::Lobby
