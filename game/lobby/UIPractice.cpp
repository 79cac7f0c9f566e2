/*
 * Lets the player set up and launch a practice run of one song at one difficulty. Open cuts the
 * chart into sections and keeps the choices in options; the buttons change options, and Refresh
 * redraws the labels from it. StartPractice hides the screen and hands options to the navigator,
 * and the gameplay manager's end-of-run event leads back through OnPracticeOver. Open has to come
 * first, because the other methods work on the song and sections it stores.
 */
#include "game/lobby/UIPractice.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/TimeStretch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/DatabaseManager.h"
#include "game/content/SongData.h"
#include "game/core/SoundManager.h"
#include "game/core/ui/ScreenNavigator.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/practice/PracticeSections.h"
#include "game/services/KestrelAdManager.h"

namespace Kestrel::UI {

using Zik::PracticeOptions;

void UIPractice::OnCreated() {
    if (btnPrevSection) btnPrevSection->onClick.Subscribe([this] { ChangeSection(-1); });
    if (btnNextSection) btnNextSection->onClick.Subscribe([this] { ChangeSection(+1); });
    if (btnSlower) btnSlower->onClick.Subscribe([this] { ChangeRate(-1); });
    if (btnFaster) btnFaster->onClick.Subscribe([this] { ChangeRate(+1); });
    if (btnMissesLose) btnMissesLose->onClick.Subscribe([this] { ToggleMissesLose(); });
    if (btnLoop) btnLoop->onClick.Subscribe([this] { ToggleLoop(); });
    if (btnStart) btnStart->onClick.Subscribe([this] { StartPractice(); });
    if (btnClose) btnClose->onClick.Subscribe([this] { OnBackPressed(); });
}

void UIPractice::Open(const Database::SongData& song, Database::Difficult difficulty) {
    // The section index only means something for one chart: kept for a chart with fewer sections,
    // it would make Refresh read past the end of the list. Rate and switches carry over.
    if (songId != song.song || diff != difficulty) {
        options.section = 0;
        if (textLastRun) textLastRun->SetText("");
    }
    // Only the pointer is kept, so the song record has to outlive this screen's use of it.
    songData = &song;
    songId = song.song;
    diff = difficulty;
    sections = Zik::PracticeSections::Of(song.GetSongDataDiff(diff), song.timeDataOffset);
    // Has to follow the songData assignment, since CanChangeRate reads it. A rate of 0.75 chosen
    // for a short song falls back to 1 on a long one.
    if (!CanChangeRate()) options.rate = 1.0;
    Refresh();
    PrepareTracks();
    Show(true, false);
}

bool UIPractice::CanChangeRate() const {
    return Engine::TimeStretch::Available() &&
           !(songData && songData->authoredLength > Engine::AudioClip::kLongTrackSeconds);
}

void UIPractice::PrepareTracks() const {
    if (Zik::DatabaseManager* database = Zik::DatabaseManager::Instance())
        database->songTracks.Prepare(songData, options.rate);
}

void UIPractice::ChangeSection(int by) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (sections.empty()) return;
    const int count = int(sections.size());
    // Wraps at both ends. C++ keeps the sign in %, so count is added before the second %: with 5
    // sections, stepping back from 0 gives -1, then 4, the last one.
    options.section = ((options.section + by) % count + count) % count;
    Refresh();
}

void UIPractice::ChangeRate(int steps) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (!CanChangeRate()) return;
    // steps counts RATE_STEP units, not a rate. Tracks are prepared for one rate, hence the new
    // PrepareTracks call below.
    options.rate = PracticeOptions::SnapRate(options.rate + steps * PracticeOptions::RATE_STEP);
    Refresh();
    PrepareTracks();
}

void UIPractice::ToggleMissesLose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    options.missesCanLose = !options.missesCanLose;
    Refresh();
}

void UIPractice::ToggleLoop() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    options.loopSection = !options.loopSection;
    Refresh();
}

