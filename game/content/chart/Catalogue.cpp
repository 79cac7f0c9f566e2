/*
 * Reads catalogue.json and the files it names into a Catalogue, leaving out what is invalid and
 * adding a problem for it to one shared list. Load runs in dependency order: characters, then the
 * stages and mashup pool that copy from them, then categories, whose songs need a stage. Each song
 * goes through ReadSongEntry for its catalogue fields and ReadSongFiles for its description and
 * charts, and is kept only when both succeed. Fields checks single members of a JSON object, and
 * the Find methods look things up in the finished result.
 */
#include "game/content/chart/Catalogue.h"

#include <cmath>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/json/BoundedJson.h"

#include "game/content/chart/JsonText.h"
#include "game/content/chart/SongJson.h"

namespace Kestrel::Database {

using nlohmann::ordered_json;

namespace {

// Reads the members of one authored object, collecting a problem per bad member.
struct Fields {
    const ordered_json& object;
    const std::string& file;
    std::string where;
    ContentProblems& problems;
    // Turns false at the first Fail and is never set back, so a caller can read a run of members,
    // have every bad one reported, and decide once at the end.
    bool ok = true;

    void Fail(const std::string& reason) {
        problems.push_back({file, where + ": " + reason});
        ok = false;
    }
    bool Has(const char* name) const { return object.contains(name); }

    // An absent optional member leaves out as it was, which is how a stage keeps its character's
    // value. A member that is present but bad is a problem even when optional, and out is
    // untouched then too. The type test comes first because get<std::string>() throws on a
    // non-string.
    void Path(const char* name, std::string& out, bool required) {
        auto it = object.find(name);
        if (it == object.end()) {
            if (required) Fail(fmt::format("{} is missing", name));
            return;
        }
        if (!it->is_string() || !Catalogue::IsSafeRelativePath(it->get<std::string>())) {
            Fail(fmt::format("{} must be a file path inside the assets directory", name));
            return;
        }
        out = it->get<std::string>();
    }
    void Name(const char* name, std::string& out, bool required) {
        auto it = object.find(name);
        if (it == object.end()) {
            if (required) Fail(fmt::format("{} is missing", name));
            return;
        }
        if (!it->is_string() || !Catalogue::IsSafeName(it->get<std::string>())) {
            Fail(fmt::format("{} must be a name of lower-case letters, digits and '_'", name));
            return;
        }
        out = it->get<std::string>();
    }
    void Vector(const char* name, CatalogueVector3& out) {
        auto it = object.find(name);
        if (it == object.end()) return;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            Fail(fmt::format("{} must be [x, y, z]", name));
            return;
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        // The test follows the narrowing to float, so a number that fits a double but not a float
        // is caught here. By now out holds the bad value, so callers must go by ok and not by out.
        if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) {
            Fail(fmt::format("{} must hold finite numbers", name));
        }
    }
    void Bool(const char* name, bool& out) {
        auto it = object.find(name);
        if (it == object.end()) return;
        if (!it->is_boolean()) {
            Fail(fmt::format("{} must be true or false", name));
            return;
        }
        out = it->get<bool>();
    }
};

// Character fields shared by the character table and the stage overrides.
void ReadCharacterFields(Fields& f, CatalogueCharacter& c, bool skeletonRequired) {
    // The character table passes true, as a new character has no earlier value to fall back on. A
    // stage passes false because c already holds a copy of its character.
    f.Name("characterSkeleton", c.characterSkeleton, skeletonRequired);
    f.Path("iconSong", c.iconSong, false);
    f.Path("iconBattle", c.iconBattle, false);
    f.Path("backgroundImage", c.backgroundImage, false);
    f.Vector("offsetCharacter", c.offsetCharacter);
    f.Vector("scaleCharacter", c.scaleCharacter);
}

}  // namespace

