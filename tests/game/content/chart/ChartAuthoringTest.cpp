/*
 * Pins the path a chart takes from authored rows to playable notes. Section builds input by hand,
 * BuildSectionData turns the rows into sorted ChartNotes and fills in the player's note count and
 * top score, and SongJson writes, reads and checks the result. Charts built in memory go through
 * BuildSectionData before they are dumped or validated. Failures in the JSON half come back as a
 * list of problems that carry a file and a reason, and the tests look at both.
 */
#include <gtest/gtest.h>

#include "game/content/chart/ChartAuthoring.h"
#include "game/content/chart/SongJson.h"

using namespace Kestrel::Database;

namespace {

// Each row is time in ms, lane code and an optional hold length in ms. Only noteRows is filled
// here; sectionData stays empty until BuildSectionData runs.
std::shared_ptr<Notes> Section(bool player, std::vector<std::vector<float>> rows) {
    auto s = std::make_shared<Notes>();
    s->playerSection = player;
    s->noteRows = std::move(rows);
    return s;
}

}  // namespace

// Codes 0 to 3 belong to the section's own side and 4 to 7 to the other side, with the lane being
// the code modulo 4. Code 6 is therefore lane 2 either way, but it is the player's note in an
// opponent section and the opponent's in a player section.
TEST(ChartAuthoring, LaneAndOwnerFollowTheSectionAndTheCode) {
    struct Case {
        bool playerSection;
        int pos;
        bool player;
        int lane;
    };
    const Case cases[] = {
        {true, 0, true, 0},   {true, 1, true, 1},   {true, 2, true, 2},   {true, 3, true, 3},
        {true, 4, false, 0},  {true, 5, false, 1},  {true, 6, false, 2},  {true, 7, false, 3},
        {false, 0, false, 0}, {false, 1, false, 1}, {false, 2, false, 2}, {false, 3, false, 3},
        {false, 4, true, 0},  {false, 5, true, 1},  {false, 6, true, 2},  {false, 7, true, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChartAuthoring::IsPlayerNote(c.playerSection, c.pos), c.player)
            << c.playerSection << " " << c.pos;
        EXPECT_EQ(ChartAuthoring::LaneOf(c.pos), c.lane) << c.pos;
    }
}

TEST(ChartAuthoring, BuildsSpawnOrderAndCountsPlayerNotes) {
    Song song;
    // Out of order on purpose; the two rows at 500 must keep their authored order.
    song.notes.push_back(Section(false, {{900, 1, 0}, {500, 6, 300}, {500, 2}, {100, 4, 0}}));
    // A section without rows must survive with an empty sectionData and add nothing to the count.
    song.notes.push_back(Section(true, {}));
    song.notes.push_back(Section(true, {{1200, 0, 176}, {1300, 5, 0}}));

    EXPECT_EQ(ChartAuthoring::BuildSectionData(song), 3);  // 6 and 4 in the opponent's, 0 in the player's
    EXPECT_EQ(song.playerNotes, 3);
    // A hold scores like a tap: the note at 500 held for 300 ms still adds 600, which gives 1800
    // in all.
    EXPECT_EQ(song.maxScore, 3 * 600);
    const auto& first = song.notes[0]->sectionData;
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], (ChartNote{100, 4, 0}));
    // Sorting by time has to be stable. Breaking the tie by lane code would put 2 before 6 here.
    EXPECT_EQ(first[1], (ChartNote{500, 6, 300}));
    EXPECT_EQ(first[2], (ChartNote{500, 2, 0}));  // missing hold length reads as a tap
    EXPECT_EQ(first[3], (ChartNote{900, 1, 0}));
    EXPECT_TRUE(song.notes[1]->sectionData.empty());

    // Running it again gives the same result rather than doubling the notes.
    ChartAuthoring::BuildSectionData(song);
    EXPECT_EQ(song.notes[0]->sectionData.size(), 4u);
    EXPECT_EQ(song.playerNotes, 3);
}

