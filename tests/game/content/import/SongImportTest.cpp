// Song folders of the player's own: read in every form, imported into songs/ in our own form,
// found again at start-up; the paths their files name never leave the folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <fmt/format.h>

#include "game/content/import/OwnSongLibrary.h"
#include "game/content/import/OwnSongManifest.h"
#include "game/content/import/SongFolder.h"
#include "game/content/import/SongImporter.h"
#include "tests/game/content/import/HandWrittenSong.h"

using namespace Kestrel::Import;
using Kestrel::Database::Difficult;
namespace fs = std::filesystem;

namespace {

// Runs song folders through the whole import path on a real disk. A test writes charts and silent
// audio below a TempDir, reads them with SongFolder or imports them with SongImporter, then often
// loads the resulting songs directory through OwnSongLibrary to see that what was written comes
// back. Problems are part of the result even when a song is accepted, so the tests check their
// file, line and wording as well as success. Each test owns its TempDir, whose destructor deletes
// the tree; nothing on disk passes from one test to the next.
class TempDir {
public:
    // The random number in the name keeps test processes running at the same time out of each
    // other's folders.
    TempDir() {
        std::random_device rd;
        root = fs::temp_directory_path() / ("kestrel-import-" + std::to_string(rd()));
        fs::create_directories(root);
    }
    ~TempDir() {
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

using namespace Kestrel::Testing;

// Joins the sections in their stored order, so two songs compare by their notes alone, however
// each was cut into sections.
std::vector<Kestrel::Database::ChartNote> Flat(const Kestrel::Database::Song& song) {
    std::vector<Kestrel::Database::ChartNote> notes;
    for (const auto& section : song.notes)
        notes.insert(notes.end(), section->sectionData.begin(), section->sectionData.end());
    return notes;
}

// Puts one problem on each line, both to search for an expected message and to explain a failed
// assertion. An empty list gives an empty string.
std::string All(const Kestrel::Database::ContentProblems& problems) {
    std::string text;
    for (const auto& p : problems) text += p.ToString() + "\n";
    return text;
}

}  // namespace

// Follows one song from a downloaded folder through import to the start-up load, then imports it
// again and adds a song whose title is already taken. The later counts depend on the earlier
// imports, so the steps must stay in this order.
TEST(SongImport, AStepChartFolderBecomesOurFormAndLoadsAtStartUp) {
    TempDir tmp;
    const fs::path source = tmp.root / "Downloads" / "Night Drive";
    WriteText(source / "night.sm", StepChart("Night Drive", "night.wav"));
    WriteSilentWav(source / "night.wav", 6.0);
    const fs::path songs = tmp.root / "data" / "songs";

    // The second argument lists the titles the game already has, which an import may not take. The
    // two speeds lie far apart so that the expected values below show which entry was chosen.
    const SongImporter importer(songs, {"Tolvane"}, SpeedTable({{1.0, 1.5f}, {5.0, 3.0f}}));
    const ImportOutcome outcome = importer.Import(source);
    ASSERT_TRUE(outcome.imported) << All(outcome.problems);
    EXPECT_EQ(outcome.folder, songs / "night_drive");
    EXPECT_TRUE(fs::exists(songs / "night_drive" / OwnSongManifest::FILE_NAME));
    EXPECT_TRUE(fs::exists(songs / "night_drive" / "night.wav"));
    EXPECT_TRUE(fs::exists(songs / "night_drive" / "night.sm"));  // the original goes along
    EXPECT_EQ(outcome.song.title, "Night Drive");
    EXPECT_EQ(outcome.song.source, "night.sm");
    // Two charts offered: the easy one is EASY and NORMAL, the hard one HARD.
    EXPECT_EQ(outcome.song.chartNames[0], "Easy 2 in night.sm");
    EXPECT_EQ(outcome.song.chartNames[1], "Easy 2 in night.sm");
    EXPECT_EQ(outcome.song.chartNames[2], "Hard 7 in night.sm");
    const auto easy = Flat(outcome.song.Chart(Difficult::EASY));
    ASSERT_EQ(easy.size(), 5u);
    EXPECT_NEAR(easy[0].timeStart, 500, 1);  // beat 0 half a second into the music
    EXPECT_NEAR(easy[4].timeStart, 2500, 1);
    // The hold starts on beat 4 and ends on beat 6. At 120 BPM a beat is 500 ms, so it runs from
    // 500 + 2000 = 2500 ms to 3500 ms.
    EXPECT_NEAR(easy[4].length, 1000, 1);
    EXPECT_EQ(outcome.song.Chart(Difficult::HARD).playerNotes, 12);
    EXPECT_EQ(outcome.song.Chart(Difficult::EASY).speed, 1.5f);  // 2.5 notes a second: the sparse speed
    // Twelve notes between 0.5 s and 4 s give about 3.4 a second, which is 1.6 from the entry at
    // 5.0 but 2.4 from the one at 1.0.
    EXPECT_EQ(outcome.song.Chart(Difficult::HARD).speed, 3.0f);  // 3.4 a second: the dense one

    // The game finds it in songs/, the same song note for note.
    const OwnSongLibrary library = OwnSongLibrary::Load(songs, {"Tolvane"}, SpeedTable());
    ASSERT_EQ(library.songs.size(), 1u) << All(library.problems);
    EXPECT_TRUE(library.problems.empty()) << All(library.problems);
    const OwnSong& loaded = library.songs[0];
    EXPECT_EQ(loaded.title, "Night Drive");
    EXPECT_NEAR(loaded.lengthSeconds, 6.0, 1e-3);
    // The library was loaded with an empty speed table, so the two different speeds, 1.5 and 3.0,
    // can match only if the import wrote them into the song's own files.
    for (Difficult diff : Kestrel::Database::ALL_DIFFICULTIES) {
        EXPECT_EQ(Flat(loaded.Chart(diff)), Flat(outcome.song.Chart(diff)));
        EXPECT_EQ(loaded.Chart(diff).speed, outcome.song.Chart(diff).speed);
    }

    // Importing it again replaces it; a song named like an authored one gets a number.
    ASSERT_TRUE(importer.Import(source).imported);
    const fs::path clash = tmp.root / "Downloads" / "clash";
    WriteText(clash / "c.sm", StepChart("Tolvane", "c.wav"));
    WriteSilentWav(clash / "c.wav", 6.0);
    const ImportOutcome renamed = importer.Import(clash);
    ASSERT_TRUE(renamed.imported) << All(renamed.problems);
    EXPECT_EQ(renamed.song.title, "Tolvane 2");
    EXPECT_EQ(OwnSongLibrary::Load(songs, {"Tolvane"}, SpeedTable()).songs.size(), 2u);
    // Counts song folders only: plain files beside them and names that begin with a dot are passed
    // over. Two are left because the second import of Night Drive reused its folder.
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(songs))
        entries += entry.is_directory() && !entry.path().filename().string().starts_with(".");
    EXPECT_EQ(entries, 2u);
    for (const auto& entry : fs::directory_iterator(songs))
        EXPECT_FALSE(entry.path().filename().string().starts_with("."))
            << entry.path();  // nothing left staged
}

// Two playable 4-key files and one 7-key file make up one song. The file names sort the hard chart
// before the easy one, so taking the files in name order would put them on the wrong difficulties.
TEST(SongImport, ManiaFilesAreTheDifficultiesOfOneSong) {
    TempDir tmp;
    const fs::path source = tmp.root / "mania";
    // Builds a mania file whose x values 64, 192, 320 and 448 are the centres of four columns,
    // each 128 wide. Notes are spread evenly over four seconds: 8 notes come every 500 ms from 200
    // to 3700 ms, 40 come every 100 ms up to 4100 ms. Both fit in the five seconds of audio.
    auto osu = [](const std::string& version, int keys, int notes) {
        std::string text =
            "osu file format v14\n[General]\nAudioFilename: m.wav\nAudioLeadIn: 2000\nMode: 3\n"
            "[Metadata]\nTitle:Mania Song\nVersion:" +
            version + "\n[Difficulty]\nCircleSize:" + std::to_string(keys) +
            "\n[TimingPoints]\n0,500,4,1,0,100,1,0\n[HitObjects]\n";
        for (int i = 0; i < notes; ++i)
            text += std::to_string(64 + 128 * (i % 4)) + ",192," + std::to_string(200 + i * 4000 / notes) +
                    ",1,0\n";
        return text;
    };
    WriteText(source / "a_hard.osu", osu("Hard", 4, 40));
    WriteText(source / "b_easy.osu", osu("Easy", 4, 8));
    WriteText(source / "c_seven.osu", osu("7K", 7, 40));
    WriteSilentWav(source / "m.wav", 5.0);
    const SongFolderResult read = SongFolder::Read(source, SpeedTable());
    ASSERT_TRUE(read) << All(read.problems);
    EXPECT_EQ(read.song->title, "Mania Song");
    EXPECT_EQ(read.song->chartNames[0], "Easy in b_easy.osu");
    EXPECT_EQ(read.song->chartNames[2], "Hard in a_hard.osu");
    // Adding the 2000 ms lead-in to the note times would put this first note at 2200 ms.
    EXPECT_NEAR(Flat(read.song->Chart(Difficult::EASY)).front().timeStart, 200,
                1);  // the lead-in moves nothing
    // The 7-key file is named and left out.
    ASSERT_EQ(read.problems.size(), 1u) << All(read.problems);
    EXPECT_EQ(read.problems[0].file, (source / "c_seven.osu").string());
    EXPECT_EQ(read.problems[0].line, 10);
}

// Tries each way a chart could name audio outside its own folder, and one name that is simply
// absent. Every refusal must point at the line of the chart that names the music.
TEST(SongImport, PathsInTheFilesNeverLeaveTheSongFolder) {
    TempDir tmp;
    // This is a real, playable file, so the cases that point at it are refused for where it lies
    // and not because it is missing or broken.
    WriteSilentWav(tmp.root / "outside.wav", 6.0);
    struct Case {
        const char* label;
        std::string music;
        bool link;  // the named file is a link to the file outside
        const char* reason;
    };
    // The backslash case expects the same reason as "../outside.wav". On systems where a backslash
    // is an ordinary character in a file name, the path would otherwise look like a plain name
    // that is missing.
    const Case cases[] = {
        {"up and out", "../outside.wav", false, "is not a file inside the song folder"},
        {"absolute", (tmp.root / "outside.wav").string(), false, "is not a file inside the song folder"},
        {"backslashes", "..\\outside.wav", false, "is not a file inside the song folder"},
        {"a link out", "inside.wav", true, "leads outside the song folder"},
        {"missing", "gone.wav", false, "is not in the song folder"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A folder for each case keeps the link made for one out of the others. The missing case
        // in particular needs a folder without any audio, since a lone audio file there would be
        // played in place of the named one.
        const fs::path folder = tmp.root / ("song" + std::to_string(n++));
        WriteText(folder / "s.sm", StepChart("S", c.music));
        // WriteText has already created the folder the link is placed in, so the chart must be
        // written first. The name "inside.wav" has nothing suspicious in it; only following the
        // link shows where it leads.
        if (c.link) fs::create_symlink(tmp.root / "outside.wav", folder / "inside.wav");
        const SongFolderResult read = SongFolder::Read(folder, SpeedTable());
        EXPECT_FALSE(read);
        ASSERT_EQ(read.problems.size(), 1u) << All(read.problems);
        EXPECT_EQ(read.problems[0].file, (folder / "s.sm").string());
        EXPECT_EQ(read.problems[0].line, 2);  // the #MUSIC line
        EXPECT_NE(read.problems[0].reason.find(c.reason), std::string::npos) << read.problems[0].reason;
    }
    // Our own form is held to the same: its audio is a plain name of a file in the folder.
    const fs::path own = tmp.root / "own";
    WriteText(own / "song.json", R"({"title": "Own", "audio": "../outside.wav"})");
    const SongFolderResult read = SongFolder::Read(own, SpeedTable());
    EXPECT_FALSE(read);
    ASSERT_FALSE(read.problems.empty());
    EXPECT_NE(read.problems[0].reason.find("must be the name of a file in the song folder"),
              std::string::npos);
}

// Puts good and bad folders side by side in one songs directory and loads it once. The letter
// prefixes fix the order in which the tests expect the folders to count: a_good claims the title
// "Good", so c_twin is the one refused.
TEST(SongImport, BrokenSongsAreNamedAndLeftOutTheRestLoads) {
    TempDir tmp;
    const fs::path songs = tmp.root / "songs";
    WriteText(songs / "a_good" / "g.sm", StepChart("Good", "g.wav"));
    WriteSilentWav(songs / "a_good" / "g.wav", 6.0);
    // The music ends before the hard chart does: that chart is left out, the song stays.
    WriteText(songs / "b_short" / "s.sm", StepChart("Short", "s.wav"));
    // The easy chart's hold ends at 3.5 s and fits into 3.8 s of music; the hard chart's last
    // note, at 4.0 s, does not.
    WriteSilentWav(songs / "b_short" / "s.wav", 3.8);
    // Same title as an earlier folder; an authored title; no chart; audio that is no audio.
    WriteText(songs / "c_twin" / "t.sm", StepChart("Good", "t.wav"));
    WriteSilentWav(songs / "c_twin" / "t.wav", 6.0);
    WriteText(songs / "d_authored" / "t.sm", StepChart("Tolvane", "t.wav"));
    WriteSilentWav(songs / "d_authored" / "t.wav", 6.0);
    WriteText(songs / "e_empty" / "readme.txt", "hello");
    WriteText(songs / "f_noise" / "n.sm", StepChart("Noise", "n.wav"));
    // The name ends in .wav but the content is text, so the fault shows only when the audio itself
    // is opened.
    WriteText(songs / "f_noise" / "n.wav", "not a sound");
    WriteText(songs / ".hidden" / "h.sm", StepChart("Hidden", "h.wav"));

    const OwnSongLibrary library = OwnSongLibrary::Load(songs, {"Tolvane"}, SpeedTable());
    ASSERT_EQ(library.songs.size(), 2u) << All(library.problems);
    EXPECT_EQ(library.songs[0].title, "Good");
    EXPECT_EQ(library.songs[1].title, "Short");
    // Short's three difficulties all come from the easy chart, the one that fits the music.
    EXPECT_EQ(library.songs[1].chartNames[2], "Easy 2 in s.sm");
    const std::string text = All(library.problems);
    EXPECT_NE(text.find((songs / "b_short" / "s.sm").string() +
                        ":25: Hard 7: a note at 4.000 s, after the music (3.800 s); the chart is left out"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find((songs / "c_twin").string() + ": another song is called \"Good\""), std::string::npos)
        << text;
    EXPECT_NE(text.find((songs / "d_authored").string() + ": another song is called \"Tolvane\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find((songs / "e_empty").string() + ": holds no chart"), std::string::npos) << text;
    EXPECT_NE(text.find((songs / "f_noise" / "n.wav").string() + ": cannot be played"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Hidden"), std::string::npos) << text;
}

// Imports a song already in the game's JSON form, where charts and speeds must pass through
// unchanged, then breaks one chart and expects the whole import to be refused.
TEST(SongImport, OurOwnFormImportsAsWrittenAndABrokenChartNamesItsFile) {
    TempDir tmp;
    const fs::path source = tmp.root / "own";
    // Each chart: one player section of notes half a second apart, the last a hold of `hold` ms.
    auto chart = [](const std::string& name, int notes, int hold, float speed) {
        // For four notes and no hold the rows are [500, 0, 0], [1000, 1, 0], [1500, 2, 0] and
        // [2000, 3, 0]. Lanes repeat only every fourth note, two seconds apart, so a final hold
        // never meets another note in its lane.
        std::string rows;
        for (int i = 0; i < notes; ++i)
            rows +=
                (i ? "," : "") + fmt::format("[{}, {}, {}]", 500 + 500 * i, i % 4, i + 1 == notes ? hold : 0);
        // Doubled braces are fmt's way of writing a literal brace; the single pairs take the
        // arguments in order.
        return fmt::format(R"({{"song": {{"song": "{}", "speed": {}, "playerNotes": {}, "maxScore": {},
                             "notes": [{{"lengthInSteps": 32, "playerSection": true, "noteRows": [{}]}}]}}}})",
                           name, speed, notes, notes * 600, rows);
    };
    WriteText(source / "song.json",
              R"({"title": "Glass Hours", "audio": "glass.wav", "timeDataOffset": 20})");
    WriteText(source / "easy.json", chart("Glass Hours (EASY)", 4, 0, 1.25f));
    WriteText(source / "normal.json", chart("Glass Hours (NORMAL)", 6, 400, 2.0f));
    WriteText(source / "hard.json", chart("Glass Hours (HARD)", 8, 300, 2.5f));
    WriteSilentWav(source / "glass.wav", 6.0);
    const fs::path songs = tmp.root / "data" / "songs";
    const SongImporter importer(songs, {}, SpeedTable({{1.0, 1.5f}, {5.0, 3.0f}}));

    const ImportOutcome outcome = importer.Import(source);
    ASSERT_TRUE(outcome.imported) << All(outcome.problems);
    EXPECT_EQ(outcome.folder, songs / "glass_hours");
    // Written by the player in our form: its charts and speeds are kept as they are.
    EXPECT_EQ(outcome.song.chartNames[0], "easy.json");
    EXPECT_EQ(outcome.song.chartNames[2], "hard.json");
    // 1.25 is in neither entry of the importer's speed table, so it can only have come from
    // easy.json.
    EXPECT_EQ(outcome.song.Chart(Difficult::EASY).speed, 1.25f);
    EXPECT_EQ(outcome.song.Chart(Difficult::HARD).playerNotes, 8);
    EXPECT_EQ(outcome.song.timeDataOffset, 20.0f);
    const OwnSongLibrary library = OwnSongLibrary::Load(songs, {}, SpeedTable());
    ASSERT_EQ(library.songs.size(), 1u) << All(library.problems);
    EXPECT_EQ(Flat(library.songs[0].Chart(Difficult::NORMAL)), Flat(outcome.song.Chart(Difficult::NORMAL)));

    // A hold that runs over the next note of its lane: nothing is imported, the chart is named.
    const std::string overlap =
        R"({"song": {"song": "x", "speed": 2, "playerNotes": 2, "maxScore": 1200, "notes": [
        {"lengthInSteps": 32, "playerSection": true, "noteRows": [[500, 1, 800], [1000, 1, 0]]}]}})";
    // In lane 1 the first note is held from 500 to 1300 ms, and the second starts at 1000 ms,
    // inside that hold.
    WriteText(source / "hard.json", overlap);
    // The new title gives this attempt a folder name of its own. Under the old title, glass_hours
    // from the first import would already exist, and the check that nothing was written could not
    // tell the two apart.
    WriteText(source / "song.json", R"({"title": "Glass Broken", "audio": "glass.wav"})");
    const ImportOutcome broken = importer.Import(source);
    EXPECT_FALSE(broken.imported);
    const std::string text = All(broken.problems);
    EXPECT_NE(text.find((source / "hard.json").string() +
                        ": section 0, note at 1000 ms: starts while the same lane is still held"),
              std::string::npos)
        << text;
    EXPECT_FALSE(fs::exists(songs / "glass_broken"));
}

