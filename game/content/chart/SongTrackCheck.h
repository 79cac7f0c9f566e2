#pragma once
// A song's tracks must carry the whole song. A track that ends well before its description's
// length, or before the song's last note, is a broken file (most often one cut short): a battle
// on it would be over as soon as the music is, so the song cannot be played.
#include <optional>
#include <string>

#include "game/content/chart/Song.h"

namespace Kestrel::Database {

struct SongTrackCheck {
    // How much shorter than its song a track may be: the tail every song leaves after its plan.
    static constexpr double TOLERANCE_SECONDS = 0.5;
    // The reason for a track whose length cannot be told from the file.
    static constexpr const char* NO_END = "the track has no end (the file is cut short)";

    // Seconds from the music start at which the last note of `chart` ends (0 without notes).
    static double LastNoteEndSeconds(const Song& chart, double timeDataOffsetMs);
    // Why a track of `trackSeconds` cannot carry a song of `songSeconds` whose last note ends at
    // `lastNoteEndSeconds`, or nothing when it can.
    static std::optional<std::string> Problem(double trackSeconds, double songSeconds,
                                              double lastNoteEndSeconds);
};

}  // namespace Kestrel::Database
