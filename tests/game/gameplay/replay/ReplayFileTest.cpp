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
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "damaged or cut short"},
        {good.substr(0, good.size() / 2), "damaged or cut short"},
        {"[1,2,3]", "not a replay"},
        {with("kestrel-replay", "other-game"), "not a replay"},
        {with("\"version\":2", "\"version\":3"), "newer game (replay version 3"},
        {with("\"version\":2", "\"version\":\"2\""), "\"version\""},
        {with("\"version\":2", "\"version\":0"), "\"version\""},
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
    for (const auto& c : cases) {
        const ReplayFile::Read read = ReplayFile::FromText(c.text);
        EXPECT_FALSE(read.replay) << c.text.substr(0, 120);
        EXPECT_NE(read.error.find(c.reason), std::string::npos)
            << read.error << "\n  for: " << c.text.substr(0, 120);
    }
}

// A version 1 game in a window took a press before the clock moved for its frame: the press was
// judged on the previous frame's clock at its own moment, up to a frame later, and written with
// that earlier frame time. Such files read, with the rules they were played by; nothing else out
// of order does, and a version 2 press is never before its frame.
TEST(ReplayFile, AVersionOnePressMayComeAFrameAfterTheFrameThatTookIt) {
    const struct {
        int version;
        std::string press;  // in place of [3,1,10.826964795,10.833333334], between 0.30 and 10.85
        bool reads;
    } cases[] = {
        {1, "[3,1,10.84734831081585,10.843016435454577]", true},  // as an old window wrote it
        {1, "[3,0,10.84,10.5]", true},                            // a release after a long frame
        {1, "[3,1,10.826964795,10.833333334]", true},             // handled after its moment
        {1, "[3,1,10.84,9.84]", false},                           // a second later: no frame is that long
        {1, "[3,2,10.84,10.83]", false},                          // a hold tick never came early
        {1, "[3,1,0.25,0.29]", false},                            // before the frame of the press ahead
        {2, "[3,1,10.84734831081585,10.843016435454577]", false},
        {2, "[3,1,10.826964795,10.833333334]", true},
    };
    const std::string good = ReplayFile::ToText(Sample());
    const std::string version = "\"version\":2", press = "[3,1,10.826964795,10.833333334]";
    for (const auto& c : cases) {
        std::string text = good;
        text.replace(text.find(version), version.size(), "\"version\":" + std::to_string(c.version));
        text.replace(text.find(press), press.size(), c.press);
        SCOPED_TRACE(text.substr(0, 40) + " " + c.press);
        const ReplayFile::Read read = ReplayFile::FromText(text);
        ASSERT_EQ(read.replay.has_value(), c.reads) << read.error;
        if (!c.reads) {
            EXPECT_NE(read.error.find("press 2 is out of order"), std::string::npos) << read.error;
            continue;
        }
        EXPECT_EQ(read.replay->version, c.version);
        EXPECT_EQ(read.replay->StrayPressesCostFromTheStart(), c.version == 1);
        // Kept again (a best-of file carried over), it keeps its version and so its rules.
        EXPECT_EQ(ReplayFile::FromText(ReplayFile::ToText(*read.replay)).replay, read.replay);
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
