#pragma once
// One song as loaded from the catalogue: its files, its description and its three built charts.
// Audio is only named here; the game decodes it when a battle loads it.
#include <array>
#include <string>

#include "game/content/chart/Difficult.h"
#include "game/content/chart/Song.h"
#include "game/content/chart/SongDescription.h"

namespace Kestrel::Database {

struct CatalogueSong {
    std::string song;                       // the id, also the title shown in battle
    std::string category;                   // the category it is listed in
    std::string descriptionFile;            // assets-relative
    std::array<std::string, 3> chartFiles;  // assets-relative, by Difficult
    std::string clipSong;                   // assets-relative instrumental
    std::string clipVoice;                  // assets-relative vocals
    float timeDataOffset = 0;               // ms subtracted from every note time
    SongDescription description;
    Song dataEasy, dataNormal, dataHard;

    double MusicLength() const { return description.length; }  // seconds, as generated

    const Song& GetSongDataDiff(Difficult diff) const {
        if (diff == Difficult::NORMAL) return dataNormal;
        if (diff == Difficult::EASY) return dataEasy;
        return dataHard;
    }
    Song& GetSongDataDiff(Difficult diff) {
        return const_cast<Song&>(static_cast<const CatalogueSong&>(*this).GetSongDataDiff(diff));
    }
};

}  // namespace Kestrel::Database