void UIPractice::Refresh() {
    if (textSong) textSong->SetText(fmt::format("{}  {}", songId, Database::DifficultName(diff)));
    // Guards the indexing below: with no sections, the conditional never evaluates sections[...].
    const bool any = !sections.empty();
    if (textSection)
        textSection->SetText(any ? fmt::format("Section {} of {}", options.section + 1, sections.size())
                                 : std::string("No notes to practise"));
    if (textSectionSpan)
        textSectionSpan->SetText(
            any ? fmt::format(
                      "{} to {}",
                      Zik::PracticeSections::FormatTime(sections[size_t(options.section)].firstNoteSeconds),
                      Zik::PracticeSections::FormatTime(sections[size_t(options.section)].endSeconds))
                : std::string());
    const bool stretch = CanChangeRate();
    // Tells a song too long to stretch from a build that cannot stretch at all. The long song
    // still shows its rate, which Open has set to 1.00x.
    const bool longSong = Engine::TimeStretch::Available() && !stretch;
    if (textRate)
        textRate->SetText(stretch || longSong ? fmt::format("{:.2f}x", options.rate)
                                              : std::string(NO_STRETCH));
    if (textRateRange) textRateRange->SetText(std::string(longSong ? LONG_NO_STRETCH : RATE_RANGE));
    if (btnSlower) btnSlower->SetInteractable(stretch && options.rate > PracticeOptions::MIN_RATE);
    if (btnFaster) btnFaster->SetInteractable(stretch && options.rate < PracticeOptions::MAX_RATE);
    if (imgMissesLose) imgMissesLose->SetLook(options.missesCanLose ? spriteOn : spriteOff);
    if (imgLoop) imgLoop->SetLook(options.loopSection ? spriteOn : spriteOff);
    if (btnStart) btnStart->SetInteractable(any);
    if (btnPrevSection) btnPrevSection->SetInteractable(sections.size() > 1);
    if (btnNextSection) btnNextSection->SetInteractable(sections.size() > 1);
}

bool UIPractice::StartPractice() {
    Zik::GameplayManager* gameplay = Zik::GameplayManager::Instance();
    // Checked before anything changes, so a refused start leaves the music playing and this screen
    // open.
    if (sections.empty() || !navigator || !gameplay) return false;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSound(SoundManager::GameSound::Lobby);
        sound->PlaySoundButton();
    }
    // Subscribes once for the life of the screen; repeating it on each start would run
    // OnPracticeOver several times per run. The Ref lets the handler do nothing once the screen is
    // gone.
    if (!watching) {
        watching = true;
        Engine::Ref<UIPractice> self(this);
        gameplay->OnPracticeOver.Subscribe([self](bool won) {
            if (self) self->OnPracticeOver(won);
        });
        // Back in the lobby, however the run was left: its banner comes back.
        gameplay->OnPracticeLeft.Subscribe([] { KestrelAdManager::SuspendBanner(false); });
    }
    Show(false, false);
    KestrelAdManager::SuspendBanner(true);
    navigator->PlayPractice(songId, diff, options);
    return true;
}

void UIPractice::OnPracticeOver(bool won) {
    const Zik::GameplayManager* gameplay = Zik::GameplayManager::Instance();
    if (textLastRun && gameplay) {
        const auto& tally = gameplay->Tally();
        // Good and NotBad hits are added together: 10 and 3 read as "13 good".
        textLastRun->SetText(fmt::format("{}  ·  {} perfect  ·  {} good  ·  {} missed",
                                         won ? "Played through" : "Lost", tally.Perfect(),
                                         tally.Good() + tally.NotBad(), tally.Missed()));
    }
    // Back to the lobby with no advertisement on the way, and here again.
    Engine::Ref<UIPractice> self(this);
    // The callback uses Show rather than Open, so section, rate and the result line stay as they
    // were.
    if (Zik::UIGameplayManager* ui = Zik::UIGameplayManager::Instance())
        ui->GoHome(
            false, "",
            [self] {
                if (self) self->Show(true, false);
            },
            0.5f);
}

void UIPractice::OnBackPressed() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    Show(false, false);
}

}  // namespace Kestrel::UI
