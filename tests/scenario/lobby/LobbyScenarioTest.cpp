// A fresh install played through the lobby's own buttons: the first category, the first song
// won by the perfect bot on the real lane buttons, its stars and gold back in the lobby, a song
// bought, and the interstitial rule of the song plays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/storage/JsonRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/content/GameConfig.h"
#include "game/core/ui/PopupRateGame.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIFirstBattleGuide.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/results/UiWin.h"
#include "tests/game/lobby/LobbyFixture.h"

// The bot lives with the program (app/kestrel); it is built into this test so that the battle is
// played on the same lane buttons a player touches.
#include "app/kestrel/BotPlayer.cpp"

using namespace Kestrel;
using Database::Difficult;

namespace {

class LobbyScenarioTest : public Testing::LobbyFixture {
protected:
    bool WinShown() const { return UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown(); }
    bool InLobby() const { return Shown(&lobby()) && !hub()->loadingActive(); }
};

TEST_F(LobbyScenarioTest, FreshInstallPlaysTheTutorialFromItsRowWinsAndComesBackWithGoldAndStars) {
    StartGame();
    ASSERT_TRUE(adsStarted());
    const auto& first = Zik::DatabaseManager::Instance()->CategoriesInOrder().front();
    ASSERT_EQ(browser().currentCategory, first.category);
    for (auto* song : first.songs) {
        const bool free = song->song == "Tutorial" || song->song == "Tolvane" || song->song == "Brasquet";
        ASSERT_NE(row(song->song), nullptr) << song->song;
        EXPECT_EQ(Shown(row(song->song)->btnPlay), free) << song->song;
        EXPECT_EQ(Shown(row(song->song)->btnBuy), !free) << song->song;
    }
    const int goldBefore = player().GetGold();

    // The first play ever: recorded, and no interstitial.
    ASSERT_TRUE(ClickRow("Tutorial", "BtnPlay"));
    EXPECT_TRUE(player().GetIsPlayingFirstTime());
    EXPECT_EQ(player().GetSongData("Tutorial").PlayedAmount, 1);
    // The first Tutorial opens with its guide; the player reads every card to the last.
    UIFirstBattleGuide* guide = Zik::UIGameplayManager::Instance()->firstBattleGuide;
    ASSERT_TRUE(session->RunUntil([guide] { return guide->IsShown(); }, 10)) << "no first-battle guide";
    session->RunSeconds(3);  // the loading overlay fades off it; the battle waits for the reader
    EXPECT_FALSE(Zik::GameplayManager::Instance()->IsPlaying());
    for (size_t card = 0; card + 1 < guide->cards.size(); ++card)
        ASSERT_TRUE(session->Click("GuideCanvas/Card/Next"));
    EXPECT_EQ(guide->textNext->text(), UIFirstBattleGuide::TEXT_START);
    ASSERT_TRUE(session->Click("GuideCanvas/Card/Next"));
    EXPECT_FALSE(guide->IsShown());
    EXPECT_TRUE(player().GetTutorialGuideSeen());
    ASSERT_TRUE(session->RunUntil([] { return Zik::GameplayManager::Instance()->IsPlaying(); }, 10))
        << "the battle did not start from the row's play button";
    EXPECT_FALSE(Shown(&lobby()));  // hidden during the battle
    EXPECT_EQ(CountEvent("inter_play_song_Tutorial"), 0);

    App::BotPlayer bot(session->app(), session->input(), App::BotPlayer::Kind::Perfect, 1);
    const auto* tutorial = Zik::DatabaseManager::Instance()->GetSongData("Tutorial");
    const double length = std::max(tutorial->GetMusicLength(), tutorial->authoredLength);
    ASSERT_TRUE(session->RunUntil([this] { return WinShown(); }, length + 30))
        << "the perfect bot did not win";
    Engine::UI::Button* collect = UI::UiWin::Instance()->btnCollectGold;
    ASSERT_TRUE(session->RunUntil([collect] { return collect && collect->IsInteractable(); }, 10));
    session->RunSeconds(0.5);
    ASSERT_TRUE(session->Click("WinCanvas/Panel/Collect"));
    ASSERT_TRUE(session->RunUntil([this] { return InLobby(); }, 15)) << "no way back to the lobby";
    // The battle view the win screen stood on is gone with it, not drawn over the lobby.
    ASSERT_NE(Zik::UIGameplayManager::Instance(), nullptr);
    EXPECT_FALSE(Zik::UIGameplayManager::Instance()->my->IsDrawn());
    // The win may ask for a rating once; the player declines it.
    session->RunSeconds(1.5);
    if (auto* prompt = UI::PopupRateGame::Instantiated() ? UI::PopupRateGame::Instance() : nullptr;
        prompt && prompt->gameObject()->activeSelf() && prompt->btnNoThanks)
        prompt->btnNoThanks->Click();
    session->RunSeconds(2.0);

    EXPECT_EQ(player().GetGold(), goldBefore + Utils::GameConfig::GOLD_WIN);
    EXPECT_EQ(lobby().txtGold->text(), std::to_string(goldBefore + Utils::GameConfig::GOLD_WIN));
    auto* won = row("Tutorial");
    ASSERT_NE(won, nullptr);
    // EASY is mastered, so the row now opens on NORMAL; EASY shows its three stars.
    EXPECT_EQ(won->currentDiff, Difficult::NORMAL);
    ASSERT_TRUE(ClickRow("Tutorial", "BtnPrevDiff"));
    EXPECT_EQ(won->currentDiff, Difficult::EASY);
    EXPECT_EQ(won->StarsShown(), 3);

    // Buying with exactly the price.
    player().SetGold(Utils::GameConfig::GOLD_UNLOCK_SONG);
    ASSERT_TRUE(ClickRow("Velvet Curb", "BtnBuy"));
    EXPECT_EQ(player().GetGold(), 0);
    EXPECT_TRUE(player().GetSongData("Velvet Curb").IsOwned);
    EXPECT_TRUE(Shown(row("Velvet Curb")->btnPlay));

    // Every later play asks for the song's interstitial.
    ASSERT_TRUE(session->RunUntil([] { return adsStarted(); }, 10));
    ASSERT_TRUE(ClickRow("Velvet Curb", "BtnPlay"));
    session->RunSeconds(0.5);
    EXPECT_EQ(CountEvent("inter_play_song_Velvet Curb"), 1);
    EXPECT_EQ(player().GetSongData("Velvet Curb").PlayedAmount, 1);
}

}  // namespace

