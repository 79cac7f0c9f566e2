#include "game/gameplay/GameplayManager.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/content/DatabaseManager.h"
#include "game/content/GameConfig.h"
#include "game/core/BattleInProgress.h"
#include "game/core/BattlePort.h"
#include "game/core/SoundManager.h"
#include "game/core/Yielders.h"
#include "game/gameplay/AudioAssistant.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/MusicNote.h"
#include "game/gameplay/SpawnNoteManager.h"
#include "game/gameplay/UICountdown.h"
#include "game/gameplay/UIFirstBattleGuide.h"
#include "game/gameplay/UIGameplayInfo.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/UIGameplayStage.h"
#include "game/gameplay/UIPause.h"
#include "game/gameplay/practice/PracticeSections.h"
#include "game/gameplay/replay/ChartHash.h"
#include "game/gameplay/replay/ReplayLibrary.h"
#include "game/player/PlayerDataManager.h"
#include "game/util/Random.h"

namespace Kestrel::Zik {

using Database::Difficult;
using Utils::GameConfig;

namespace {
// The notes the spawner will hand to the player: the section owner's lanes of player sections and
// the other singer's lanes of the opponent's, up to the end of the music.
// `first`, `end`: the chart sections played (a practice run plays fewer).
int PlayerNotesOf(const Database::Song& chart, const Database::SongData& song, size_t first, size_t end) {
    float musicLength = song.GetMusicLength();
    if (musicLength <= 0) musicLength = song.authoredLength;
    int count = 0;
    for (size_t i = first; i < end && i < chart.notes.size(); ++i) {
        const auto& section = chart.notes[i];
        if (!section) continue;
        for (const Database::ChartNote& n : section->sectionData)
            if (section->playerSection != (n.pos >= 4) &&
                n.timeStart - song.timeDataOffset <= musicLength * 1000.0f)
                ++count;
    }
    return count;
}
}  // namespace

void GameplayManager::Awake() {
    RegisterInstance();
    timingErrorsMs.reserve(4096);
    onTimeErrorsMs.reserve(4096);
    // The clock moves at the start of every frame, before anything reads it.
    if (Engine::Application* app = Engine::Application::Current())
        clockParticipant =
            app->AddParticipant(Engine::FramePhase::PlatformEvents, [this] { BringClockToFrame(); });
}

void GameplayManager::OnDestroy() {
    ClearInstance();
    if (Engine::Application* app = Engine::Application::Current(); app && clockParticipant >= 0)
        app->RemoveParticipant(clockParticipant);
    clockParticipant = -1;
}

void GameplayManager::BringClockToFrame() {
    if (clockFrame == Engine::Time::frameCount()) return;
    clockFrame = Engine::Time::frameCount();
    TickClock();
}

void GameplayManager::TickClock() {
    std::optional<SongClock::Heard> heard;
    if (AudioAssistant* audio = music.Get())
        heard = audio->HeardMusic(clock.AudioOffset(), clock.PlaybackRate());
    clock.Advance(Engine::Time::frameStampNanoseconds(), Engine::Time::deltaScaledNanoseconds(), heard);
}

void GameplayManager::OnEnable() {
    for (auto& lane : CurrentPlayerNotes) {
        lane.clear();
        lane.reserve(64);
    }
    CurrentEnemyNotes.clear();
    CurrentEnemyNotes.reserve(1024);
}

void GameplayManager::Play(const std::string& id, Difficult diff, bool mashup) {
    isMashup = mashup;
    Play(id, diff);
}

void GameplayManager::Play(const std::string& id, Difficult diff) {
    practice.reset();
    Begin(id, diff);
}

bool GameplayManager::PlayPractice(const std::string& id, Difficult diff, const PracticeOptions& options) {
    const Database::SongData* song =
        DatabaseManager::Instance() ? DatabaseManager::Instance()->GetSongData(id) : nullptr;
    const std::vector<PracticeSection> sections =
        song ? PracticeSections::Of(song->GetSongDataDiff(diff), song->timeDataOffset)
             : std::vector<PracticeSection>{};
    if (sections.empty()) {
        Engine::Log::Warning("[Dravik] Practice Error: no notes to practise in song: " + id);
        return false;
    }
    watched = nullptr;  // a practice run is never a watched replay
    PracticeRun run;
    run.repetitions = practice && practice->options.loopSection && songID == id && songDiff == diff &&
                              practice->options.section == options.section && state == BattleState::Won
                          ? practice->repetitions + 1
                          : 0;
    run.options = options;
    run.options.rate = PracticeOptions::SnapRate(options.rate);
    run.options.section = std::clamp(options.section, 0, int(sections.size()) - 1);
    run.section = sections[size_t(run.options.section)];
    isMashup = false;
    practice = run;
    Begin(id, diff);
    return true;
}

void GameplayManager::Begin(const std::string& id, Difficult diff) {
    isPlaying = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::Lobby);
    if (music) music->StopMusic();
    ClearCurrentNotes();
    SetupControlButtons();
    SetupSingEvent();