bool Catalogue::IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    // Splits at each '/' and tests every part. The bound is <= so that a trailing slash is seen:
    // for "a/" the second turn has start 2, equal to the size, and finds an empty part. For "a/b"
    // start goes 0, 2, 4 and the loop ends.
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Catalogue::IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char ch : name) {
        if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
    }
    return true;
}

const CatalogueSong* Catalogue::FindSong(const std::string& id) const {
    // songIndex_ holds positions rather than pointers, since songs may move its elements as it
    // grows. The returned pointer is valid only while songs is left unchanged; an unknown id gives
    // null.
    auto it = songIndex_.find(id);
    return it == songIndex_.end() ? nullptr : &songs[it->second];
}

const CatalogueStage* Catalogue::FindStage(const std::string& id) const {
    auto it = stages.find(id);
    return it == stages.end() ? nullptr : &it->second;
}

const CatalogueCategory* Catalogue::FindCategory(const std::string& id) const {
    for (const auto& category : categoriesInOrder) {
        if (category.category == id) return &category;
    }
    return nullptr;
}

namespace {

// What every part of one catalogue read shares: where it is and where its problems go.
struct Reading {
    const std::filesystem::path& assetsDir;
    const std::string& file;
    ContentProblems& problems;

    // The top-level member `name` when it is an object (or an array); else a problem and null.
    const ordered_json* Section(const ordered_json& doc, const char* name, bool array) const {
        auto it = doc.find(name);
        if (it == doc.end() || (array ? !it->is_array() : !it->is_object())) {
            problems.push_back({file, fmt::format("{} must be {}", name, array ? "an array" : "an object")});
            return nullptr;
        }
        return &*it;
    }
};

// Builds the table that stages and the mashup pool copy from. One bad field drops the whole
// character, so a later reference to it is reported as not in the table as well.
std::map<std::string, CatalogueCharacter> ReadCharacters(const Reading& r, const ordered_json& table) {
    std::map<std::string, CatalogueCharacter> characters;
    for (const auto& [name, value] : table.items()) {
        Fields f{value, r.file, fmt::format("character \"{}\"", name), r.problems};
        if (!Catalogue::IsSafeName(name)) {
            f.Fail("the name must be lower-case letters, digits and '_'");
            continue;
        }
        if (!value.is_object()) {
            f.Fail("must be an object");
            continue;
        }
        CatalogueCharacter c;
        c.characterName = name;
        ReadCharacterFields(f, c, true);
        if (f.ok) characters.emplace(name, c);
    }
    return characters;
}

// A stage as the catalogue writes it: a character of the table with the stage's own overrides.
std::optional<CatalogueStage> ReadStage(const Reading& r, const std::string& where, const std::string& songId,
                                        const ordered_json& value,
                                        const std::map<std::string, CatalogueCharacter>& characters) {
    Fields f{value, r.file, where, r.problems};
    if (!value.is_object()) {
        f.Fail("must be an object");
        return std::nullopt;
    }
    std::string name;
    f.Name("characterName", name, true);
    if (!f.ok) return std::nullopt;
    auto base = characters.find(name);
    if (base == characters.end()) {
        f.Fail(fmt::format("character \"{}\" is not in the character table", name));
        return std::nullopt;
    }
    CatalogueStage stage;
    stage.song = songId;
    // Starts from a copy of the character, then overwrites just the members the stage writes. If
    // the character has scale [2, 2, 1] and the stage gives only offsetCharacter [0, 5, 0], the
    // result keeps that scale and takes the new offset. The table entry itself is unchanged.
    stage.characters = base->second;
    ReadCharacterFields(f, stage.characters, false);
    // haveCustomBoy has to be read before the next line, which uses it to decide whether
    // boyCustomSkeleton is required.
    f.Bool("haveCustomBoy", stage.characters.haveCustomBoy);
    f.Name("boyCustomSkeleton", stage.characters.boyCustomSkeleton, stage.characters.haveCustomBoy);
    f.Vector("offsetBoy", stage.characters.offsetBoy);
    f.Vector("scaleBoy", stage.characters.scaleBoy);
    if (!f.ok) return std::nullopt;
    return stage;
}

// Stages, keyed by song id.
std::map<std::string, CatalogueStage> ReadStages(
    const Reading& r, const ordered_json& table,
    const std::map<std::string, CatalogueCharacter>& characters) {
    std::map<std::string, CatalogueStage> stages;
    for (const auto& [songId, value] : table.items())
        if (auto stage = ReadStage(r, fmt::format("stage \"{}\"", songId), songId, value, characters))
            stages.emplace(songId, std::move(*stage));
    return stages;
}

// The mashup pool: characters of the table, on the pool's own background when it names one.
std::vector<CatalogueCharacter> ReadMashup(const Reading& r, const ordered_json& value,
                                           const std::map<std::string, CatalogueCharacter>& characters) {
    std::vector<CatalogueCharacter> pool;
    Fields f{value, r.file, "mashup", r.problems};
    // Both branches yield an iterator of value itself, so the comparison below is valid; nlohmann
    // iterators of different containers throw when compared.
    const auto list = value.is_object() ? value.find("characters") : value.end();
    if (list == value.end() || !list->is_array()) {
        f.Fail("must be an object with a characters array");
        return pool;
    }
    std::string background;
    f.Path("backgroundImage", background, false);
    // Problems here drop single entries, not the pool: f.ok is not consulted, and a bad
    // backgroundImage leaves each character its own. A character listed twice is in the pool
    // twice.
    for (const auto& entry : *list) {
        // A non-string entry becomes an empty name, which IsSafeName keeps out of the table, so it
        // takes the same not-found branch and is reported by its JSON type.
        const std::string name = entry.is_string() ? entry.get<std::string>() : "";
        auto base = characters.find(name);
        if (base == characters.end()) {
            f.Fail(fmt::format("character {} is not in the character table",
                               entry.is_string() ? "\"" + name + "\"" : JsonText::TypeName(entry)));
            continue;
        }
        CatalogueCharacter c = base->second;
        if (!background.empty()) c.backgroundImage = background;
        pool.push_back(c);
    }
    return pool;
}

// A song's entry in the song table: its files and its chart offset. Null with problems said when
// a field is bad or the song has no stage.
std::optional<CatalogueSong> ReadSongEntry(const Reading& r, const ordered_json& entry,
                                           const std::string& sid, const std::string& category,
                                           const std::map<std::string, CatalogueStage>& stages) {
    Fields sf{entry, r.file, fmt::format("song \"{}\"", sid), r.problems};
    if (!entry.is_object()) {
        sf.Fail("must be an object");
        return std::nullopt;
    }
    CatalogueSong song;
    song.song = sid;
    song.category = category;
    // chartFiles is filled in the order of Difficult's values, 0 to 2, because ReadSongFiles
    // indexes it with them. All paths are read before ok is tested, so one load reports every bad
    // one.
    sf.Path("description", song.descriptionFile, true);
    sf.Path("dataEasy", song.chartFiles[0], true);
    sf.Path("dataNormal", song.chartFiles[1], true);
    sf.Path("dataHard", song.chartFiles[2], true);
    sf.Path("clipSong", song.clipSong, true);
    sf.Path("clipVoice", song.clipVoice, true);
    if (auto off = entry.find("timeDataOffset"); off != entry.end()) {
        // Checked as the float it is kept in: 1e300 is infinity there.
        const float offset = off->is_number() ? off->get<float>() : 0.0f;
        // The range test is a negated <= so that NaN and infinity fail too. The limit is
        // inclusive: 60000 and -60000 are accepted, 60001 is not. A wrong type gives only the
        // first problem, and an absent member leaves the offset at 0.
        if (!off->is_number()) {
            sf.Fail("timeDataOffset must be a number of milliseconds");
        } else if (!(std::abs(offset) <= Catalogue::MAX_TIME_DATA_OFFSET_MS)) {
            sf.Fail(fmt::format("timeDataOffset {} ms is outside -{}..{} ms",
                                JsonText::Number(off->get<double>()),
                                JsonText::Number(Catalogue::MAX_TIME_DATA_OFFSET_MS),
                                JsonText::Number(Catalogue::MAX_TIME_DATA_OFFSET_MS)));
        } else {
            song.timeDataOffset = offset;
        }
    }
    // stages holds only the stages that ReadStage accepted, so a song whose stage was refused is
    // refused here in turn.
    if (!stages.count(sid)) sf.Fail("has no valid stage in stages; every song needs its opponent");
    if (!sf.ok) return std::nullopt;
    return song;
}

// Reads the song's description and its three charts into it; false (problems said) when one of
// them does not load, names another song or does not fit the song's length.
bool ReadSongFiles(const Reading& r, CatalogueSong& song) {
    bool ok = true;
    // Problems are copied over whether or not the load succeeded. A failure clears ok but does not
    // return, so the charts are still read and their problems reported in the same run.
    auto description = SongDescription::Load(r.assetsDir / song.descriptionFile);
    r.problems.insert(r.problems.end(), description.problems.begin(), description.problems.end());
    if (!description) {
        ok = false;
    } else {
        song.description = *description.description;
        if (song.description.id != song.song) {
            r.problems.push_back(
                {(r.assetsDir / song.descriptionFile).string(),
                 fmt::format("id \"{}\" is not the song id \"{}\"", song.description.id, song.song)});
            ok = false;
        }
    }
    for (Difficult diff : ALL_DIFFICULTIES) {
        const auto path = r.assetsDir / song.chartFiles[static_cast<int>(diff)];
        auto chart = SongJson::Load(path);
        r.problems.insert(r.problems.end(), chart.problems.begin(), chart.problems.end());
        if (!chart) {
            ok = false;
            continue;
        }
        // Validation needs the song's length, so it is skipped when there is no description. The
        // length is in seconds and is passed in milliseconds: 90 becomes 90000. An id mismatch
        // does not skip it.
        if (description) {
            auto bad = SongJson::Validate(chart.chart->song, song.description.length * 1000.0,
                                          song.timeDataOffset, path.string());
            if (!bad.empty()) {
                r.problems.insert(r.problems.end(), bad.begin(), bad.end());
                ok = false;
            }
        }
        // A chart that failed validation is stored as well; the false result makes Load discard
        // the whole song.
        song.GetSongDataDiff(diff) = std::move(chart.chart->song);
    }
    return ok;
}

}  // namespace

