#pragma once
// The read-only store of all authored content: categories in display order, songs with their
// charts, each song's stage and opponent, the mashup opponents and the reward and shop tables.
// At start-up it builds the song lookup, runs the start-up routine it is given (the player
// store's) and only then reports itself initialised.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/content/CategoryData.h"
#include "game/content/CharacterDatabase.h"
#include "game/content/DataLuckyWheel.h"
#include "game/content/DataShopSkin.h"
#include "game/content/DataTexture.h"
#include "game/content/OrderedSongMap.h"
#include "game/content/SkinTextureData.h"
#include "game/content/SongTrackKeeper.h"
#include "game/content/chart/ContentProblem.h"
#include "game/content/import/OwnSong.h"
#include "game/util/Singleton.h"

namespace Kestrel::Database {
class Catalogue;
}
namespace Kestrel::Import {
class SpeedTable;
}

namespace Kestrel::Zik {

class DatabaseManager final : public Engine::Behaviour, public SingleInstance<DatabaseManager> {
public:
    // Authored fields (set by the scene builder from the assets directory before Awake).
    Database::SongDatabase songsData;
    Database::StageDatabase stagesData;
    Database::MashupCharacterDatabase mashupCharacterDatabase;
    // Reward and shop tables (tables/*.json) and the skins' skeletons and names.
    DataShopSkin dataShopSkin;
    SkinTextureData dataTextureSkin;
    DataLuckyWheel dataLuckyWheel;
    DataTexture dataTexture;

    Database::OrderedSongMap songsDictionary;
    std::map<std::string, Database::StageInfo> dictionaryStages;
    bool IsInitialzed = false;
    // The decoded tracks of the chosen song, and only of it.
    Database::SongTrackKeeper songTracks;
    // Extra wait before reporting ready (tests of a late database); 0 in the game.
    float extraStartupDelaySeconds = 0;
    // The player store's start-up, run once the song lookup is built and before ready (wired by
    // the scene builder; the store sits above the content it reads).
    std::function<Engine::Routine()> startPlayer;

    // The player's own songs (the data directory's songs/ folder), after the authored ones and
    // apart from them: the daily draw and the mashup keep to the authored songs.
    Database::CategoryData ownSongsCategory;
    Database::OrderedSongMap ownSongsDictionary;

    // Reads the catalogue under `assetsDir` into the authored fields, and the player's songs in
    // `ownSongsDir` (none when empty); problems are logged and the broken songs, stages or
    // characters are left out (a song also when a track of it is much shorter than the song).
    // Returns the problems found.
    Database::ContentProblems LoadContent(const std::filesystem::path& assetsDir,
                                          const std::filesystem::path& ownSongsDir = {});
    // A song of the player's imported while the game runs (a folder dropped on the window): it
    // joins My Songs, or takes the place of the song of its title there (the same song imported
    // again). Returns it.
    const Database::SongData* AddOwnSong(Import::OwnSong own);
    // What the last LoadContent found.
    const Database::ContentProblems& Problems() const { return problems_; }

    const std::vector<Database::CategoryData>& CategoriesInOrder() const {
        return songsData.CategoriesInOrder();
    }
    // An authored song, else one of the player's own.
    const Database::SongData* GetSongData(const std::string& songID) const;
    // The "My Songs" category, or null when the player has no song that loads.
    const Database::CategoryData* OwnSongsCategory() const {
        return ownSongsCategory.songs.empty() ? nullptr : &ownSongsCategory;
    }
    const Database::OrderedSongMap& GetSongsDictionary() const { return songsDictionary; }
    const Database::CategoryData* GetCategoryData(const std::string& cateID) const;
    int GetMaxScoreSong(const std::string& songID, Database::Difficult diff) const;
    const Database::CharacterDatabase* GetCharacterInfo(const std::string& songID) const;
    const Database::StageInfo* GetStageInfo(const std::string& songID) const;
    const Database::CharacterDatabase* GetRandomCharacterMashupInfo() const;
    // The mashup opponents by their place in the pool (null outside it).
    int CharacterMashupCount() const;
    const Database::CharacterDatabase* GetCharacterMashupAt(int index) const;
    const std::filesystem::path& AssetsDir() const { return assetsDir_; }

    Engine::Routine Init();
    Engine::Routine InitSongDictionary();
    Engine::Routine InitStageDictionary();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadOwnSongs(Database::Catalogue& catalogue, const std::filesystem::path& dir,
                      const Import::SpeedTable& speeds);
    static void FillOwnSong(Database::SongData& song, Import::OwnSong own);
    std::optional<Database::StageInfo> ownSongsStage_;  // the catalogue's default stage
    std::filesystem::path assetsDir_;
    Database::ContentProblems problems_;
    // Owned storage behind the pointers of the authored fields.
    std::vector<std::unique_ptr<Database::SongData>> ownedSongs_;
    std::vector<std::unique_ptr<Database::CharacterDatabase>> ownedCharacters_;
};

}  // namespace Kestrel::Zik