namespace {

// Pictures of the lobby for a person to look at: KESTREL_LOBBY_SHOTS=DIR writes them there.
TEST_F(LobbyScenarioTest, Screenshots) {
    const char* out = std::getenv("KESTREL_LOBBY_SHOTS");
    if (!out || !*out) GTEST_SKIP() << "set KESTREL_LOBBY_SHOTS to a directory to write the lobby's pictures";
    const std::filesystem::path dir(out);
    std::filesystem::create_directories(dir);
    // A player a few songs in: stars on some songs, one hot and one new row in the first category.
    auto seed = [&](const std::string& song, bool hot, bool isNew) {
        PlayerData::PlayerSongData r(song);
        r.IsHot = hot;
        r.IsNew = isNew;
        store->SetString("Data_song_" + song, Engine::JsonRecord::ToText(r));
    };
    seed("Velvet Curb", true, false);
    seed("Sunday Stoop", false, true);
    StartGame(true, true);
    ASSERT_NE(session->renderer(), nullptr) << "no offscreen renderer";
    auto stars = [&](const std::string& song, float rate) {
        auto r = player().GetSongData(song);
        r.IsOwned = true;
        r.ScoreEasy = ScoreAt(song, Difficult::EASY, rate);
        player().SetSongData(song, r);
    };
    stars("Tolvane", Utils::GameConfig::GetRateStarByDiff(2, Difficult::EASY));
    stars("Brasquet", Utils::GameConfig::GetRateStarByDiff(1, Difficult::EASY));
    player().SetGold(1250);
    browser().ReloadCurrentCategory();
    session->RunSeconds(1.5);
    auto shot = [&](const std::string& name) {
        EXPECT_TRUE(session->Screenshot((dir / name).string())) << name;
    };
    shot("lobby_first_category.png");
    player().SetGold(120);
    session->RunSeconds(0.1);
    ClickRow("Velvet Curb", "BtnBuy");
    session->RunSeconds(0.3);
    shot("lobby_not_enough_gold.png");
    session->RunSeconds(2.0);
    ClickTab("Hot & New");
    session->RunSeconds(0.5);
    shot("lobby_hot_and_new.png");
    for (int i = 0; i < 12; ++i) {
        session->input().Wheel(-1, {540, 1400});
        session->RunFrame();
    }
    session->RunSeconds(1.0);
    shot("lobby_hot_and_new_scrolled.png");
    const auto& categories = Zik::DatabaseManager::Instance()->CategoriesInOrder();
    ClickTab(categories[1].category);
    session->RunSeconds(0.5);
    shot("lobby_second_category.png");
    ClickTab("Everyone Sings it");
    session->RunSeconds(0.5);
    shot("lobby_mashup.png");
    session->Click("Lobby/TopBar/BtnSetting");
    session->RunSeconds(0.5);
    shot("lobby_settings.png");
}

}  // namespace
