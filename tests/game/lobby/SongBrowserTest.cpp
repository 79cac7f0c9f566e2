/*
 * Drives the lobby's song list in a running game session: tabs, pooled rows, difficulties and
 * stars, buying, rewarded and mashup plays, and scrolling. The tests click tabs and buttons or
 * call a handler directly, then read the outcome from the browser's rows and the player's records.
 * Rows are filled from those records, so a test that edits a record by hand reloads the category
 * before looking at its row. Input and layout need frames to take effect, so the session is
 * stepped between an action and a check that depends on them.
 */
#include <map>
#include <set>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/content/GameConfig.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/lobby/LobbyToast.h"
#include "game/lobby/UIMashupItem.h"
#include "tests/game/lobby/LobbyFixture.h"

using namespace Kestrel;
using Database::Difficult;
using UI::Lobby::UISongItem;

namespace {

class SongBrowserTest : public Testing::LobbyFixture {
protected:
    std::vector<std::string> TabNames() const {
        std::vector<std::string> names;
        for (auto* tab : browser().Tabs()) names.push_back(tab->gameObject()->name());
        return names;
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (auto* r : browser().listSongUI) names.push_back(r->SongId());
        return names;
    }
    // Works on a copy of the record and stores it back, so the change counts only after
    // SetSongData. Rows already on screen are not refreshed here; callers follow up with
    // ReloadCurrentCategory.
    void SetRecord(const std::string& song, const std::function<void(PlayerData::PlayerSongData&)>& change) {
        auto record = player().GetSongData(song);
        change(record);
        player().SetSongData(song, record);
    }
};

TEST_F(SongBrowserTest, FreshInstallListsTheFirstCategoryWithTheThreeFreeSongsPlayable) {
    StartGame();
    const auto& categories = Zik::DatabaseManager::Instance()->CategoriesInOrder();
    // The expected order indexes categories 0 and 1 directly and needs a third to show that the
    // rest follow the generated tabs.
    ASSERT_GE(categories.size(), 3u);
    // The generated tabs are woven between the authored ones. With five categories c0 to c4 the
    // strip reads c0, Hot & New, c1, Everyone Sings it, c2, c3, c4, Coming soon...
    std::vector<std::string> expected = {categories[0].category, "Hot & New", categories[1].category,
                                         "Everyone Sings it"};
    for (size_t i = 2; i < categories.size(); ++i) expected.push_back(categories[i].category);
    expected.push_back("Coming soon...");
    EXPECT_EQ(TabNames(), expected);

    std::vector<std::string> songs;
    for (auto* s : categories[0].songs) songs.push_back(s->song);
    EXPECT_EQ(RowNames(), songs);
    EXPECT_EQ(browser().currentCategory, categories[0].category);
    const std::set<std::string> free = {"Tutorial", "Tolvane", "Brasquet"};
    for (auto* r : browser().listSongUI) {
        // Owned and locked rows are exact opposites: play button and stars on one side, buy and
        // advertisement buttons on the other. The price text is filled in on both, even where the
        // buy button is hidden.
        const bool owned = free.count(r->SongId()) > 0;
        EXPECT_EQ(Shown(r->btnPlay), owned) << r->SongId();
        EXPECT_EQ(Shown(r->StarContainer), owned) << r->SongId();
        EXPECT_EQ(Shown(r->btnBuy), !owned) << r->SongId();
        EXPECT_EQ(Shown(r->btnPlayAds), !owned) << r->SongId();
        EXPECT_EQ(r->textPrice->text(), "500");
        EXPECT_EQ(r->currentDiff, Difficult::EASY);
    }
    // Generated tabs carry a badge until opened; "Coming soon..." cannot be opened.
    for (auto* tab : browser().Tabs())
        EXPECT_EQ(Shown(tab->iconNoti), tab->ShowNotice > 0) << tab->gameObject()->name();
    auto* coming = browser().Tabs().back();
    EXPECT_FALSE(coming->btnCategory->interactable());
    EXPECT_EQ(coming->txtCategory->text(), "Coming soon...");
}

TEST_F(SongBrowserTest, SwitchingTabsReusesPooledRowsAndOpeningATabDropsItsBadgeForGood) {
    StartGame();
    const std::string first = browser().currentCategory;
    ASSERT_TRUE(ClickTab("Hot & New"));
    EXPECT_EQ(browser().currentCategory, "Hot & New");
    EXPECT_EQ(browser().listSongUI.size(), 10u);
    auto* hotAndNew = browser().listCategoryUI.at("Hot & New");
    EXPECT_TRUE(hotAndNew->IsActive());
    EXPECT_FALSE(Shown(hotAndNew->iconNoti));
    for (auto* r : browser().listSongUI) {
        const auto record = player().GetSongData(r->SongId());
        EXPECT_TRUE(record.IsHot || record.IsNew) << r->SongId();
        // A record may be both hot and new. New wins, so a row never carries two marks.
        EXPECT_EQ(Shown(r->imgNew), record.IsNew);
        EXPECT_EQ(Shown(r->imgHot), !record.IsNew && record.IsHot);
    }

    auto rowsAlive = [this] { return session->app().FindObjectsOfType<UISongItem>(true).size(); };
    // Taken once both tabs have been open, so the pool already holds what either needs. Three more
    // round trips must leave the count exactly the same, neither growing nor shrinking.
    const size_t afterBiggest = rowsAlive();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ClickTab(first));
        ASSERT_TRUE(ClickTab("Hot & New"));
    }
    EXPECT_EQ(rowsAlive(), afterBiggest);  // rows come back from the pool, none are made anew
    ASSERT_TRUE(ClickTab(first));
    EXPECT_FALSE(hotAndNew->IsActive());
    EXPECT_FALSE(Shown(hotAndNew->iconNoti));
    // Hidden and shown again while not active, a generated tab shows its badge once more.
    hotAndNew->gameObject()->SetActive(false);
    hotAndNew->gameObject()->SetActive(true);
    EXPECT_TRUE(Shown(hotAndNew->iconNoti));
    // The mashup tab shows its panel over the (empty) list.
    ASSERT_TRUE(ClickTab("Everyone Sings it"));
    EXPECT_TRUE(browser().listSongUI.empty());
    EXPECT_TRUE(Shown(browser().MashupView()));
    ASSERT_TRUE(ClickTab(first));
    EXPECT_FALSE(Shown(browser().MashupView()));
}

