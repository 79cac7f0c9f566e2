// The Offset screen of the settings, headless: a scripted player who taps a fixed time after each
// beat he hears sets that time as his audio offset, and as his visual offset in the second step;
// the adjust, reset and hit-error bar buttons store what they show.
#include <algorithm>
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MusicNote.h"
#include "game/lobby/UICalibration.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace Kestrel::Testing {
namespace {

using Step = UI::UICalibration::Step;

class CalibrationScreenTest : public LobbyFixture {
protected:
    UI::UICalibration* Open() {
        EXPECT_TRUE(session->Click("Lobby/TopBar/BtnSetting"));
        EXPECT_TRUE(session->Click("Settings/Panel/BtnOffset"));
        return hub()->uiSetting->uiOffset;
    }
    // A lane key pressed at the moment the beat is heard at `heardSeconds`, as the key event
    // arriving with the next frame carries it.
    void KeyAt(UI::UICalibration* screen, double heardSeconds) {
        ASSERT_TRUE(session->RunUntil([&] { return screen->HeardTime() >= heardSeconds; }, 5));
        session->input().KeyDown(Engine::Key::F, false, screen->StampAt(heardSeconds));
        session->input().KeyUp(Engine::Key::F);
    }
    // Taps `lateMs` after each beat of the current step, until the step is over.
    void TapAlong(UI::UICalibration* screen, double lateMs, int maxBeats = 40) {
        const Step step = screen->step();
        for (int beat = 0; beat < maxBeats && screen->step() == step; ++beat)
            KeyAt(screen, screen->calibration().BeatTime(beat) + lateMs / 1000.0);
    }
    std::string Text(Engine::UI::Text* t) { return t ? t->text() : "<none>"; }

