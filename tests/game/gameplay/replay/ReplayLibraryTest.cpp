// The replays kept in the data directory: the last 20 battles, the best win of each song and
// difficulty, and file names no song id can steer out of the folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/gameplay/replay/ReplayFile.h"
#include "game/gameplay/replay/ReplayLibrary.h"

namespace Kestrel::Zik {
namespace {

// Runs the replay library against a real folder on disk. Each test keeps small made-up battles,
// then checks what is left through file names, paths and scores loaded back from the files.
// Nothing is removed at the end of a test; the folder is emptied in SetUp, before the next use.
class ReplayLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time in separate
        // processes out of each other's folder.
        dir =
            std::filesystem::path(testing::TempDir()) / ("kestrel-" + std::to_string(::getpid())) /
            ("replay-library-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A folder left by an earlier run with the same process id would shift the file numbers
        // and bests expected below. Removing a missing folder is no error.
        std::filesystem::remove_all(dir);
    }
    // Difficulty is fixed to NORMAL, the one BestScore looks up, so bests here differ by song
    // alone.
    static Replay Battle(const std::string& song, bool won, int score) {
        Replay r;
        r.song = song;
        r.difficulty = Database::Difficult::NORMAL;
        r.chartHash = "fnv1a64:0000000000000001";
        r.won = won;
        r.score = score;
        r.presses = {{1.0, 1.0, 2, LanePress::Kind::Press}, {1.1, 1.1, 2, LanePress::Kind::Release}};
        return r;
    }
    // Opens a new library on the folder, so the answer comes from the disk. -1 means no readable
    // best, which no score used here can equal.
    int BestScore(const std::string& song) const {
        const auto read = ReplayFile::Load(ReplayLibrary(dir).BestFile(song, Database::Difficult::NORMAL));
        return read.replay ? read.replay->score : -1;
    }
    std::filesystem::path dir;
};

TEST_F(ReplayLibraryTest, KeepsTheLastTwentyInTheOrderPlayed) {
    ReplayLibrary library(dir);
    for (int i = 1; i <= 23; ++i) ASSERT_FALSE(library.Keep(Battle("Tolvane", false, i)).empty());
    const auto last = library.Last();
    ASSERT_EQ(last.size(), ReplayLibrary::KEEP_LAST);
    // 23 kept less the newest 20 drops 000001 to 000003, so the oldest left is 000004.
    EXPECT_EQ(last.front().filename(), "000004-Tolvane-NORMAL.replay");
    EXPECT_EQ(last.back().filename(), "000023-Tolvane-NORMAL.replay");
    EXPECT_EQ(ReplayFile::Load(last.back()).replay->score, 23);
    // Something else in the folder is neither counted nor removed.
    std::ofstream(dir / "last" / "notes.txt") << "mine";
    library.Keep(Battle("Tolvane", false, 24));
    EXPECT_EQ(library.Last().size(), ReplayLibrary::KEEP_LAST);
    EXPECT_TRUE(std::filesystem::exists(dir / "last" / "notes.txt"));
}

TEST_F(ReplayLibraryTest, TheBestIsTheHighestScoringWin) {
    ReplayLibrary library(dir);
    library.Keep(Battle("Brasquet", false, 900));  // a loss is never the best
    EXPECT_EQ(BestScore("Brasquet"), -1);
    library.Keep(Battle("Brasquet", true, 100));
    EXPECT_EQ(BestScore("Brasquet"), 100);
    library.Keep(Battle("Brasquet", true, 50));
    library.Keep(Battle("Brasquet", false, 500));
    EXPECT_EQ(BestScore("Brasquet"), 100);
    library.Keep(Battle("Brasquet", true, 200));
    EXPECT_EQ(BestScore("Brasquet"), 200);
    library.Keep(Battle("Tolvane", true, 10));  // each song its own
    EXPECT_EQ(BestScore("Brasquet"), 200);
    EXPECT_EQ(BestScore("Tolvane"), 10);
    // A damaged best counts as none: the next win takes its place.
    std::ofstream(library.BestFile("Brasquet", Database::Difficult::NORMAL), std::ios::trunc)
        << "{\"format\":";
    // A score of 1 is far below the earlier 200, so it can become the best only if the damaged
    // file is passed over.
    library.Keep(Battle("Brasquet", true, 1));
    EXPECT_EQ(BestScore("Brasquet"), 1);
}

TEST_F(ReplayLibraryTest, SongIdsCannotLeaveTheFolder) {
    EXPECT_EQ(ReplayLibrary::FileStem("Velvet Curb", Database::Difficult::HARD), "Velvet%20Curb-HARD");
    // Dots are escaped as well as slashes, leaving neither a separator nor a ".." in the name.
    EXPECT_EQ(ReplayLibrary::FileStem("../../x", Database::Difficult::EASY), "%2E%2E%2F%2E%2E%2Fx-EASY");
    ReplayLibrary library(dir);
    const auto kept = library.Keep(Battle("../../escape", true, 5));
    EXPECT_EQ(kept.parent_path(), dir / "last");
    EXPECT_EQ(library.BestFile("../../escape", Database::Difficult::NORMAL).parent_path(), dir / "best");
    // Finding the score again shows that Keep and BestFile turn the id into the same name.
    EXPECT_EQ(BestScore("../../escape"), 5);
}

}  // namespace
}  // namespace Kestrel::Zik
