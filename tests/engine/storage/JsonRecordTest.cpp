/*
 * Checks how plain structs are turned into one-line JSON and read back. KESTREL_RECORD ties a
 * struct's fields to JSON members, after which ToText and FromText work on it, also when it is
 * nested in lists, maps or other records. Reading starts from a default record and overwrites the
 * members that fit, so a bad member costs just that member, while text that is not a JSON object
 * gives no record at all.
 */
#include "engine/storage/JsonRecord.h"

#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace StorageTest {

struct SongRecord {
    SongRecord() = default;
    // This gives a record with a default id that is not blank, so a test can tell a default that
    // was kept from a field that was cleared.
    explicit SongRecord(std::string id) : SongID(std::move(id)) {}
    bool IsOwned = false;
    int ScoreEasy = 0;
    int PlayedAmount = 0;
    std::string SongID;
};
// The order of the names here is the order of the members in the text.
KESTREL_RECORD(SongRecord, IsOwned, ScoreEasy, PlayedAmount, SongID)

struct Reward {
    // The fields are also filled by position, as in Reward{3, 1798675200, "..."}, so changing
    // their order changes the meaning of such lines.
    int DayIndex = 1;
    int64_t NextDay = 0;
    std::optional<std::string> NextDayString;
};
KESTREL_RECORD(Reward, DayIndex, NextDay, NextDayString)

struct Everything {
    float Ratio = 0.5f;
    double Precise = 0.25;
    std::vector<std::string> HotSongs;
    // Several defaults here are neither zero nor empty, so a member that kept its default can be
    // told from one that was reset.
    std::vector<int> Scores{1, 2};
    std::vector<bool> Flags;
    std::vector<float> Revenue;
    std::vector<SongRecord> Songs;
    std::map<std::string, int> Impressions;
    Reward Daily;
};
KESTREL_RECORD(Everything, Ratio, Precise, HotSongs, Scores, Flags, Revenue, Songs, Impressions, Daily)

struct Floats {
    float f = 0;
};
KESTREL_RECORD(Floats, f)

}  // namespace StorageTest

namespace {
using namespace StorageTest;
using Engine::JsonRecord::FromText;
using Engine::JsonRecord::ToText;

TEST(JsonRecord, OneObjectWithFieldNamesInDeclarationOrder) {
    SongRecord song("Tutorial");
    song.IsOwned = true;
    song.ScoreEasy = 1200;
    EXPECT_EQ(R"({"IsOwned":true,"ScoreEasy":1200,"PlayedAmount":0,"SongID":"Tutorial"})", ToText(song));
    // An optional without a value is still written, as null, so the set of members in the text
    // stays the same.
    EXPECT_EQ(R"({"DayIndex":1,"NextDay":0,"NextDayString":null})", ToText(Reward{}));
    Reward r{3, 1798675200, "12/24/2026 12:00:00 AM"};
    EXPECT_EQ(R"({"DayIndex":3,"NextDay":1798675200,"NextDayString":"12/24/2026 12:00:00 AM"})", ToText(r));
}

TEST(JsonRecord, FloatsAreWrittenShortestAndReadBackExactly) {
    struct Row {
        float value;
        const char* text;
    };
    // The rows reach both ends of the float range: 1e-45 is the smallest positive value and
    // 3.4028235e38 the largest. A whole number keeps its ".0", and 0.1f gives "0.1", without the
    // extra digits it would show as a double.
    for (const Row& row :
         {Row{0.1f, "0.1"}, Row{0.3f, "0.3"}, Row{-2.75f, "-2.75"}, Row{16777216.0f, "16777216.0"},
          Row{1e-45f, "1e-45"}, Row{3.4028235e38f, "3.4028235e+38"}, Row{123456.79f, "123456.79"}}) {
        Floats f{row.value};
        std::string text = ToText(f);
        EXPECT_EQ(std::string(R"({"f":)") + row.text + "}", text);
        auto back = FromText<Floats>(text);
        ASSERT_TRUE(back);
        // Compares the bytes, so a value that is merely close does not pass.
        EXPECT_EQ(0, std::memcmp(&row.value, &back->f, sizeof(float))) << row.text;
    }
    // JSON has no infinity: it is written as null and reads back as the default.
    EXPECT_EQ(R"({"f":null})", ToText(Floats{std::numeric_limits<float>::infinity()}));
}

TEST(JsonRecord, NestedRecordsListsAndMapsRoundTrip) {
    Everything e;
    e.Ratio = 0.1f;
    e.Precise = 0.1;
    e.HotSongs = {"Tutorial", "Song \"2\""};
    // The default is {1, 2}, so an empty list has to be written as [] and must replace the default
    // when read, not be taken for a missing member.
    e.Scores = {};
    e.Flags = {true, false, true};
    e.Revenue = {0.01f, 2.5f};
    e.Songs = {SongRecord("a"), SongRecord("b")};
    e.Songs[1].PlayedAmount = 7;
    e.Impressions = {{"com.example.one", 3}};
    e.Daily.NextDayString = "x";
    std::string text = ToText(e);
    EXPECT_EQ(
        R"({"Ratio":0.1,"Precise":0.1,"HotSongs":["Tutorial","Song \"2\""],"Scores":[],"Flags":[true,false,true],)"
        R"("Revenue":[0.01,2.5],"Songs":[{"IsOwned":false,"ScoreEasy":0,"PlayedAmount":0,"SongID":"a"},)"
        R"({"IsOwned":false,"ScoreEasy":0,"PlayedAmount":7,"SongID":"b"}],"Impressions":{"com.example.one":3},)"
        R"("Daily":{"DayIndex":1,"NextDay":0,"NextDayString":"x"}})",
        text);
    auto back = FromText<Everything>(text);
    ASSERT_TRUE(back);
    // The struct has no equality operator, so the copy is compared by writing it again. The
    // literal above has already pinned down that text.
    EXPECT_EQ(text, ToText(*back));
}

