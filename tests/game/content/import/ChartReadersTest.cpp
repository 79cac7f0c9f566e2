// The step chart (.sm/.ssc) and mania (.osu) readers on small charts written by hand from the
// formats' descriptions: every note lands where the format puts it, and every broken file names
// its line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/content/import/ChartConversion.h"
#include "game/content/import/ManiaChartReader.h"
#include "game/content/import/StepChartReader.h"

using namespace Kestrel::Import;

namespace {

struct Expected {
    double ms;
    int lane;
    double holdMs;
};

ImportedSong ReadAny(const std::string& text, const std::string& file) {
    if (file.ends_with(".osu")) return ManiaChartReader::Read(text, file).song;
    return StepChartReader::Read(text, file);
}

// 120 BPM from beat 0; beat 0 is 100 ms into the music (a negative offset puts it after the start).
const char* CONSTANT_SM = R"(#TITLE:Steady;
#ARTIST:Hand Written;
#MUSIC:steady.ogg;
#OFFSET:-0.100;
#BPMS:0.000=120.000;
#STOPS:;
#NOTES:
     dance-single:
     :
     Easy:
     2:
     0,0,0,0,0:
1000
0100
0010
0001
,  // holds, a roll, a mine and a lift
2000
0400
0M00
0300
3000
000L
0000
0000
;
)";

// 120 BPM, then 240 from beat 4, and a half-second stop on beat 8.
const char* CHANGING_SM = R"(#TITLE:Changes;
#MUSIC:changes.ogg;
#OFFSET:0;
#BPMS:0=120,
4=240;
#STOPS:8=0.5;
#NOTES:dance-single:x:Hard:8:0,0,0,0,0:
0000
0000
0000
1000
,
1000
0000
0000
0000
,
1001
0000
0000
0000
,
0100
0000
0000
0000
;
#NOTES:dance-double:x:Hard:8:0,0,0,0,0:
00000000
;
)";

// .ssc: a song-wide delay, one chart with its own tempo and one of another style passed over.
const char* DELAY_SSC = R"(#VERSION:0.83;
#TITLE:Delayed;
#MUSIC:delayed.ogg;
#OFFSET:0.000;
#BPMS:0.000=60.000;
#DELAYS:2.000=0.250;
#NOTEDATA:;
#STEPSTYPE:dance-single;
#DIFFICULTY:Medium;
#METER:4;
#NOTES:
1000
0000
1000
0100
;
#NOTEDATA:;
#STEPSTYPE:dance-single;
#DIFFICULTY:Challenge;
#METER:11;
#BPMS:0.000=120.000;
#NOTES:
1000
0000
1000
0100
;
#NOTEDATA:;
#STEPSTYPE:pump-single;
#NOTES:
00000
;
)";

// 4-key mania with a 1.5 s lead-in: the notes keep their own times against the audio.
const char* LEAD_IN_OSU = R"(osu file format v14

[General]
AudioFilename: lead.mp3
AudioLeadIn: 1500
Mode: 3

[Metadata]
Title:Lead In
Artist:Hand Written
Version:Normal

[Difficulty]
CircleSize:4
OverallDifficulty:7

[TimingPoints]
250,500,4,2,0,60,1,0
1250,-50,4,2,0,60,0,0

[HitObjects]
64,192,250,1,0,0:0:0:0:
192,192,750,1,0,0:0:0:0:
320,192,1250,128,0,2000:0:0:0:0:
448,192,1750,5,0,0:0:0:0:
64,192,2750,1,0,0:0:0:0:
)";

// Three tempos and two stops: beat 1 at 60 BPM, the half-second stop after it, 120 BPM from beat
// 2 and 240 from beat 4, whose own quarter-second stop comes after its note.
const char* MANY_CHANGES_SM = R"(#MUSIC:m.ogg;
#OFFSET:0;
#BPMS:0=60,2=120,4=240;
#STOPS:1=0.5,4=0.25;
#NOTES:dance-single::Medium:5::
1000
0100
0010
0001
,
1000
0000
0000
0001
;
)";

// Older mania maps: a slider over two slides at the base velocity, one at twice it (an inherited
// point of -50), and a spinner, beside a plain note.
const char* SLIDERS_OSU = R"(osu file format v7

