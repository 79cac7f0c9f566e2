// An own song's title shows as written wherever a face can draw it; its Latin spelling stands in
// only for a title no installed face has the letters of.
#include <gtest/gtest.h>

#include "game/content/SongData.h"

namespace Kestrel::Database {
namespace {

TEST(SongData, ShowsTheTransliterationOnlyForATitleNoFaceCanDraw) {
    struct Case {
        const char* title;
        const char* transliteration;
        const char* shown;
    };
    // U+10600 (Linear A) is in none of the faces the game uses.
    for (Case c :
         {Case{"桜の歌", "Sakura no Uta", "桜の歌"}, Case{"Ünïcödé Café", "Unicode Cafe", "Ünïcödé Café"},
          Case{"\xF0\x90\x98\x80 Song", "Linear Song", "Linear Song"},
          Case{"\xF0\x90\x98\x80 Song", "", "\xF0\x90\x98\x80 Song"}}) {
        SongData song;
        song.song = c.title;
        song.shownTitle = SongData::ChooseShownTitle(c.title, c.transliteration);
        EXPECT_EQ(song.ShownTitle(), c.shown) << c.title;
    }
}

}  // namespace
}  // namespace Kestrel::Database
