// What My Songs lists of a large library: the songs whose title or artist holds the typed text,
// in the chosen order, at most a screenful of rows however many match.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/lobby/OwnSongShelf.h"

using namespace Kestrel;
using Kestrel::UI::Lobby::OwnSongShelf;

namespace {

// Keeps the shelf's own order, so comparing with a list of titles checks both which songs matched
// and how they were sorted.
std::vector<std::string> Titles(const OwnSongShelf::Shelf& shelf) {
    std::vector<std::string> titles;
    for (const auto* song : shelf.songs) titles.push_back(song->song);
    return titles;
}

}  // namespace

TEST(OwnSongShelf, FindsByTitleOrArtistInAnyCaseAndOrdersAsChosen) {
    struct Song {
        const char* title;
        const char* artist;
        int64_t added;
        int best;
    };
    // The mixed case is deliberate: by plain byte order "kite" would follow "Moss" and "birch"
    // would follow "Cedar", so the expected lists hold only if sorting ignores case.
    const Song made[] = {
        {"birch", "Amber Lane", 300, 9000},
        {"Amber Road", "kite", 100, 12000},
        {"Cedar", "Moss", 200, 0},
        {"Ämber", "Moss", 400, 500},
    };
    std::vector<Database::SongData> data(std::size(made));
    std::vector<const Database::SongData*> songs;
    // The vector already has its full size, so the pointers taken here stay valid; growing it
    // later would leave them dangling.
    for (size_t i = 0; i < data.size(); ++i) {
        data[i].song = made[i].title;
        data[i].artist = made[i].artist;
        data[i].addedAt = made[i].added;
        songs.push_back(&data[i]);
    }
    // Finds the row by the song's position in data, so it works only if Arrange hands back the
    // very objects it was given; a copy would give a meaningless index.
    auto best = [&](const Database::SongData& song) { return made[&song - data.data()].best; };
    using Order = OwnSongShelf::Order;
    struct Case {
        const char* query;
        Order order;
        std::vector<std::string> titles;
    };
    // Recently added runs newest first (400, 300, 200, 100) and best score highest first (12000,
    // 9000, 500, 0). "Ä" is a letter of its own: "AMBER" does not find "Ämber", which sorts after
    // "Cedar".
    const Case cases[] = {
        {"", Order::Title, {"Amber Road", "birch", "Cedar", "Ämber"}},
        {"AMBER", Order::Title, {"Amber Road", "birch"}},  // the title, or the artist
        {"amber r", Order::Title, {"Amber Road"}},
        {"moss", Order::Artist, {"Cedar", "Ämber"}},
        {"", Order::Artist, {"birch", "Amber Road", "Cedar", "Ämber"}},
        {"", Order::RecentlyAdded, {"Ämber", "birch", "Cedar", "Amber Road"}},
        {"", Order::BestScore, {"Amber Road", "birch", "Ämber", "Cedar"}},
        {"Ämb", Order::Title, {"Ämber"}},
        {"nothing", Order::Title, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("'{}' by {}", c.query, OwnSongShelf::Name(c.order)));
        EXPECT_EQ(Titles(OwnSongShelf::Arrange(songs, c.query, c.order, best)), c.titles);
    }
    EXPECT_EQ(OwnSongShelf::Next(Order::BestScore), Order::Title);

    // "Äm" is three bytes in UTF-8. The first erase drops one byte and the second must drop two,
    // or half a character would stay in the search text.
    std::string typed = "Äm";
    OwnSongShelf::EraseLastCharacter(typed);
    EXPECT_EQ(typed, "Ä");
    OwnSongShelf::EraseLastCharacter(typed);
    EXPECT_EQ(typed, "");
}

TEST(OwnSongShelf, AThousandMatchesShowAScreenfulAndCountTheRest) {
    std::vector<Database::SongData> data(1000);
    std::vector<const Database::SongData*> songs;
    for (size_t i = 0; i < data.size(); ++i) {
        // Padding to four digits makes text order the same as number order, and lets "0999" match
        // one title.
        data[i].song = fmt::format("Song {:04}", i);
        songs.push_back(&data[i]);
    }
    const auto all = OwnSongShelf::Arrange(songs, "song", OwnSongShelf::Order::Title, {});
    // The count covers the matches before the cut to MAX_ROWS, so it stays 1000 while far fewer
    // songs are listed.
    EXPECT_EQ(all.matching, 1000u);
    ASSERT_EQ(all.songs.size(), OwnSongShelf::MAX_ROWS);
    EXPECT_EQ(all.songs.front()->song, "Song 0000");
    const auto one = OwnSongShelf::Arrange(songs, "0999", OwnSongShelf::Order::Title, {});
    ASSERT_EQ(one.songs.size(), 1u);
    EXPECT_EQ(one.matching, 1u);
}
