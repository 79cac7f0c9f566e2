// The player's own songs in the lobby: a "My Songs" tab after the authored categories, songs that
// are owned from the start on the default stage, and nothing of them in the daily draw.
#include <cstdlib>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/import/OwnSongLibrary.h"
#include "game/gameplay/GameplayManager.h"
#include "game/lobby/UIPractice.h"
#include "game/lobby/UISongItem.h"
#include "tests/game/content/import/HandWrittenSong.h"
#include "tests/game/lobby/LobbyFixture.h"

using namespace Kestrel;

namespace {

class MySongsTest : public Testing::LobbyFixture {
protected:
    std::filesystem::path Songs() const { return dir.path() / Import::OwnSongLibrary::FOLDER; }
    std::vector<std::string> TabNames() const {
        std::vector<std::string> names;
        for (auto* tab : browser().Tabs()) names.push_back(tab->gameObject()->name());
        return names;
    }
    // Drags the tab strip to its end as a finger does: My Songs is past the screen's right edge.
    void SwipeTabsToTheEnd() {
        Engine::Input& input = session->input();
        const Engine::Vector2 start =
            browser().Tabs().front()->gameObject()->rectTransform()->WorldRect().Center() +
            Engine::Vector2{700, 0};
        for (int swipe = 0; swipe < 3; ++swipe) {
            input.PointerDown(7, start);
            session->RunFrame();
            for (int i = 1; i <= 12; ++i) {
                input.PointerMove(7, {start.x - 50.0f * i, start.y});
                session->RunFrame();
            }
            input.PointerUp(7, {start.x - 600, start.y});
            session->RunSeconds(0.5);
        }
    }
};

TEST_F(MySongsTest, OwnSongsHaveTheirTabAfterTheAuthoredOnesAndAreOwnedOnTheDefaultStage) {
    Testing::WriteStepSong(Songs() / "moon", "Moonlit");
    Testing::WriteStepSong(Songs() / "zz_broken", "Broken");
    std::filesystem::remove(Songs() / "zz_broken" / "music.wav");  // named on stderr and left out
    StartGame(false, std::getenv("KESTREL_LOBBY_SHOTS") != nullptr);
    const Zik::DatabaseManager& database = *Zik::DatabaseManager::Instance();

    const auto names = TabNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "My Songs");
    EXPECT_EQ(names.back(), "Coming soon...");
    const size_t authored = database.CategoriesInOrder().size();
    EXPECT_EQ(names.size(), authored + 4);  // Hot & New, Everyone Sings it, My Songs, Coming soon...

    // The song plays from the lookup, but the daily draw and the mashup keep to the catalogue.
    ASSERT_NE(database.GetSongData("Moonlit"), nullptr);
    EXPECT_EQ(database.GetSongData("Broken"), nullptr);
    EXPECT_FALSE(database.GetSongsDictionary().Contains("Moonlit"));
    for (const auto* song : player().GetHotAndNewSongCategory().songs) EXPECT_NE(song->song, "Moonlit");
    bool named = false;
    for (const auto& p : database.Problems()) named |= p.file.ends_with("zz_broken/chart.sm");
    EXPECT_TRUE(named);

    SwipeTabsToTheEnd();
    ASSERT_TRUE(ClickTab("My Songs"));
    session->RunSeconds(0.5);
    EXPECT_EQ(browser().currentCategory, "My Songs");
    ASSERT_EQ(browser().listSongUI.size(), 1u);
    auto* moon = row("Moonlit");
    ASSERT_NE(moon, nullptr);
    EXPECT_TRUE(player().GetSongData("Moonlit").IsOwned);
    EXPECT_TRUE(Shown(moon->btnPlay));
    EXPECT_FALSE(Shown(moon->btnBuy));
    EXPECT_FALSE(Shown(moon->btnPlayAds));
    const auto* character = database.GetCharacterInfo("Moonlit");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->characterName, "girl");
    EXPECT_EQ(character->backgroundImage, "backgrounds/rooftop.png");
    if (const char* out = std::getenv("KESTREL_LOBBY_SHOTS")) {
        std::filesystem::create_directories(out);
        EXPECT_TRUE(session->Screenshot((std::filesystem::path(out) / "lobby_my_songs.png").string()));
    }

    // Its play button starts a battle on it.
    ClickRow("Moonlit", "BtnPlay");
    ASSERT_TRUE(session->RunUntil(
        [] {
            return Zik::GameplayManager::Instance() &&
                   Zik::GameplayManager::Instance()->SongID() == "Moonlit";
        },
        10));
}