    // A battle played by the same player: he presses each note's lane button `lateMs` after he
    // hears the note's time, which the sound card puts at song time + the audio offset the
    // battle's clock applies; the press carries its own moment. Returns every judged hit's timing
    // error (seconds).
    std::vector<float> PlayLate(double lateMs) {
        Zik::GameplayManager& gm = *Zik::GameplayManager::Instance();
        std::vector<float> errors;
        const int sub = gm.OnHitTiming.Subscribe([&](int, float error) { errors.push_back(error); });
        player().SetTutorialGuideSeen();  // no first-battle guide in the way
        gm.Play("Tutorial", Database::Difficult::EASY, false);
        std::array<bool, 4> down{};
        session->RunUntil(
            [&] {
                using State = Zik::GameplayManager::BattleState;
                if (gm.State() == State::Won || gm.State() == State::Lost) return true;
                const int64_t now = Engine::Time::frameStampNanoseconds();
                for (int lane = 0; lane < 4; ++lane) {
                    ButtonPress& button = *gm.ControlButtons[size_t(lane)];
                    if (down[size_t(lane)]) button.PressUp();
                    down[size_t(lane)] = false;
                    for (const auto& ref : gm.CurrentPlayerNotes[size_t(lane)]) {
                        const MusicNote* note = ref.Get();
                        if (!note || !note->isActive || note->hitedByPlayer) continue;
                        const double heardAt = note->chartTimeMs / 1000.0 + lateMs / 1000.0;
                        const int64_t at = gm.Clock().StampAt(heardAt - gm.Clock().AudioOffset());
                        if (at <= now) {
                            button.PressDownAt(at);
                            down[size_t(lane)] = true;
                        }
                        break;
                    }
                }
                return false;
            },
            300);
        gm.OnHitTiming.Unsubscribe(sub);
        return errors;
    }
};

TEST_F(CalibrationScreenTest, TappingAfterTheBeatGivesTheOffsetOfBothSteps) {
    StartGame();
    UI::UICalibration* screen = Open();
    ASSERT_TRUE(screen && screen->IsShow());
    EXPECT_FALSE(hub()->uiSetting->IsShow());
    EXPECT_EQ(screen->step(), Step::Audio);
    EXPECT_TRUE(screen->beatSource->isPlaying());
    EXPECT_FALSE(screen->beatSource->mute());
    EXPECT_EQ(Text(screen->txtCount), "0 / 16");

    TapAlong(screen, 40);
    EXPECT_NEAR(player().GetAudioOffsetMs(), 40, 2);
    EXPECT_EQ(store->GetInt("AudioOffsetMs"), player().GetAudioOffsetMs());
    EXPECT_EQ(Text(screen->txtAudioOffset), UI::UICalibration::FormatMs(player().GetAudioOffsetMs()));

    // Step two: the beat goes on silent, the note lights up on each beat.
    ASSERT_EQ(screen->step(), Step::Visual);
    EXPECT_TRUE(screen->beatSource->mute());
    ASSERT_TRUE(session->RunUntil([&] { return screen->IsFlashing(); }, 3));
    const double lit = screen->HeardTime();
    const int beat = screen->calibration().BeatAt(lit);
    EXPECT_LT(lit - screen->calibration().BeatTime(beat), 1.0 / 60 + 1e-6);  // lit on the beat's frame
    TapAlong(screen, -15);
    EXPECT_NEAR(player().GetVisualOffsetMs(), -15, 2);
    EXPECT_EQ(screen->step(), Step::Done);
    EXPECT_FALSE(screen->beatSource->isPlaying());
    EXPECT_NEAR(player().GetAudioOffsetMs(), 40, 2);  // step two left the audio offset alone
}

TEST_F(CalibrationScreenTest, WithTheOffsetFoundThePlayersHitsInABattleArePerfect) {
    StartGame();
    UI::UICalibration* screen = Open();
    TapAlong(screen, 40);
    ASSERT_NEAR(player().GetAudioOffsetMs(), 40, 2);
    ASSERT_TRUE(session->Click("Offset/Panel/BtnClose"));
    Zik::GameplayManager& gm = *Zik::GameplayManager::Instance();

    std::vector<float> errors = PlayLate(40);
    EXPECT_EQ(gm.State(), Zik::GameplayManager::BattleState::Won);
    ASSERT_EQ(int(errors.size()), gm.Tally().ChartNotes());
    float worst = 0;
    for (float e : errors) worst = std::max(worst, std::abs(e));
    EXPECT_LT(worst, 0.002f);
    EXPECT_EQ(gm.Tally().Perfect(), gm.Tally().ChartNotes());

    // Without it, the same hands are judged 40 ms late.
    player().SetAudioOffsetMs(0);
    errors = PlayLate(40);
    ASSERT_FALSE(errors.empty());
    std::sort(errors.begin(), errors.end());
    EXPECT_NEAR(errors[errors.size() / 2], 0.040f, 0.002f);
}

TEST_F(CalibrationScreenTest, StrayTapsAreNotCountedAndAWildOneDoesNotMoveTheMedian) {
    StartGame();
    UI::UICalibration* screen = Open();
    const auto& c = screen->calibration();
    ASSERT_TRUE(session->RunUntil([&] { return screen->HeardTime() >= c.BeatTime(0) + 0.3; }, 3));
    screen->Tap();  // half-way between two beats
    EXPECT_EQ(c.TapCount(), 0);
    for (int beat = 1; beat <= 16; ++beat) {
        const double at = c.BeatTime(beat) + (beat == 5 ? 0.2 : 0.02);
        KeyAt(screen, at);
        if (beat == 3) KeyAt(screen, at + 0.01);  // a double tap counts once
    }
    EXPECT_NEAR(player().GetAudioOffsetMs(), 20, 2);
}

TEST_F(CalibrationScreenTest, ALaneKeyOrATouchOnThePadIsATap) {
    StartGame();
    UI::UICalibration* screen = Open();
    const auto& c = screen->calibration();
    ASSERT_TRUE(session->RunUntil([&] { return screen->HeardTime() >= c.BeatTime(0); }, 3));
    session->input().KeyDown(Engine::Key::F);
    session->input().KeyUp(Engine::Key::F);
    EXPECT_EQ(c.TapCount(), 1);
    session->input().KeyDown(Engine::Key::Space);  // not a lane key
    EXPECT_EQ(c.TapCount(), 1);
    ASSERT_TRUE(session->RunUntil([&] { return screen->HeardTime() >= c.BeatTime(1) - 0.02; }, 3));
    ASSERT_TRUE(session->Click("Offset/Panel/TapPad"));
    EXPECT_EQ(c.TapCount(), 2);
    EXPECT_EQ(Text(screen->txtCount), "2 / 16");
    ASSERT_TRUE(session->Click("Offset/Panel/Audio/Btn+1"));  // the buttons are not taps
    EXPECT_EQ(c.TapCount(), 2);
}

TEST_F(CalibrationScreenTest, ButtonsAdjustResetAndSwitchTheHitErrorBar) {
    StartGame();
    Open();
    const struct {
        const char* button;
        int audio, visual;
    } presses[] = {
        {"Offset/Panel/Audio/Btn+10", 10, 0},   {"Offset/Panel/Audio/Btn+10", 20, 0},
        {"Offset/Panel/Audio/Btn-1", 19, 0},    {"Offset/Panel/Visual/Btn-10", 19, -10},
        {"Offset/Panel/Visual/Btn+1", 19, -9},  {"Offset/Panel/Audio/BtnReset", 0, -9},
        {"Offset/Panel/Visual/BtnReset", 0, 0},
    };
    for (const auto& p : presses) {
        ASSERT_TRUE(session->Click(p.button)) << p.button;
        EXPECT_EQ(store->GetInt("AudioOffsetMs"), p.audio) << p.button;
        EXPECT_EQ(store->GetInt("VisualOffsetMs"), p.visual) << p.button;
        EXPECT_EQ(Text(hub()->uiSetting->uiOffset->txtAudioOffset), UI::UICalibration::FormatMs(p.audio));
    }
    // Offsets stay within half a second.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(session->Click("Offset/Panel/Audio/Btn+10"));
    EXPECT_EQ(player().GetAudioOffsetMs(), UI::UICalibration::MAX_OFFSET_MS);

    EXPECT_TRUE(player().GetHitErrorBarOn());
    ASSERT_TRUE(session->Click("Offset/Panel/HitErrorBar/BtnHitErrorBar"));
    EXPECT_FALSE(player().GetHitErrorBarOn());
    EXPECT_EQ(store->GetInt("HitErrorBar"), 0);
    EXPECT_EQ(hub()->uiSetting->uiOffset->imgHitErrorBar->kind, UI::Lobby::LobbyIcon::Kind::SwitchOff);

    // Closing stops the beat and leads back to the settings.
    ASSERT_TRUE(session->Click("Offset/Panel/BtnClose"));
    EXPECT_FALSE(hub()->uiSetting->uiOffset->IsShow());
    EXPECT_TRUE(hub()->uiSetting->IsShow());
    EXPECT_FALSE(hub()->uiSetting->uiOffset->beatSource->isPlaying());
}

}  // namespace
}  // namespace Kestrel::Testing
