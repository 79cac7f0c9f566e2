/*
 * Checks the text form in which dates are stored: one fixed way of writing, a more tolerant way of
 * reading, and a fallback for text that is no date. The text carries no time zone kind, so the
 * reader passes the kind it wants and gets it stamped on the result. The earliest possible moment
 * doubles as "never", which is why it has to survive a round trip and why a failed read can fall
 * back to it.
 */
#include "engine/storage/DateText.h"

#include <gtest/gtest.h>

using Engine::DateTime;
using Engine::DateTimeKind;
namespace DateText = Engine::DateText;

namespace {

TEST(DateText, WritesTheGeneralMonthDayYearForm) {
    struct Row {
        DateTime moment;
        const char* text;
    };
    // Month, day and hour have no leading zero, while minutes and seconds have two digits. Hour 0
    // is written as 12 AM, hour 12 as 12 PM, and 21 as 21 - 12 = 9 PM. Year 1 is a plain "1", not
    // "0001".
    const Row rows[] = {
        {DateTime(2026, 12, 23, 21, 5, 7), "12/23/2026 9:05:07 PM"},
        {DateTime(2026, 1, 2, 0, 0, 0), "1/2/2026 12:00:00 AM"},
        {DateTime(2026, 1, 2, 12, 30, 0), "1/2/2026 12:30:00 PM"},
        {DateTime(2026, 1, 2, 11, 59, 59), "1/2/2026 11:59:59 AM"},
        {DateTime::MinValue(), "1/1/1 12:00:00 AM"},
        {DateTime(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
        {DateTime(-1, DateTimeKind::Utc), "1/1/1 12:00:00 AM"},  // out of range: the nearest end
    };
    for (const Row& row : rows) EXPECT_EQ(row.text, DateText::Write(row.moment));
    // The constant has to match what Write gives for the earliest moment, so that a stored "never"
    // looks the same whichever way it was made.
    EXPECT_EQ(DateText::NEVER, DateText::Write(DateTime::MinValue()));
}

TEST(DateText, RoundTripsAndStampsTheReadersKind) {
    for (DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local}) {
        // The moments are whole seconds, since the written form has no fraction to bring back.
        // They include a leap day and the earliest moment.
        for (DateTime moment : {DateTime(2026, 12, 23, 21, 5, 7, kind), DateTime(2024, 2, 29, 0, 0, 1, kind),
                                DateTime(1970, 1, 1, 12, 0, 0, kind), DateTime::MinValue().WithKind(kind)}) {
            auto back = DateText::Parse(DateText::Write(moment), kind);
            ASSERT_TRUE(back) << DateText::Write(moment);
            // Ticks and kind are checked separately, because comparing two DateTime values does
            // not bring out a difference in kind: the next test finds Local results equal to a
            // value made without one.
            EXPECT_EQ(moment.Ticks(), back->Ticks());
            EXPECT_EQ(kind, back->Kind());
        }
    }
    // The stored "never" is the far past, before any real now.
    auto never = DateText::Parse("1/1/1 12:00:00 AM", DateTimeKind::Utc);
    ASSERT_TRUE(never);
    EXPECT_EQ(DateTime::MinValue(), *never);
    EXPECT_LT(*never, DateTime(2000, 1, 1));
}

TEST(DateText, ReadsLeniently) {
    // Every text below stands for this one moment. Padding, extra spaces, the case of "pm" and the
    // space before it do not matter. A trailing Z is accepted but does not shift the hour: read as
    // Local, the text still gives 21:05:07.
    const DateTime expected(2026, 12, 3, 21, 5, 7);
    for (const char* text : {"12/3/2026 9:05:07 PM", "12/03/2026 09:05:07 PM", "12/3/2026 9:5:7 PM",
                             "  12/3/2026   9:05:07pm  ", "12/3/2026 21:05:07", "2026-12-03T21:05:07Z",
                             "2026-12-03T21:05:07", "2026-12-03 21:05:07", "2026-12-3 21:5:7"}) {
        auto parsed = DateText::Parse(text, DateTimeKind::Local);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(expected, *parsed) << text;
    }
    // Parts left off the end count as zero: no seconds means :00, and no time at all means
    // midnight.
    EXPECT_EQ(DateTime(2026, 12, 3, 21, 5, 0), DateText::Parse("12/3/2026 9:05 PM", DateTimeKind::Utc));
    EXPECT_EQ(DateTime(2026, 12, 3), DateText::Parse("12/3/2026", DateTimeKind::Utc));
    EXPECT_EQ(DateTime(2026, 12, 3, 0, 0, 0), DateText::Parse("12/3/2026 12:00:00 am", DateTimeKind::Utc));
    // A tick is 100 nanoseconds, so a second has 10,000,000 of them and .125 adds 1,250,000.
    EXPECT_EQ(DateTime(2026, 12, 3, 21, 5, 7).Ticks() + 1'250'000,
              DateText::Parse("2026-12-03T21:05:07.125Z", DateTimeKind::Utc)->Ticks());
}

TEST(DateText, GarbageAndImpossibleDatesDoNotParse) {
    // Tolerance ends where a guess would be needed. Dates must exist, so 2/29/2025 fails because
    // 2025 is no leap year. With AM or PM the hour runs from 1 to 12, so 13 PM and 0 AM fail. The
    // two layouts do not mix: T belongs to the year-first form and PM to the other. An offset such
    // as +02:00 is refused, not ignored, and the last entry starts with a full-width digit.
    for (const char* text : {"",
                             "   ",
                             "garbage",
                             "12/23",
                             "12/23/",
                             "13/1/2026",
                             "0/1/2026",
                             "2/29/2025",
                             "4/31/2026",
                             "1/0/2026",
                             "1/1/0",
                             "1/1/10000",
                             "1/1/2026 24:00:00",
                             "1/1/2026 13:00:00 PM",
                             "1/1/2026 0:00:00 AM",
                             "1/1/2026 9:60:00",
                             "1/1/2026 9:00:60",
                             "1/1/2026 9:00:00 XM",
                             "1/1/2026 9:00:00 PM extra",
                             "1/1/2026T9:00:00",
                             "2026-12-23T21:05:07+02:00",
                             "2026-12-23 9:05:07 PM",
                             "123/1/2026",
                             "1/1/2026 9",
                             "-1/1/2026",
                             "1//2026",
                             "２/1/2026"}) {
        EXPECT_FALSE(DateText::Parse(text, DateTimeKind::Utc)) << text;
    }
    // The fallback is the earliest moment, which reads as "never", and it still carries the kind
    // that was asked for.
    EXPECT_EQ(DateTime::MinValue(), DateText::ParseOr("garbage", DateTimeKind::Local));
    EXPECT_EQ(DateTimeKind::Local, DateText::ParseOr("garbage", DateTimeKind::Local).Kind());
}

}  // namespace
