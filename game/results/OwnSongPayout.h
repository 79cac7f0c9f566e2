#pragma once
// What winning one of the player's own songs pays. Anyone can make such a song (one note, won
// standing still), so it pays for the notes the player hit: one gold for every NOTES_PER_GOLD
// notes hit (perfect, good or not bad), up to what an authored song's win pays. A hundred notes
// hit pay in full, about what an authored song asks; an idle win pays nothing.
#include "game/content/GameConfig.h"
#include "game/gameplay/BattleTally.h"

namespace Kestrel::UI {

class OwnSongPayout {
public:
    static constexpr int NOTES_PER_GOLD = 2;

    static int Gold(const BattleTally& tally) {
        const int hit = tally.Perfect() + tally.Good() + tally.NotBad();
        const int gold = hit / NOTES_PER_GOLD;
        return gold < Utils::GameConfig::GOLD_WIN ? gold : Utils::GameConfig::GOLD_WIN;
    }
};

}  // namespace Kestrel::UI
