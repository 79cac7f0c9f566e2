// The result detail: the tally's combo and counts, the accuracy's rounding and bounds, and what
// the line says after a win and after a loss.
#include <gtest/gtest.h>

#include "game/gameplay/BattleTally.h"
#include "game/results/ResultDetailLine.h"

namespace Kestrel::Testing {
namespace {

using Rating = BattleTally::Rating;
using UI::ResultDetailLine;

TEST(BattleTally, MissesAndEmptyPressesBreakTheComboOnlyMissesCountAsNotes) {
    BattleTally t;
    t.Reset(10);
    for (int i = 0; i < 4; ++i) t.Hit(Rating::Perfect);
    t.PressWithoutNote();  // breaks the run, is not a note of the chart
    t.Hit(Rating::Good);
    t.Hit(Rating::NotBad);
    t.NoteMissed();
    t.Hit(Rating::Good);
    EXPECT_EQ(t.Perfect(), 4);
    EXPECT_EQ(t.Good(), 2);
    EXPECT_EQ(t.NotBad(), 1);
    EXPECT_EQ(t.Missed(), 1);
    EXPECT_EQ(t.Combo(), 1);
    EXPECT_EQ(t.LongestCombo(), 4);
    EXPECT_EQ(t.Unplayed(), 2);
    t.Reset(3);  // a new battle forgets everything
    EXPECT_EQ(t.LongestCombo(), 0);
    EXPECT_EQ(t.Unplayed(), 3);
}

TEST(ResultDetailLine, AccuracyIsTheScoresWholePercentOfTheMaximum) {
    struct Case {
        int score, max, percent;
    };
    for (const Case c :
         {Case{0, 1000, 0}, Case{-300, 1000, 0}, Case{500, 0, 0}, Case{999, 1000, 99}, Case{1000, 1000, 100},
          Case{1300, 1000, 100}, Case{2'000'000'000, 2'100'000'000, 95}})
        EXPECT_EQ(ResultDetailLine::AccuracyPercent(c.score, c.max), c.percent) << c.score << "/" << c.max;
}

TEST(ResultDetailLine, AWinNamesANewBestALossTheNotesItNeverReached) {
    BattleTally t;
    t.Reset(6);
    t.Hit(Rating::Perfect);
    t.Hit(Rating::Good);
    t.NoteMissed();
    t.SetNewBest(true);
    EXPECT_EQ(ResultDetailLine::Format(t, 870, 1000, true),
              "Accuracy 87%  ·  Best combo 2  ·  New best!\nPerfect 1  ·  Good 1  ·  Not bad 0  ·  Missed 1");
    EXPECT_EQ(
        ResultDetailLine::Format(t, 870, 1000, false),
        "Accuracy 87%  ·  Best combo 2  ·  3 notes to go\nPerfect 1  ·  Good 1  ·  Not bad 0  ·  Missed 1");
    t.SetNewBest(false);
    EXPECT_EQ(ResultDetailLine::Format(t, 870, 1000, true).find("New best"), std::string::npos);
}

}  // namespace
}  // namespace Kestrel::Testing