// Typed text finds songs by title or artist; the sort button steps through the orders.
TEST_F(MySongsTest, TypingFindsOwnSongsAndTheSortButtonOrdersThem) {
    const struct {
        const char* folder;
        const char* title;
        const char* artist;
    } songs[] = {{"a", "Amber Road", "Kite"}, {"b", "Birch", "Amber Lane"}, {"c", "Cedar", "Moss"}};
    for (const auto& song : songs) {
        Testing::WriteText(
            Songs() / song.folder / "chart.sm",
            std::string("#ARTIST:") + song.artist + ";\n" + Testing::StepChart(song.title, "music.wav"));
        Testing::WriteSilentWav(Songs() / song.folder / "music.wav", 6.0);
    }
    StartGame(false, std::getenv("KESTREL_LOBBY_SHOTS") != nullptr);
    SwipeTabsToTheEnd();
    ASSERT_TRUE(ClickTab("My Songs"));
    session->RunSeconds(0.3);
    auto listed = [&] {
        std::vector<std::string> titles;
        for (auto* row : browser().listSongUI) titles.push_back(row->SongId());
        return titles;
    };
    EXPECT_TRUE(Shown(browser().searchBar));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Amber Road", "Birch", "Cedar"}));
    EXPECT_EQ(browser().searchCount->text(), "3 of 3 songs");

    Engine::Input& input = session->input();
    input.TextEntered("amb");
    session->RunFrame();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Amber Road", "Birch"}));  // a title, an artist
    EXPECT_EQ(browser().searchText->text(), "amb_");
    input.TextEntered("er r");
    session->RunFrame();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Amber Road"}));
    for (int i = 0; i < 2; ++i) {
        input.KeyDown(Engine::Key::Backspace);
        input.KeyUp(Engine::Key::Backspace);
    }
    session->RunFrame();
    EXPECT_EQ(browser().searchText->text(), "amber_");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Amber Road", "Birch"}));

    ASSERT_TRUE(session->Click("Lobby/SongsManager/SearchBar/BtnSort"));
    session->RunFrame();
    EXPECT_EQ(browser().sortText->text(), "By artist");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Birch", "Amber Road"}));  // Amber Lane before Kite
    if (const char* out = std::getenv("KESTREL_LOBBY_SHOTS")) {
        std::filesystem::create_directories(out);
        EXPECT_TRUE(session->Screenshot((std::filesystem::path(out) / "lobby_my_songs_search.png").string()));
    }

    // Another tab shows no bar and its list whole; typing there opens My Songs and searches it.
    const std::string other = Zik::DatabaseManager::Instance()->CategoriesInOrder().back().category;
    ASSERT_TRUE(ClickTab(other));
    session->RunSeconds(0.3);
    EXPECT_FALSE(Shown(browser().searchBar));
    input.TextEntered(" ");
    session->RunFrame();
    EXPECT_EQ(browser().currentCategory, "My Songs");
    EXPECT_EQ(browser().ownSongsSearch, "amber ");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Birch", "Amber Road"}));
    // With a screen in front of the lobby (the settings), typing goes to that screen alone.
    ASSERT_TRUE(session->Click("Lobby/TopBar/BtnSetting"));
    session->RunSeconds(1.0);
    ASSERT_TRUE(session->Find("Settings"));
    input.TextEntered("k");
    session->RunFrame();
    EXPECT_EQ(browser().ownSongsSearch, "amber ");
    input.KeyDown(Engine::Key::Backspace);
    input.KeyUp(Engine::Key::Backspace);
    session->RunFrame();
    EXPECT_EQ(browser().ownSongsSearch, "amber ");
}

}  // namespace

TEST_F(MySongsTest, RowsShowTitlesAFaceCanDrawAndALongSongPractisesAtItsOwnSpeed) {
    // A title in CJK shows as written; one in a script no installed face has (Linear A) shows its
    // transliteration; a song over three minutes plays at 1.00x in practice.
    Testing::WriteText(Songs() / "sakura" / "chart.sm",
                       "#TITLETRANSLIT:Sakura no Uta;\n" + Testing::StepChart("桜の歌", "music.wav"));
    Testing::WriteSilentWav(Songs() / "sakura" / "music.wav", 6.0);
    Testing::WriteText(
        Songs() / "linear" / "chart.sm",
        "#TITLETRANSLIT:Linear Song;\n" + Testing::StepChart("\xF0\x90\x98\x80 Song", "music.wav"));
    Testing::WriteSilentWav(Songs() / "linear" / "music.wav", 6.0);
    Testing::WriteStepSong(Songs() / "long", "Long Night");
    Testing::WriteSilentWav(Songs() / "long" / "music.wav", Engine::AudioClip::kLongTrackSeconds + 20);
    StartGame();
    SwipeTabsToTheEnd();
    ASSERT_TRUE(ClickTab("My Songs"));
    session->RunSeconds(0.3);
    std::map<std::string, std::string> shown;
    for (auto* row : browser().listSongUI) shown[row->SongId()] = row->textSongName->text();
    EXPECT_EQ(shown["桜の歌"], "桜の歌");
    EXPECT_EQ(shown["\xF0\x90\x98\x80 Song"], "Linear Song");

    ASSERT_TRUE(ClickRow("Long Night", "BtnPractice"));
    session->RunSeconds(0.5);
    Engine::GameObject* go = session->Find("Practice");
    ASSERT_NE(go, nullptr);
    UI::UIPractice* practice = go->GetComponent<UI::UIPractice>();
    ASSERT_TRUE(practice && Shown(practice));
    EXPECT_EQ(practice->textRate->text(), "1.00x");
    EXPECT_EQ(practice->textRateRange->text(), UI::UIPractice::LONG_NO_STRETCH);
    EXPECT_FALSE(practice->btnSlower->interactable());
    EXPECT_FALSE(practice->btnFaster->interactable());
    EXPECT_EQ(practice->Options().rate, 1.0);
}