TEST(JsonRecord, MissingOrMistypedMembersKeepTheConstructorsDefault) {
    struct Row {
        const char* text;
        const char* expected;
    };
    // Types are not converted: 1 is no bool, "5" and 2.5 are no ints, and null is no string.
    // 4294967296 is 2 to the power 32 and does not fit an int, so the default stays, while
    // -2147483648 is the lowest int and is taken. Unknown members are skipped.
    const Row rows[] = {
        {R"({})", R"({"IsOwned":false,"ScoreEasy":0,"PlayedAmount":0,"SongID":"Tutorial"})"},
        {R"({"ScoreEasy":5,"Unknown":[1,2]})",
         R"({"IsOwned":false,"ScoreEasy":5,"PlayedAmount":0,"SongID":"Tutorial"})"},
        {R"({"IsOwned":1,"ScoreEasy":"5","PlayedAmount":2.5,"SongID":null})",
         R"({"IsOwned":false,"ScoreEasy":0,"PlayedAmount":0,"SongID":"Tutorial"})"},
        {R"({"ScoreEasy":4294967296,"PlayedAmount":-2147483648})",
         R"({"IsOwned":false,"ScoreEasy":0,"PlayedAmount":-2147483648,"SongID":"Tutorial"})"},
        {R"({"SongID":"Other","IsOwned":true})",
         R"({"IsOwned":true,"ScoreEasy":0,"PlayedAmount":0,"SongID":"Other"})"},
    };
    for (const Row& row : rows) {
        // The second argument is the record that reading starts from, so a missing SongID stays
        // "Tutorial".
        auto read = FromText(row.text, SongRecord("Tutorial"));
        ASSERT_TRUE(read) << row.text;
        EXPECT_EQ(row.expected, ToText(*read)) << row.text;
    }

    // A list with one wrong element, a nested record of the wrong type: the whole member keeps its default.
    auto e =
        FromText<Everything>(R"({"HotSongs":["a",1],"Scores":[3,"x"],"Daily":[],"Ratio":1e300,"Precise":3})");
    // Scores keeps {1, 2} and does not become {3}: a list is taken whole or not at all. 1e300 is a
    // valid number but too large for a float, so Ratio stays at 0.5.
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->HotSongs.empty());
    EXPECT_EQ((std::vector<int>{1, 2}), e->Scores);
    EXPECT_EQ(1, e->Daily.DayIndex);
    EXPECT_EQ(0.5f, e->Ratio);
    EXPECT_EQ(3.0, e->Precise);  // an integer is a fine double
}

TEST(JsonRecord, TextThatIsNotARecordCountsAsAbsent) {
    // Unlike a wrong member, these fail as a whole. Some are valid JSON but no object, such as
    // null, [] and 5. Others are broken: cut off, followed by more text, or holding a byte, \xff,
    // that cannot occur in UTF-8.
    for (const char* text : {"", "   ", "{", "not json", "null", "[]", "5", "\"text\"", R"({"a":1} trailing)",
                             R"({"IsOwned":tru})", "{\"SongID\":\"\xff\"}"}) {
        EXPECT_FALSE(FromText<SongRecord>(text)) << text;
    }
}

}  // namespace
