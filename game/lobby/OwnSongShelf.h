#pragma once
// What My Songs lists of a library that may hold thousands of songs: the songs whose title or
// artist holds what the player typed (any case), in the order the player chose, at most
// MAX_ROWS of them (a longer list is found by typing, not by scrolling past thousands of rows).
#include <functional>
#include <string>
#include <vector>

#include "game/content/SongData.h"

namespace Kestrel::UI::Lobby {

class OwnSongShelf {
public:
    enum class Order { Title, Artist, RecentlyAdded, BestScore };
    static constexpr size_t MAX_ROWS = 100;

    struct Shelf {
        std::vector<const Database::SongData*> songs;  // the rows to show
        size_t matching = 0;                           // how many songs match, shown or not
    };

    // `bestScore`: the player's best score on a song, over its difficulties.
    static Shelf Arrange(const std::vector<const Database::SongData*>& songs, const std::string& query,
                         Order order, const std::function<int(const Database::SongData&)>& bestScore);
    static Order Next(Order order) { return Order((int(order) + 1) % 4); }
    static const char* Name(Order order);  // the sort button's caption
    // Takes the last character (not byte) off typed text.
    static void EraseLastCharacter(std::string& text);
};

}  // namespace Kestrel::UI::Lobby