// Covers two things the song carries besides its notes: audio found under another name than the
// chart gives, and the Latin spellings of title and artist, which must survive being written out
// and loaded again.
TEST(SongImport, AMissingAudioNameFallsBackToTheFoldersAudioAndTranslitsAreKept) {
    TempDir tmp;
    const fs::path source = tmp.root / "renamed";
    // The chart still names the audio file by its old name; the folder holds it under a new one.
    WriteText(source / "r.sm",
              "#TITLE:桜の歌;\n#TITLETRANSLIT:Sakura no Uta;\n#ARTIST:歌手;\n"
              "#ARTISTTRANSLIT:Kashu;\n" +
                  StepChart("x", "old name.ogg").substr(std::string("#TITLE:x;\n").size()));
    // It is the only audio in the folder, which leaves no doubt about what to play instead of the
    // missing name.
    WriteSilentWav(source / "new name.wav", 6.0);
    const fs::path songs = tmp.root / "songs";
    const SongImporter importer(songs, {}, SpeedTable());
    const ImportOutcome outcome = importer.Import(source);
    ASSERT_TRUE(outcome.imported) << All(outcome.problems);
    EXPECT_EQ(outcome.song.audio.filename(), "new name.wav");
    // An accepted song can still carry problems: the import succeeds and the substitution is
    // reported as a warning.
    ASSERT_EQ(outcome.problems.size(), 1u) << All(outcome.problems);
    // The expected line is 5 because four title and artist lines come before #MUSIC. The substr
    // call above cuts off the #TITLE line that StepChart writes, so it neither replaces the
    // Japanese title nor shifts the count.
    EXPECT_EQ(outcome.problems[0].ToString(),
              (source / "r.sm").string() +
                  ":5: the audio file 'old name.ogg' is not in the song folder; playing 'new name.wav' from "
                  "the folder instead");

    // The Latin spellings go along into our form and come back at start-up.
    const OwnSongLibrary library = OwnSongLibrary::Load(songs, {}, SpeedTable());
    ASSERT_EQ(library.songs.size(), 1u) << All(library.problems);
    EXPECT_EQ(library.songs[0].title, "桜の歌");
    EXPECT_EQ(library.songs[0].titleTranslit, "Sakura no Uta");
    EXPECT_EQ(library.songs[0].artistTranslit, "Kashu");
}

