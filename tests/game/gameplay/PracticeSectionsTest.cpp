// How a chart is cut into practice sections, the offered playback rates, and the song clock
// running at a practice's rate.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/content/chart/Song.h"
#include "game/core/PracticeOptions.h"
#include "game/gameplay/SongClock.h"
#include "game/gameplay/practice/PracticeSections.h"

namespace Kestrel::Zik {
namespace {

// A chart section: whose turn, and its notes as {ms, lane, hold ms}.
std::shared_ptr<Database::Notes> Section(bool player, std::vector<Database::ChartNote> notes) {
    auto s = std::make_shared<Database::Notes>();
    s->playerSection = player;
    s->sectionData = std::move(notes);
    return s;
}

TEST(PracticeSectionsTest, AnExchangeOfTurnsIsOneSectionAndPausesOrLengthCutTheRest) {
    Database::Song chart;
    chart.notes = {
        Section(false, {{1000, 0, 0}, {2000, 1, 0}}),   // opponent calls
        Section(true, {{3000, 0, 0}, {4000, 1, 500}}),  // the boy answers: same section
        Section(false, {{5000, 2, 0}}),                 // the opponent again: a new one
        Section(true, {{6000, 3, 0}}),
        nullptr,  // missing and empty sections are passed over
        Section(true, {}),
        Section(true, {{9000, 0, 0}}),  // after a 3 s pause: a new one
    };
    // 25 s of the boy alone: cut once a section has run 20 s.
    std::vector<Database::ChartNote> solo;
    for (int ms = 20000; ms <= 45000; ms += 1000) solo.push_back({float(ms), ms / 1000 % 4, 0});
    for (size_t i = 0; i < solo.size(); i += 5)
        chart.notes.push_back(
            Section(true, std::vector<Database::ChartNote>(
                              solo.begin() + long(i), solo.begin() + long(std::min(i + 5, solo.size())))));

    const auto sections = PracticeSections::Of(chart, 500.0f);  // every note 0.5 s earlier
    ASSERT_EQ(sections.size(), 5u);
    struct Expect {
        int first, end;
        double firstNote, endTime, start;
        const char* name;
    };
    const Expect expected[] = {
        {0, 2, 0.5, 4.0, 0.0, "Section 1 · 0:00"},  // the hold ends at 4.0; the lead-in stops at 0
        {2, 4, 4.5, 5.5, 2.5, "Section 2 · 0:04"},      {6, 7, 8.5, 8.5, 6.5, "Section 3 · 0:08"},
        {7, 11, 19.5, 38.5, 17.5, "Section 4 · 0:19"},  // 19.5 .. 38.5: the next section would pass 20 s
        {11, 13, 39.5, 44.5, 37.5, "Section 5 · 0:39"},
    };
    for (size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sections[i].firstChartSection, expected[i].first);
        EXPECT_EQ(sections[i].endChartSection, expected[i].end);
        EXPECT_DOUBLE_EQ(sections[i].firstNoteSeconds, expected[i].firstNote);
        EXPECT_DOUBLE_EQ(sections[i].endSeconds, expected[i].endTime);
        EXPECT_DOUBLE_EQ(sections[i].startSeconds, expected[i].start);
        EXPECT_EQ(sections[i].name, expected[i].name);
    }
    EXPECT_TRUE(PracticeSections::Of(Database::Song{}, 0).empty());
    EXPECT_EQ(PracticeSections::FormatTime(754.9), "12:34");
}

TEST(PracticeOptionsTest, RatesAreHundredthsInFiveHundredthStepsFromHalfToOneAndAHalf) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {{0.75, 0.75}, {0.74, 0.75}, {0.7 + 0.05, 0.75}, {1.0, 1.0}, {0.3, 0.5},
                          {2.0, 1.5},   {1.52, 1.5},  {1.13, 1.15},       {NAN, 1.0}, {-INFINITY, 1.0}};
    for (const Case& c : cases) EXPECT_EQ(PracticeOptions::SnapRate(c.in), c.out) << c.in;
    EXPECT_TRUE(PracticeOptions::IsOfferedRate(0.5));
    EXPECT_TRUE(PracticeOptions::IsOfferedRate(1.45));
    EXPECT_FALSE(PracticeOptions::IsOfferedRate(0.77));
    EXPECT_FALSE(PracticeOptions::IsOfferedRate(0.45));
    EXPECT_FALSE(PracticeOptions::IsOfferedRate(NAN));
    // Every step up from the slowest lands on an offered rate, 21 of them.
    int offered = 0;
    for (double r = PracticeOptions::MIN_RATE; r <= PracticeOptions::MAX_RATE + 1e-9;
         r = PracticeOptions::SnapRate(r + PracticeOptions::RATE_STEP)) {
        EXPECT_TRUE(PracticeOptions::IsOfferedRate(r)) << r;
        if (++offered > 30 || r == PracticeOptions::MAX_RATE) break;
    }
    EXPECT_EQ(offered, 21);
}

constexpr int64_t FRAME_NS = 16'666'667;

TEST(SongClockRateTest, RunsAtTheRateFreeAndLockedAndMapsMomentsBothWays) {
    SongClock clock;
    clock.SetPlaybackRate(0.75);
    clock.SetOffsets(0.040, 0.020);
    int64_t stamp = 1'000'000'000;
    clock.Begin(-3.75, stamp);
    for (int i = 0; i < 60; ++i) clock.Advance(stamp += FRAME_NS, FRAME_NS, std::nullopt);
    EXPECT_NEAR(clock.Now(), -3.75 + 0.75 * 60 * FRAME_NS * 1e-9, 1e-9);
    EXPECT_NEAR(clock.Delta(), 0.75 * FRAME_NS * 1e-9, 1e-12);
    // The offsets are the player's real milliseconds: 20 ms of picture is 15 ms of song.
    EXPECT_NEAR(clock.VisualNow() - clock.Now(), 0.015, 1e-12);
    // A press half a frame ago was 3/8 of a frame of song ago; and back again.
    const int64_t half = stamp - FRAME_NS / 2;
    EXPECT_NEAR(clock.Now() - clock.TimeAt(half, stamp), 0.75 * (FRAME_NS / 2) * 1e-9, 1e-9);
    EXPECT_NEAR(double(clock.StampAt(clock.Now() + 0.75)), double(stamp + 1'000'000'000), 1.0);

    // Locked to a card that plays the stretched track: what it says is heard (song time, the
    // track's own seconds times the rate) is followed at the rate, within a millisecond.
    double heardTrack = 0;
    for (int i = 0; i < 600; ++i) {
        stamp += FRAME_NS;
        heardTrack += FRAME_NS * 1e-9;
        clock.Advance(stamp, FRAME_NS, SongClock::Heard{heardTrack * 0.75, stamp});
    }
    EXPECT_TRUE(clock.LockedToDevice());
    EXPECT_NEAR(clock.Now(), heardTrack * 0.75, 0.001);
    EXPECT_NEAR(clock.Delta(), 0.75 * FRAME_NS * 1e-9, 1e-5);
}

}  // namespace
}  // namespace Kestrel::Zik
