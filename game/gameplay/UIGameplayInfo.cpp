/*
 * Fills the battle's HUD and keeps it current. Init sets every display to its starting value,
 * ShowPractice then adjusts the clock and difficulty line for a practice run, and StartCountDown
 * launches the coroutine that counts the remaining time down by the battle's music time. The
 * score, miss and combo updates share Pulse, each with its own tween handle. Widgets that are not
 * wired are skipped.
 */
#include "game/gameplay/UIGameplayInfo.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/LabelFit.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/HitErrorBar.h"
#include "game/gameplay/OpponentIconGraphic.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel {

using Database::Difficult;

void UIGameplayInfo::Init(const Database::SongData* data, Difficult diff,
                          const Database::StageInfo* stageData) {
    songData = data;
    if (textSong)
        UI::FitOnOneLine(*textSong, data ? data->ShownTitle() : std::string(), SONG_SIZE, SONG_MIN_SIZE);
    // A measured length above 0 wins over the authored one, and a part second counts as a whole:
    // 93.2 s gives 94. Without song data it is 0.
    timeInSeconds =
        data ? int(std::ceil(data->GetMusicLength() > 0 ? data->GetMusicLength() : data->authoredLength)) : 0;
    // A timer left from the previous battle would keep writing its own time over the new one.
    StopCoroutine(corTimer);
    // The last seconds of the previous battle left the clock red; a new battle starts white.
    if (textTime) textTime->color = Engine::Color::White();
    UpdateDifficult(diff);
    if (stageData && stageData->characters && IconRed) IconRed->SetCharacter(stageData->characters);
    // One second more than the length, because Timer shows timeInSeconds only once the music has
    // played for a second: a 94 s song stands at 01:35 until then.
    UpdateTime(timeInSeconds + 1);
    UpdateMiss(0);
    UpdateScore(0);
    // 25 is the middle of the 0 to 50 range, so both sides start with half the bar.
    UpdateBattleBar(25);
    if (hitErrorBar) {
        const Zik::GameplayManager* gm = battle.Get();
        const auto* chart = gm ? gm->SongDiffData() : nullptr;
        const auto* player = Zik::PlayerDataManager::Instance();
        hitErrorBar->Begin(!player || player->GetHitErrorBarOn(),
                           chart ? -(chart->speed * gm->SpeedDefault) : 0.0f);
    }
    UpdateCombo(0);
}

void UIGameplayInfo::UpdateDifficult(Difficult diff) {
    // The colour list is ordered easy, normal, hard; an entry it lacks falls back to white.
    const size_t idx = diff == Difficult::EASY ? 0 : diff == Difficult::NORMAL ? 1 : 2;
    const Engine::Color c = idx < listColorDiff.size() ? listColorDiff[idx] : Engine::Color::White();
    if (textSong) textSong->color = c;
    if (textDiff) {
        textDiff->color = c;
        textDiff->SetText(diff == Difficult::EASY ? "Easy" : diff == Difficult::NORMAL ? "Normal" : "Hard");
    }
}

// Needs Init first: it builds on the timeInSeconds set there and appends to the difficulty text
// already in the label.
void UIGameplayInfo::ShowPractice(double rate, double startSeconds, std::optional<double> loopEndSeconds) {
    // Timer counts down from this value too. With a loop end of 60 and a start at 42.5, the clock
    // opens at 60 + 1 - 42 = 19, which is also what Timer shows at 42.5 s of music.
    if (loopEndSeconds) timeInSeconds = int(std::ceil(*loopEndSeconds));
    // Before its music comes in, the time left from where the section starts (not the whole song's).
    UpdateTime(timeInSeconds + 1 - int(std::floor(startSeconds)));
    if (!textDiff) return;
    textDiff->SetWrap(false);  // a line wider than the difficulty's box, centred under the title
    textDiff->SetText(fmt::format("{} · Practice {:.2f}x", textDiff->text(), rate));
}

void UIGameplayInfo::UpdateTime(int second) {
    if (!textTime) return;
    if (second < 0) second = 0;
    textTime->SetText(fmt::format("{:02}:{:02}", second / 60, second % 60));
}

void UIGameplayInfo::Pulse(Engine::UI::Text* label, Engine::Tween& handle) {
    // Killing the running tween and resetting the scale keeps quick updates from starting a pulse
    // at a half-grown size.
    handle.Kill();
    Engine::Transform* t = label->transform();
    t->SetLocalScale({1, 1, 1});
    // The shrinking half is stored in the same handle when the growing half completes, so the next
    // Kill stops whichever is running. The handle is held by address and must outlive the tween.
    Engine::Tween* slot = &handle;
    handle = Engine::Tween::Scale(t, 1.2f, 0.1f).OnComplete([t, slot] {
        *slot = Engine::Tween::Scale(t, 1.0f, 0.05f);
    });
}

void UIGameplayInfo::UpdateScore(int score) {
    if (!textScore) return;
    textScore->SetText(fmt::format("{}", score));
    Pulse(textScore, scaleScore);
}

void UIGameplayInfo::UpdateMiss(int miss) {
    if (!textMiss) return;
    textMiss->SetText(fmt::format("{}", miss));
    Pulse(textMiss, scaleMiss);
}

void UIGameplayInfo::UpdateCombo(int combo) {
    // A combo below COMBO_SHOWN hides the whole holder, which is how a reset to 0 clears the
    // display.
    const bool shown = combo >= COMBO_SHOWN;
    if (comboHolder && comboHolder->activeSelf() != shown) comboHolder->SetActive(shown);
    if (!shown || !textCombo) return;
    textCombo->SetText(fmt::format("{}", combo));
    Pulse(textCombo, scaleCombo);
}

void UIGameplayInfo::UpdateBattleBar(int point) {
    point = Engine::Mathf::Clamp(point, 0, 50);
    // Each point is a fiftieth of the bar: 30 points fill green to 0.6 and red to 0.4, and put the
    // icon at 30/50 of iconMoveLength.
    const float green = float(point) * 0.02f;
    if (GreenBar) GreenBar->fillAmount = green;
    if (RedBar) RedBar->fillAmount = 1.0f - green;
    if (IconContainer) IconContainer->SetAnchoredPosition({iconMoveLength / 50.0f * float(point), 0});
}

void UIGameplayInfo::StartCountDown() {
    // Only one Timer may write the clock, so an earlier one is stopped before another starts.
    StopCoroutine(corTimer);
    if (textTime) textTime->color = Engine::Color::White();
    if (gameObject()->activeInHierarchy()) corTimer = StartCoroutine(Timer());
}

Engine::Routine UIGameplayInfo::Timer() {
    // Whole seconds of the song clock from the music start: the display stands still with a
    // pause and keeps with the music.
    for (int i = timeInSeconds; i >= 0; --i) {
        // For a 94 s song, 94 is due at 1 s of music and 0 at 95 s. When the music time has passed
        // several due times, the loop catches up within one frame, and without a battle it runs
        // straight down to 0.
        const double due = double(timeInSeconds - i + 1);
        while (battle && battle->MusicTime() < due) co_await Engine::NextFrame{};
        if (i <= 10 && textTime) textTime->color = Engine::Color::Hex(0xFF5A5F);
        UpdateTime(i);
    }
}

}  // namespace Kestrel
