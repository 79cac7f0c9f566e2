#pragma once
// The practice set-up, opened from a song row: the section to start from, the playback rate,
// whether misses can lose the run and whether the section loops. Start plays the song as a
// practice run (no rewards, records or advertisements: the banner is hidden until the player is
// back in the lobby); when the run is over the player comes back here, with a line saying how
// it went.
#include <string>
#include <vector>

#include "game/content/chart/Difficult.h"
#include "game/core/PracticeOptions.h"
#include "game/core/ui/UICanvas.h"
#include "game/gameplay/practice/PracticeSection.h"
#include "game/lobby/LobbyIcon.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Kestrel::Database {
struct SongData;
}

namespace Kestrel::UI {

class ScreenNavigator;

class UIPractice final : public UICanvas {
public:
    static constexpr std::string_view TITLE = "Practice";
    static constexpr std::string_view NO_STRETCH = "Played at 1.00x here";
    static constexpr std::string_view RATE_RANGE = "0.50x to 1.50x";
    // A song over AudioClip::kLongTrackSeconds streams from its file and is not stretched.
    static constexpr std::string_view LONG_NO_STRETCH = "Over 3:00: 1.00x only";

    // Authored.
    ScreenNavigator* navigator = nullptr;  // the screen hub, wired by the builder
    Engine::UI::Text* textSong = nullptr;
    Engine::UI::Text* textSection = nullptr;
    Engine::UI::Text* textSectionSpan = nullptr;
    Engine::UI::Button* btnPrevSection = nullptr;
    Engine::UI::Button* btnNextSection = nullptr;
    Engine::UI::Text* textRate = nullptr;
    Engine::UI::Text* textRateRange = nullptr;
    Engine::UI::Button* btnSlower = nullptr;
    Engine::UI::Button* btnFaster = nullptr;
    Engine::UI::Button* btnMissesLose = nullptr;
    Lobby::LobbyIcon* imgMissesLose = nullptr;
    Engine::UI::Button* btnLoop = nullptr;
    Lobby::LobbyIcon* imgLoop = nullptr;
    Engine::UI::Button* btnStart = nullptr;
    Engine::UI::Button* btnClose = nullptr;
    Engine::UI::Text* textLastRun = nullptr;
    Lobby::LobbyIcon::Look spriteOn{Lobby::LobbyIcon::Kind::SwitchOn, Engine::Color::Hex(0x5BE37D)};
    Lobby::LobbyIcon::Look spriteOff{Lobby::LobbyIcon::Kind::SwitchOff, Engine::Color::Hex(0x5A5280)};

    // Shows the set-up for `song` on `diff`, at the first section and the choices made last.
    void Open(const Database::SongData& song, Database::Difficult diff);
    void ChangeSection(int by);
    void ChangeRate(int steps);
    void ToggleMissesLose();
    void ToggleLoop();
    // Starts the run; false when there is nothing to practise.
    bool StartPractice();
    void OnBackPressed() override;

    const Zik::PracticeOptions& Options() const { return options; }
    const std::vector<Zik::PracticeSection>& Sections() const { return sections; }
    const std::string& SongId() const { return songId; }

protected:
    void OnCreated() override;

private:
    void Refresh();
    // Starts the tracks decoding (and stretching, seconds of work) at the chosen rate now, so they
    // are ready, or nearly, when the player taps Start.
    void PrepareTracks() const;
    // A rate other than 1 can be chosen: the stretch is there and the song is not a long one.
    bool CanChangeRate() const;
    void OnPracticeOver(bool won);

    const Database::SongData* songData = nullptr;
    std::string songId;
    Database::Difficult diff = Database::Difficult::EASY;
    std::vector<Zik::PracticeSection> sections;
    Zik::PracticeOptions options;
    bool watching = false;  // subscribed to the battle's end of practice
};

}  // namespace Kestrel::UI
