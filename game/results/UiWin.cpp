/*
 * Settles a won battle: works out the gold, offers it plainly or multiplied, pays it once chosen
 * and leads back home. Init fixes the amount and fills in the texts, while Show handles the
 * sounds, the effect and the borrowed camera. Both payment routes, OnClickCollect and OnRewarded,
 * credit the player first and then start Leave, which waits a second before asking the battle
 * screen to go home. Watching a replay only hides and shows the screen without calling Init, so
 * the gold and the rating counter are not touched by it.
 */
#include "game/results/UiWin.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/content/DatabaseManager.h"
#include "game/content/GameConfig.h"
#include "game/core/BattlePort.h"
#include "game/core/CoinFly/EffectGetCoin.h"
#include "game/core/SoundManager.h"
#include "game/core/Yielders.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/UIPointBar.h"
#include "game/gameplay/replay/ReplayViewer.h"
#include "game/player/PlayerDataManager.h"
#include "game/results/ForceBar.h"
#include "game/results/OwnSongPayout.h"
#include "game/results/ResultDetailLine.h"
#include "game/results/ResultReplay.h"

namespace Kestrel::UI {

using Database::Difficult;

void UiWin::OnCreated() {
    RegisterInstance();
    // A player hammering the lanes as the battle ends must not tap the screen's buttons.
    if (btnCollectGold) btnCollectGold->SetPressGuard(PRESS_GUARD_SECONDS);
    if (btnX3Coin) btnX3Coin->SetPressGuard(PRESS_GUARD_SECONDS);
    if (btnReplay) btnReplay->SetPressGuard(PRESS_GUARD_SECONDS);
    if (btnCollectGold) btnCollectGold->onClick.Subscribe([this] { OnClickCollect(); });
    if (btnX3Coin) btnX3Coin->onClick.Subscribe([this] { OnClickMultiply(); });
    if (btnReplay) btnReplay->onClick.Subscribe([this] { OnClickReplay(); });
}

void UiWin::OnDestroy() {
    ClearInstance();
}

bool UiWin::IsShown() const {
    return gameObject()->activeInHierarchy();
}

void UiWin::Show(bool isShown, bool isHideMain) {
    UICanvas::Show(isShown, isHideMain);
    if (!isShown) {
        // The battle view was lent to the lobby camera for this screen; left there it would stay
        // drawn over the lobby (its canvas sorts above it). It goes back to its own camera, which
        // is off until the next battle switches it on.
        Zik::UIGameplayManager* ui = screen.Get();
        Zik::GameplayManager* gameplay = battle.Get();
        // The camera is handed back only if the canvas still uses the lobby's, so hiding the
        // screen twice, or hiding it when nothing was lent, changes nothing.
        if (ui && ui->my && gameplay && ui->my->worldCamera() == BattlePort::Current().LobbyCamera())
            ui->my->SetWorldCamera(gameplay->GameplayCamera);
        return;
    }
    if (effectWin) effectWin->SetActive(true);
    if (Zik::UIGameplayManager* ui = screen.Get()) ui->SetupWhenShowPopupWinLose(true);
    SetInteractableButton(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundWinClip();
    StartCoroutine(PlayWinMusicLater());
}

// Stopping the coroutines drops whatever is still waiting: the win music, the rating popup and a
// Leave in its first second.
void UiWin::OnDisable() {
    if (effectWin) effectWin->SetActive(false);
    StopAllCoroutines();
}

Engine::Routine UiWin::PlayWinMusicLater() {
    co_await Engine::WaitForSeconds(3.5f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::Win);
}

// Prepares the screen for one win. Every call may advance the rating counter, so call it once per
// battle and not merely to refresh the texts.
void UiWin::Init(const std::string& songId, Difficult diff) {
    GetDateEndGame(songId, diff);
    if (const Zik::GameplayManager* gameplay = battle.Get(); gameplay && txtDetail) {
        const Database::SongData* song = Zik::DatabaseManager::Instance()
                                             ? Zik::DatabaseManager::Instance()->GetSongData(songId)
                                             : nullptr;
        const int maximum = song ? song->GetMaxScore(diff) : 0;
        txtDetail->SetText(ResultDetailLine::Format(gameplay->Tally(), gameplay->Score(), maximum, true));
    }
    const Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    const Zik::GameplayManager* gameplay = battle.Get();
    // Without a database the song counts as authored and pays the full win.
    const bool ownSong = database && database->ownSongsDictionary.Find(songId);
    // An own song pays by the notes hit, and 0 when the battle is gone. A single hit note gives 1
    // / 2 = 0 gold, which also hides the multiply button below.
    gold = !ownSong ? Utils::GameConfig::GOLD_WIN : gameplay ? OwnSongPayout::Gold(gameplay->Tally()) : 0;
    if (txtCoin) txtCoin->SetText(fmt::format(fmt::runtime(TEXT_COLLECT), gold));
    // Nothing to multiply: no advertisement is offered for it.
    if (btnX3Coin) btnX3Coin->gameObject()->SetActive(gold > 0);
    // OnRewarded disables this button, so a new win has to enable it again.
    if (btnCollectGold) btnCollectGold->SetInteractable(true);

    Engine::KeyValueStore& store = Engine::PlayerPrefs::Store();
    // The number of wins to count before the rating popup, adjustable remotely, 2 by default.
    const int n = BattlePort::Current().RemoteInt("config_show_rate_gamee", 2);
    const std::string isShowRate(PlayerData::PlayerPrefsKey::IS_SHOW_RATE);
    const std::string numberWin(PlayerData::PlayerPrefsKey::NUMBER_WIN_SHOW_RATE);
    // With the default of 2, the first two wins raise the counter to 1 and 2, and the third finds
    // 2 < 2 false and schedules the popup. Once the flag is set this branch is taken on each win,
    // so the popup is not scheduled again; the counter keeps rising and saturates instead of
    // overflowing.
    if (store.GetInt(isShowRate, 0) != 0 || store.GetInt(numberWin, 0) < n) {
        store.SetInt(numberWin, Engine::Saturating::Add(store.GetInt(numberWin, 0), 1));
        return;
    }
    StartCoroutine(ShowRateLater());
    store.SetInt(isShowRate, 1);
}

Engine::Routine UiWin::ShowRateLater() {
    co_await Engine::WaitForSeconds(0.5f);
    BattlePort::Current().ShowRatePopup();
}

// Gives the score bar the stored best for this difficulty, not the score of the battle just
// played. Any difficulty other than easy or normal reads the hard record, and a missing player or
// song leaves its value at 0.
void UiWin::GetDateEndGame(const std::string& songId, Difficult diff) {
    int best = 0;
    if (Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance()) {
        const PlayerData::PlayerSongData record = player->GetSongData(songId);
        best = diff == Difficult::EASY     ? record.ScoreEasy
               : diff == Difficult::NORMAL ? record.ScoreNormal
                                           : record.ScoreHard;
    }
    const Database::SongData* song =
        Zik::DatabaseManager::Instance() ? Zik::DatabaseManager::Instance()->GetSongData(songId) : nullptr;
    const int maximum = song ? song->GetMaxScore(diff) : 0;
    if (uiPointBar) uiPointBar->Init(best, maximum, diff);
}

void UiWin::SetInteractableButton(bool state) {
    if (btnCollectGold) btnCollectGold->SetInteractable(state);
    if (btnX3Coin) btnX3Coin->SetInteractable(state);
    if (btnReplay) btnReplay->SetInteractable(state);
}

void UiWin::OnClickReplay() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSound(SoundManager::GameSound::Win);
        sound->PlaySoundButton();
    }
    // The callbacks can outlive the screen, so they reach it through a Ref that is tested on use.
    Engine::Ref<UiWin> self(this);
    SetInteractableButton(false);
    // The screen comes back as it was left: its reward still to collect.
    const bool started = ResultReplay::WatchLastBattle(
        battle.Get(), replayViewer.Get(),
        [self] {
            if (UiWin* w = self.Get()) w->Show(false, false);
        },
        [self] {
            if (UiWin* w = self.Get()) w->Show(true, true);
        });
    if (!started) SetInteractableButton(true);
}