// With an empty #TITLE the song is named after its folder. That must be the folder's real name,
// even if the given path ends in a slash or consists of dots.
TEST(SongImport, TheFolderNameStandsInForAMissingTitleHoweverThePathIsWritten) {
    TempDir tmp;
    const fs::path folder = tmp.root / "Quiet Rain";
    WriteText(folder / "q.sm", StepChart("", "q.wav"));
    WriteSilentWav(folder / "q.wav", 6.0);
    // Only the directory matters here: WriteText creates it, and the relative paths below start
    // from it.
    WriteText(folder / "inner" / "keep.txt", "");
    const fs::path before = fs::current_path();
    fs::current_path(folder / "inner");
    // From inner, all four paths lead to Quiet Rain. Taking the last part of each as written would
    // give an empty name, "..", an empty name and ".", so the path has to be resolved before it is
    // used as a title.
    for (const std::string& path :
         {folder.string() + "/", std::string(".."), std::string("../"), std::string("../../Quiet Rain/.")}) {
        SCOPED_TRACE(path);
        const SongFolderResult read = SongFolder::Read(path, SpeedTable());
        ASSERT_TRUE(read) << All(read.problems);
        EXPECT_EQ(read.song->title, "Quiet Rain");
    }
    // The working directory belongs to the whole process, so it is put back for the code that
    // follows, which includes the removal of the folder it pointed into.
    fs::current_path(before);

    // A path that is not there says so.
    const SongFolderResult missing = SongFolder::Read(tmp.root / "nowhere", SpeedTable());
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_EQ(missing.problems[0].reason, "does not exist");
    const SongFolderResult file = SongFolder::Read(folder / "q.sm", SpeedTable());
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0].reason, "is not a folder");
}

