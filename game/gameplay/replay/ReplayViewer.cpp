/*
 * Runs a watch as two coroutines: Begin covers the screen, starts the battle and creates the
 * player, and GoBack takes it down again. Watch starts the first; the battle's end event or
 * StopWatching starts the second. A set replay_ means a watch is running, ending_ lets one way
 * back start per watch, and routine_ holds the current coroutine so the next step can stop it.
 */
#include "game/gameplay/replay/ReplayViewer.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/content/DatabaseManager.h"
#include "game/core/BattlePort.h"
#include "game/core/Yielders.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/replay/ChartHash.h"
#include "game/gameplay/replay/ReplayPlayer.h"

namespace Kestrel::Zik {

namespace {
constexpr float FADE = 0.5f;
}

// Defined here because the header only declares ReplayPlayer, and destroying the unique_ptr to it
// needs the full type.
ReplayViewer::ReplayViewer() = default;
ReplayViewer::~ReplayViewer() = default;

void ReplayViewer::Awake() {
    RegisterInstance();
}

void ReplayViewer::OnDestroy() {
    if (GameplayManager* gm = battle.Get()) {
        // The handler captures `this`, so it must not stay subscribed once the viewer is gone.
        if (endHandler_) gm->OnWatchEnded.Unsubscribe(endHandler_);
        if (replay_) gm->EndWatch();
    }
    player_.reset();
    ClearInstance();
}

std::optional<std::string> ReplayViewer::CannotWatch(const Replay& replay) {
    const DatabaseManager* database = DatabaseManager::Instance();
    const Database::SongData* song = database ? database->GetSongData(replay.song) : nullptr;
    if (!song)
        return fmt::format("This replay is of the song \"{}\", which this game does not have.", replay.song);
    const std::string diff(Database::DifficultName(replay.difficulty));
    // The hash covers the chosen difficulty's chart, so presses are not played against notes other
    // than those they were recorded on.
    if (ChartHash::OfSong(*song, replay.difficulty) != replay.chartHash)
        return fmt::format(
            "The {} chart of \"{}\" has changed since this replay was recorded, so it would not play "
            "back as it was played; it is refused.",
            diff, replay.song);
    for (int pick : replay.mashupPicks)
        if (pick >= database->CharacterMashupCount())
            return fmt::format("This replay's \"Everyone Sings it\" opponents are not all in this game.");
    return std::nullopt;
}

std::optional<std::string> ReplayViewer::Watch(Replay replay, std::function<void()> leave,
                                               std::function<void()> back) {
    // The checks run before anything is stored, so a refused call leaves a running watch and its
    // callbacks untouched.
    if (replay_) return std::string("A replay is already being watched.");
    if (!input || !battle) return std::string("Replays cannot be watched here.");
    if (auto why = CannotWatch(replay)) return why;
    replay_ = std::move(replay);
    leave_ = std::move(leave);
    back_ = std::move(back);
    ending_ = false;
    pressesPlayed_ = 0;
    StopCoroutine(routine_);
    routine_ = StartCoroutine(Begin());
    return std::nullopt;
}

Engine::Routine ReplayViewer::Begin() {
    BattlePort::Current().OpenLoading(true, FADE);
    co_await Yielders::Get(FADE);
    if (leave_) leave_();
    GameplayManager* gm = battle.Get();
    // The battle or the replay may go away during a wait, so both are looked up again before use,
    // here and after the last wait.
    if (!gm || !replay_) co_return;
    gm->SetupCameraInGame(true);
    BattlePort::Current().SetDisableWhenPlayGame(false);
    co_await Yielders::Get(FADE);
    BattlePort::Current().OpenLoading(false, FADE);
    // The battle starts once the overlay has gone: while it fades it still covers the lane
    // buttons, and presses of the countdown's first moments would find it instead of them.
    co_await Yielders::Get(FADE);
    gm = battle.Get();
    if (!gm || !replay_) co_return;
    if (endHandler_) gm->OnWatchEnded.Unsubscribe(endHandler_);
    // The flag is ignored: a win and a loss lead back the same way.
    endHandler_ = gm->OnWatchEnded.Subscribe([this](bool) {
        if (ending_) return;
        ending_ = true;
        StopCoroutine(routine_);
        routine_ = StartCoroutine(GoBack(END_HOLD));
    });
    gm->Watch(*replay_);
    if (badge) badge->SetActive(true);
    // The player keeps a reference to the presses inside replay_, so player_ has to be reset
    // before replay_ is, as GoBack does.
    if (Engine::Application* app = Engine::Application::Current())
        player_ = std::make_unique<ReplayPlayer>(*app, *input, *gm, *replay_);
}

int ReplayViewer::PressesPlayed() const {
    return player_ ? player_->presses() : pressesPlayed_;
}

void ReplayViewer::StopWatching() {
    if (!replay_ || ending_) return;
    // This also works while Begin is still waiting: its coroutine is stopped before it reaches the
    // battle, and GoBack copes with there being no player.
    ending_ = true;
    StopCoroutine(routine_);
    routine_ = StartCoroutine(GoBack(0));
}

// At a battle's end `hold` is END_HOLD, so back_ runs after about 1.5 + 0.5 = 2 seconds; from
// StopWatching it is 0 and only the fade is waited for.
Engine::Routine ReplayViewer::GoBack(float hold) {
    if (hold > 0) co_await Yielders::Get(hold);
    // Saved before the player goes, so that PressesPlayed still has the count afterwards.
    if (player_) pressesPlayed_ = player_->presses();
    player_.reset();
    if (badge) badge->SetActive(false);
    GameplayManager* gm = battle.Get();
    if (gm && endHandler_) gm->OnWatchEnded.Unsubscribe(endHandler_);
    endHandler_ = 0;
    UIGameplayManager* ui = screen.Get();
    if (!back_) {
        // Started from the lobby: home as a battle goes, without an advertisement.
        if (ui) ui->GoHome(false, "", nullptr, FADE);
        if (gm) gm->EndWatch();
        replay_.reset();
        co_return;
    }
    if (ui) ui->SetGameplayRaycaster(false);
    if (gm) gm->Stop();
    BattlePort::Current().OpenLoading(true, FADE);
    co_await Yielders::Get(FADE);
    // Left until the fade has been waited out, so the change of screen happens behind the overlay.
    if (gm) gm->EndWatch();
    // replay_ is still set during this call, so IsWatching() is true and a new Watch from inside
    // it would be refused.
    back_();
    replay_.reset();
    BattlePort::Current().OpenLoading(false, FADE);
}

}  // namespace Kestrel::Zik
