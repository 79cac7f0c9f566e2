/*
 * Drives one song row of the lobby list: its title, portrait, difficulty, stars and the buttons to
 * buy, play or practise. Init binds the row to a song and copies in the player's record, picks a
 * difficulty, then draws everything from those two. Changing difficulty redraws the label and
 * stars, buying updates the record and redraws the row, and playing goes through StartBattle. Rows
 * are reused for other songs, so Init has to overwrite whatever the last song left behind.
 */
#include "game/lobby/UISongItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/DatabaseManager.h"
#include "game/content/GameConfig.h"
#include "game/core/SimplePool.h"
#include "game/core/SoundManager.h"
#include "game/core/ui/LabelFit.h"
#include "game/core/ui/ScreenNavigator.h"
#include "game/lobby/AvatarGraphic.h"
#include "game/lobby/LobbyToast.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AnalyticPlacements.h"
#include "game/services/KestrelAdManager.h"

namespace Kestrel::UI::Lobby {

using Database::Difficult;
using Utils::GameConfig;

namespace {
// SongId returns a reference, so the empty case needs a string that outlives the call.
const std::string EMPTY;

void PlayClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// Leaves the lobby for the battle: the lobby music fades, the play sound, then the play request.
void StartBattle(ScreenNavigator* navigator, const std::string& songId, Difficult diff, bool isMashup) {
    if (auto* sound = SoundManager::Instance()) {
        sound->StopSound(SoundManager::GameSound::Lobby);
        sound->PlayPlayButton();
    }
    if (navigator)
        navigator->Play(songId, diff, isMashup);
    else
        Engine::Log::Warningf("Lobby", "cannot play \"{}\": no game entry object", songId);
}
}  // namespace

const std::string& UISongItem::SongId() const {
    return songData ? songData->song : EMPTY;
}

void UISongItem::OnEnable() {
    // OnEnable can run many times on a reused row; without the flag each button would gain another
    // handler and one tap would buy or play twice.
    if (bound) return;
    bound = true;
    if (btnBuy) btnBuy->onClick.Subscribe([this] { OnBuy(); });
    if (btnPlay) btnPlay->onClick.Subscribe([this] { OnPlay(); });
    if (btnPractice) btnPractice->onClick.Subscribe([this] { OnPractice(); });
    if (btnPlayAds) btnPlayAds->onClick.Subscribe([this] { OnPlayAds(); });
    if (btnNextDiff) btnNextDiff->onClick.Subscribe([this] { OnNextDiff(); });
    if (btnPrevDiff) btnPrevDiff->onClick.Subscribe([this] { OnPrevDiff(); });
}

void UISongItem::Init(const Database::SongData& data) {
    // Named after its song, so a row can be found by path ("SongView/Content/Tutorial/BtnPlay").
    gameObject()->SetName(data.song);
    if (textSongName) UI::FitOnOneLine(*textSongName, data.ShownTitle(), SONG_NAME_SIZE, SONG_NAME_MIN_SIZE);
    if (textPrice) textPrice->SetText(std::to_string(GameConfig::GOLD_UNLOCK_SONG));
    // Reset here because DontShow3StartOnInit leaves the difficulty alone when EASY is not
    // mastered; otherwise a reused row would keep the last song's choice.
    currentDiff = Difficult::EASY;
    UpdateUIDiff();
    songData = &data;
    // With no player data the row falls back to a fresh record for this song.
    if (auto* player = Zik::PlayerDataManager::Instance())
        playerSongData = player->GetSongData(data.song);
    else
        playerSongData = PlayerData::PlayerSongData(data.song);
    // Runs before the full redraw, and after songData and playerSongData are set, as it needs both
    // to compute the rates.
    DontShow3StartOnInit();
    UpdateUIDataSong();
}

// The best score as a share of the maximum: 7500 out of 10000 gives 0.75. Both are cast to float
// first, since integer division would drop the fraction.
float UISongItem::Rate(const PlayerData::PlayerSongData& record, const Database::SongData& song,
                       Difficult diff) {
    const int best = diff == Difficult::EASY     ? record.ScoreEasy
                     : diff == Difficult::NORMAL ? record.ScoreNormal
                                                 : record.ScoreHard;
    const Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    // The database's maximum is preferred; the song's own figure serves only when there is no
    // database.
    const int max = database ? database->GetMaxScoreSong(song.song, diff) : song.GetMaxScore(diff);
    // A chart without player notes has nothing to master: no stars rather than a division by zero.
    if (max <= 0) return 0;
    return static_cast<float>(best) / static_cast<float>(max);
}

// Tests the highest threshold first, so the first match is the answer. Reaching a threshold
// exactly earns its star.
int UISongItem::StarsFor(float r, Difficult diff) {
    if (r >= GameConfig::GetRateStarByDiff(3, diff)) return 3;
    if (r >= GameConfig::GetRateStarByDiff(2, diff)) return 2;
    if (r >= GameConfig::GetRateStarByDiff(1, diff)) return 1;
    return 0;
}

// Moves the row on to the next difficulty worth playing. Three stars on EASY lead to NORMAL, and
// on both to HARD, whatever the HARD score. Three stars on NORMAL alone change nothing: the row
// stays on EASY.
void UISongItem::DontShow3StartOnInit() {
    if (!songData) return;
    const float rE = Rate(playerSongData, *songData, Difficult::EASY);
    const float rN = Rate(playerSongData, *songData, Difficult::NORMAL);
    const bool easyDone = rE >= GameConfig::GetRateStarByDiff(3, Difficult::EASY);
    const bool normalDone = rN >= GameConfig::GetRateStarByDiff(3, Difficult::NORMAL);
    if (easyDone && normalDone)
        currentDiff = Difficult::HARD;
    else if (easyDone)
        currentDiff = Difficult::NORMAL;
    else
        return;
    UpdateUIDiff();
    UpdateStar();
}

void UISongItem::UpdateUIDataSong() {
    const int sibling = transform()->GetSiblingIndex();
    // Rows alternate between two backgrounds by their place among their siblings: row 3 takes
    // entry 1, row 4 takes entry 0. The row must therefore already be in its place in the list
    // when this runs.
    spriteBg[sibling % 2 == 1 ? 1 : 0].ApplyTo(imgBg);
    // An owned song shows play, practice and stars; a locked one shows the price button, the
    // advertisement button and the lock. Setting both groups each time also clears a reused row.
    const bool owned = playerSongData.IsOwned;
    if (btnPlay) btnPlay->gameObject()->SetActive(owned);
    if (btnPractice) btnPractice->gameObject()->SetActive(owned);
    if (StarContainer) StarContainer->gameObject()->SetActive(owned);
    if (btnBuy) btnBuy->gameObject()->SetActive(!owned);
    if (btnPlayAds) btnPlayAds->gameObject()->SetActive(!owned);
    if (imgLock) imgLock->SetActive(!owned);
    if (imgAvatar && songData) {
        const Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
        if (const auto* character = database ? database->GetCharacterInfo(songData->song) : nullptr)
            imgAvatar->SetCharacter(character);
    }
    // Has to come after the striped background, which it replaces for new and hot songs.
    CheckHotOrNew();
    UpdateStar();
}

void UISongItem::CheckHotOrNew() {
    // Both badges are cleared first, as the row may have shown another song. A song that is both
    // new and hot shows only the new badge.
    if (imgHot) imgHot->gameObject()->SetActive(false);
    if (imgNew) imgNew->gameObject()->SetActive(false);
    if (playerSongData.IsNew) {
        if (imgNew) imgNew->gameObject()->SetActive(true);
        spriteBg[2].ApplyTo(imgBg);
    } else if (playerSongData.IsHot) {
        if (imgHot) imgHot->gameObject()->SetActive(true);
        spriteBg[3].ApplyTo(imgBg);
    }
}

void UISongItem::UpdateStar() {
    if (!songData) return;
    const int d = static_cast<int>(currentDiff);
    rate = Rate(playerSongData, *songData, currentDiff);
    // The star looks are stored in pairs, lit then unlit, for each difficulty: index 1 uses
    // entries 2 and 3. They must be set before UpdateUIStar, which draws with them.
    cacheStarOn = listSpriteStar[size_t(d * 2)];
    cacheStarOff = listSpriteStar[size_t(d * 2 + 1)];
    UpdateUIStar(StarsFor(rate, currentDiff));
}

void UISongItem::UpdateUIStar(int amount) {
    starsShown = amount;
    // Lights the stars from the left: with an amount of 2, images 0 and 1 are lit and image 2 is
    // not.
    for (size_t i = 0; i < listImageStar.size(); ++i)
        if (listImageStar[i])
            listImageStar[i]->SetLook(static_cast<int>(i) < amount ? cacheStarOn : cacheStarOff);
}

void UISongItem::UpdateUIDiff() {
    const auto d = static_cast<size_t>(currentDiff);
    if (textDiff) {
        textDiff->color = listColorDiff[d];
        textDiff->SetText(std::string(Database::DifficultName(currentDiff)));
    }
    listSpriteDiff[d].ApplyTo(imgDiff);
}

void UISongItem::SetDiff(int diffIdx) {
    // Wraps around the three difficulties: 3 becomes 0 and -1 becomes 2. The result indexes the
    // label, colour and star arrays, so it has to stay within 0 to 2.
    if (diffIdx < 0) diffIdx = 2;
    if (diffIdx > 2) diffIdx = 0;
    currentDiff = static_cast<Difficult>(diffIdx);
    UpdateUIDiff();
    UpdateStar();
}

void UISongItem::OnNextDiff() {
    PlayClick();
    SetDiff(static_cast<int>(currentDiff) + 1);
}

void UISongItem::OnPrevDiff() {
    PlayClick();
    SetDiff(static_cast<int>(currentDiff) - 1);
}

void UISongItem::OnChangeDiff(int diffIdx) {
    SetDiff(diffIdx);
}

void UISongItem::OnBuy() {
    if (!songData) return;
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    // The spend comes last in the condition, so passing this check means the gold has been taken
    // and the song must be granted below.
    if (!player || !player->TrySpendGold(GameConfig::GOLD_UNLOCK_SONG)) {
        PlayClick();
        LobbyToast::NotEnoughGolds(toast);
        return;
    }
    // The row's record is changed first and then handed to the player data, so the redraw below
    // already finds the song owned and swaps the buttons.
    playerSongData.IsOwned = true;
    player->SetSongData(songData->song, playerSongData);
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundReward();
    UpdateUIDataSong();
}

void UISongItem::OnPlay() {
    if (!songData) return;
    if (Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance()) {
        // The very first play shows no advertisement and only sets the flag; plays that find it
        // set ask for an interstitial named after the song.
        if (player->GetIsPlayingFirstTime())
            KestrelAdManager::ShowInterstitial(std::string(Constant::AnalyticPlacements::INTER_PLAY_SONG_) +
                                               songData->song);
        else
            player->SetPlayFirstTime();
    }
    StartBattle(navigator, songData->song, currentDiff, false);
}

void UISongItem::OnPractice() {
    if (!songData || !openPractice) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    openPractice(*songData, currentDiff);
}

void UISongItem::OnPlayAds() {
    if (!songData) return;
    // The row may be re-initialised for another song while the advertisement is up; the reward
    // plays the song and difficulty the player asked for.
    const std::string songId = songData->song;
    const Difficult diff = currentDiff;
    // The callback holds copies and no pointer to the row, so it does not depend on what the row
    // shows, or whether it still exists, when the reward arrives.
    KestrelAdManager::ShowAdsReward(
        [hub = navigator, songId, diff](int) { StartBattle(hub, songId, diff, false); },
        std::string(Constant::AnalyticPlacements::REWARD_PLAY_SONG_) + songId, true);
}

void UISongItem::OnRewardPlayAds(int /*x*/) {
    // Plays what the row shows at the time of the call, unlike the callback in OnPlayAds, which
    // keeps the song and difficulty from the tap.
    if (songData) StartBattle(navigator, songData->song, currentDiff, false);
}

void UISongItem::Despawn() {
    // The row goes back to the pool with its click handlers still attached, which is why bound is
    // not reset.
    SimplePool::Despawn(gameObject());
}

}  // namespace Kestrel::UI::Lobby