// Checks the speed table alone first, then through SongFolder with one chart that has to serve all
// three difficulties.
TEST(SongImport, EachDifficultyFallsAtASpeedInsideTheRangeOfItsAuthoredCharts) {
    using Kestrel::Database::Difficult;
    // Authored: EASY 1.0-1.6 over 0.5-0.8 notes a second, NORMAL 1.6-2.2, HARD 2.2-3.0.
    const SpeedTable speeds({{0.5, 1.0f, Difficult::EASY},
                             {0.8, 1.6f, Difficult::EASY},
                             {0.7, 1.6f, Difficult::NORMAL},
                             {1.1, 2.2f, Difficult::NORMAL},
                             {1.0, 2.2f, Difficult::HARD},
                             {2.0, 3.0f, Difficult::HARD}});
    struct Case {
        Difficult diff;
        double density;
        float speed;
    };
    // Between two authored points the speed is interpolated: EASY at 0.65 is halfway from 0.5 to
    // 0.8 and gets 1.3, halfway from 1.0 to 1.6. Outside the points it stops at the nearest end,
    // so EASY at 4.0 gets 1.6 and HARD at 0.1 gets 2.2.
    const Case cases[] = {
        {Difficult::EASY, 0.2, 1.0f},   {Difficult::EASY, 0.65, 1.3f}, {Difficult::EASY, 4.0, 1.6f},
        {Difficult::NORMAL, 0.9, 1.9f}, {Difficult::HARD, 0.1, 2.2f},  {Difficult::HARD, 1.5, 2.6f},
        {Difficult::HARD, 9.0, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(speeds.SpeedFor(c.diff, c.density), c.speed)
            << DifficultName(c.diff) << " at " << c.density;

    // One dense chart played on every difficulty (a quarter-note chart at 120 BPM, two notes a
    // second): each difficulty keeps to its own range, EASY is not the fastest speed there is.
    TempDir tmp;
    const fs::path folder = tmp.root / "quarters";
    std::string rows;
    // Twelve bars of four rows make 48 notes, one each 500 ms. The last falls at 23.5 s, well
    // inside the 30 s of audio. The comma goes before every bar but the first, since it separates
    // bars.
    for (int bar = 0; bar < 12; ++bar) rows += std::string(bar ? ",\n" : "") + "1000\n0100\n0010\n0001\n";
    WriteText(folder / "q.sm",
              "#TITLE:Quarters;\n#MUSIC:q.wav;\n#OFFSET:0;\n#BPMS:0=120;\n"
              "#NOTES:dance-single::Easy:2::\n" +
                  rows + ";\n");
    WriteSilentWav(folder / "q.wav", 30.0);
    const SongFolderResult read = SongFolder::Read(folder, speeds);
    ASSERT_TRUE(read) << All(read.problems);
    // About two notes a second is at or beyond the densest point of every difficulty, so each gets
    // the top of its own range.
    EXPECT_FLOAT_EQ(read.song->Chart(Difficult::EASY).speed, 1.6f);
    EXPECT_FLOAT_EQ(read.song->Chart(Difficult::NORMAL).speed, 2.2f);
    EXPECT_FLOAT_EQ(read.song->Chart(Difficult::HARD).speed, 3.0f);
}

// Decides between replacing and adding by title, artist and audio together. The sources lie in
// differently named folders, so the folder a song came from plays no part.
TEST(SongImport, TheSameSongReplacesItselfAndADifferentOneOfTheSameTitleIsKeptBesideIt) {
    TempDir tmp;
    const fs::path songs = tmp.root / "data" / "songs";
    const SongImporter importer(songs, {"Tolvane"}, SpeedTable());
    // A song folder: title, artist and how long its (silent) audio is, which makes it another file.
    auto song = [&](const std::string& folder, const std::string& title, const std::string& artist,
                    double seconds) {
        const fs::path dir = tmp.root / "Downloads" / folder;
        WriteText(dir / "c.sm", "#ARTIST:" + artist + ";\n" + StepChart(title, "c.wav"));
        WriteSilentWav(dir / "c.wav", seconds);
        return dir;
    };
    using Placement = ImportOutcome::Placement;
    struct Case {
        const char* label;
        fs::path source;
        const char* title;
        Placement placement;
    };
    // All the source folders are written while this array is built, before the first import. The
    // imports then run in the order listed, and each row relies on the ones before it: "Night
    // Drive 3" is expected only because the first two titles are taken by then.
    const Case cases[] = {
        {"new", song("a", "Night Drive", "Me", 6.0), "Night Drive", Placement::Added},
        {"again", song("a_copy", "Night Drive", "Me", 6.0), "Night Drive", Placement::Replaced},
        {"other artist", song("b", "Night Drive", "Someone", 6.0), "Night Drive 2", Placement::Beside},
        {"other audio", song("c", "Night Drive", "Me", 7.0), "Night Drive 3", Placement::Beside},
        {"the second again", song("b_copy", "Night Drive", "Someone", 6.0), "Night Drive 2",
         Placement::Replaced},
        {"an authored title", song("t", "Tolvane", "Me", 6.0), "Tolvane 2", Placement::Beside},
        {"that again", song("t_copy", "Tolvane", "Me", 6.0), "Tolvane 2", Placement::Replaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ImportOutcome outcome = importer.Import(c.source);
        ASSERT_TRUE(outcome.imported) << All(outcome.problems);
        EXPECT_EQ(outcome.song.title, c.title);
        EXPECT_EQ(outcome.placement, c.placement);
    }
    const OwnSongLibrary library = OwnSongLibrary::Load(songs, {"Tolvane"}, SpeedTable());
    // Seven imports, three of which replaced a song, leave four: Night Drive, its numbers 2 and 3,
    // and Tolvane 2.
    EXPECT_EQ(library.songs.size(), 4u) << All(library.problems);
    EXPECT_TRUE(library.problems.empty()) << All(library.problems);

    // A song imported before its identity was written down keeps only its (numbered) title; the
    // same song imported now still finds it.
    const fs::path old = songs / "tolvane_2" / "song.json";
    // Overwrites the manifest with one that holds just title, artist and audio, while the folder's
    // other files stay as imported.
    WriteText(old, R"({"title": "Tolvane 2", "artist": "Me", "audio": "c.wav"})");
    const ImportOutcome again = importer.Import(song("t_third", "Tolvane", "Me", 6.0));
    ASSERT_TRUE(again.imported) << All(again.problems);
    EXPECT_EQ(again.song.title, "Tolvane 2");
    EXPECT_EQ(again.placement, Placement::Replaced);
}

// Shows when the index may stand in for reading the folders: unchanged songs come from it with
// their charts pending, while a changed chart or an unreadable entry sends the loader back to the
// files.
TEST(SongImport, StartUpTakesUnchangedSongsFromTheIndexAndReadsTheirChartsWhenPlayed) {
    TempDir tmp;
    const fs::path songs = tmp.root / "songs";
    const SongImporter importer(songs, {}, SpeedTable());
    for (const char* title : {"Amber", "Birch"}) {
        WriteStepSong(tmp.root / "in" / title, title);
        ASSERT_TRUE(importer.Import(tmp.root / "in" / title).imported);
    }
    using Charts = OwnSongLibrary::Charts;
    const OwnSongLibrary indexed = OwnSongLibrary::Load(songs, {}, SpeedTable(), Charts::WhenPlayed);
    ASSERT_EQ(indexed.songs.size(), 2u) << All(indexed.problems);
    // A copy, because ReadCharts fills in the song it is given and the loaded library is const.
    OwnSong amber = indexed.songs[0];
    EXPECT_EQ(amber.title, "Amber");
    EXPECT_TRUE(amber.chartsPending);
    EXPECT_TRUE(amber.Chart(Difficult::HARD).notes.empty());
    // The note count is known before any chart is read, so it can be used while the chart itself
    // is still empty.
    EXPECT_EQ(amber.playerNotes[size_t(Difficult::HARD)], 12);
    EXPECT_NEAR(amber.lengthSeconds, 6.0, 1e-3);
    Kestrel::Database::ContentProblems problems;
    ASSERT_TRUE(OwnSongLibrary::ReadCharts(amber, problems)) << All(problems);
    EXPECT_EQ(Flat(amber.Chart(Difficult::HARD)).size(), 12u);

    // A chart changed by hand, a damaged index line, a folder gone: each read anew from the folders.
    const std::string hard = (songs / "amber" / "hard.json").string();
    WriteText(hard, R"({"song": {"song": "x", "speed": 2, "playerNotes": 1, "maxScore": 600, "notes": [
        {"lengthInSteps": 32, "playerSection": true, "noteRows": [[500, 1, 0]]}]}})");
    std::string index;
    {
        // The inner block closes the stream before the same file is written again below.
        std::ifstream in(songs / "index.tsv");
        index.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t birch = index.find("\nbirch\t");
    ASSERT_NE(birch, std::string::npos);
    // The match is seven characters long: newline, "birch" and tab. So birch + 7 is the first
    // character after the folder name, and the entry still names its folder while its next field
    // is spoiled.
    index.replace(birch + 7, 1, "\x01garbage");
    WriteText(songs / "index.tsv", index);
    const OwnSongLibrary fresh = OwnSongLibrary::Load(songs, {}, SpeedTable(), Charts::WhenPlayed);
    ASSERT_EQ(fresh.songs.size(), 2u) << All(fresh.problems);
    // Nothing pending under WhenPlayed means the charts were read during this load and not taken
    // from the index.
    EXPECT_FALSE(fresh.songs[0].chartsPending);
    EXPECT_EQ(fresh.songs[0].Chart(Difficult::HARD).playerNotes, 1);
    EXPECT_FALSE(fresh.songs[1].chartsPending);
    // ...and the index is whole again for the next start.
    const OwnSongLibrary next = OwnSongLibrary::Load(songs, {}, SpeedTable(), Charts::WhenPlayed);
    ASSERT_EQ(next.songs.size(), 2u);
    EXPECT_TRUE(next.songs[0].chartsPending && next.songs[1].chartsPending);
    // The count is now 1, not the 12 of the import, so the index was rewritten from the edited
    // chart.
    EXPECT_EQ(next.songs[0].playerNotes[size_t(Difficult::HARD)], 1);
    // The index written by the last load still lists birch, but an entry without its folder must
    // not bring the song back.
    fs::remove_all(songs / "birch");
    EXPECT_EQ(OwnSongLibrary::Load(songs, {}, SpeedTable(), Charts::WhenPlayed).songs.size(), 1u);
}

// A track over the three-minute limit is still imported; the player is only told what that means
// for playback and practice speed.
TEST(SongImport, ALongTrackImportsWithAWordOnHowItPlays) {
    TempDir tmp;
    const fs::path source = tmp.root / "long";
    WriteText(source / "l.sm", StepChart("Long Night", "l.wav"));
    // 200 seconds is 3:20. The chart ends after a few seconds, so it is the length of the audio
    // that brings up the message.
    WriteSilentWav(source / "l.wav", 200.0);
    const SongImporter importer(tmp.root / "songs", {}, SpeedTable());
    const ImportOutcome outcome = importer.Import(source);
    ASSERT_TRUE(outcome.imported) << All(outcome.problems);
    EXPECT_NE(All(outcome.problems)
                  .find("the track lasts 3:20: it plays from its file as it goes, and practice plays it "
                        "only at 1.00x (songs over 3:00 keep their speed)"),
              std::string::npos)
        << All(outcome.problems);
}
