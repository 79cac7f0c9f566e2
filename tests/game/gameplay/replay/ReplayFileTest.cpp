// The replay file: what is written reads back as the same replay to the last bit of every song
// time, and anything damaged, cut short or out of range is refused with a reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/gameplay/replay/ReplayFile.h"

namespace Kestrel::Zik {
namespace {

// The damage cases search the written text for these values (the song, -37, the picks, the score,
// the first and third presses), so a change here has to be made in their search strings too.
Replay Sample() {
    Replay r;
    r.song = "Velvet Curb";
    r.difficulty = Database::Difficult::HARD;
    r.mashup = true;
    // The largest 64-bit value: read through a double it would round up to 2^64 and no longer
    // compare equal.
    r.seed = 18446744073709551615ull;
    r.audioOffsetMs = -37;
    r.visualOffsetMs = 12;
    r.chartHash = "fnv1a64:0123456789abcdef";
    r.mashupPicks = {3, 0, 7};
    // Song times as the clock makes them: sums of nanoseconds that no short decimal writes.
    r.presses = {{-3.966666666, -3.966666666, 0, LanePress::Kind::Press},
                 {0.1 + 0.2, 0.30000000000000004, 0, LanePress::Kind::Release},
                 {10.826964795, 10.833333334, 3, LanePress::Kind::Press},
                 {std::nextafter(10.85, 11.0), 10.850000000000001, 3, LanePress::Kind::Release},
                 {10.9, 10.9, 1, LanePress::Kind::HoldTick}};
    r.won = true;
    r.score = 49770;
    r.misses = 12;
    r.recordedAt = "2026-12-25T05:38:28Z";
    return r;
}

TEST(ReplayFile, ReadsBackWhatItWroteBitForBit) {
    const Replay original = Sample();
    // The text alone goes round first, so a fault in the format shows up before the file system is
    // involved.
    const ReplayFile::Read read = ReplayFile::FromText(ReplayFile::ToText(original));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, original);

    // The process id keeps test processes running side by side out of each other's files. The test
    // does not create the folder, so Save is relied on to make it.
    const auto file = std::filesystem::path(testing::TempDir()) / ("kestrel-" + std::to_string(::getpid())) /
                      "replay-round-trip" / "a.replay";
    ASSERT_TRUE(ReplayFile::Save(file, original));
    const ReplayFile::Read loaded = ReplayFile::Load(file);
    ASSERT_TRUE(loaded.replay) << loaded.error;
    EXPECT_EQ(*loaded.replay, original);
    // A finished save must leave no temporary file beside the replay.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(ReplayFile, DamagedOrForeignTextIsRefusedWithItsReason) {
    const std::string good = ReplayFile::ToText(Sample());
    // Damages one spot: the first match of `from` is replaced in a copy, so `good` stays whole for
    // the next row. If the writer's format drifts and the match is gone, the check fails and names
    // the missing string, rather than letting a row quietly test undamaged text.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Each reason is a fragment to be found in the error, not the whole message. Presses are
    // numbered from 0 and ordered across the whole list, not per lane: the third one, moved to 0.1
    // on lane 3, is refused because press 1 on lane 0 is already at about 0.3. Within a single
    // press the second time may not precede the first, as -4.0 after -3.9 shows.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "damaged or cut short"},
        {good.substr(0, good.size() / 2), "damaged or cut short"},
        {"[1,2,3]", "not a replay"},
        {with("kestrel-replay", "other-game"), "not a replay"},
        {with("\"version\":1", "\"version\":2"), "newer game (replay version 2"},
        {with("\"version\":1", "\"version\":\"1\""), "\"version\""},
        {with("\"HARD\"", "\"INSANE\""), "\"difficulty\""},
        {with("\"song\":\"Velvet Curb\"", "\"song\":\"\""), "\"song\""},
        {with("\"audioOffsetMs\":-37", "\"audioOffsetMs\":99999"), "\"audioOffsetMs\""},
        {with("\"mashupPicks\":[3,0,7]", "\"mashupPicks\":[3,-1]"), "\"mashupPicks\""},
        {with("\"outcome\":\"win\"", "\"outcome\":\"draw\""), "\"outcome\""},
        {with("\"score\":49770", "\"score\":\"lots\""), "\"score\""},
        {with("\"chart\":\"fnv1a64:0123456789abcdef\"", "\"chart\":\"\""), "\"chart\""},
        {with("[0,1,-3.966666666", "[4,1,-3.966666666"), "press 0 must be"},
        {with("[0,1,-3.966666666", "[0,3,-3.966666666"), "press 0 must be"},
        {with("[0,1,-3.966666666,-3.966666666]", "[0,1,1e300,1e300]"), "press 0 must be"},
        {with("[0,1,-3.966666666,-3.966666666]", "[0,1,-3.9]"), "press 0 must be"},
        {with("[0,1,-3.966666666,-3.966666666]", "[0,1,-3.9,-4.0]"), "press 0 is out of order"},
        {with("[3,1,10.826964795,10.833333334]", "[3,1,0.1,0.2]"), "press 2 is out of order"},
        {with("\"presses\":[", "\"presses\":{\"a\":["),
         ""},  // damaged JSON or a non-list: refused either way
    };
    // The checks in the loop do not stop the test, so one run reports every row that fails; the
    // text is clipped to 120 characters to keep those messages readable.
    for (const auto& c : cases) {
        const ReplayFile::Read read = ReplayFile::FromText(c.text);
        EXPECT_FALSE(read.replay) << c.text.substr(0, 120);
        EXPECT_NE(read.error.find(c.reason), std::string::npos)
            << read.error << "\n  for: " << c.text.substr(0, 120);
    }
}

TEST(ReplayFile, LoadNamesTheFileItCannotUse) {
    const auto dir =
        std::filesystem::path(testing::TempDir()) / ("kestrel-" + std::to_string(::getpid())) / "replay-load";
    // With the folder in place, the first load can fail only for want of the file itself.
    std::filesystem::create_directories(dir);
    const ReplayFile::Read missing = ReplayFile::Load(dir / "none.replay");
    EXPECT_FALSE(missing.replay);
    EXPECT_NE(missing.error.find((dir / "none.replay").string()), std::string::npos) << missing.error;

    const std::string text = ReplayFile::ToText(Sample());
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it. Dropping the last 40 characters takes the closing brace with it, which leaves the
    // JSON unfinished.
    std::ofstream(dir / "cut.replay") << text.substr(0, text.size() - 40);
    const ReplayFile::Read cut = ReplayFile::Load(dir / "cut.replay");
    EXPECT_FALSE(cut.replay);
    // Load is expected to put the file's name in front of the same "damaged or cut short" reason
    // that FromText gives for half a text.
    EXPECT_NE(cut.error.find("cut.replay: not a replay: the JSON is damaged or cut short"), std::string::npos)
        << cut.error;
}

}  // namespace
}  // namespace Kestrel::Zik