    songID = id;
    songDiff = diff;
    songData = DatabaseManager::Instance() ? DatabaseManager::Instance()->GetSongData(songID) : nullptr;
    if (!songData) {
        // Nothing to play: the battle does not start and the screen stays as it was.
        Engine::Log::Warning("[Dravik] Play Error: Not found song: " + songID);
        songDiffData = nullptr;
        state = BattleState::Idle;
        ++battleToken;
        return;
    }
    songDiffData = &songData->GetSongDataDiff(songDiff);
    stageData = DatabaseManager::Instance()->GetStageInfo(songID);
    if (practice) {
        std::tie(practiceSong, practiceVoice) =
            DatabaseManager::Instance()->songTracks.Prepare(songData, practice->options.rate);
    } else {
        practiceSong.reset();
        practiceVoice.reset();
        DatabaseManager::Instance()->songTracks.Prepare(songData);
    }

    ++battleToken;
    state = BattleState::Starting;
    BattleInProgress::Set(true);
    timingErrorsMs.clear();
    onTimeErrorsMs.clear();

    if (UIGameplayManager* ui = screen.Get()) {
        ui->SetGameplayRaycaster(true);
        if (ui->uiGameplayInfo) ui->uiGameplayInfo->Init(songData, songDiff, stageData);
        if (ui->uiGameplayInfo && practice)
            ui->uiGameplayInfo->ShowPractice(practice->options.rate, practice->section.startSeconds,
                                             practice->options.loopSection
                                                 ? std::optional<double>(practice->section.endSeconds)
                                                 : std::nullopt);
        if (ui->uiGameplayStage) ui->uiGameplayStage->Init(stageData);
        if (!watched && !practice && ui->firstBattleGuide && ui->firstBattleGuide->ShouldShow(songID))
            ui->firstBattleGuide->Begin();
    }

    score = 0;
    battleHealth = GameConfig::BATTLE_HEALTH;
    miss = 0;
    playerNotesBegun = false;
    const size_t lastSection = practice && practice->options.loopSection
                                   ? size_t(practice->section.endChartSection)
                                   : songDiffData->notes.size();
    tally.Reset(PlayerNotesOf(*songDiffData, *songData,
                              practice ? size_t(practice->section.firstChartSection) : 0, lastSection));

