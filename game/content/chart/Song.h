#pragma once
// One chart of a song: its sections in playing order, its scroll speed and its player note count.
#include <memory>
#include <string>
#include <vector>

#include "game/content/chart/Notes.h"

namespace Kestrel::Database {

struct Song {
    std::string song;                           // the chart's authored name
    std::vector<std::shared_ptr<Notes>> notes;  // sections, shared by shallow copies
    float speed = 1.0f;
    int playerNotes = 0;
    int maxScore = 0;  // authored; the game computes the maximum from playerNotes

    // A new chart with the same fields and a new section array holding the same sections.
    Song Copy() const;
};

}  // namespace Kestrel::Database