TEST(ChartAuthoring, CopySharesTheSections) {
    Song song;
    song.song = "x";
    song.speed = 2.0f;
    // Deliberately at odds with the single row below, so a Copy that recounted the notes would
    // give 1 and fail.
    song.playerNotes = 7;
    song.maxScore = 4200;
    song.notes.push_back(Section(true, {{1, 0, 0}}));
    Song copy = song.Copy();
    EXPECT_EQ(copy.song, "x");
    EXPECT_EQ(copy.speed, 2.0f);
    EXPECT_EQ(copy.playerNotes, 7);
    EXPECT_EQ(copy.maxScore, 4200);
    ASSERT_EQ(copy.notes.size(), 1u);
    // Both songs point at the same Notes object, so editing a section through the copy also
    // changes the original. Only the list holding the pointers is separate.
    EXPECT_EQ(copy.notes[0].get(), song.notes[0].get());
    copy.notes.clear();
    EXPECT_EQ(song.notes.size(), 1u);
}

TEST(SongJson, BrokenChartsNameTheFileAndTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Only the first problem is compared, so the fault in question must be the one reported first.
    // The two large integers test narrowing: 4294967312 is 2^32 + 16 and would pass as 16 if cut
    // to 32 bits, and 18446744073709551615 would become -1 as a signed 64-bit value.
    const Case cases[] = {
        {"{\"song\": ", "not valid JSON"},
        {"[]", "\"song\" object"},
        {R"({"song": {"notes": [], "speed": 0}})", "speed"},
        {R"({"song": {"speed": 1}})", "notes must be an array"},
        {R"({"song": {"notes": [{"noteRows": [[0, 1, 0]]}], "speed": 1}})", "playerSection"},
        {R"({"song": {"notes": [{"playerSection": true, "noteRows": [[0, 8, 0]]}], "speed": 1}})",
         "lane code 8"},
        {R"({"song": {"notes": [{"playerSection": true, "noteRows": [[0, 2.5, 0]]}], "speed": 1}})",
         "lane code 2.5"},
        {R"({"song": {"notes": [{"playerSection": true, "noteRows": [[-5, 1, 0]]}], "speed": 1}})",
         "time -5 ms"},
        {R"({"song": {"notes": [{"playerSection": true, "noteRows": [[5]]}], "speed": 1}})", "note row"},
        {R"({"song": {"notes": [{"playerSection": true, "noteRows": [[5, 1, -2]]}], "speed": 1}})",
         "hold length"},
        {R"({"song": {"notes": [{"playerSection": true, "noteRows": [[5, "1", 0]]}], "speed": 1}})",
         "finite numbers"},
        {R"({"song": {"notes": [{"playerSection": true, "noteRows": [[5, 1, 0]]}], "speed": 1, "playerNotes": 2}})",
         "playerNotes is 2 but the chart has 1"},
        // Numbers that pass as doubles but not as the floats the chart keeps: 0, infinity.
        {R"({"song": {"notes": [], "speed": 1e-300}})", "speed 1e-300 is outside 0.1..10"},
        {R"({"song": {"notes": [], "speed": 1e300}})", "speed 1e+300 is outside 0.1..10"},
        {R"({"song": {"notes": [{"playerSection": true, "noteRows": [[1e108, 1, 0]]}], "speed": 1}})",
         "section 0, row 0: time 1e+108 ms is outside 0..3600000 ms"},
        {R"({"song": {"notes": [{"playerSection": true, "noteRows": [[5, 1, 1e300]]}], "speed": 1}})",
         "hold length 1e+300 ms is outside"},
        {R"({"song": {"notes": [{"lengthInSteps": 4294967312, "playerSection": true, "noteRows": []}], "speed": 1}})",
         "lengthInSteps"},
        {R"({"song": {"notes": [], "speed": 1, "playerNotes": 18446744073709551615}})",
         "playerNotes must be"},
    };
    for (const auto& c : cases) {
        auto result = SongJson::Parse(c.text, "songs/x/hard.json");
        EXPECT_FALSE(result) << c.text;
        // Guards the problems[0] reads below and moves on, so one silent case does not hide the
        // results of the rest.
        if (result.problems.empty()) {
            ADD_FAILURE() << "no problem for " << c.text;
            continue;
        }
        EXPECT_EQ(result.problems[0].file, "songs/x/hard.json");
        EXPECT_NE(result.problems[0].reason.find(c.reason), std::string::npos)
            << c.text << " gave " << result.problems[0].reason;
    }
    // Nested 80,000 deep: refused before any reader recurses into it.
    auto deep = SongJson::Parse(R"({"song": )" + std::string(80000, '[') + std::string(80000, ']') + "}",
                                "songs/x/hard.json");
    EXPECT_FALSE(deep);
    ASSERT_EQ(deep.problems.size(), 1u);
    // The opening text takes bytes 0 to 8 and its brace is level 1. The 64th bracket is then level
    // 65, at byte 9 + 63 = 72.
    EXPECT_EQ(deep.problems[0].ToString(), "songs/x/hard.json: nested deeper than 64 levels (at byte 72)");
    auto missing = SongJson::Load("/nonexistent/chart.json");
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_EQ(missing.problems[0].file, "/nonexistent/chart.json");
}

