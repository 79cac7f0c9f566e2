#pragma once
// The "Everyone Sings it" panel shown in place of the song list: two portraits, the difficulty
// selector and three ways to start a random song against changing opponents (free once, for
// gold, or after a rewarded advertisement).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/chart/Difficult.h"
#include "game/lobby/SpriteLook.h"

namespace Kestrel::Database {
struct CharacterDatabase;
}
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

class UIMashupItem final : public Engine::Behaviour {
public:
    // Authored.
    Engine::UI::Text* textSongName = nullptr;
    AvatarGraphic* imgLeft = nullptr;
    AvatarGraphic* imgRight = nullptr;
    // The portraits' candidates: the characters whose pictures they show.
    std::vector<const Database::CharacterDatabase*> listSpriteLeft;
    std::vector<const Database::CharacterDatabase*> listSpriteRigt;
    Engine::UI::Text* textPrice = nullptr;
    Engine::UI::Button* btnPlayGold = nullptr;
    Engine::UI::Button* btnPlayAds = nullptr;
    Engine::UI::Button* btnPlayFree = nullptr;
    Engine::UI::Button* btnNextDiff = nullptr;
    Engine::UI::Button* btnPrevDiff = nullptr;
    ScreenNavigator* navigator = nullptr;  // the screen hub, wired by the builder
    LobbyToast* toast = nullptr;           // the lobby's message, wired by the builder
    Engine::UI::Image* imgDiff = nullptr;
    Engine::UI::Text* textDiff = nullptr;
    std::array<SpriteLook, 3> listSpriteDiff;
    std::array<Engine::Color, 3> listColorDiff;

    Database::Difficult currentDiff = Database::Difficult::NORMAL;

    void Init();
    void UpdateUIDataSong();
    void UpdateUIDiff();
    void OnNextDiff();
    void OnPrevDiff();
    void OnChangeDiff(int diffIdx);
    void OnPlayFree();
    void OnPlayGold();
    void OnPlayAds();
    void OnRewardPlayAds(int x);
    void PlayMashup();

    // The song the last mashup play drew (tests).
    const std::string& lastSongId() const { return lastSongId_; }

protected:
    void OnEnable() override;

private:
    void SetDiff(int diffIdx);
    static bool FreePlayUsed();
    void UpdatePlayButtons();  // the play choices alone, without drawing new portraits
    bool bound = false;
    std::string lastSongId_;
};

}  // namespace Kestrel::UI::Lobby
