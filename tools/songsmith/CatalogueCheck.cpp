/*
 * Loads a catalogue and appends further findings to the problems the loader reported. Songs come
 * first, with audio length, level and note timing; skeletons and pictures are then collected from
 * stages and mashup characters into sets, so shared ones are not checked again for the same use;
 * the sound table comes last. A check that fails adds to the common problem list and the run goes
 * on, so one run can report many problems. The audio option travels down as the decode flag and
 * decides whether levels are measured.
 */
#include "tools/songsmith/CatalogueCheck.h"

#include <cmath>
#include <cstring>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/content/chart/Catalogue.h"
#include "game/content/chart/JsonText.h"
#include "tools/songsmith/AudioFile.h"
#include "tools/songsmith/Mastering.h"
#include "tools/songsmith/SoundEffects.h"

namespace Kestrel::Songsmith {

using Database::Catalogue;
using Database::ContentProblems;
using Database::Difficult;

namespace {

// The animations the game plays, by who plays them.
const std::vector<std::string> SING = {"idle", "iii", "ooo", "aaa", "eee"};
const std::vector<std::string> SAD = {"sad iii", "sad ooo", "sad aaa", "sad eee"};

// Each role builds on the five singing animations: the boy needs ten in all, a custom boy nine
// without the mic drop, and the girl or an opponent just the five.
std::vector<std::string> NeededAnimations(const std::string& role) {
    std::vector<std::string> names = SING;
    if (role == "boy" || role == "custom boy") names.insert(names.end(), SAD.begin(), SAD.end());
    if (role == "boy") names.push_back("mic drop");
    return names;
}

void CheckSkeleton(const Catalogue& cat, const std::string& name, const std::string& role,
                   ContentProblems& out) {
    const auto path = cat.Resolve(Catalogue::SkeletonFile(name));
    std::string error;
    auto text = Database::JsonText::ReadFile(path, error);
    std::optional<nlohmann::json> doc;
    if (text) doc = Database::JsonText::Parse(*text, error);
    if (!doc) {
        out.push_back({path.string(), fmt::format("{} skeleton \"{}\": {}", role, name, error)});
        return;
    }
    std::set<std::string> have;
    // Animations may be an object keyed by name or an array of objects with a name. Any other
    // shape leaves the set empty, so every needed animation is reported as missing.
    auto it = doc->is_object() ? doc->find("animations") : doc->end();
    if (it != doc->end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) have.insert(key);
    } else if (it != doc->end() && it->is_array()) {
        for (const auto& a : *it) {
            if (a.is_object() && a.contains("name") && a["name"].is_string())
                have.insert(a["name"].get<std::string>());
        }
    }
    for (const auto& needed : NeededAnimations(role)) {
        if (!have.count(needed)) {
            out.push_back({path.string(),
                           fmt::format("{} skeleton \"{}\" has no animation \"{}\"", role, name, needed)});
        }
    }
}

void CheckPicture(const Catalogue& cat, const std::string& relative, const std::string& what,
                  ContentProblems& out) {
    // An unset picture is no problem at this point; only a named one has to exist.
    if (relative.empty()) return;
    const auto path = cat.Resolve(relative);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        out.push_back({path.string(), fmt::format("{}: file is missing", what)});
        return;
    }
    // A PNG starts with its signature; anything else will not load.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::string error;
    auto bytes = Database::JsonText::ReadFile(path, error);
    // The size test comes before memcmp, so a file shorter than eight bytes is never read past its
    // end.
    if (!bytes || bytes->size() < 8 || std::memcmp(bytes->data(), signature, 8) != 0) {
        out.push_back({path.string(), fmt::format("{}: not a PNG picture", what)});
    }
}

