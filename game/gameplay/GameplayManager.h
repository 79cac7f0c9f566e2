#pragma once
// Owns one battle from its start to its end: score, misses, battle bar, live notes, the start
// timeline, and the end as a win (music over) or a loss (battle bar at zero).
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/content/CharacterDatabase.h"
#include "game/content/SongData.h"
#include "game/content/chart/Difficult.h"
#include "game/core/PracticeOptions.h"
#include "game/gameplay/BattleTally.h"
#include "game/gameplay/SongClock.h"
#include "game/gameplay/practice/PracticeRun.h"
#include "game/gameplay/replay/BattleRecorder.h"
#include "game/util/Singleton.h"

namespace Engine::UI {
class Camera;
}

namespace Kestrel {
class SpawnNoteManager;
class ButtonPress;
class MusicNote;
}  // namespace Kestrel

namespace Kestrel::Zik {

class AudioAssistant;
class UIGameplayManager;

class GameplayManager final : public Engine::Behaviour, public SingleInstance<GameplayManager> {
public:
    // Where a battle stands. A battle that has left `closing` (lost, stopped, restarted) is never
    // declared won by a closing wait that was started before.
    enum class BattleState { Idle, Starting, Running, Paused, Closing, Won, Lost };

    // Authored references.
    Engine::UI::Camera* GameplayCamera = nullptr;
    SpawnNoteManager* spawnNoteManager = nullptr;
    std::vector<ButtonPress*> ControlButtons;  // lanes 0..3
    // The battle's music and its screen, wired by the scene builder (empty: a battle with neither).
    Engine::Ref<AudioAssistant> music;
    Engine::Ref<UIGameplayManager> screen;

    std::array<std::vector<Engine::Ref<MusicNote>>, 4> CurrentPlayerNotes;  // per lane, oldest first
    std::vector<Engine::Ref<MusicNote>> CurrentEnemyNotes;

    float SpeedDefault = -768.0f;
    float MoveLength = 1920.0f;

    Engine::Event<int, float> OnPlayerSing;  // lane, hold time
    Engine::Event<int, float> OnEnemySing;
    // Every judged hit of a player note: lane, signed timing error in seconds (negative = early).
    // Unlike the sing events it is not cleared by a new battle: subscribers stay for the scene.
    Engine::Event<int, float> OnHitTiming;
    // A practice run is over: true when it was played through, false when misses lost it. Kept
    // across battles, like OnHitTiming.
    Engine::Event<bool> OnPracticeOver;
    // The player has left a practice run for the lobby (after it was over, or from the pause).
    Engine::Event<> OnPracticeLeft;

    // Where finished battles are kept as replays (the data directory's replays/); empty: nowhere.
    std::filesystem::path replayDirectory;
    // The end of a watched replay (won): it opens no result screen.
    Engine::Event<bool> OnWatchEnded;

    void Play(const std::string& songID, Database::Difficult songDiff, bool isMashup);
    // Plays the battle of `replay` (which must outlive the watch): its offsets and mashup draws,
    // nothing stored, nothing recorded, no first-battle guide; the presses come from whoever
    // presses the buttons for it (ReplayPlayer). Restart plays it again; EndWatch leaves it.
    void Watch(const Replay& replay);
    void EndWatch() { watched = nullptr; }
    bool Watching() const { return watched != nullptr; }
    // Every lane press and release as a button takes it (its moment on the song clock), and
    // every score tick of a held note.
    void RecordPress(int lane, double songTime, LanePress::Kind kind);
    // The next mashup opponent, as an index into a pool of `poolSize`: drawn, or the replay's.
    int PickMashupOpponent(int poolSize);
    const BattleRecorder& Recorder() const { return recorder; }
    // Changes with every start and stop of a battle.
    unsigned BattleToken() const { return battleToken; }
    void Play(const std::string& songID, Database::Difficult songDiff);
    // A practice run: the song from the chosen section, at the chosen rate (music stretched to it,
    // the song clock running at it), with no rewards, records or advertisements. It ends in
    // OnPracticeOver, or comes round again when its section loops. False (nothing starts) for a
    // song that is missing or has no notes to practise.
    bool PlayPractice(const std::string& songID, Database::Difficult songDiff,
                      const PracticeOptions& options);
    // Restarts the battle or the practice run being played.
    void Restart();
    // On the way home: the practice run (if one was played) is over for good.
    void LeavePractice();
    void PlayEditor();
    void Pause();
    void Resume();
    void Stop();
    // Started by the spawner on its own object when the song is over.
    Engine::Routine OnEndGame(float timeDelay);
    void WinGame();
    void LoseGame();
    // A track that decoded much shorter than its song: the battle is lost, never won (it would
    // otherwise end, as a win, when the short music does), and `reason` is logged.
    void LoseOnBrokenTrack(const std::string& reason);
    void AddScore(int value);
    void AddMiss();
    // How the player's notes were judged, for the combo counter and the result screens.
    void CountHit(BattleTally::Rating rating);
    void CountNoteMissed();
    void CountPressWithoutNote();
    // Whether the player's notes have begun by `songTime`: one of them has come within reach of
    // the line at `lineY` (or been judged). Until then a press that finds nothing costs nothing.
    bool PlayerNotesBegunBy(double songTime, float lineY);
    // Whether a press that finds nothing to hit at `songTime` costs a miss: once the player's
    // notes have begun, and from the start when watching a replay of a game that charged it so.
    bool StrayPressCosts(double songTime, float lineY);
    const BattleTally& Tally() const { return tally; }
    void AddBattleHealth(int value);
    void SetupCameraInGame(bool state);
    void SetupSingEvent();
    void SetupControlButtons();
    void ClearCurrentNotes();

