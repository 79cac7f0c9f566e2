#pragma once
// One row of the song list: the song's name, its opponent's avatar, the difficulty selector with
// the stars earned on that difficulty, the hot or new mark, and play (owned songs) or buy for
// gold and play once after a rewarded advertisement (songs not owned); owned songs can also be
// practised. Rows live in the object
// pool and are initialised again on every category switch.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/SongData.h"
#include "game/content/chart/Difficult.h"
#include "game/lobby/LobbyIcon.h"
#include "game/lobby/SpriteLook.h"
#include "game/player/PlayerRecords.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Kestrel::UI {
class ScreenNavigator;
}

namespace Kestrel::UI::Lobby {

class LobbyToast;

class AvatarGraphic;

class UISongItem final : public Engine::Behaviour {
public:
    // Authored.
    Engine::UI::Text* textSongName = nullptr;
    // The name's size, and the smallest it shrinks to for a long name (the player's own songs).
    static constexpr int SONG_NAME_SIZE = 46;
    static constexpr int SONG_NAME_MIN_SIZE = 30;
    AvatarGraphic* imgAvatar = nullptr;
    Engine::UI::Image* imgBg = nullptr;
    std::array<SpriteLook, 4> spriteBg;  // even row, odd row, new song, hot song
    Engine::UI::Text* textPrice = nullptr;
    Engine::UI::Button* btnBuy = nullptr;
    Engine::UI::Button* btnPlayAds = nullptr;
    Engine::UI::Button* btnPlay = nullptr;
    Engine::UI::Button* btnPractice = nullptr;  // owned songs: the practice set-up
    Engine::UI::Button* btnNextDiff = nullptr;
    Engine::UI::Button* btnPrevDiff = nullptr;
    ScreenNavigator* navigator = nullptr;  // the screen hub, wired by the builder
    LobbyToast* toast = nullptr;           // the lobby's message, wired by the builder
    Engine::UI::Image* imgDiff = nullptr;
    Engine::UI::Text* textDiff = nullptr;
    std::array<SpriteLook, 3> listSpriteDiff;
    std::array<Engine::Color, 3> listColorDiff;
    std::array<LobbyIcon::Look, 6> listSpriteStar;  // on and off: EASY, NORMAL, HARD
    std::vector<LobbyIcon*> listImageStar;
    Engine::RectTransform* StarContainer = nullptr;
    Engine::UI::Image* imgHot = nullptr;
    Engine::UI::Image* imgNew = nullptr;
    Engine::GameObject* imgLock = nullptr;  // the padlock beside a song not owned

    PlayerData::PlayerSongData playerSongData;
    const Database::SongData* songData = nullptr;
    Database::Difficult currentDiff = Database::Difficult::EASY;
    float rate = 0;
    LobbyIcon::Look cacheStarOn, cacheStarOff;

    void Init(const Database::SongData& data);
    void UpdateUIDataSong();
    void CheckHotOrNew();
    void UpdateStar();
    void UpdateUIStar(int amount);
    void UpdateUIDiff();
    void DontShow3StartOnInit();
    void OnNextDiff();
    void OnPrevDiff();
    void OnChangeDiff(int diffIdx);
    void OnBuy();
    void OnPlay();
    void OnPractice();
    // Opens the practice set-up for a song and difficulty (wired by the lobby's builder).
    static inline std::function<void(const Database::SongData&, Database::Difficult)> openPractice;
    void OnPlayAds();
    void OnRewardPlayAds(int x);
    void Despawn();

    // Stars currently lit (tests and screenshots).
    int StarsShown() const { return starsShown; }
    const std::string& SongId() const;

    // The best-score share of one difficulty.
    static float Rate(const PlayerData::PlayerSongData& record, const Database::SongData& song,
                      Database::Difficult diff);
    static int StarsFor(float rate, Database::Difficult diff);

protected:
    void OnEnable() override;

private:
    void SetDiff(int diffIdx);
    bool bound = false;
    int starsShown = 0;
};

}  // namespace Kestrel::UI::Lobby