TEST_F(SongBrowserTest, RowsOpenOnTheFirstDifficultyNotMasteredAndCountStarsByThresholds) {
    StartGame();
    using Utils::GameConfig;
    // The lowest rates that earn three stars. They are read from the configuration, so the cases
    // keep testing the edge itself if the thresholds are tuned.
    const float e3 = GameConfig::GetRateStarByDiff(3, Difficult::EASY);
    const float n3 = GameConfig::GetRateStarByDiff(3, Difficult::NORMAL);
    const float h3 = GameConfig::GetRateStarByDiff(3, Difficult::HARD);
    // The three numbers are rates, not scores; ScoreAt turns them into scores for the song and
    // difficulty. The stars expected are those of the difficulty the row opens on.
    struct Case {
        std::string song;
        float easy, normal, hard;
        Difficult opens;
        int stars;
    };
    const std::vector<Case> cases = {
        {"Tutorial", e3, n3 - 0.01f, 0, Difficult::NORMAL, 2},  // EASY mastered: NORMAL, at its two stars
        {"Tolvane", e3, n3, h3, Difficult::HARD, 3},            // both mastered: HARD, even when HARD is too
        {"Brasquet", GameConfig::GetRateStarByDiff(2, Difficult::EASY), 0, 0, Difficult::EASY,
         2},                                                    // exactly 2
        {"Velvet Curb", e3 - 0.01f, 1, 1, Difficult::EASY, 2},  // EASY not mastered: stays on EASY
    };
    for (const auto& c : cases)
        SetRecord(c.song, [&](PlayerData::PlayerSongData& r) {
            // The stars appear on owned rows, and a song such as Velvet Curb starts out locked.
            r.IsOwned = true;
            r.ScoreEasy = ScoreAt(c.song, Difficult::EASY, c.easy);
            r.ScoreNormal = ScoreAt(c.song, Difficult::NORMAL, c.normal);
            r.ScoreHard = ScoreAt(c.song, Difficult::HARD, c.hard);
        });
    // The rows were built before the records changed; the reload makes them choose their
    // difficulty and stars again.
    browser().ReloadCurrentCategory();
    session->RunFrame();  // laid out before a finger can find the buttons
    for (const auto& c : cases) {
        UISongItem* r = row(c.song);
        ASSERT_NE(r, nullptr) << c.song;
        EXPECT_EQ(r->currentDiff, c.opens) << c.song;
        EXPECT_EQ(r->StarsShown(), c.stars) << c.song;
        EXPECT_EQ(r->textDiff->text(), std::string(Database::DifficultName(c.opens))) << c.song;
    }
    // The selector wraps both ways and refreshes the stars of the difficulty it lands on.
    UISongItem* tutorial = row("Tutorial");
    // Tutorial opened on NORMAL, so two steps back go to EASY with its three stars and then round
    // to HARD, whose rate of 0 gives none. One step forward returns to EASY.
    ASSERT_TRUE(ClickRow("Tutorial", "BtnPrevDiff"));
    EXPECT_EQ(tutorial->currentDiff, Difficult::EASY);
    EXPECT_EQ(tutorial->StarsShown(), 3);
    ASSERT_TRUE(ClickRow("Tutorial", "BtnPrevDiff"));
    EXPECT_EQ(tutorial->currentDiff, Difficult::HARD);
    EXPECT_EQ(tutorial->StarsShown(), 0);
    ASSERT_TRUE(ClickRow("Tutorial", "BtnNextDiff"));
    EXPECT_EQ(tutorial->currentDiff, Difficult::EASY);
    // Values beyond either end go to the opposite end: -1 from EASY gives HARD, and 3 from HARD
    // gives EASY. Plain modulo-three stepping would have left the second call on HARD.
    tutorial->OnChangeDiff(-1);
    EXPECT_EQ(tutorial->currentDiff, Difficult::HARD);
    tutorial->OnChangeDiff(3);
    EXPECT_EQ(tutorial->currentDiff, Difficult::EASY);
}

