/*
 * Offers a randomly drawn song by three routes that all end in PlayMashup: the free play, a gold
 * payment and a rewarded advertisement. FreePlayUsed decides whether the free or the gold button
 * is visible, and UpdatePlayButtons applies that on the first enable and on each return. The
 * difficulty is held in currentDiff, which indexes the colour and sprite arrays and is handed to
 * the navigator with the song. Portraits are drawn separately from the song and do not affect
 * which one is played.
 */
#include "game/lobby/UIMashupItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/DatabaseManager.h"
#include "game/content/GameConfig.h"
#include "game/core/SoundManager.h"
#include "game/core/ui/ScreenNavigator.h"
#include "game/lobby/AvatarGraphic.h"
#include "game/lobby/LobbyToast.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AnalyticPlacements.h"
#include "game/services/KestrelAdManager.h"
#include "game/util/Random.h"

namespace Kestrel::UI::Lobby {

using Database::Difficult;
using Utils::GameConfig;

namespace {
void LeaveLobbyMusic() {
    if (auto* sound = SoundManager::Instance()) {
        sound->StopSound(SoundManager::GameSound::Lobby);
        sound->PlayPlayButton();
    }
}
}  // namespace

void UIMashupItem::OnEnable() {
    if (bound) {
        // Back from a battle (the lobby was hidden) the free play may have been used meanwhile.
        UpdatePlayButtons();
        return;
    }
    // Buttons are wired and the starting difficulty is set only once, so the player's choice
    // survives hiding and showing the panel.
    bound = true;
    if (btnPlayGold) btnPlayGold->onClick.Subscribe([this] { OnPlayGold(); });
    if (btnPlayFree) btnPlayFree->onClick.Subscribe([this] { OnPlayFree(); });
    if (btnPlayAds) btnPlayAds->onClick.Subscribe([this] { OnPlayAds(); });
    if (btnNextDiff) btnNextDiff->onClick.Subscribe([this] { OnNextDiff(); });
    if (btnPrevDiff) btnPrevDiff->onClick.Subscribe([this] { OnPrevDiff(); });
    if (textPrice) textPrice->SetText(std::to_string(GameConfig::GOLD_PLAY_EVERYONE_SINGS_IT));
    currentDiff = Difficult::NORMAL;
    UpdateUIDiff();
    UpdateUIDataSong();
}

void UIMashupItem::Init() {
    UpdateUIDiff();
    UpdateUIDataSong();
}

bool UIMashupItem::FreePlayUsed() {
    const Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    // Without player data the free play counts as unused, so the free button is offered.
    return player && player->GetNumFreePlayMashupDaily() >= GameConfig::NUM_PLAY_EVERYONE_SINGS_IT;
}

void UIMashupItem::UpdatePlayButtons() {
    if (btnPlayAds) btnPlayAds->gameObject()->SetActive(true);
    const bool freeUsed = FreePlayUsed();
    // Gold and free exclude each other: exactly one of them is active, while the advertisement
    // button stays on.
    if (btnPlayGold) btnPlayGold->gameObject()->SetActive(freeUsed);
    if (btnPlayFree) btnPlayFree->gameObject()->SetActive(!freeUsed);
}

void UIMashupItem::UpdateUIDataSong() {
    UpdatePlayButtons();
    // Without authored portraits the mashup opponents themselves are the candidates.
    if (const Zik::DatabaseManager* database = Zik::DatabaseManager::Instance()) {
        // Filled only while empty, so authored lists are kept and the database is asked once per
        // side.
        if (listSpriteLeft.empty()) listSpriteLeft = database->mashupCharacterDatabase.CharactersMashup();
        if (listSpriteRigt.empty()) listSpriteRigt = database->mashupCharacterDatabase.CharactersMashup();
    }
    // The drawn number is used directly as an index, so the upper bound must be exclusive. Each
    // side draws on its own, and with the same candidates both may show the same character.
    if (imgLeft && !listSpriteLeft.empty())
        imgLeft->SetCharacter(listSpriteLeft[size_t(Random::Range(0, int(listSpriteLeft.size())))]);
    if (imgRight && !listSpriteRigt.empty())
        imgRight->SetCharacter(listSpriteRigt[size_t(Random::Range(0, int(listSpriteRigt.size())))]);
}

void UIMashupItem::UpdateUIDiff() {
    // Indexes arrays of three entries without a check, so currentDiff must stay within 0 to 2;
    // SetDiff sees to that for the selector.
    const auto d = static_cast<size_t>(currentDiff);
    if (textDiff) {
        textDiff->color = listColorDiff[d];
        textDiff->SetText(std::string(Database::DifficultName(currentDiff)));
    }
    listSpriteDiff[d].ApplyTo(imgDiff);
}

void UIMashupItem::SetDiff(int diffIdx) {
    // Wraps at both ends: next from 2 gives 3 and becomes 0, previous from 0 gives -1 and becomes
    // 2. Any value beyond the range lands on the opposite end, so 7 also becomes 0.
    if (diffIdx < 0) diffIdx = 2;
    if (diffIdx > 2) diffIdx = 0;
    currentDiff = static_cast<Difficult>(diffIdx);
    UpdateUIDiff();
}

void UIMashupItem::OnNextDiff() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
    SetDiff(static_cast<int>(currentDiff) + 1);
}

