// The chart fingerprint a replay carries: a chart file's bytes, or for a chart the game read from
// no file of its own, the chart as loaded; either way it changes when the chart does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "game/gameplay/replay/ChartHash.h"

namespace Kestrel::Zik {
namespace {

Database::SongData SongWithOneNote(float at) {
    Database::SongData song;
    auto section = std::make_shared<Database::Notes>();
    section->playerSection = true;
    section->sectionData = {{at, 1, 0}};
    song.dataHard.notes = {section};
    return song;
}

TEST(ChartHash, FollowsTheChartFileOrElseTheChartAsLoaded) {
    const auto file = std::filesystem::path(testing::TempDir()) / ("kestrel-" + std::to_string(::getpid())) /
                      "chart-hash-hard.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{\"song\":1}";
    Database::SongData song = SongWithOneNote(1000);
    const std::string loaded = ChartHash::OfSong(song, Database::Difficult::HARD);
    EXPECT_EQ(loaded, ChartHash::OfSong(SongWithOneNote(1000), Database::Difficult::HARD));
    EXPECT_NE(loaded, ChartHash::OfSong(SongWithOneNote(1001), Database::Difficult::HARD)) << "a moved note";
    EXPECT_NE(loaded, ChartHash::OfSong(song, Database::Difficult::EASY)) << "another chart";

    song.chartFiles[2] = file.string();
    EXPECT_EQ(ChartHash::OfSong(song, Database::Difficult::HARD), ChartHash::OfText("{\"song\":1}"));
    std::ofstream(file, std::ios::app) << " ";
    EXPECT_EQ(ChartHash::OfSong(song, Database::Difficult::HARD), ChartHash::OfText("{\"song\":1} "));
    // A file that went away: the chart as loaded stands in.
    std::filesystem::remove(file);
    EXPECT_EQ(ChartHash::OfSong(song, Database::Difficult::HARD), loaded);
    EXPECT_EQ(ChartHash::OfText("").size(), std::string("fnv1a64:").size() + 16);
}

}  // namespace
}  // namespace Kestrel::Zik