// Returns the data even when the level tests complain, so the caller can still compare lengths;
// nothing comes back only if the file cannot be read. Without decode the samples are empty and the
// level tests are skipped.
std::optional<AudioData> CheckAudio(const std::filesystem::path& path, const std::string& what, bool decode,
                                    ContentProblems& out) {
    std::string error;
    auto data = decode ? AudioFile::Read(path, error) : AudioFile::Probe(path, error);
    if (!data) {
        out.push_back({path.string(), fmt::format("{}: {}", what, error)});
        return std::nullopt;
    }
    if (decode) {
        const auto stats = AudioFile::Stats(*data);
        if (stats.peakDb >= CatalogueCheck::PEAK_LIMIT_DB) {
            out.push_back({path.string(), fmt::format("{}: peak {:.2f} dBFS is not below {} dBFS", what,
                                                      stats.peakDb, CatalogueCheck::PEAK_LIMIT_DB)});
        }
        // Channels are averaged into one before loudness is measured: a stereo frame of 0.4 and
        // 0.2 becomes 0.3.
        std::vector<float> mono(size_t(data->frames));
        for (int64_t i = 0; i < data->frames; ++i) {
            float sum = 0;
            for (int c = 0; c < data->channels; ++c) sum += data->samples[size_t(i * data->channels + c)];
            mono[size_t(i)] = sum / float(data->channels);
        }
        const double active = Mastering::ActiveRms(mono);
        // Zero is tested first to keep it out of the logarithm. The -40 dB limit equals an
        // amplitude of 0.01.
        if (active <= 0 || 20 * std::log10(active) < CatalogueCheck::AUDIBLE_RMS_DB) {
            out.push_back({path.string(), fmt::format("{}: too quiet to hear", what)});
        }
    }
    return data;
}

void CheckSong(const Catalogue& cat, const Database::CatalogueSong& song, bool decode, ContentProblems& out) {
    const auto& d = song.description;
    const auto songPath = cat.Resolve(song.clipSong);
    const auto voicePath = cat.Resolve(song.clipVoice);
    auto music = CheckAudio(songPath, fmt::format("instrumental of \"{}\"", song.song), decode, out);
    auto voice = CheckAudio(voicePath, fmt::format("vocals of \"{}\"", song.song), decode, out);
    // Lengths are compared as frame counts at 44100 Hz; 2.5 s gives 110250.
    const int64_t expected = int64_t(std::llround(d.length * 44100.0));
    for (const auto* track : {&music, &voice}) {
        if (!*track) continue;
        const auto& path = track == &music ? songPath : voicePath;
        // A 48000 Hz track of 120000 frames rescales to 110250 and so matches 2.5 s; one frame of
        // rounding is allowed. AudioFile rejects rates of zero or less, so the divisor here is
        // positive.
        if (std::llabs((*track)->frames * 44100 / (*track)->sampleRate - expected) > 1) {
            out.push_back({path.string(), fmt::format("lasts {:.3f} s but the song is {} s long",
                                                      (*track)->Seconds(), d.length)});
        }
    }
    // This compares raw counts, so two tracks of equal duration at different rates pass the test
    // above yet are reported here.
    if (music && voice && (music->frames != voice->frames || music->sampleRate != voice->sampleRate)) {
        out.push_back({voicePath.string(), "the vocals and the instrumental differ in length or rate"});
    }
    // Every note starts on the song's sixteenth grid.
    for (Difficult diff : Database::ALL_DIFFICULTIES) {
        const auto& chart = song.GetSongDataDiff(diff);
        const auto file = cat.Resolve(song.chartFiles[size_t(diff)]).string();
        for (size_t s = 0; s < chart.notes.size(); ++s) {
            for (const auto& note : chart.notes[s]->sectionData) {
                const double steps = (note.timeStart - song.timeDataOffset) / d.StepMs();
                // The distance to the nearest step is turned back into milliseconds, so the
                // tolerance is 1 ms at any tempo. With 125 ms steps, a note 1001.5 ms after the
                // offset lies at step 8.012, which is 1.5 ms off and reported.
                if (std::fabs(steps - std::round(steps)) * d.StepMs() > 1.0) {
                    out.push_back(
                        {file, fmt::format("section {}, note at {} ms is off the beat grid of {} BPM", s,
                                           note.timeStart, d.tempo)});
                }
            }
        }
    }
}