TEST_F(SongBrowserTest, BuyingTakesExactly500AndShortGoldOnlyShowsTheToast) {
    StartGame();
    // One short of the price, to pin the comparison: 499 must be refused with gold and ownership
    // untouched, and the single coin earned below must be enough.
    player().SetGold(499);
    ASSERT_TRUE(ClickRow("Velvet Curb", "BtnBuy"));
    EXPECT_EQ(session->app().FindObjectOfType<UI::Lobby::LobbyToast>()->Showing(), "Not Enough Golds ");
    EXPECT_EQ(player().GetGold(), 499);
    EXPECT_FALSE(player().GetSongData("Velvet Curb").IsOwned);

    player().EarnGold(1);
    ASSERT_TRUE(ClickRow("Velvet Curb", "BtnBuy"));
    // A balance equal to the price buys the song and goes down to zero.
    EXPECT_EQ(player().GetGold(), 0);
    EXPECT_TRUE(player().GetSongData("Velvet Curb").IsOwned);
    // No reload is asked for here: the purchase itself has to swap the row's buttons.
    UISongItem* r = row("Velvet Curb");
    EXPECT_TRUE(Shown(r->btnPlay));
    EXPECT_TRUE(Shown(r->StarContainer));
    EXPECT_FALSE(Shown(r->btnBuy));
    EXPECT_FALSE(Shown(r->btnPlayAds));
}

