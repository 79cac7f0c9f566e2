/*
 * Checks the song tool from a description to its finished files: repeatable charts, chart rules,
 * sound levels, the catalogue check and the command line's exit status. Most tests write a small
 * description to a temporary folder, build from it and read the results back; the chart tests also
 * go through the descriptions under assets/songs. Build takes two switches, the first for charts
 * and the second for audio, so a test makes just the half it needs. Composing again from the same
 * description must give the same song, and the audio test relies on this to know where the notes
 * lie.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <sndfile.h>
#include <nlohmann/json.hpp>

#include "game/content/chart/ChartAuthoring.h"
#include "game/content/chart/SongDescription.h"
#include "game/content/chart/SongJson.h"
#include "tools/songsmith/AudioFile.h"
#include "tools/songsmith/CatalogueCheck.h"
#include "tools/songsmith/Composer.h"
#include "tools/songsmith/SongBuilder.h"
#include "tools/songsmith/SoundEffects.h"
#include "tools/songsmith/Vocals.h"

using namespace Kestrel;
using namespace Kestrel::Songsmith;
using Database::Difficult;
using nlohmann::json;

namespace {

const std::filesystem::path SOURCE = KESTREL_SOURCE_DIR;

std::filesystem::path TempDir(const std::string& name) {
    // The process id keeps runs of other checkouts on this machine out of each other's way.
    auto dir = std::filesystem::temp_directory_path() /
               ("kestrel_songsmith_" + name + "_" + std::to_string(::getpid()));
    // An existing folder of this name is emptied, so tests within one process need different
    // names.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// An unreadable file gives an empty string, so a comparison of two files needs its own check that
// they are not empty.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A short song: two bars of intro and one verse of one-bar exchanges.
const char* SHORT_SONG =
    R"({"id": "Short Fuse", "tempo": 120, "key": "D minor", "length": 13, "style": "synthpop",
  "seed": 7, "plan": [{"part": "intro", "bars": 2}, {"part": "verse", "bars": 4, "phrase": 1}]})";

// The text must parse: the result is dereferenced even after a failed expectation. EXPECT is used
// because ASSERT returns from the function without a value and so works only in void functions.
Database::SongDescription Describe(const std::string& text) {
    auto d = Database::SongDescription::Parse(text, "test");
    EXPECT_TRUE(d) << (d.problems.empty() ? "" : d.problems[0].reason);
    return *d.description;
}

std::vector<std::filesystem::path> CatalogueDescriptions() {
    std::vector<std::filesystem::path> all;
    for (const auto& e : std::filesystem::directory_iterator(SOURCE / "assets/songs")) {
        if (std::filesystem::exists(e.path() / "description.json"))
            all.push_back(e.path() / "description.json");
    }
    // Directory order is unspecified; sorting makes failures appear in the same order on each run.
    std::sort(all.begin(), all.end());
    return all;
}

struct Counts {
    int notes = 0, holds = 0, chords = 0;
};

// Looks at neighbouring notes only, so each section must be sorted by start time. A chord is
// counted per extra note: three notes of one side at the same time add 2.
Counts Count(const Database::Song& chart) {
    Counts c;
    for (const auto& section : chart.notes) {
        const auto& data = section->sectionData;
        for (size_t i = 0; i < data.size(); ++i) {
            ++c.notes;
            c.holds += data[i].length >= 176;
            // The section's flag and the note's lane code together decide whose note it is, so two
            // notes at the same time but on different sides are not a chord.
            const bool owner = Database::ChartAuthoring::IsPlayerNote(section->playerSection, data[i].pos);
            if (i > 0 && data[i - 1].timeStart == data[i].timeStart &&
                Database::ChartAuthoring::IsPlayerNote(section->playerSection, data[i - 1].pos) == owner) {
                ++c.chords;
            }
        }
    }
    return c;
}

}  // namespace

TEST(SongsmithBuild, SameDescriptionGivesTheSameChartBytes) {
    const auto dir = TempDir("determinism");
    std::ofstream(dir / "d.json") << SHORT_SONG;
    ASSERT_TRUE(SongBuilder::Build(dir / "d.json", dir / "a", {true, false}).empty());
    ASSERT_TRUE(SongBuilder::Build(dir / "d.json", dir / "b", {true, false}).empty());
    for (Difficult diff : Database::ALL_DIFFICULTIES) {
        const auto name = SongBuilder::ChartFile(diff);
        const auto a = Slurp(dir / "a" / name);
        // Two missing files would otherwise compare as equal.
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, Slurp(dir / "b" / name)) << name;
    }
    // The committed charts are what the tool makes from the committed descriptions.
    for (const auto& description : CatalogueDescriptions()) {
        const auto song = Composer::Compose(*Database::SongDescription::Load(description).description);
        const auto charts = SongBuilder::Charts(song);
        for (Difficult diff : Database::ALL_DIFFICULTIES) {
            const auto committed = description.parent_path() / SongBuilder::ChartFile(diff);
            // Charts are indexed by the difficulty's number and compared as dumped text, so a
            // change in composing or in the JSON layout makes the committed files stale.
            EXPECT_EQ(Database::SongJson{charts[size_t(diff)]}.Dump(), Slurp(committed))
                << committed << " is out of date: run songsmith build with --no-audio";
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(SongsmithCharts, EveryCatalogueChartKeepsTheChartRules) {
    for (const auto& path : CatalogueDescriptions()) {
        const auto d = *Database::SongDescription::Load(path).description;
        const Composition song = Composer::Compose(d);
        const auto charts = SongBuilder::Charts(song);
        // Starting at -1 lets the first difficulty pass with no holds or chords.
        Counts previous{-1, -1, -1};
        for (Difficult diff : Database::ALL_DIFFICULTIES) {
            const auto& chart = charts[size_t(diff)];
            const std::string where = path.string() + " " + std::string(DifficultName(diff));
            for (const auto& p : Database::SongJson::Validate(chart, d.length * 1000.0, 0, where)) {
                ADD_FAILURE() << p.ToString();
            }
            // One speed band per difficulty. The bands touch, and both ends are allowed, so 1.6 is
            // valid for the first and the second.
            const float lo[] = {1.0f, 1.6f, 2.2f}, hi[] = {1.6f, 2.2f, 3.0f};
            EXPECT_GE(chart.speed, lo[size_t(diff)]) << where;
            EXPECT_LE(chart.speed, hi[size_t(diff)]) << where;
            for (size_t s = 0; s < chart.notes.size(); ++s) {
                // Call and response: the opponent opens, the boy answers, and so on.
                EXPECT_EQ(chart.notes[s]->playerSection, s % 2 == 1) << where << " section " << s;
                for (const auto& note : chart.notes[s]->sectionData) {
                    // Notes must lie on the step grid. With a step of 125 ms, a note at 1000 gives
                    // 8.0 and passes, while one at 1002 gives 8.016 and fails.
                    const double steps = note.timeStart / d.StepMs();
                    EXPECT_NEAR(steps, std::round(steps), 0.01) << where << " note at " << note.timeStart;
                    EXPECT_GE(note.timeStart, 2 * d.BarSeconds() * 1000.0 - 0.01) << where << ": no intro";
                }
            }
            const Counts c = Count(chart);
            // Needs the difficulties in rising order: each must have more notes than the one
            // before, and no fewer holds or chords.
            EXPECT_GT(c.notes, previous.notes) << where;
            EXPECT_GE(c.holds, previous.holds) << where;
            EXPECT_GE(c.chords, previous.chords) << where;
            previous = c;
        }
    }
}

TEST(SongsmithAudio, TracksAreEqualLongCleanAudibleAndTheVoiceRestsBetweenNotes) {
    const auto dir = TempDir("audio");
    std::ofstream(dir / "d.json") << SHORT_SONG;
    ASSERT_TRUE(SongBuilder::Build(dir / "d.json", dir, {false, true}).empty());
    const auto d = Describe(SHORT_SONG);
    // For the 13 second song this is 573300 frames, and both tracks must match it exactly.
    const int64_t frames = std::llround(d.length * 44100);

    // Read back with libsndfile directly, as the game will.
    auto read = [](const std::filesystem::path& p, SF_INFO& info) {
        SNDFILE* f = sf_open(p.c_str(), SFM_READ, &info);
        EXPECT_NE(f, nullptr) << p;
        std::vector<float> samples(size_t(info.frames * info.channels));
        if (f) {
            // libsndfile counts frames here, not samples, so the buffer holds frames times
            // channels.
            EXPECT_EQ(sf_readf_float(f, samples.data(), info.frames), info.frames);
            sf_close(f);
        }
        return samples;
    };
    SF_INFO songInfo{}, voiceInfo{};
    const auto songSamples = read(dir / "song.ogg", songInfo);
    const auto voiceSamples = read(dir / "voice.ogg", voiceInfo);
    EXPECT_EQ(songInfo.samplerate, 44100);
    EXPECT_EQ(voiceInfo.samplerate, 44100);
    EXPECT_EQ(songInfo.frames, frames);
    EXPECT_EQ(voiceInfo.frames, frames);
    EXPECT_EQ(songInfo.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);

    for (const auto* samples : {&songSamples, &voiceSamples}) {
        double peak = 0, sum = 0;
        for (float s : *samples) peak = std::max(peak, double(std::fabs(s))), sum += double(s) * s;
        // Peak below -1 dB means no sample above about 0.89 of full scale; the next line wants an
        // RMS above -32 dB, about 0.025.
        EXPECT_LT(20 * std::log10(peak), -1.0) << "clips";
        EXPECT_GT(20 * std::log10(std::sqrt(sum / double(samples->size()))), -32.0) << "too quiet";
    }

    // Between two sung notes the vocal track is silent (after the release, before the next onset).
    const auto song = Composer::Compose(d);
    auto notes = Vocals::Timeline(song);
    std::sort(notes.begin(), notes.end(), [](auto& a, auto& b) { return a.start < b.start; });
    int gaps = 0;
    int64_t soundingUntil = 0;
    for (size_t i = 0; i + 1 < notes.size(); ++i) {
        // The running maximum matters when notes overlap: an early long note can end after a later
        // short one.
        soundingUntil = std::max(soundingUntil, notes[i].end);
        const int64_t from = soundingUntil + 882,
                      to = notes[i + 1].start - 1323;  // 20 ms after, 30 ms before
        // Windows under 50 ms are skipped. With the margins of 882 and 1323 frames, a rest must
        // last at least 4410 frames, or 100 ms, to be measured.
        if (to - from < 2205) continue;
        double sum = 0;
        // The frame number serves directly as the sample index, which holds for a one-channel
        // voice track.
        for (int64_t k = from; k < to; ++k) sum += double(voiceSamples[size_t(k)]) * voiceSamples[size_t(k)];
        // The tiny addend keeps the logarithm finite: complete silence reads as -200 dB instead of
        // minus infinity.
        EXPECT_LT(10 * std::log10(sum / double(to - from) + 1e-20), -60.0)
            << "sound between notes at " << from;
        ++gaps;
    }
    // Makes sure the loop measured something; with every rest skipped it would pass without
    // testing.
    EXPECT_GE(gaps, 3);
    // ... and sings while a note sounds.
    double sung = 0;
    for (int64_t k = notes[0].start; k < notes[0].end; ++k)
        sung += double(voiceSamples[size_t(k)]) * voiceSamples[size_t(k)];
    EXPECT_GT(10 * std::log10(sung / double(notes[0].end - notes[0].start)), -35.0);
    std::filesystem::remove_all(dir);
}

// Builds a small complete catalogue, expects no problems, then damages it step by step and looks
// for the matching report after each step.
TEST(SongsmithCheck, CleanCataloguePassesAndEachBreakageNamesItsFile) {
    const auto root = TempDir("check");
    auto write = [&](const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    };
    write("songs/short/description.json", SHORT_SONG);
    ASSERT_TRUE(SongBuilder::Build(root / "songs/short/description.json", root / "songs/short", {true, false})
                    .empty());
    ASSERT_TRUE(
        SongBuilder::Build(root / "songs/short/description.json", root / "generated/short", {false, true})
            .empty());
    const json animations = {{"idle", json::object()},
                             {"iii", json::object()},
                             {"ooo", json::object()},
                             {"aaa", json::object()},
                             {"eee", json::object()}};
    json boy = animations;
    for (const char* extra : {"sad iii", "sad ooo", "sad aaa", "sad eee", "mic drop"})
        boy[extra] = json::object();
    write("characters/boy.json", json({{"animations", boy}}).dump());
    write("characters/girl.json", json({{"animations", animations}}).dump());
    write("characters/dj_rook.json", json({{"animations", animations}}).dump());
    // Only the eight signature bytes are real PNG; the rest is no image data, so this file suits a
    // check that does not decode pictures.
    write("pictures/bg.png", std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
    // 4410 samples are 0.1 s at 44100 Hz. The clip stands in for each sound effect and later
    // serves as the voice track that is too short.
    std::vector<float> blip(4410, 0.0f);
    for (size_t i = 0; i < blip.size(); ++i) blip[i] = 0.3f * float(std::sin(double(i) * 0.05));
    ASSERT_EQ(AudioFile::WriteOgg(root / "clip.ogg", blip, {}, 44100), "");
    json sounds;
    // Taking the names from FIELDS keeps the fixture complete when an effect is added; list fields
    // get as many clips as their minimum asks.
    for (const auto& field : SoundEffects::FIELDS) {
        sounds[field.name] =
            field.list ? json(std::vector<std::string>(field.minimum, "clip.ogg")) : json("clip.ogg");
    }
    write("sounds/sounds.json", sounds.dump());
    // nlohmann reads a brace list as an object when each element is a pair starting with a string,
    // and otherwise as an array; so {"Short Fuse"} becomes a list of one title.
    const json catalogue = {
        {"categories", {{{"category", "One"}, {"songs", {"Short Fuse"}}}}},
        {"songs",
         {{"Short Fuse",
           {{"description", "songs/short/description.json"},
            {"dataEasy", "songs/short/easy.json"},
            {"dataNormal", "songs/short/normal.json"},
            {"dataHard", "songs/short/hard.json"},
            {"clipSong", "generated/short/song.ogg"},
            {"clipVoice", "generated/short/voice.ogg"}}}}},
        {"characters", {{"dj_rook", {{"characterSkeleton", "dj_rook"}, {"iconSong", "pictures/bg.png"}}}}},
        {"stages", {{"Short Fuse", {{"characterName", "dj_rook"}, {"backgroundImage", "pictures/bg.png"}}}}},
        {"mashup", {{"characters", {"dj_rook"}}}}};
    write("catalogue.json", catalogue.dump(2));

    auto problems = CatalogueCheck::Run(root, {});
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();

    // Runs the check anew on each call, so it sees the files as they are now. It looks for one
    // particular report, so leftovers of earlier breakages do not disturb it.
    auto mentions = [&](const std::string& file, const std::string& text) {
        for (const auto& p : CatalogueCheck::Run(root, {})) {
            if (p.file.ends_with(file) && p.reason.find(text) != std::string::npos) return true;
        }
        return false;
    };
    // One broken chart note.
    const std::string hard = Slurp(root / "songs/short/hard.json");
    auto broken = hard;
    // Pattern and replacement are both five characters long, so the rest of the chart keeps its
    // place.
    broken.replace(broken.find(", 0, ") != std::string::npos ? broken.find(", 0, ") : 0, 5, ", 9, ");
    write("songs/short/hard.json", broken);
    EXPECT_TRUE(mentions("songs/short/hard.json", "lane code 9"));
    write("songs/short/hard.json", hard);
    // A skeleton without an animation the game plays.
    json lacking = animations;
    lacking.erase("eee");
    write("characters/dj_rook.json", json({{"animations", lacking}}).dump());
    EXPECT_TRUE(mentions("characters/dj_rook.json", "no animation \"eee\""));
    // A vocal track of the wrong length.
    std::filesystem::copy_file(root / "clip.ogg", root / "generated/short/voice.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(mentions("generated/short/voice.ogg", "but the song is 13 s long"));
    std::filesystem::remove(root / "sounds/sounds.json");
    EXPECT_TRUE(mentions("sounds/sounds.json", "file is missing"));
    std::filesystem::remove_all(root);
}

TEST(SongsmithCli, BadArgumentsPrintUsageAndExitTwo) {
    const auto tool = std::filesystem::path(KESTREL_BINARY_DIR) / "songsmith";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "songsmith is not built";
    // The arguments are appended straight to the tool's path, so each non-empty one starts with a
    // space.
    for (const char* args : {"", " build", " frobnicate x", " check a b", " build d.json out --loud"}) {
        const int status = std::system((tool.string() + args + " >/dev/null 2>&1").c_str());
        // The exit code has a meaning only if the process ended normally, hence the order of the
        // two tests.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
    }
}