void CheckSounds(const Catalogue& cat, bool decode, ContentProblems& out) {
    const auto tablePath = cat.Resolve(CatalogueCheck::SOUND_TABLE);
    std::string error;
    auto text = Database::JsonText::ReadFile(tablePath, error);
    std::optional<nlohmann::json> doc;
    if (text) doc = Database::JsonText::Parse(*text, error);
    if (!doc || !doc->is_object()) {
        out.push_back({tablePath.string(), doc ? "the sound table must be an object" : error});
        return;
    }
    for (const auto& field : SoundEffects::FIELDS) {
        auto it = doc->find(field.name);
        if (it == doc->end()) {
            out.push_back({tablePath.string(), fmt::format("{} is missing", field.name)});
            continue;
        }
        std::vector<std::string> files;
        if (it->is_string()) files.push_back(it->get<std::string>());
        if (it->is_array()) {
            // A non-string entry keeps its place as an empty name, so it counts towards the
            // minimum and then meets the path test.
            for (const auto& f : *it) files.push_back(f.is_string() ? f.get<std::string>() : "");
        }
        // A bare string counts as a list of one, so it satisfies a list field whose minimum is
        // one; likewise an array with one entry satisfies a single-clip field.
        if (files.empty() || (!field.list && files.size() != 1) ||
            (field.list && files.size() < field.minimum)) {
            out.push_back(
                {tablePath.string(), fmt::format("{} must name {}", field.name,
                                                 field.list ? fmt::format("at least {} clips", field.minimum)
                                                            : std::string("one clip"))});
            continue;
        }
        for (const auto& f : files) {
            if (!Catalogue::IsSafeRelativePath(f)) {
                out.push_back({tablePath.string(),
                               fmt::format("{}: \"{}\" is not a path inside the assets", field.name, f)});
                continue;
            }
            CheckAudio(cat.Resolve(f), field.name, decode, out);
        }
    }
}

}  // namespace

ContentProblems CatalogueCheck::Run(const std::filesystem::path& assetsDir, Options options) {
    const Catalogue cat = Catalogue::Load(assetsDir);
    ContentProblems out = cat.problems;
    for (const auto& song : cat.songs) CheckSong(cat, song, options.audio, out);

    // Skeletons: the boy and the girl always, then every opponent and custom boy referenced.
    std::set<std::pair<std::string, std::string>> skeletons = {{"boy", "boy"}, {"girl", "girl"}};
    std::set<std::pair<std::string, std::string>> pictures;
    auto character = [&](const Database::CatalogueCharacter& c) {
        if (!c.characterSkeleton.empty()) {
            // The set holds name and role together, so a skeleton used in two roles is checked
            // against both animation lists.
            skeletons.insert({c.characterSkeleton,
                              c.characterName == Database::CatalogueCharacter::GIRL ? "girl" : "opponent"});
        }
        if (c.haveCustomBoy) skeletons.insert({c.boyCustomSkeleton, "custom boy"});
        pictures.insert({c.iconSong, fmt::format("song icon of \"{}\"", c.characterName)});
        pictures.insert({c.iconBattle, fmt::format("battle icon of \"{}\"", c.characterName)});
        pictures.insert({c.backgroundImage, "stage background"});
    };
    for (const auto& [id, stage] : cat.stages) character(stage.characters);
    for (const auto& c : cat.charactersMashup) character(c);
    for (const auto& [name, role] : skeletons) CheckSkeleton(cat, name, role, out);
    std::set<std::string> seen;
    for (const auto& [path, what] : pictures) {
        // The set is sorted by path and then label, so a picture used in several places is opened
        // once and reported under its first label; a battle icon comes before a song icon.
        if (seen.insert(path).second) CheckPicture(cat, path, what, out);
    }
    CheckSounds(cat, options.audio, out);
    return out;
}

}  // namespace Kestrel::Songsmith