TEST_F(SongBrowserTest, ASongBothHotAndNewShowsOnlyTheNewMarkAndBackground) {
    StartGame();
    // Set by hand, because the daily choice of hot and new songs need not contain this
    // combination.
    SetRecord("Velvet Curb", [](PlayerData::PlayerSongData& r) { r.IsHot = r.IsNew = true; });
    SetRecord("Sunday Stoop", [](PlayerData::PlayerSongData& r) {
        r.IsHot = true;
        r.IsNew = false;
    });
    browser().ReloadCurrentCategory();
    UISongItem* both = row("Velvet Curb");
    EXPECT_TRUE(Shown(both->imgNew));
    EXPECT_FALSE(Shown(both->imgHot));
    // Backgrounds 0 and 1 belong to plain rows, 2 to new songs and 3 to hot ones, so the new
    // background must win along with the new mark.
    EXPECT_TRUE(both->spriteBg[2].Matches(both->imgBg));
    UISongItem* hot = row("Sunday Stoop");
    EXPECT_TRUE(Shown(hot->imgHot));
    EXPECT_FALSE(Shown(hot->imgNew));
    EXPECT_TRUE(hot->spriteBg[3].Matches(hot->imgBg));
    // Plain rows alternate by their place in the list.
    EXPECT_TRUE(row("Tutorial")->spriteBg[0].Matches(row("Tutorial")->imgBg));
    EXPECT_TRUE(row("Tolvane")->spriteBg[1].Matches(row("Tolvane")->imgBg));
}

TEST_F(SongBrowserTest, TheRewardedPlayPlaysOnceAndLeavesTheSongLocked) {
    StartGame();
    ASSERT_TRUE(adsStarted());
    ASSERT_TRUE(ClickRow("Velvet Curb", "BtnPlayAds"));
    // The play is counted on the song's record, and that is what tells the test that the reward
    // went through.
    ASSERT_TRUE(
        session->RunUntil([this] { return player().GetSongData("Velvet Curb").PlayedAmount == 1; }, 15));
    // The reward is a single play, not the song: the row stays locked afterwards.
    EXPECT_FALSE(player().GetSongData("Velvet Curb").IsOwned);
    EXPECT_FALSE(player().GetIsPlayingFirstTime());  // the first-play flag is not touched
    EXPECT_EQ(CountEvent("reward_play_song_Velvet Curb"), 1);
    // The battle takes over a second after the advertisement has gone.
    ASSERT_TRUE(session->RunUntil([this] { return !session->app().IsPaused(); }, 15));
    session->RunSeconds(1.0);
    EXPECT_FALSE(Shown(&lobby()));  // the battle took over
}

TEST_F(SongBrowserTest, MashupOffersOneFreePlayThenGoldAndKeepsItsDifficulty) {
    StartGame();
    ASSERT_TRUE(ClickTab("Everyone Sings it"));
    auto* mashup = browser().MashupView();
    // The panel starts on NORMAL, unlike the song rows, which open on EASY on a fresh install. The
    // step to HARD below gives the later check a value that differs from this default.
    EXPECT_EQ(mashup->currentDiff, Difficult::NORMAL);
    EXPECT_TRUE(Shown(mashup->btnPlayFree));
    EXPECT_FALSE(Shown(mashup->btnPlayGold));
    EXPECT_TRUE(Shown(mashup->btnPlayAds));
    EXPECT_EQ(mashup->textPrice->text(), "200");
    ASSERT_TRUE(session->Click("Lobby/SongsManager/MashupPanel/BtnNextDiff"));
    EXPECT_EQ(mashup->currentDiff, Difficult::HARD);

    ASSERT_TRUE(session->Click("Lobby/SongsManager/MashupPanel/BtnPlayFree"));
    EXPECT_EQ(player().GetNumFreePlayMashupDaily(), 1);
    // The free mashup play turns the first-play flag on, whereas a rewarded play of a single song
    // leaves it off.
    EXPECT_TRUE(player().GetIsPlayingFirstTime());
    ASSERT_FALSE(mashup->lastSongId().empty());
    // The draw must come from the catalogue, and the play is credited to the song drawn rather
    // than to the mashup.
    EXPECT_TRUE(Zik::DatabaseManager::Instance()->songsDictionary.Contains(mashup->lastSongId()));
    EXPECT_EQ(player().GetSongData(mashup->lastSongId()).PlayedAmount, 1);
    session->RunSeconds(0.5);
    EXPECT_EQ(CountEvent("inter_play_everyone_sings_it"), 0);  // the very first song gets none

    // Setting the panel up again must keep the chosen HARD and read the used free play from the
    // player's data, so gold takes the free button's place.
    mashup->Init();
    EXPECT_EQ(mashup->currentDiff, Difficult::HARD);
    EXPECT_FALSE(Shown(mashup->btnPlayFree) || mashup->btnPlayFree->gameObject()->activeSelf());
    // Asks for the button's own active state, since the battle has been started and the lobby
    // around the button may be hidden by now.
    EXPECT_TRUE(mashup->btnPlayGold->gameObject()->activeSelf());
}