    bool IsPlaying() const { return isPlaying; }
    float BtnLocalPosY() const { return btnLocalPosY; }
    const Database::SongData* SongData() const { return songData; }
    const Database::Song* SongDiffData() const { return songDiffData; }
    bool IsMashup() const { return isMashup; }
    // The practice run being played; null in a battle.
    const PracticeRun* Practice() const { return practice ? &*practice : nullptr; }
    void SetIsMashup(bool value) { isMashup = value; }
    const std::string& SongID() const { return songID; }
    Database::Difficult SongDiff() const { return songDiff; }
    int Score() const { return score; }
    int Miss() const { return miss; }
    int BattleHealth() const { return battleHealth; }
    float TimeDelay() const { return timeDelay; }
    BattleState State() const { return state; }
    // From the start countdown to the result screen's opening, paused or not.
    bool InBattle() const {
        return state == BattleState::Starting || state == BattleState::Running ||
               state == BattleState::Paused || state == BattleState::Closing;
    }
    const Database::StageInfo* StageData() const { return stageData; }

    // Timing of the player's notes: for every note whose head crossed the button line, the music
    // time of the crossing minus its chart time, in ms.
    const std::vector<float>& NoteTimingErrorsMs() const { return timingErrorsMs; }
    void RecordNoteCrossing(float errorMs, float spawnLagMs);
    // The same for the notes the spawner took in the frame they were due (not queued behind a chord).
    const std::vector<float>& OnTimeNoteErrorsMs() const { return onTimeErrorsMs; }
    // Music time now, seconds from the music start (negative before it): the song clock's.
    double MusicTime() const { return clock.Now(); }
    // The battle's music clock (see SongClock for the offsets' directions).
    const SongClock& Clock() const { return clock; }
    // Moves the clock to this frame if it has not moved yet. Platform events can be handled
    // before the clock's own turn at the start of a frame (the window pumps them first): a press
    // then is judged and recorded on this frame's clock, as one handled after it would be.
    void BringClockToFrame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Begin(const std::string& songID, Database::Difficult songDiff);
    bool MissesCanLose() const { return !practice || practice->options.missesCanLose; }
    void EndPractice(bool won);
    void TickClock();
    void BeginRecording();
    void KeepReplay(bool won);
    Engine::Routine OnStartMusic();
    Engine::Routine OnStartNoteMove();

    std::string songID;
    Database::Difficult songDiff = Database::Difficult::EASY;
    bool isMashup = false;
    const Database::SongData* songData = nullptr;
    const Database::Song* songDiffData = nullptr;
    const Database::StageInfo* stageData = nullptr;
    Engine::CoroutineHandle corStart, corNoteRunStart;
    bool isPlaying = false;
    bool playingBeforePause = false;
    int miss = 0;
    int score = 0;
    int battleHealth = 0;
    float btnLocalPosY = 0;
    float timeDelay = 0;
    BattleState state = BattleState::Idle;
    BattleState stateBeforePause = BattleState::Idle;
    // Changes with every start and every stop of a battle; a closing wait that finds another
    // value when it ends belongs to a battle that is over.
    unsigned battleToken = 0;
    // Song time at Play: the countdown starts 5 s before the music.
    static constexpr double PLAY_SONG_TIME = -5.0;
    SongClock clock;
    int clockParticipant = -1;
    int64_t clockFrame = -1;  // the frame the clock last moved in
    std::vector<float> timingErrorsMs;
    std::vector<float> onTimeErrorsMs;
    BattleTally tally;
    bool playerNotesBegun = false;
    BattleRecorder recorder;
    const Replay* watched = nullptr;
    size_t nextMashupPick = 0;
    std::optional<PracticeRun> practice;
    std::shared_ptr<Engine::AudioClip> practiceSong, practiceVoice;  // stretched to its rate
};

}  // namespace Kestrel::Zik