void UIMashupItem::OnPrevDiff() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
    SetDiff(static_cast<int>(currentDiff) - 1);
}

void UIMashupItem::OnChangeDiff(int diffIdx) {
    SetDiff(diffIdx);
}

void UIMashupItem::PlayMashup() {
    const Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    // An empty dictionary has no valid index to draw, so this has to come before the random pick.
    if (!database || database->songsDictionary.empty()) {
        Engine::Log::Warning("[Dravik] Everyone Sings it: no songs to draw from");
        return;
    }
    const auto& songs = database->songsDictionary;
    // Stored before the navigator is tested, so lastSongId also tells what was drawn when nothing
    // could be started.
    lastSongId_ = songs.At(size_t(Random::Range(0, int(songs.size())))).first;
    if (navigator)
        navigator->Play(lastSongId_, currentDiff, true);
    else
        Engine::Log::Warningf("Lobby", "cannot play \"{}\": no game entry object", lastSongId_);
}

void UIMashupItem::OnPlayFree() {
    // One free play per player: a free button still on screen after it was used only refreshes.
    if (FreePlayUsed()) {
        UpdatePlayButtons();
        return;
    }
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    if (player) {
        // A player's first play skips the interstitial and only records that a song was started;
        // later free plays ask for the advertisement first.
        if (player->GetIsPlayingFirstTime())
            KestrelAdManager::ShowInterstitial(Constant::AnalyticPlacements::INTER_PLAY_EVERYONE_SINGS_IT);
        else
            player->SetPlayFirstTime();
    }
    // Runs before the free play is recorded, so the free button is still shown here; OnEnable
    // switches it to gold on the way back.
    UpdateUIDataSong();
    if (player) player->SetNumFreePlayMashupDaily();
    LeaveLobbyMusic();
    PlayMashup();
}

void UIMashupItem::OnPlayGold() {
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    // TrySpendGold checks and pays in one step, so nothing has been taken when the toast appears.
    if (!player || !player->TrySpendGold(GameConfig::GOLD_PLAY_EVERYONE_SINGS_IT)) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
        LobbyToast::NotEnoughGolds(toast);
        return;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundReward();
    PlayMashup();
}

void UIMashupItem::OnPlayAds() {
    // The advertisement may finish after this panel is gone, so the callback holds a Ref and tests
    // it rather than using a bare pointer.
    Engine::Ref<UIMashupItem> self(this);
    KestrelAdManager::ShowAdsReward(
        [self](int x) {
            if (self) self->OnRewardPlayAds(x);
        },
        Constant::AnalyticPlacements::REWARD_PLAY_EVERYONE_SINGS_IT, true);
}

// The reward value is ignored; being called is enough to start the song.
void UIMashupItem::OnRewardPlayAds(int /*x*/) {
    LeaveLobbyMusic();
    PlayMashup();
}

}  // namespace Kestrel::UI::Lobby
