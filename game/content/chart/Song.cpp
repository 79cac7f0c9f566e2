#include "game/content/chart/Song.h"

namespace Kestrel::Database {

Song Song::Copy() const {
    Song copy;
    copy.song = song;
    copy.speed = speed;
    copy.playerNotes = playerNotes;
    copy.maxScore = maxScore;
    copy.notes = notes;  // copies the pointers: the sections themselves are shared
    return copy;
}

}  // namespace Kestrel::Database