TEST_F(SongBrowserTest, BackFromTheFreeMashupBattleThePanelOffersGoldAndNoSecondFreePlay) {
    StartGame();
    ASSERT_TRUE(ClickTab("Everyone Sings it"));
    auto* mashup = browser().MashupView();
    ASSERT_TRUE(session->Click("Lobby/SongsManager/MashupPanel/BtnPlayFree"));
    // Waits for the battle to be really under way, so that going home leaves a running song and
    // not a loading screen.
    ASSERT_TRUE(session->RunUntil([] { return Zik::GameplayManager::Instance()->IsPlaying(); }, 10));
    // Left without a win (as the pause screen's home does): the tab is not rebuilt.
    Zik::UIGameplayManager::Instance()->GoHome(false, "inter_home_pause_game", nullptr, 0.5f);
    // The lobby can be back while the loading screen still covers it, so both conditions are
    // needed before the buttons are judged.
    ASSERT_TRUE(session->RunUntil([this] { return Shown(&lobby()) && !hub()->loadingActive(); }, 10));
    EXPECT_TRUE(Shown(mashup->btnPlayGold));
    EXPECT_FALSE(Shown(mashup->btnPlayFree));
    const std::string drawn = mashup->lastSongId();
    // Hiding the button is not enough: the handler itself must refuse once the daily play is
    // spent. The count is the firm proof, since a second draw could happen to pick the same song.
    mashup->OnPlayFree();  // a free button that was still on screen
    EXPECT_EQ(player().GetNumFreePlayMashupDaily(), 1);
    EXPECT_EQ(mashup->lastSongId(), drawn);
    EXPECT_TRUE(Shown(&lobby()));
}

TEST_F(SongBrowserTest, MashupGoldPlayNeeds200AndMayLeaveNothing) {
    StartGame();
    ASSERT_TRUE(ClickTab("Everyone Sings it"));
    auto* mashup = browser().MashupView();
    player().SetGold(199);
    // Called directly because the gold button stays hidden while the free play is unused. With 199
    // gold the refusal must come before the draw, so no song is remembered.
    mashup->OnPlayGold();
    EXPECT_EQ(session->app().FindObjectOfType<UI::Lobby::LobbyToast>()->Showing(), "Not Enough Golds ");
    EXPECT_EQ(player().GetGold(), 199);
    EXPECT_TRUE(mashup->lastSongId().empty());
    // Exactly the price: the play goes ahead, leaves zero gold and remembers a drawn song.
    player().SetGold(200);
    mashup->OnPlayGold();
    EXPECT_EQ(player().GetGold(), 0);
    EXPECT_FALSE(mashup->lastSongId().empty());
}

