#pragma once
// The "Offset" screen of the settings: finds the player's audio and visual offsets by tapping.
// Step one plays a steady beat and counts 16 taps on it (any lane key, or the screen); step two
// flashes a note on a button line in time with the same beat, silent, and counts 16 taps on the
// flashes. Each step's median becomes its offset, stored at once, shown in ms and adjustable by
// -10 / -1 / +1 / +10 or reset; "Test" runs a step again. The hit-error bar switch lives here too.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/core/ui/UICanvas.h"
#include "game/gameplay/SongClock.h"
#include "game/lobby/LobbyIcon.h"
#include "game/lobby/OffsetCalibration.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Kestrel {
class LaneButtonGraphic;
class LaneArrowGraphic;
}  // namespace Kestrel

namespace Kestrel::UI {

class CalibrationTapPad;

class UICalibration final : public UICanvas {
public:
    enum class Step { Audio, Visual, Done };
    static constexpr double BEAT_SECONDS = 0.6;  // 100 beats a minute
    static constexpr double LEAD_IN_SECONDS = 1.0;
    static constexpr int CLIP_BEATS = 40;  // room for 16 counted taps and some missed beats
    static constexpr double FLASH_SECONDS = 0.12;
    static constexpr int MAX_OFFSET_MS = 500;
    static constexpr std::array<int, 4> STEPS_MS = {-10, -1, 1, 10};
    static constexpr std::string_view TEXT_AUDIO_STEP = "Step 1: Audio";
    static constexpr std::string_view TEXT_AUDIO_HINT = "Tap any lane key or the screen on each beat";
    static constexpr std::string_view TEXT_VISUAL_STEP = "Step 2: Visual";
    static constexpr std::string_view TEXT_VISUAL_HINT = "Tap when the note lights up";
    static constexpr std::string_view TEXT_DONE_STEP = "Done";
    static constexpr std::string_view TEXT_DONE_HINT = "Fine-tune with the buttons, or test again";
    static constexpr std::string_view TEXT_MISSED = "Too few taps: try again";

    // Authored.
    Engine::AudioSource* beatSource = nullptr;
    Engine::UI::Text* txtStep = nullptr;
    Engine::UI::Text* txtHint = nullptr;
    Engine::UI::Text* txtCount = nullptr;
    Engine::UI::Text* txtAudioOffset = nullptr;
    Engine::UI::Text* txtVisualOffset = nullptr;
    std::array<Engine::UI::Button*, 4> btnAudioAdjust{};
    std::array<Engine::UI::Button*, 4> btnVisualAdjust{};
    Engine::UI::Button* btnAudioReset = nullptr;
    Engine::UI::Button* btnVisualReset = nullptr;
    Engine::UI::Button* btnAudioTest = nullptr;
    Engine::UI::Button* btnVisualTest = nullptr;
    Engine::UI::Button* btnHitErrorBar = nullptr;
    Lobby::LobbyIcon* imgHitErrorBar = nullptr;
    Engine::UI::Button* btnClose = nullptr;
    CalibrationTapPad* tapPad = nullptr;
    Engine::GameObject* flashLine = nullptr;  // the button line of step two
    LaneButtonGraphic* flashButton = nullptr;
    LaneArrowGraphic* flashNote = nullptr;
    Engine::Input* input = nullptr;
    Lobby::LobbyIcon::Look spriteOn{Lobby::LobbyIcon::Kind::SwitchOn, Engine::Color::Hex(0x5BE37D)};
    Lobby::LobbyIcon::Look spriteOff{Lobby::LobbyIcon::Kind::SwitchOff, Engine::Color::Hex(0x5A5280)};

    void StartStep(Step which);
    Step step() const { return current; }
    const OffsetCalibration& calibration() const { return test; }
    // Where the beat is as the player hears it now, in seconds of the beat's clip: a clock of its
    // own, locked to the sound card as a battle's is, without the player's offsets (they are what
    // is being found).
    double HeardTime() const { return clock.Now(); }
    // The monotonic moment (frame stamps' timeline) at which the beat will be heard at `seconds`.
    int64_t StampAt(double seconds) const { return clock.StampAt(seconds); }
    // A tap that happened at `atNs` (its event's own moment; NOW: this frame).
    void Tap(int64_t atNs = Engine::Input::NOW);
    void AdjustAudio(int ms);
    void AdjustVisual(int ms);
    void ToggleHitErrorBar();
    bool IsFlashing() const { return flashing; }
    static std::string FormatMs(int ms);
    void OnBackPressed() override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    void StopBeat();
    void Advance();
    void SetFlash(bool on);

    Step current = Step::Done;
    OffsetCalibration test{LEAD_IN_SECONDS, BEAT_SECONDS};
    std::shared_ptr<Engine::AudioClip> beatClip;
    Zik::SongClock clock;
    uint64_t renderAtStart = 0;  // device callbacks before the beat started tell nothing of it
    bool watching = false;
    int64_t beganOnFrame = -1;
    int laneSubscription = 0;
    bool flashing = false;
    bool lobbyMusicPaused = false;
    bool missed = false;
    double flashLateness = 0;  // how long after its beat the last flash came up (frame rounding)
};

}  // namespace Kestrel::UI