[General]
AudioFilename: s.mp3
Mode: 3

[Difficulty]
CircleSize:4
SliderMultiplier:1.4

[TimingPoints]
0,500,4,2,0,60,1,0
1000,-50,4,2,0,60,0,0

[HitObjects]
64,192,500,2,0,B|64:100,2,140
192,192,1500,2,0,L|192:100,1,140,0|0,0:0|0:0,0:0:0:0:
256,192,3000,12,0,3600,0:0:0:0:
448,192,4000,1,0,0:0:0:0:
)";

}  // namespace

TEST(ChartReaders, EveryNoteIsWhereTheFormatPutsIt) {
    struct Case {
        const char* label;
        const char* text;
        const char* file;
        size_t chart;
        std::vector<Expected> notes;
    };
    const std::vector<Case> cases = {
        {"constant tempo, offset, hold and roll",
         CONSTANT_SM,
         "steady.sm",
         0,
         // beat b is at 100 + 500 b ms; mines and lifts are no notes
         {{100, 0, 0}, {600, 1, 0}, {1100, 2, 0}, {1600, 3, 0}, {2100, 0, 1000}, {2350, 1, 500}}},
        {"tempo change and a stop",
         CHANGING_SM,
         "changes.sm",
         0,
         // beat 3 at 1500; 240 BPM from beat 4 (2000); beat 8 (3000) is hit before the stop,
         // beat 12 after it: 3000 + 1000 + 500
         {{1500, 0, 0}, {2000, 0, 0}, {3000, 0, 0}, {3000, 3, 0}, {4500, 1, 0}}},
        {"a delay holds its own beat back",
         DELAY_SSC,
         "delayed.ssc",
         0,
         // 60 BPM rows on beats 0..3, the delay before beat 2
         {{0, 0, 0}, {2250, 0, 0}, {3250, 1, 0}}},
        {"a chart's own tempo, the song's delay",
         DELAY_SSC,
         "delayed.ssc",
         1,
         {{0, 0, 0}, {1250, 0, 0}, {1750, 1, 0}}},
        {"three tempos, two stops",
         MANY_CHANGES_SM,
         "many.sm",
         0,
         {{0, 0, 0}, {1000, 1, 0}, {2500, 2, 0}, {3000, 3, 0}, {3500, 0, 0}, {4500, 3, 0}}},
        // 140 px a slide at 1.4 x 100 px a beat of 500 ms: 500 ms a slide, half that at twice the
        // velocity; the spinner holds to its end time.
        {"mania: sliders and spinners are holds",
         SLIDERS_OSU,
         "sliders.osu",
         0,
         {{500, 0, 1000}, {1500, 1, 250}, {3000, 2, 600}, {4000, 3, 0}}},
        {"mania: columns, a hold, the lead-in moves nothing",
         LEAD_IN_OSU,
         "lead.osu",
         0,
         {{250, 0, 0}, {750, 1, 0}, {1250, 2, 750}, {1750, 3, 0}, {2750, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ImportedSong song = ReadAny(c.text, c.file);
        EXPECT_TRUE(song.problems.empty()) << song.problems.front().ToString();
        ASSERT_GT(song.charts.size(), c.chart);
        const ImportedChart& chart = song.charts[c.chart];
        ASSERT_EQ(chart.notes.size(), c.notes.size());
        for (size_t i = 0; i < c.notes.size(); ++i) {
            EXPECT_NEAR(chart.notes[i].timeMs, c.notes[i].ms, 1.0) << "note " << i;
            EXPECT_EQ(chart.notes[i].lane, c.notes[i].lane) << "note " << i;
            EXPECT_NEAR(chart.notes[i].holdMs, c.notes[i].holdMs, 1.0) << "note " << i;
        }
        // The game's form keeps every time to the millisecond, whatever sections it is cut in.
        const Kestrel::Database::Song converted = ChartConversion::ToSong(chart, "x", SpeedTable());
        std::vector<Kestrel::Database::ChartNote> flat;
        for (const auto& section : converted.notes) {
            EXPECT_TRUE(section->playerSection);
            flat.insert(flat.end(), section->sectionData.begin(), section->sectionData.end());
        }
        ASSERT_EQ(flat.size(), c.notes.size());
        for (size_t i = 0; i < c.notes.size(); ++i) {
            EXPECT_NEAR(flat[i].timeStart, c.notes[i].ms, 1.0) << "note " << i;
            EXPECT_EQ(flat[i].pos, c.notes[i].lane) << "note " << i;
            EXPECT_NEAR(flat[i].length, c.notes[i].holdMs, 1.0) << "note " << i;
        }
        EXPECT_EQ(converted.playerNotes, int(c.notes.size()));
    }
}

TEST(ChartReaders, SongDetailsAndOnlyPlayableCharts) {
    const ImportedSong steady = StepChartReader::Read(CONSTANT_SM, "steady.sm");
    EXPECT_EQ(steady.title, "Steady");
    EXPECT_EQ(steady.artist, "Hand Written");
    EXPECT_EQ(steady.audioFile, "steady.ogg");
    EXPECT_EQ(steady.audioLine, 3);
    ASSERT_EQ(steady.charts.size(), 1u);
    EXPECT_EQ(steady.charts[0].name, "Easy 2");

    // The dance-double chart and the pump chart are passed over without a problem.
    EXPECT_EQ(StepChartReader::Read(CHANGING_SM, "c.sm").charts.size(), 1u);
    EXPECT_EQ(StepChartReader::Read(DELAY_SSC, "d.ssc").charts.size(), 2u);

    const ManiaChart lead = ManiaChartReader::Read(LEAD_IN_OSU, "lead.osu");
    EXPECT_EQ(lead.audioLeadInMs, 1500);
    EXPECT_EQ(lead.song.audioFile, "lead.mp3");
    EXPECT_EQ(lead.song.charts.at(0).name, "Normal");
    // Bars of 4 beats of 500 ms from the uninherited point; the inherited one changes nothing.
    const std::vector<double> bars = {250, 2250};
    EXPECT_EQ(lead.song.charts[0].barStartsMs, bars);
}

TEST(ChartReaders, BrokenFilesNameTheFileAndTheLine) {
    struct Case {
        const char* label;
        const char* file;
        std::string text;
        int line;
        const char* reason;  // a part of the reason
    };
    const std::string head =
        "#TITLE:x;\n#MUSIC:x.ogg;\n#BPMS:0=120;\n#NOTES:dance-single::Easy:1::\n";  // notes from line 5
    const std::string osuHead =
        "osu file format v14\n[General]\nMode: 3\n[Difficulty]\nCircleSize:4\n"
        "[TimingPoints]\n0,500,4,1,0,100,1,0\n[HitObjects]\n";  // objects from line 9
    const std::vector<Case> cases = {
        {"five panels", "a.sm", head + "1000\n00000\n;\n", 6, "has 5 panels"},
        {"unknown note kind", "a.sm", head + "1000\n0X00\n;\n", 6, "'X' is not a note kind"},
        {"hold never ends", "a.sm", head + "0000\n0200\n0000\n0000\n;\n", 6, "never ends"},
        {"a note inside a hold", "a.sm", head + "2000\n1000\n3000\n0000\n;\n", 6, "still held"},
        {"bad tempo entry", "a.sm",
         "#TITLE:x;\n#BPMS:0=120,\n4=fast;\n#NOTES:dance-single::Easy:1::\n1000\n;\n", 3,
         "'4=fast' is not beat=value"},
        {"negative tempo", "a.sm", "#BPMS:0=120,4=-120;\n#NOTES:dance-single::Easy:1::\n1000\n;\n", 1,
         "must be above 0"},
        {"negative stop", "a.sm", "#BPMS:0=120;\n#STOPS:4=-1;\n#NOTES:dance-single::Easy:1::\n1000\n;\n", 2,
         "must not be negative"},
        {"no tempo", "a.sm", "#TITLE:x;\n#NOTES:dance-single::Easy:1::\n1000\n;\n", 1, "#BPMS is missing"},
        {"short #NOTES", "a.sm", "#BPMS:0=120;\n\n#NOTES:dance-single:Easy:1;\n", 3, "#NOTES needs"},
        {"no single chart", "a.sm", "#BPMS:0=120;\n#NOTES:dance-double::Easy:1::\n00000000\n;\n", 2,
         "no dance-single chart (4 panels); the file has dance-double"},
        {"warps", "a.ssc",
         "#BPMS:0=120;\n#WARPS:4=2;\n#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#NOTES:\n1000\n;\n", 2,
         "warps are not played"},
        {"not an osu file", "a.osu", "\n\nhello\n", 3, "must begin with 'osu file format v'"},
        {"osu standard mode", "a.osu", "osu file format v14\n[General]\nMode: 0\n", 3, "Mode 0 is not mania"},
        {"seven keys", "a.osu", "osu file format v14\n[General]\nMode: 3\n[Difficulty]\nCircleSize:7\n", 5,
         "7 keys"},
        {"hold without its end", "a.osu", osuHead + "64,192,100,1,0\n64,192,500,128,0\n", 10, "no end time"},
        {"note in a held lane", "a.osu", osuHead + "64,192,100,128,0,900:0:0:0:0:\n64,192,500,1,0\n", 10,
         "still held by the hold at line 9"},
        {"bad hit object", "a.osu", osuHead + "64,192\n", 9, "needs x, y, time and type"},
        {"bad timing point", "a.osu", osuHead + "64,192,100,1,0\n[TimingPoints]\nsoon,500\n", 11,
         "needs a time and a beat length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ImportedSong song = ReadAny(c.text, c.file);
        EXPECT_TRUE(song.charts.empty());
        ASSERT_FALSE(song.problems.empty());
        const auto& p = song.problems.front();
        EXPECT_EQ(p.file, c.file);
        EXPECT_EQ(p.line, c.line) << p.ToString();
        EXPECT_NE(p.reason.find(c.reason), std::string::npos) << p.ToString();
        // A chart that is left out is named, and so is its leaving.
        const bool chartOfItsOwn = !std::string(c.reason).starts_with("#NOTES") &&
                                   !std::string(c.reason).starts_with("no dance-single");
        if (c.file == std::string("a.sm") && chartOfItsOwn) {
            EXPECT_NE(song.problems.back().reason.find("Easy 1: the chart is left out"), std::string::npos)
                << song.problems.back().ToString();
        }
    }
}

TEST(ChartReaders, AStrayHoldEndIsPassedOverWithOneWarning) {
    const std::string text =
        "#TITLE:x;\n#BPMS:0=120;\n#NOTES:dance-single::Challenge:12::\n"
        "1000\n0003\n0100\n0003\n,\n2000\n0000\n3003\n0000\n;\n";
    const ImportedSong song = StepChartReader::Read(text, "a.sm");
    ASSERT_EQ(song.charts.size(), 1u);
    EXPECT_EQ(song.charts[0].notes.size(), 3u);
    EXPECT_NEAR(song.charts[0].notes[2].holdMs, 1000, 1);  // the real hold keeps its end
    ASSERT_EQ(song.problems.size(), 1u);
    EXPECT_EQ(song.problems[0].line, 5);
    EXPECT_EQ(song.problems[0].reason,
              "Challenge 12: 3 hold ends where no hold began passed over (the chart is kept)");
}

// Numbers far outside their range are refused on their line before anything is made of them
// (a meter of 3e9 once became a negative bar and an endless list of bar lines).
TEST(ChartReaders, NumbersOutOfRangeAreRefusedNotConverted) {
    struct Case {
        const char* label;
        const char* file;
        std::string text;
        int line;
        const char* reason;
    };
    const std::string osuHead = "osu file format v14\n[General]\nMode: 3\n[Difficulty]\nCircleSize:4\n";
    const std::string objects = "[HitObjects]\n64,192,100,1,0\n";
    const std::string timing = "[TimingPoints]\n0,500,4,1,0,100,1,0\n";
    const std::string sm = "#BPMS:0=120;\n#NOTES:dance-single::Easy:1::\n1000\n;\n";
    const std::vector<Case> cases = {
        {"meter", "a.osu", osuHead + "[TimingPoints]\n0,500,3e9,1,0,100,1,0\n" + objects, 7,
         "a meter of 3000000000 beats"},
        {"beat length", "a.osu", osuHead + "[TimingPoints]\n0,1e300,4,1,0,100,1,0\n" + objects, 7,
         "must be from 10 ms to an hour"},
        {"timing point time", "a.osu", osuHead + "[TimingPoints]\n-1e300,500,4,1,0,100,1,0\n" + objects, 7,
         "more than an hour"},
        {"object type", "a.osu", osuHead + timing + "[HitObjects]\n64,192,100,3e9,0\n", 9,
         "type 3000000000 is not a whole number from 0 to 255"},
        {"slides", "a.osu", osuHead + timing + "[HitObjects]\n64,192,100,2,0,L|1:1,1e300,140\n", 9,
         "needs its slides"},
        {"slider length", "a.osu", osuHead + timing + "[HitObjects]\n64,192,100,2,0,L|1:1,1,1e300\n", 9,
         "ends more than an hour"},
        {"spinner end", "a.osu", osuHead + timing + "[HitObjects]\n64,192,100,8,0,1e300\n", 9,
         "spinner at 100 ms has no end time"},
        {"lead-in", "a.osu", osuHead + "[General]\nAudioLeadIn: 1e300\n" + timing + objects, 7,
         "AudioLeadIn '1e300'"},
        {"tempo of a beat an age", "a.sm", "#BPMS:0=1e-300;\n#NOTES:dance-single::Easy:1::\n0000\n1000\n;\n",
         4, "Easy 1: the row at beat 2.000 is not heard within a day"},
        {"offset of years", "a.sm", "#OFFSET:-1e300;\n" + sm, 4, "is not heard within a day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ImportedSong song = ReadAny(c.text, c.file);
        EXPECT_TRUE(song.charts.empty());
        ASSERT_FALSE(song.problems.empty());
        EXPECT_EQ(song.problems.front().line, c.line) << song.problems.front().ToString();
        EXPECT_NE(song.problems.front().reason.find(c.reason), std::string::npos)
            << song.problems.front().ToString();
    }
    // An x beyond the playfield is its last column, as the mania game places it.
    const ImportedSong wide = ReadAny(osuHead + timing + "[HitObjects]\n1e300,192,100,1,0\n", "a.osu");
    ASSERT_EQ(wide.charts.size(), 1u);
    EXPECT_EQ(wide.charts[0].notes.at(0).lane, 3);
}

TEST(ChartReaders, AnOsuFileOfAnotherModeSaysOnlyThat) {
    std::string standard =
        "osu file format v14\n[General]\nMode: 0\n[TimingPoints]\n0,500,4,1,0,100,1,0\n"
        "[HitObjects]\n";
    for (int i = 0; i < 300; ++i) standard += "256,192," + std::to_string(i * 100) + ",6,0,P|1:1,1\n";
    const ImportedSong song = ReadAny(standard, "a.osu");
    ASSERT_EQ(song.problems.size(), 1u) << song.problems[1].ToString();
    EXPECT_EQ(song.problems[0].line, 3);
    EXPECT_NE(song.problems[0].reason.find("Mode 0 is not mania"), std::string::npos);

    // Objects that are all broken are named; the section is not called empty.
    const ImportedSong broken = ReadAny(
        "osu file format v14\n[General]\nMode: 3\n[Difficulty]\nCircleSize:4\n[TimingPoints]\n"
        "0,500,4,1,0,100,1,0\n[HitObjects]\n64,192,100,0,0\n",
        "a.osu");
    ASSERT_EQ(broken.problems.size(), 2u);
    EXPECT_NE(broken.problems[0].reason.find("no note, hold, slider or spinner"), std::string::npos);
    EXPECT_EQ(broken.problems[1].reason, "the Mania chart is left out for the 1 problem above");
}

TEST(ChartConversion, ThreeDifficultiesFromWhatTheFileOffers) {
    auto chart = [](double rank, int notes) {
        ImportedChart c;
        c.rank = rank;
        for (int i = 0; i < notes; ++i) c.notes.push_back({i * 100.0, i % 4, 0, 0});
        return c;
    };
    struct Case {
        std::vector<double> ranks;
        std::array<double, 3> chosen;
    };
    const Case cases[] = {
        {{7}, {7, 7, 7}},          {{9, 3}, {3, 3, 9}},          {{4, 1, 2}, {1, 2, 4}},
        {{5, 1, 4, 2}, {1, 2, 5}}, {{0, 1, 2, 3, 4}, {0, 2, 4}},
    };
    for (const Case& c : cases) {
        std::vector<ImportedChart> charts;
        for (double rank : c.ranks) charts.push_back(chart(rank, 8));
        const auto chosen = ChartConversion::ChooseDifficulties(charts);
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(chosen[d]->rank, c.chosen[d]) << c.ranks.size() << " charts, " << d;
    }
    // Names that say a difficulty win over the place in the order, unless they contradict it.
    struct Named {
        std::vector<std::string> names;  // by rank
        std::array<const char*, 3> chosen;
    };
    const Named named[] = {
        {{"Beginner", "Easy", "Normal", "Hard"}, {"Easy", "Normal", "Hard"}},
        {{"Beginner 1", "Easy 3", "Medium 5", "Hard 7", "Challenge 9"}, {"Easy 3", "Medium 5", "Hard 7"}},
        {{"Light", "[4K] NORMAL", "Insane", "Extra"}, {"Light", "[4K] NORMAL", "Extra"}},
        {{"Hard", "Easy", "Hardcore"}, {"Hard", "Easy", "Hardcore"}},
    };
    for (const Named& c : named) {
        std::vector<ImportedChart> charts;
        for (const std::string& name : c.names) {
            charts.push_back(chart(double(charts.size()), 8));
            charts.back().name = name;
        }
        const auto chosen = ChartConversion::ChooseDifficulties(charts);
        for (int d = 0; d < 3; ++d) EXPECT_EQ(chosen[d]->name, c.chosen[d]) << c.names[0] << ", " << d;
    }

    // A hold past the music's end is cut a millisecond short of it and the chart kept; a note
    // that starts after the music leaves its chart out, named.
    std::vector<ImportedChart> fitted(2, chart(0, 4));
    fitted[0].name = "Hard 9";
    fitted[0].notes.push_back({350, 1, 825, 40});
    fitted[0].notes.push_back({380, 2, 900, 41});
    fitted[1].name = "Challenge 12";
    fitted[1].notes.push_back({1250, 0, 0, 50});
    Kestrel::Database::ContentProblems problems;
    ChartConversion::FitToMusic(fitted, 1000, problems);
    ASSERT_EQ(fitted.size(), 1u);
    EXPECT_EQ(fitted[0].name, "Hard 9");
    EXPECT_NEAR(fitted[0].notes[4].holdMs, 649, 1e-9);
    EXPECT_NEAR(fitted[0].notes[5].holdMs, 619, 1e-9);
    EXPECT_EQ(fitted[0].notes[3].holdMs, 0);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].ToString(),
              ":40: Hard 9: the hold at 0.350 s ends 0.175 s after the music; it is cut at the music's end "
              "(0.999 s) (and 1 more hold)");
    EXPECT_EQ(problems[1].ToString(),
              ":50: Challenge 12: a note at 1.250 s, after the music (1.000 s); the chart is left out");

    // Speeds come from the closest authored density; sections follow every fourth bar.
    const SpeedTable speeds({{0.6, 1.0f}, {1.0, 1.6f}, {1.6, 2.5f}});
    ImportedChart dense = chart(0, 20);  // 10 notes a second
    for (int bar = 0; bar < 9; ++bar) dense.barStartsMs.push_back(bar * 250.0);
    const auto song = ChartConversion::ToSong(dense, "Dense (HARD)", speeds);
    EXPECT_EQ(song.speed, 2.5f);
    EXPECT_EQ(song.song, "Dense (HARD)");
    ASSERT_EQ(song.notes.size(), 2u);  // bars 0-3 and 4-7 hold notes; bar 8 starts after the last one
    EXPECT_EQ(song.notes[0]->sectionData.size(), 10u);
    EXPECT_EQ(song.notes[1]->sectionData.size(), 10u);
    EXPECT_EQ(speeds.SpeedFor(0.7), 1.0f);
    EXPECT_EQ(speeds.SpeedFor(0.9), 1.6f);
    EXPECT_EQ(SpeedTable().SpeedFor(3.0), SpeedTable::FALLBACK_SPEED);
}