// Refreshes the bonus each frame so that it follows the moving needle: 20 gold with 5 under the
// needle reads "+100".
void UiWin::Update() {
    if (txtCoinBonus && forceBar)
        txtCoinBonus->SetText(fmt::format(fmt::runtime(TEXT_BONUS), gold * forceBar->GetValue()));
}

// Pays the plain amount at once, before the coins fly and the delayed exit begins, so the payment
// does not depend on Leave finishing.
void UiWin::OnClickCollect() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSound(SoundManager::GameSound::Win);
        sound->PlaySoundRetry();
    }
    if (Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance()) player->EarnGold(gold);
    if (coinFly && btnCollectGold) coinFly->Play(btnCollectGold->transform());
    StartCoroutine(Leave(true));
}

// Pays nothing itself: the gold is credited in OnRewarded, when the advertisement reports its
// result.
void UiWin::OnClickMultiply() {
    Engine::Ref<UiWin> self(this);
    BattlePort::Current().ShowAdsReward(
        [self](int x) {
            if (UiWin* w = self.Get()) w->OnRewarded(x);
        },
        PLACEMENT_REWARD, true);
}

void UiWin::OnRewarded(int x) {
    // Results 1 and 2 are paid even if the screen was hidden in the meantime; any other result is
    // dropped unless the screen is shown.
    if (x != 1 && x != 2 && !IsShown()) return;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSound(SoundManager::GameSound::Win);
        sound->PlaySoundReward();
    }
    if (coinFly && btnX3Coin) coinFly->Play(btnX3Coin->transform());
    int multiplier = 1;
    if (forceBar) {
        // The needle must stop before it is read, so the multiplier paid is the one it comes to
        // rest on. 20 gold at 4 pays 80; without a dial the multiplier stays 1.
        forceBar->StopRunning();
        multiplier = forceBar->GetValue();
    }
    if (Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance())
        player->EarnGold(Engine::Saturating::Multiply(gold, multiplier));
    // Withdraws both ways of taking the reward, since this win has now been paid.
    if (btnX3Coin) btnX3Coin->gameObject()->SetActive(false);
    if (btnCollectGold) btnCollectGold->SetInteractable(false);
    // A hidden screen gets the gold but does not navigate, as the player is already elsewhere.
    if (IsShown()) StartCoroutine(Leave(false));
}

// The shared exit of both payments; `isShowInter` is passed on to GoHome, true for a plain collect
// and false after a rewarded advertisement.
Engine::Routine UiWin::Leave(bool isShowInter) {
    // Comes before the wait, so that no button can be pressed during that second and pay the
    // reward again.
    SetInteractableButton(false);
    co_await Yielders::Get(1.0f);
    Engine::Ref<UiWin> self(this);
    if (Zik::UIGameplayManager* ui = screen.Get())
        ui->GoHome(
            isShowInter, PLACEMENT_COLLECT,
            [self] {
                if (UiWin* w = self.Get()) w->Show(false, false);
            },
            0.5f);
}

}  // namespace Kestrel::UI