    if (watched) {
        clock.SetOffsets(watched->audioOffsetMs / 1000.0, watched->visualOffsetMs / 1000.0);
        nextMashupPick = 0;
    } else if (PlayerDataManager* player = PlayerDataManager::Instance()) {
        clock.SetOffsets(player->GetAudioOffsetMs() / 1000.0, player->GetVisualOffsetMs() / 1000.0);
    }
    // A practice run is not recorded: it stores nothing.
    if (!watched && !practice) BeginRecording();
    if (practice) {
        // The countdown's five seconds end where the section's music starts; the clock stands
        // until the stretched tracks are ready (OnStartMusic).
        clock.SetPlaybackRate(practice->options.rate);
        clock.Begin(practice->section.startSeconds + PLAY_SONG_TIME * practice->options.rate,
                    Engine::Time::frameStampNanoseconds());
        clock.Pause();
    } else {
        clock.SetPlaybackRate(1.0);
        clock.Begin(PLAY_SONG_TIME, Engine::Time::frameStampNanoseconds());
    }
    StopCoroutine(corStart);
    corStart = StartCoroutine(OnStartMusic());
    StopCoroutine(corNoteRunStart);
    if (!practice) corNoteRunStart = StartCoroutine(OnStartNoteMove());
}

void GameplayManager::Watch(const Replay& replay) {
    watched = &replay;
    Play(replay.song, replay.difficulty, replay.mashup);
}

void GameplayManager::BeginRecording() {
    Replay header;
    header.song = songID;
    header.difficulty = songDiff;
    header.mashup = isMashup;
    header.seed = Random::IsSeeded() ? Random::SeedValue() : 0;
    header.audioOffsetMs = int(std::lround(clock.AudioOffset() * 1000.0));
    header.visualOffsetMs = int(std::lround(clock.VisualOffset() * 1000.0));
    header.chartHash = ChartHash::OfSong(*songData, songDiff);
    const Engine::DateTime now = Engine::WallClock::UtcNow();
    header.recordedAt = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", now.Year(), now.Month(),
                                    now.Day(), now.Hour(), now.Minute(), now.Second());
    recorder.Begin(std::move(header), size_t(tally.ChartNotes()),
                   std::max(songData->GetMusicLength(), songData->authoredLength));
}

bool GameplayManager::PlayerNotesBegunBy(double songTime, float lineY) {
    if (playerNotesBegun) return true;
    playerNotesBegun = tally.Perfect() + tally.Good() + tally.NotBad() + tally.Missed() > 0;
    for (const auto& lane : CurrentPlayerNotes)
        for (const auto& ref : lane)
            if (const MusicNote* note = ref.Get(); note && note->isActive)
                playerNotesBegun =
                    playerNotesBegun || note->LaneYAt(songTime) - lineY <= GameConfig::OFFSET_HIT_NOT_BAD;
    return playerNotesBegun;
}

bool GameplayManager::StrayPressCosts(double songTime, float lineY) {
    return (watched && watched->StrayPressesCostFromTheStart()) || PlayerNotesBegunBy(songTime, lineY);
}

void GameplayManager::RecordPress(int lane, double songTime, LanePress::Kind kind) {
    if (!watched && !practice && InBattle()) recorder.Press(lane, songTime, clock.Now(), kind);
}

int GameplayManager::PickMashupOpponent(int poolSize) {
    if (watched && nextMashupPick < watched->mashupPicks.size())
        return watched->mashupPicks[nextMashupPick++];
    const int index = Random::Range(0, poolSize);
    if (!watched && !practice) recorder.MashupPick(index);
    return index;
}

void GameplayManager::KeepReplay(bool won) {
    if (!recorder.Finish(won, score, miss)) return;  // kept once
    if (!replayDirectory.empty()) ReplayLibrary(replayDirectory).Keep(recorder.Recording());
}

void GameplayManager::Restart() {
    if (practice) {
        const PracticeOptions options = practice->options;
        PlayPractice(songID, songDiff, options);
    } else {
        Play(songID, songDiff);
    }
}

void GameplayManager::PlayEditor() {
    Play(songID, songDiff);
}