Catalogue Catalogue::Load(const std::filesystem::path& assetsDir) {
    Catalogue cat;
    cat.root = assetsDir;
    const std::string file = (assetsDir / FILE_NAME).string();
    const Reading r{assetsDir, file, cat.problems};
    try {
        std::string error;
        auto text = JsonText::ReadFile(assetsDir / FILE_NAME, error);
        // Whichever step fails, reading or parsing, leaves parsed empty and its reason in error,
        // so one test covers both. The ordered parse keeps members in the order they were written.
        std::optional<ordered_json> parsed;
        if (text) parsed = Engine::BoundedJson::ParseOrdered(*text, error);
        if (!parsed) {
            cat.problems.push_back({file, error});
            return cat;
        }
        const ordered_json& doc = *parsed;
        if (!doc.is_object()) {
            cat.problems.push_back({file, "the catalogue must be an object"});
            return cat;
        }

        // Characters first: stages and the mashup pool name them.
        if (const auto* table = r.Section(doc, "characters", false))
            cat.characters = ReadCharacters(r, *table);
        // Kept apart from cat.stages, which receives a stage only once its song has loaded. The
        // full set is compared with listed at the end.
        std::map<std::string, CatalogueStage> stages;
        if (const auto* table = r.Section(doc, "stages", false))
            stages = ReadStages(r, *table, cat.characters);
        // The stage of songs that bring none (the player's own).
        if (auto it = doc.find("defaultStage"); it != doc.end())
            cat.defaultStage = ReadStage(r, "defaultStage", "", *it, cat.characters);
        if (auto it = doc.find("mashup"); it != doc.end())
            cat.charactersMashup = ReadMashup(r, *it, cat.characters);

        // Categories and their songs, in display order.
        const ordered_json* songTable = r.Section(doc, "songs", false);
        // Shared by all categories, so a song cannot be listed in two. An id goes in before its
        // entry is looked up, so a listed song that fails to load is not reported again as being
        // in no category.
        std::set<std::string> listed;
        if (const auto* list = r.Section(doc, "categories", true)) {
            std::set<std::string> categoryIds;
            for (size_t i = 0; i < list->size(); ++i) {
                const ordered_json& value = (*list)[i];
                Fields f{value, file, fmt::format("category {}", i), cat.problems};
                const auto id = value.is_object() ? value.find("category") : value.end();
                const auto ids = value.is_object() ? value.find("songs") : value.end();
                if (id == value.end() || !id->is_string() || id->get<std::string>().empty() ||
                    ids == value.end() || !ids->is_array()) {
                    f.Fail("must have a category id and a songs array");
                    continue;
                }
                CatalogueCategory category;
                category.category = id->get<std::string>();
                f.where = fmt::format("category \"{}\"", category.category);
                // The songs of a repeated category are not added to listed, so unless another
                // category lists them they are also reported below as in no category.
                if (!categoryIds.insert(category.category).second) {
                    f.Fail("the category id is used twice; the second is left out");
                    continue;
                }
                for (const auto& songId : *ids) {
                    if (!songId.is_string() || songId.get<std::string>().empty()) {
                        f.Fail("song ids must be non-empty strings");
                        continue;
                    }
                    const std::string sid = songId.get<std::string>();
                    if (!listed.insert(sid).second) {
                        f.Fail(fmt::format("song \"{}\" is already listed; a song belongs to one category",
                                           sid));
                        continue;
                    }
                    // doc.end() only supplies a value when there is no song table. The test below
                    // checks songTable first, so iterators of two different containers are not
                    // compared.
                    const auto entry = songTable ? songTable->find(sid) : doc.end();
                    if (!songTable || entry == songTable->end()) {
                        f.Fail(fmt::format("song \"{}\" has no entry in songs", sid));
                        continue;
                    }
                    std::optional<CatalogueSong> song =
                        ReadSongEntry(r, *entry, sid, category.category, stages);
                    if (!song || !ReadSongFiles(r, *song)) continue;
                    // stages.at finds its key, since ReadSongEntry refused songs without a stage.
                    // The index is taken before push_back, so it is the position the song is about
                    // to get: 0 for the first song, 2 for the third. The move comes last because
                    // it gives up the contents of song.
                    cat.stages.emplace(sid, stages.at(sid));
                    category.songs.push_back(sid);
                    cat.songIndex_.emplace(sid, cat.songs.size());
                    cat.songs.push_back(std::move(*song));
                }
                // A category is kept even when none of its songs loaded; its song list is then
                // empty.
                cat.categoriesInOrder.push_back(std::move(category));
            }
        }

        // Entries nothing lists are authoring mistakes worth naming, though they harm nothing.
        if (songTable) {
            for (const auto& [sid, value] : songTable->items()) {
                if (!listed.count(sid))
                    cat.problems.push_back({file, fmt::format("song \"{}\" is in no category", sid)});
            }
        }
        for (const auto& [sid, stage] : stages) {
            if (!listed.count(sid))
                cat.problems.push_back({file, fmt::format("stage \"{}\" is for no listed song", sid)});
        }
    } catch (const std::exception& e) {
        // Whatever was read before the exception stays in cat and is returned along with this
        // problem.
        cat.problems.push_back({file, fmt::format("the catalogue cannot be read ({})", e.what())});
    }
    return cat;
}

}  // namespace Kestrel::Database
