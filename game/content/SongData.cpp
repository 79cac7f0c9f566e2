#include "game/content/SongData.h"

#include "game/util/GameConfig.h"

namespace Kestrel::Database {

int SongData::GetMaxScore(Difficult diff) const {
    return GetTotalPlayerSectionNotes(diff) * Utils::GameConfig::POINT_HIT_PERFECT;
}

float SongData::GetMusicLength() const {
    if (clipSong) return clipSong->length();
    if (clipVoice) return clipVoice->length();
    return 0;
}

}  // namespace Kestrel::Database