Engine::Routine GameplayManager::OnStartMusic() {
    UIGameplayManager* ui = screen.Get();
    UICountdown* countdown = ui ? ui->uiCountdown : nullptr;
    if (music) {
        if (practice)
            music->LoadMusic(practiceSong, practiceVoice);
        else
            music->LoadMusic(songData->clipSong, songData->clipVoice);
    }
    if (ui) ui->SetPauseInteractable(false);
    if (countdown) countdown->SetActiveBG(true);
    if (practice) {
        // A stretch takes seconds on the workers: the countdown waits for it, frame by frame (a
        // simulated clock blocks instead, as below), so the section starts with its music.
        while (music && !music->IsMusicReady()) {
            const Engine::Application* app = Engine::Application::Current();
            if (!app || !app->RealTimeClock()) {
                music->WaitForMusic();
                break;
            }
            co_await Yielders::EndOfFrame();
        }
        clock.Resume();
        corNoteRunStart = StartCoroutine(OnStartNoteMove());
    }
    co_await Yielders::Get(1.0f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReady(3);
    co_await Yielders::Get(1.0f);
    if (countdown) countdown->CountStart(2, 0.3f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReady(2);
    co_await Yielders::Get(1.0f);
    if (countdown) countdown->CountStart(1, 0.3f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReady(1);
    co_await Yielders::Get(1.0f);
    if (countdown) countdown->CountStart(0, 0.3f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReady(0);
    if (countdown) countdown->SetActiveBG(false);
    co_await Yielders::Get(1.0f);
    // The tracks have been decoding on a worker since the song was chosen, and in real time they
    // are long done by now. If not, the start waits here frame by frame and begins as far in as it
    // is late. A simulated clock runs frames faster than any worker, so there the frame waits
    // instead (counted), which keeps a headless battle's timeline exact.
    if (AudioAssistant* audio = music.Get()) {
        while (!audio->IsMusicReady()) {
            const Engine::Application* app = Engine::Application::Current();
            if (!app || !app->RealTimeClock()) {
                audio->WaitForMusic();
                break;
            }
            co_await Yielders::EndOfFrame();
        }
    }
    // The tracks begin where the clock says the player should be hearing them by the time the
    // start reaches his ears: as far in as the waits overshot (long frames), plus the output's
    // latency and his audio offset. A negative lead (an early-hearing player) waits for its frame.
    // In a practice run the lead is real seconds of song time at its rate, and the tracks,
    // stretched to it, hold a song second in 1 / rate of theirs.
    const double rate = clock.PlaybackRate();
    const double musicStart = practice ? practice->section.startSeconds : 0.0;
    const double lead = ((music ? music->OutputLead() : 0.0) + clock.AudioOffset()) * rate;
    while (clock.Now() + lead < musicStart) co_await Engine::NextFrame{};
    if (music) music->PlayMusic((clock.Now() + lead) / rate);
    if (ui && ui->uiGameplayInfo) ui->uiGameplayInfo->StartCountDown();
    if (ui) ui->SetPauseInteractable(true);
}

Engine::Routine GameplayManager::OnStartNoteMove() {
    timeDelay = MoveLength / -(songDiffData->speed * SpeedDefault);
    if (practice) {
        // From the countdown on: the section's first notes are already on their way when the
        // music comes in (one spawned late starts as far down its fall as it is late).
        if (spawnNoteManager)
            spawnNoteManager->PlayFrom(
                (clock.Now() + timeDelay) * 1000.0, practice->section.firstChartSection,
                practice->options.loopSection ? practice->section.endChartSection : -1);
        isPlaying = true;
        if (state == BattleState::Starting) state = BattleState::Running;
        co_return;
    }
    co_await Yielders::Get(5.0f - timeDelay);
    const float wait = Yielders::Round(5.0f - timeDelay);
    // The spawner's clock starts where it would have at the exact end of the wait. A negative
    // wait (a chart slower than 0.5) is due at Play: its notes stay late by the difference.
    const double due = PLAY_SONG_TIME + std::max(0.0, double(Engine::Time::ToNanoseconds(wait)) * 1e-9);
    if (spawnNoteManager) spawnNoteManager->Play((clock.Now() - due) * 1000.0);
    isPlaying = true;
    if (state == BattleState::Starting) state = BattleState::Running;
}

void GameplayManager::Pause() {
    playingBeforePause = isPlaying;
    stateBeforePause = state;
    isPlaying = false;
    if (music) music->PauseMusic();
    Engine::Time::SetTimeScale(0);
    clock.Pause();
    state = BattleState::Paused;
    if (UIGameplayManager* ui = screen.Get(); ui && ui->uiPause) ui->uiPause->Show(true, false);
}

void GameplayManager::Resume() {
    if (state != BattleState::Paused) {
        // Not paused by the battle (or the battle ended meanwhile): only the clocks come back.
        if (music) music->ResumeMusic();
        Engine::Time::SetTimeScale(1);
        clock.Resume();
        return;
    }
    // A battle in its closing wait stays closing: spawning again would start a second closing.
    isPlaying = stateBeforePause == BattleState::Closing
                    ? false
                    : (playingBeforePause || stateBeforePause == BattleState::Running);
    state = stateBeforePause;
    if (music) music->ResumeMusic();
    Engine::Time::SetTimeScale(1);
    clock.Resume();
}

void GameplayManager::Stop() {
    isPlaying = false;
    ++battleToken;
    StopCoroutine(corStart);
    StopCoroutine(corNoteRunStart);
    ClearCurrentNotes();
    if (music) music->StopMusic();
    Engine::Time::SetTimeScale(1);
    clock.End();
    state = BattleState::Idle;
    BattleInProgress::Set(false);
}

Engine::Routine GameplayManager::OnEndGame(float delay) {
    isPlaying = false;
    if (state == BattleState::Closing) co_return;  // one closing per battle
    state = BattleState::Closing;
    const unsigned token = battleToken;
    // A practice's notes fall at its rate; a looped section comes round again sooner.
    if (practice)
        co_await Engine::WaitForSeconds(float(timeDelay / clock.PlaybackRate()) +
                                        (practice->options.loopSection ? 1.0f : delay));
    else
        co_await Engine::WaitForSeconds(timeDelay + delay);
    // Lost, restarted or left meanwhile: that battle is over and is not won now.
    if (token != battleToken || (state != BattleState::Closing && state != BattleState::Paused)) co_return;
    Stop();
    WinGame();
}

void GameplayManager::WinGame() {
    state = BattleState::Won;
    if (watched) {
        OnWatchEnded.Invoke(true);
        return;
    }
    if (practice) {
        EndPractice(true);
        return;
    }
    KeepReplay(true);
    if (PlayerDataManager* player = PlayerDataManager::Instance()) {
        PlayerData::PlayerSongData record = player->GetSongData(songID);
        int& best = songDiff == Difficult::EASY     ? record.ScoreEasy
                    : songDiff == Difficult::NORMAL ? record.ScoreNormal
                                                    : record.ScoreHard;
        tally.SetNewBest(score > best);
        if (score > best) best = score;
        player->SetSongData(songID, record);
    }
    if (BattlePort::Current().HasLobby()) {
        BattlePort::Current().ReloadCurrentCategory();
        BattlePort::Current().OpenUiWin(songID, songDiff);
    }
}

void GameplayManager::LoseGame() {
    Stop();
    state = BattleState::Lost;
    if (watched) {
        OnWatchEnded.Invoke(false);
        return;
    }
    if (practice) {
        EndPractice(false);
        return;
    }
    KeepReplay(false);
    BattlePort::Current().OpenUiLose(songID, songDiff);
}

void GameplayManager::LeavePractice() {
    if (!practice) return;
    practice.reset();
    practiceSong.reset();
    practiceVoice.reset();
    OnPracticeLeft.Invoke();
}

void GameplayManager::EndPractice(bool won) {
    // Nothing is stored and no screen of rewards opens: the section comes round again, or whoever
    // started the run takes the player back.
    if (won && practice->options.loopSection) {
        const PracticeOptions options = practice->options;
        PlayPractice(songID, songDiff, options);
        return;
    }
    OnPracticeOver.Invoke(won);
}

void GameplayManager::LoseOnBrokenTrack(const std::string& reason) {
    if (state == BattleState::Lost) return;
    Engine::Log::Errorf("Content", "{}; song \"{}\" cannot be played", reason, songID);
    LoseGame();
}

void GameplayManager::AddScore(int value) {
    score += value;
    if (UIGameplayManager* ui = screen.Get(); ui && ui->uiGameplayInfo)
        ui->uiGameplayInfo->UpdateScore(score);
}

void GameplayManager::AddMiss() {
    miss += 1;
    if (UIGameplayManager* ui = screen.Get(); ui && ui->uiGameplayInfo) ui->uiGameplayInfo->UpdateMiss(miss);
}

void GameplayManager::CountHit(BattleTally::Rating rating) {
    tally.Hit(rating);
    if (UIGameplayManager* ui = screen.Get(); ui && ui->uiGameplayInfo)
        ui->uiGameplayInfo->UpdateCombo(tally.Combo());
}

void GameplayManager::CountNoteMissed() {
    tally.NoteMissed();
    if (UIGameplayManager* ui = screen.Get(); ui && ui->uiGameplayInfo) ui->uiGameplayInfo->UpdateCombo(0);
}

void GameplayManager::CountPressWithoutNote() {
    tally.PressWithoutNote();
    if (UIGameplayManager* ui = screen.Get(); ui && ui->uiGameplayInfo) ui->uiGameplayInfo->UpdateCombo(0);
}

void GameplayManager::AddBattleHealth(int value) {
    battleHealth = Engine::Mathf::Clamp(battleHealth + value, 0, 50);
    if (battleHealth == 0 && MissesCanLose()) LoseGame();
    if (UIGameplayManager* ui = screen.Get(); ui && ui->uiGameplayInfo)
        ui->uiGameplayInfo->UpdateBattleBar(battleHealth);
}

void GameplayManager::SetupCameraInGame(bool state_) {
    if (state_) {
        if (UIGameplayManager* ui = screen.Get(); ui && ui->my) ui->my->SetWorldCamera(GameplayCamera);
    }
    if (GameplayCamera) GameplayCamera->gameObject()->SetActive(state_);
}

void GameplayManager::SetupSingEvent() {
    OnPlayerSing.Clear();
    OnEnemySing.Clear();
    UIGameplayManager* ui = screen.Get();
    UIGameplayStage* stage = ui ? ui->uiGameplayStage : nullptr;
    if (!stage) return;
    Engine::Ref<UIGameplayStage> ref(stage);
    OnPlayerSing.Subscribe([ref](int lane, float hold) {
        if (auto* s = ref.Get()) s->OnPlayerSongAction(lane, hold);
    });
    OnEnemySing.Subscribe([ref](int lane, float hold) {
        if (auto* s = ref.Get()) s->OnEnemySongAction(lane, hold);
    });
}

void GameplayManager::SetupControlButtons() {
    for (size_t i = 0; i < ControlButtons.size(); ++i)
        if (ControlButtons[i]) ControlButtons[i]->Init(int(i));
    if (!ControlButtons.empty() && ControlButtons[0]) btnLocalPosY = ControlButtons[0]->LaneY();
}

void GameplayManager::ClearCurrentNotes() {
    for (auto& lane : CurrentPlayerNotes) {
        for (const Engine::Ref<MusicNote>& ref : lane)
            if (MusicNote* note = ref.Get(); note && note->isActiveAndEnabled()) note->Despawn();
        lane.clear();
    }
    for (const Engine::Ref<MusicNote>& ref : CurrentEnemyNotes)
        if (MusicNote* note = ref.Get(); note && note->isActiveAndEnabled()) note->Despawn();
    CurrentEnemyNotes.clear();
}

void GameplayManager::RecordNoteCrossing(float errorMs, float spawnLagMs) {
    timingErrorsMs.push_back(errorMs);
    if (spawnLagMs < 1000.0f / 60.0f) onTimeErrorsMs.push_back(errorMs);
}

}  // namespace Kestrel::Zik