TEST_F(SongBrowserTest, TheListScrollsByDragAndWheelWithoutPressingWhatTheFingerStartedOn) {
    StartGame();
    ASSERT_TRUE(ClickTab("Hot & New"));
    session->RunFrame();
    auto* content = browser().SongContent();
    // Zero is the top of the list. The position goes negative as the list moves up, which is why
    // the limits below are negative.
    ASSERT_EQ(content->anchoredPosition().y, 0);
    // A finger goes down on a row's button and drags the list up.
    const auto* first = browser().listSongUI.front();
    // Starts on a button that would launch a rewarded play if the drag were taken for a click.
    const Engine::Vector2 start = first->btnPlayAds->gameObject()->rectTransform()->WorldRect().Center();
    const int goldBefore = player().GetGold();
    Engine::Input& input = session->input();
    input.PointerDown(5, start);
    session->RunFrame();
    // Fifteen moves of 20 units carry the finger 300 units up, with a frame after each so that the
    // list sees a drag and not one jump.
    for (int i = 1; i <= 15; ++i) {
        input.PointerMove(5, {start.x, start.y - 20.0f * i});
        session->RunFrame();
    }
    session->RunFrames(10);  // held still: no glide after the release
    input.PointerUp(5, {start.x, start.y - 300});
    session->RunSeconds(1.0);
    const float dragged = content->anchoredPosition().y;
    // What does not fit in the view is the furthest the list can travel, so its end lies at minus
    // this value.
    const float overflow = content->rect().height - browser().SongView()->rectTransform()->rect().height;
    // The finger moved 300 units, so this bound allows the list to lag by up to 20.
    EXPECT_LT(dragged, -280);  // moved with the finger, not to the end
    // At least 100 units must remain below, or the wheel part of the test would have nowhere to
    // scroll.
    EXPECT_GT(dragged, -overflow + 100);
    EXPECT_EQ(player().GetSongData(first->SongId()).PlayedAmount, 0);  // the press was cancelled
    EXPECT_EQ(player().GetGold(), goldBefore);
    // The wheel scrolls further down; the list stops at its end.
    for (int i = 0; i < 30; ++i) {
        input.Wheel(-1, {540, 1400});
        session->RunFrame();
    }
    session->RunSeconds(1.0);
    const float bottom = content->anchoredPosition().y;
    EXPECT_LT(bottom, dragged);
    EXPECT_NEAR(bottom, -overflow, 1.0f);
    // Opening a tab starts its list at the top.
    ASSERT_TRUE(ClickTab(Zik::DatabaseManager::Instance()->CategoriesInOrder().front().category));
    // Both tabs share the same content object, so without a reset the new list would open at the
    // old list's bottom.
    EXPECT_EQ(content->anchoredPosition().y, 0);
}

}  // namespace

namespace {
TEST_F(SongBrowserTest, TheWheelScrollsTheCategoryStripUnderThePointer) {
    StartGame();
    Engine::RectTransform* strip = browser().categoryContent;
    Engine::RectTransform* view = browser().categoryScroll->viewport();
    ASSERT_NE(strip, nullptr);
    // A strip narrower than its view cannot move, and the comparisons below would then fail for a
    // reason unrelated to the wheel.
    ASSERT_GT(strip->rect().width, view->rect().width) << "the tabs fit: nothing to scroll";
    const Engine::Vector2 over = view->WorldRect().Center();
    const float start = strip->anchoredPosition().x;
    // Several notches forward leave room for the single notch back to show a movement of its own.
    for (int i = 0; i < 3; ++i) {
        session->input().Wheel(-1, over);  // turned towards the player: on along the strip
        session->RunFrame();
    }
    // The strip's x falls as it advances and rises again on the way back.
    const float scrolled = strip->anchoredPosition().x;
    EXPECT_LT(scrolled, start) << "the wheel did not move the strip";
    session->input().Wheel(1, over);
    session->RunFrame();
    EXPECT_GT(strip->anchoredPosition().x, scrolled) << "the wheel back did not move it back";
}
}  // namespace