TEST(SongJson, DumpParsesBackToTheSameChart) {
    SongJson chart;
    chart.song.song = "Round (HARD)";
    chart.song.speed = 2.35f;
    // 1234.56 has no exact float form, so the round trip fails if Dump writes too few digits.
    chart.song.notes.push_back(Section(false, {{1234.56f, 2, 0}, {1500, 6, 480.5f}}));
    chart.song.notes.push_back(Section(true, {{2000, 1, 300}}));
    ChartAuthoring::BuildSectionData(chart.song);
    const std::string text = chart.Dump();
    auto back = SongJson::Parse(text, "round.json");
    ASSERT_TRUE(back) << (back.problems.empty() ? "" : back.problems[0].reason);
    EXPECT_EQ(back.chart->Dump(), text);
    // One from each section: code 6 crosses over to the player in the opponent's section, and code
    // 1 is the player's own.
    EXPECT_EQ(back.chart->song.playerNotes, 2);
    EXPECT_EQ(back.chart->song.notes[0]->sectionData[1], (ChartNote{1500, 6, 480.5f}));
}

TEST(SongJson, ValidateFindsNotesOutsideTheMusicAndHeldLanes) {
    Song song;
    // The hold in lane 1 runs from 200 to 700 ms, so the note at 400 falls inside it.
    song.notes.push_back(
        Section(false, {{100, 0, 0}, {200, 1, 500}, {400, 1, 0}}));  // lane 1 still held at 400
    song.notes.push_back(Section(true, {{150, 2, 0}}));              // earlier than the section before
    song.notes.push_back(Section(true, {{9800, 3, 400}}));           // ends after 10 s
    ChartAuthoring::BuildSectionData(song);
    const auto problems = SongJson::Validate(song, 10000, 0, "c.json");
    auto has = [&](const char* text) {
        for (const auto& p : problems) {
            if (p.reason.find(text) != std::string::npos && p.file == "c.json") return true;
        }
        return false;
    };
    EXPECT_TRUE(has("still held"));
    EXPECT_TRUE(has("before the previous one"));
    EXPECT_TRUE(has("ends after the music"));
    // The exact count shows that the other notes raise no false problems.
    EXPECT_EQ(problems.size(), 3u);
    // The offset moves every note earlier: the first now starts before the music.
    EXPECT_TRUE(SongJson::Validate(song, 10000, 120, "c.json")[0].reason.find("before the music starts") !=
                std::string::npos);
}
