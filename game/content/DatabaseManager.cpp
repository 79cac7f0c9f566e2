/*
 * Turns the catalogue, the tables and the player's own songs into the objects the game looks up by
 * id, and answers those lookups. LoadContent does the slow work in one call: it reads tracks and
 * skeletons in parallel, then builds songs, stages and characters one after another on the calling
 * thread. The built objects sit in owning lists, while categories, dictionaries and stages hold
 * raw pointers to them. Init later indexes the authored songs and raises IsInitialzed, so
 * LoadContent must have filled songsData before that. AddOwnSong can extend or refresh the
 * player's songs afterwards without moving existing ones.
 */
#include "game/content/DatabaseManager.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/content/chart/Catalogue.h"
#include "game/content/chart/SongTrackCheck.h"
#include "game/content/import/OwnSongLibrary.h"
#include "game/util/ParallelJobs.h"
#include "game/util/Random.h"

namespace Kestrel::Zik {

using namespace Kestrel::Database;

// The flag is lowered before the coroutine starts. Init raises it a frame later at the earliest,
// because InitSongDictionary waits for the next frame.
void DatabaseManager::Awake() {
    RegisterInstance();
    IsInitialzed = false;
    StartCoroutine(Init());
}

void DatabaseManager::OnDestroy() {
    ClearInstance();
}

namespace {

// What the slow reads of the start-up found, each in a slot of its own: the length of both tracks
// of every catalogue song, and every skeleton file the stages and the skins name.
struct StartupReads {
    // Both vectors run parallel to catalogue.songs: index n in each belongs to the same song, also
    // when an earlier song is rejected.
    std::vector<std::array<std::string, 2>> trackPaths;  // by catalogue song: song, voice
    std::vector<std::array<Engine::AudioDecoder::Probe, 2>> tracks;
    std::map<std::string, Engine::SkeletonLoadResult> skeletons;  // by skeleton name
    Engine::SkeletonLoadResult boy, girl;
};

// The probes and the skeletons do not depend on each other, and together they were most of the
// start-up; they are read side by side, the largest (the skeletons) first.
StartupReads ReadTracksAndSkeletons(const Catalogue& catalogue, const std::filesystem::path& assetsDir) {
    // The skeleton list pairs each file with the address of its result inside `reads`. Those
    // addresses are used only until this function returns.
    StartupReads reads;
    std::vector<std::pair<std::string, Engine::SkeletonLoadResult*>> skeletonFiles;
    auto name = [&](const std::string& skeleton) {
        if (skeleton.empty()) return;
        // try_emplace reports `added` only for the first mention, so a skeleton named by five
        // stages is read once. The address of the value can be kept because a std::map does not
        // move its elements when more are inserted; a vector would on growth.
        auto [it, added] = reads.skeletons.try_emplace(skeleton);
        if (added)
            skeletonFiles.emplace_back(catalogue.Resolve(Catalogue::SkeletonFile(skeleton)).string(),
                                       &it->second);
    };
    auto character = [&](const CatalogueCharacter& c) {
        name(c.characterSkeleton);
        name(c.boyCustomSkeleton);
    };
    for (const auto& [songId, stage] : catalogue.stages) character(stage.characters);
    if (catalogue.defaultStage) character(catalogue.defaultStage->characters);
    for (const CatalogueCharacter& c : catalogue.charactersMashup) character(c);
    // The boy and girl skeletons are queued whether or not a stage names them, and have slots
    // outside the map because the skin textures are built from their complete load results.
    skeletonFiles.emplace_back(SkinTextureData::SkeletonFile(assetsDir, "boy").string(), &reads.boy);
    skeletonFiles.emplace_back(SkinTextureData::SkeletonFile(assetsDir, "girl").string(), &reads.girl);

    for (const CatalogueSong& entry : catalogue.songs)
        reads.trackPaths.push_back(
            {catalogue.Resolve(entry.clipSong).string(), catalogue.Resolve(entry.clipVoice).string()});
    // Sized before the jobs start, so each job writes to an element of its own and the vector
    // never reallocates under a running one.
    reads.tracks.resize(reads.trackPaths.size());
    // One index range covers both kinds of work, skeletons first. With 5 skeleton files and 12
    // songs there are 17 jobs: 0 to 4 load skeletons, job 5 probes song 0 and job 16 probes song
    // 11.
    RunInParallel(skeletonFiles.size() + reads.trackPaths.size(), [&](size_t i) {
        if (i < skeletonFiles.size()) {
            *skeletonFiles[i].second = Engine::SkeletonData::Load(skeletonFiles[i].first);
            return;
        }
        const size_t song = i - skeletonFiles.size();
        for (size_t t = 0; t < 2; ++t)
            reads.tracks[song][t] = Engine::AudioDecoder::ProbeFile(reads.trackPaths[song][t]);
    });
    return reads;
}

// Whether both tracks of a song (probed into `probes`) last as long as it; each one that does not
// is named.
bool TracksCarrySong(Catalogue& catalogue, const CatalogueSong& entry, double lastNoteEnd,
                     const std::array<std::string, 2>& paths,
                     const std::array<Engine::AudioDecoder::Probe, 2>& probes) {
    // The loop goes on after a failure, so a song with two bad tracks gets two entries in the
    // problem list.
    bool carried = true;
    for (size_t t = 0; t < 2; ++t) {
        // Only the file's header and last page were read. A track that does not open at all is
        // named when a battle decodes it; its song then plays to the authored length.
        const Engine::AudioDecoder::Probe& probe = probes[t];
        if (!probe.opened) continue;
        // An opened track whose length could not be found counts as a problem too. A known length
        // is checked against the authored length and the end of the last note.
        std::optional<std::string> problem =
            probe.seconds ? SongTrackCheck::Problem(*probe.seconds, entry.MusicLength(), lastNoteEnd)
                          : std::optional<std::string>(SongTrackCheck::NO_END);
        if (!problem) continue;
        ContentProblem p{paths[t], *problem + "; song \"" + entry.song + "\" is left out"};
        // Logged here because LoadContent has already logged the catalogue's list by the time this
        // entry joins it.
        Engine::Log::Errorf("Content", "{}", p.ToString());
        catalogue.problems.push_back(std::move(p));
        carried = false;
    }
    return carried;
}

}  // namespace

// Gathers the problems of each stage into catalogue.problems, which is both kept in problems_ and
// returned; a song or table entry with a problem does not end the load. The order matters: songs
// come before the categories that point to them, and own songs before the default stage is handed
// to them.
ContentProblems DatabaseManager::LoadContent(const std::filesystem::path& assetsDir,
                                             const std::filesystem::path& ownSongsDir) {
    assetsDir_ = assetsDir;
    Catalogue catalogue = Catalogue::Load(assetsDir);
    for (const ContentProblem& p : catalogue.problems) Engine::Log::Reportf("Content", "{}", p.ToString());
    // Before the authored charts move out of the catalogue: the player's songs take their speeds.
    const Import::SpeedTable speeds = Import::SpeedTable::FromCatalogue(catalogue);

    const StartupReads reads = ReadTracksAndSkeletons(catalogue, assetsDir);

    std::map<std::string, const SongData*> byId;
    for (size_t index = 0; index < catalogue.songs.size(); ++index) {
        CatalogueSong& entry = catalogue.songs[index];
        // The latest note end over all difficulties, in seconds: ends at 92.5, 95 and 94 give 95.
        // It has to be computed before the charts are moved out of the entry below.
        double lastNoteEnd = 0;
        for (Difficult diff : ALL_DIFFICULTIES)
            lastNoteEnd = std::max(lastNoteEnd, SongTrackCheck::LastNoteEndSeconds(
                                                    entry.GetSongDataDiff(diff), entry.timeDataOffset));
        // A rejected song never enters byId, which is what later keeps it out of its categories.
        if (!TracksCarrySong(catalogue, entry, lastNoteEnd, reads.trackPaths[index], reads.tracks[index]))
            continue;
        // Each song is allocated separately, so the raw pointers to it stay valid while
        // ownedSongs_ grows.
        auto song = std::make_unique<SongData>();
        song->song = entry.song;
        song->clipSong = Engine::AudioClip::FromFile(catalogue.Resolve(entry.clipSong).string());
        song->clipVoice = Engine::AudioClip::FromFile(catalogue.Resolve(entry.clipVoice).string());
        song->timeDataOffset = entry.timeDataOffset;
        // Only the charts are moved. The id stays in the entry because the own-song and stage
        // steps below still look at it.
        song->dataEasy = std::move(entry.dataEasy);
        song->dataNormal = std::move(entry.dataNormal);
        song->dataHard = std::move(entry.dataHard);
        song->authoredLength = float(entry.MusicLength());
        song->lastNoteEnd = float(lastNoteEnd);
        for (size_t i = 0; i < song->chartFiles.size(); ++i)
            song->chartFiles[i] = catalogue.Resolve(entry.chartFiles[i]).string();
        // The raw pointer is stored before ownership moves on the next line. If two entries share
        // an id, the later one is the one categories find.
        byId[song->song] = song.get();
        ownedSongs_.push_back(std::move(song));
    }
    songsData.categoriesInOrder.clear();
    for (const CatalogueCategory& cat : catalogue.categoriesInOrder) {
        CategoryData category(cat.category);
        // Ids without a loaded song are skipped and the rest keep their order. A category that
        // loses all its songs is still added, empty.
        for (const std::string& id : cat.songs)
            if (auto it = byId.find(id); it != byId.end()) category.songs.push_back(it->second);
        songsData.categoriesInOrder.push_back(std::move(category));
    }

    ownSongsCategory = CategoryData(Import::OwnSongLibrary::CATEGORY);
    ownSongsDictionary.clear();
    // An empty path means no songs of the player's own; the category and dictionary cleared above
    // then stay empty.
    if (!ownSongsDir.empty()) LoadOwnSongs(catalogue, ownSongsDir, speeds);

    // Skeletons are shared by every stage that names them; a broken one is reported once.
    std::map<std::string, std::shared_ptr<const Engine::SkeletonData>> skeletons;
    auto skeleton = [&](const std::string& name) -> std::shared_ptr<const Engine::SkeletonData> {
        if (name.empty()) return nullptr;
        if (auto it = skeletons.find(name); it != skeletons.end()) return it->second;
        // Normally the result was read ahead by ReadTracksAndSkeletons. A name it did not collect
        // is loaded here instead, on the calling thread.
        auto read = reads.skeletons.find(name);
        const Engine::SkeletonLoadResult result =
            read != reads.skeletons.end()
                ? read->second
                : Engine::SkeletonData::Load(catalogue.Resolve(Catalogue::SkeletonFile(name)).string());
        if (!result) Engine::Log::Reportf("Content", "{}", result.error);
        // Stored even when the load failed. The lookup above tests for the name, not for usable
        // data, so a broken file is neither loaded nor logged again.
        skeletons[name] = result.data;
        return result.data;
    };
    // Builds a character, hands it to ownedCharacters_ and returns the raw pointer that stages and
    // the mashup pool keep. Each call makes a new character, but equal skeleton names share one
    // skeleton.
    auto makeCharacter = [&](const CatalogueCharacter& c) {
        auto character = std::make_unique<CharacterDatabase>();
        character->characterName = c.characterName;
        character->iconSong = c.iconSong;
        character->iconBattle = c.iconBattle;
        character->backgroundImage = c.backgroundImage;
        character->characterSkeleton = skeleton(c.characterSkeleton);
        character->offsetCharacter = {c.offsetCharacter.x, c.offsetCharacter.y, c.offsetCharacter.z};
        character->scaleCharacter = {c.scaleCharacter.x, c.scaleCharacter.y, c.scaleCharacter.z};
        character->haveCustomBoy = c.haveCustomBoy;
        character->boyCustomSkeleton = skeleton(c.boyCustomSkeleton);
        character->offsetBoy = {c.offsetBoy.x, c.offsetBoy.y, c.offsetBoy.z};
        character->scaleBoy = {c.scaleBoy.x, c.scaleBoy.y, c.scaleBoy.z};
        const CharacterDatabase* raw = character.get();
        ownedCharacters_.push_back(std::move(character));
        return raw;
    };
    stagesData = {};
    // Forgets the default stage of an earlier load; without a new one, AddOwnSong gives its songs
    // no stage.
    ownSongsStage_.reset();
    for (const auto& [songId, stage] : catalogue.stages) {
        StageInfo info{makeCharacter(stage.characters)};
        // Each stage is reachable by song id, even if its song was rejected for its tracks. The
        // grouping by category needs the catalogue entry, since the category name comes from
        // there.
        stagesData.dictionaryStagesAll[songId] = info;
        if (const CatalogueSong* s = catalogue.FindSong(songId))
            stagesData.dictionaryCategoryStages[s->category].dictionaryStages[songId] = info;
    }
    if (catalogue.defaultStage) {
        // One character serves all of the player's songs: the StageInfo copies carry the same
        // pointer. It is kept in ownSongsStage_ for songs added later.
        const StageInfo info{makeCharacter(catalogue.defaultStage->characters)};
        ownSongsStage_ = info;
        for (const SongData* song : ownSongsCategory.songs) stagesData.dictionaryStagesAll[song->song] = info;
    }
    mashupCharacterDatabase.charactersMashup.clear();
    for (const CatalogueCharacter& c : catalogue.charactersMashup)
        mashupCharacterDatabase.charactersMashup.push_back(makeCharacter(c));

    // A separate list, so that only the new problems are logged below; the earlier ones have been
    // logged already.
    ContentProblems tableProblems;
    dataShopSkin = DataShopSkin::Load(assetsDir / "tables" / "DataShopSkin.json", tableProblems);
    dataLuckyWheel = DataLuckyWheel::Load(assetsDir / "tables" / "DataLuckyWheel.json", tableProblems);
    dataTextureSkin = SkinTextureData::FromSkeletons(reads.boy, reads.girl);
    dataTexture = DataTexture::Create();
    for (const ContentProblem& p : tableProblems) Engine::Log::Reportf("Content", "{}", p.ToString());
    catalogue.problems.insert(catalogue.problems.end(), tableProblems.begin(), tableProblems.end());
    problems_ = catalogue.problems;
    return catalogue.problems;
}

void DatabaseManager::LoadOwnSongs(Catalogue& catalogue, const std::filesystem::path& dir,
                                   const Import::SpeedTable& speeds) {
    // Holds the ids of all catalogue songs, including those rejected for their tracks, because
    // rejected entries remain in catalogue.songs.
    std::set<std::string> authored;
    for (const CatalogueSong& entry : catalogue.songs) authored.insert(entry.song);
    // With WhenPlayed, songs may arrive with their charts still pending; FillOwnSong copes with
    // either state.
    Import::OwnSongLibrary library =
        Import::OwnSongLibrary::Load(dir, authored, speeds, Import::OwnSongLibrary::Charts::WhenPlayed);
    for (const ContentProblem& p : library.problems) Engine::Log::Reportf("Content", "{}", p.ToString());
    catalogue.problems.insert(catalogue.problems.end(), library.problems.begin(), library.problems.end());
    for (Import::OwnSong& own : library.songs) {
        auto song = std::make_unique<SongData>();
        FillOwnSong(*song, std::move(own));
        ownSongsDictionary.Add(song->song, song.get());
        ownSongsCategory.songs.push_back(song.get());
        ownedSongs_.push_back(std::move(song));
    }
}

// Writes into an existing object, so it serves both a new song and the refresh of a known one.
// `own` is taken by value because its charts, or the whole of it, are moved into the song.
void DatabaseManager::FillOwnSong(SongData& song, Import::OwnSong own) {
    song.song = own.title;
    song.shownTitle = SongData::ChooseShownTitle(own.title, own.titleTranslit);
    song.artist = own.artist;
    song.addedAt = own.addedAt;
    song.clipSong = Engine::AudioClip::FromFile(own.audio.string());
    song.timeDataOffset = own.timeDataOffset;
    double lastNoteEnd = own.lastNoteEndSeconds;
    for (Difficult diff : ALL_DIFFICULTIES) {
        // Pending charts cannot be measured yet, so the library's own figure stands. Otherwise the
        // charts can only raise it: a figure of 120 with charts ending at 118 and 121.5 gives
        // 121.5.
        if (!own.chartsPending)
            lastNoteEnd = std::max(lastNoteEnd,
                                   SongTrackCheck::LastNoteEndSeconds(own.Chart(diff), own.timeDataOffset));
        song.chartFiles[size_t(diff)] = own.chartFiles[size_t(diff)].string();
    }
    song.authoredLength = float(own.lengthSeconds);
    song.lastNoteEnd = float(lastNoteEnd);
    // Drops the reader left from an earlier fill. Otherwise a song refreshed with ready charts
    // would keep it, and running it would overwrite them.
    song.pendingCharts = nullptr;
    if (own.chartsPending) {
        // Must come before the next statement, which moves `own` away into the reader.
        song.pendingPlayerNotes = own.playerNotes;
        // The reader owns the song's import data, so it can run long after the library is gone. It
        // is mutable because reading fills the captured charts and the moves then empty them. If
        // reading fails, the problems are logged and the charts are handed over as they are.
        song.pendingCharts = [own = std::move(own)](SongData& data) mutable {
            ContentProblems problems;
            if (!Import::OwnSongLibrary::ReadCharts(own, problems))
                for (const ContentProblem& p : problems) Engine::Log::Reportf("Content", "{}", p.ToString());
            data.dataEasy = std::move(own.Chart(Difficult::EASY));
            data.dataNormal = std::move(own.Chart(Difficult::NORMAL));
            data.dataHard = std::move(own.Chart(Difficult::HARD));
        };
    } else {
        song.dataEasy = std::move(own.Chart(Difficult::EASY));
        song.dataNormal = std::move(own.Chart(Difficult::NORMAL));
        song.dataHard = std::move(own.Chart(Difficult::HARD));
    }
}

// The title is the key. For a known title the function returns early: the dictionary, category and
// stage entries already refer to that object and need no second insertion.
const SongData* DatabaseManager::AddOwnSong(Import::OwnSong own) {
    if (const SongData* known = ownSongsDictionary.Find(own.title)) {
        // The same song again: its place (and every pointer to it) stays, its content is new.
        FillOwnSong(const_cast<SongData&>(*known), std::move(own));
        return known;
    }
    auto song = std::make_unique<SongData>();
    FillOwnSong(*song, std::move(own));
    SongData* added = song.get();
    ownSongsDictionary.Add(added->song, added);
    ownSongsCategory.songs.push_back(added);
    ownedSongs_.push_back(std::move(song));
    // Without a default stage the song gets no entry, and GetStageInfo will warn and return null
    // for it.
    if (ownSongsStage_) stagesData.dictionaryStagesAll[added->song] = *ownSongsStage_;
    return added;
}

// The steps run strictly in turn: startPlayer begins with the song dictionary already filled, and
// the flag goes up only after the player start and the optional delay. An unset startPlayer or a
// delay of zero or less is skipped.
Engine::Routine DatabaseManager::Init() {
    co_await InitSongDictionary();
    if (startPlayer) co_await startPlayer();
    if (extraStartupDelaySeconds > 0) co_await Engine::WaitForSeconds(extraStartupDelaySeconds);
    IsInitialzed = true;
}

// Indexes authored songs through the categories, so a loaded song that no category lists is not
// found by id. Own songs are not touched; they have their own dictionary, filled while loading.
Engine::Routine DatabaseManager::InitSongDictionary() {
    songsDictionary.clear();
    for (const CategoryData& category : songsData.categoriesInOrder)
        for (const SongData* song : category.songs) songsDictionary.Add(song->song, song);
    co_await Engine::NextFrame{};
}

Engine::Routine DatabaseManager::InitStageDictionary() {
    dictionaryStages.clear();
    co_await Engine::NextFrame{};
}

// An authored song wins over one of the player's with the same id. Until Init has filled
// songsDictionary, only the player's songs can be found.
const SongData* DatabaseManager::GetSongData(const std::string& songID) const {
    if (const SongData* song = songsDictionary.Find(songID)) return song;
    return ownSongsDictionary.Find(songID);
}

// Searches the authored categories only; ownSongsCategory is held apart and is not found here. The
// pointer leads into the vector that LoadContent rebuilds, so do not keep it across a new load.
const CategoryData* DatabaseManager::GetCategoryData(const std::string& cateID) const {
    for (const CategoryData& category : songsData.categoriesInOrder)
        if (category.category == cateID) return &category;
    return nullptr;
}

// An unknown song scores 0 instead of failing.
int DatabaseManager::GetMaxScoreSong(const std::string& songID, Difficult diff) const {
    const SongData* song = GetSongData(songID);
    return song ? song->GetMaxScore(diff) : 0;
}

// The pointer leads into a std::map, so it survives songs added later, but not another
// LoadContent, which replaces stagesData.
const StageInfo* DatabaseManager::GetStageInfo(const std::string& songID) const {
    auto it = stagesData.dictionaryStagesAll.find(songID);
    if (it != stagesData.dictionaryStagesAll.end()) return &it->second;
    Engine::Log::Warning("[Dravik] Get Stage Info Error: Not found stage information: " + songID);
    return nullptr;
}

// A song without a stage leaves two warnings in the log, one from GetStageInfo and one from here.
// A stage without a character leaves only the second.
const CharacterDatabase* DatabaseManager::GetCharacterInfo(const std::string& songID) const {
    const StageInfo* stage = GetStageInfo(songID);
    if (stage && stage->characters) return stage->characters;
    Engine::Log::Warning("[Dravik] Error: Not found character information: " + songID);
    return nullptr;
}

int DatabaseManager::CharacterMashupCount() const {
    return int(mashupCharacterDatabase.CharactersMashup().size());
}

const CharacterDatabase* DatabaseManager::GetCharacterMashupAt(int index) const {
    const auto& pool = mashupCharacterDatabase.CharactersMashup();
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. A
    // pool of 3 accepts 0 to 2; anything else warns and gives null.
    if (index >= 0 && size_t(index) < pool.size()) return pool[size_t(index)];
    Engine::Log::Warning("[Dravik] Error: Not found character mashup information");
    return nullptr;
}

const CharacterDatabase* DatabaseManager::GetRandomCharacterMashupInfo() const {
    const auto& pool = mashupCharacterDatabase.CharactersMashup();
    // The pool is tested first because an empty one has no valid index to draw.
    if (!pool.empty()) return pool[Random::Range(0, int(pool.size()))];
    Engine::Log::Warning("[Dravik] Error: Not found character mashup information");
    return nullptr;
}

}  // namespace Kestrel::Zik
