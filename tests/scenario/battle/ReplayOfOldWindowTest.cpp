// Replays kept by a version 1 game in a window: it took its key presses before the battle's clock
// moved for their frame, so each press was judged on the previous frame's clock at its own moment
// (up to a frame later) and written with that earlier frame time. Such files are on players'
// disks and play back as they were judged.
//
// The fixture is made as that game made it: a bot that takes its turn in each frame before the
// clock presses at moments between the frames, the battle is judged on them, and the kept file is
// written again as the old recorder wrote it (version 1, each press and release with the frame
// time of the frame before). A bot that presses only notes in reach keeps the old and new rules
// for presses with nothing to hit apart from the fixture; two files kept by the version 1 game
// itself cover those.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/kestrel/BotPlayer.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIFirstBattleGuide.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/replay/ReplayFile.h"
#include "game/gameplay/replay/ReplayLibrary.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"
#include "tests/scenario/battle/HeadlessBattle.h"

namespace {

using namespace Kestrel;
namespace fs = std::filesystem;

fs::path TestDir(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / ("kestrel-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

nlohmann::json Watch(const fs::path& file, const fs::path& dir) {
    const Testing::ProgramRun watched =
        Testing::RunKestrel("--headless --assets '" KESTREL_SOURCE_DIR "/assets' --data-dir '" +
                                (dir / "watch").string() + "' --replay '" + file.string() + "'",
                            (dir / "watch.err").string());
    const nlohmann::json result = Testing::LastJsonLine(watched.out);
    EXPECT_TRUE(result.is_object()) << watched.out << watched.err;
    return result;
}

TEST(ReplayOfOldWindow, PressesTakenOnThePreviousFramesClockAreWatchedAsTheyWereJudged) {
    const fs::path data = TestDir("old-window");
    Scenes::SessionOptions options;
    options.assetsDir = KESTREL_SOURCE_DIR "/assets";
    options.dataDir = data;
    auto session = std::make_unique<Scenes::GameSession>(options);
    // Made before the scenes, the bot takes its turn in each frame before the battle's clock.
    auto bot =
        std::make_unique<App::BotPlayer>(session->app(), session->input(), App::BotPlayer::Kind::Good, 5);
    session->Start();
    ASSERT_TRUE(session->RunUntil(
        [&] {
            return Zik::DatabaseManager::Instance() && Zik::DatabaseManager::Instance()->IsInitialzed &&
                   Zik::GameManager::Instance() && session->LobbyShown() && !session->app().IsPaused();
        },
        120));
    Zik::GameManager::Instance()->Play("Tutorial", Database::Difficult::HARD, false);
    std::vector<double> frames;  // the song time of every frame of the battle
    ASSERT_TRUE(session->RunUntil(
        [&] {
            if (auto* ui = Zik::UIGameplayManager::Instance();
                ui && ui->firstBattleGuide && ui->firstBattleGuide->IsShown())
                session->Click("GuideCanvas/Card/Skip");
            const Zik::GameplayManager* gm = Zik::GameplayManager::Instance();
            if (gm && gm->Clock().Running() && (frames.empty() || gm->MusicTime() > frames.back()))
                frames.push_back(gm->MusicTime());
            return (UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown()) ||
                   (UI::UiLose::Instance() && UI::UiLose::Instance()->IsShown());
        },
        300));
    const Zik::GameplayManager& gm = *Zik::GameplayManager::Instance();
    const int score = gm.Score(), misses = gm.Miss();
    const BattleTally tally = gm.Tally();
    bot.reset();
    session.reset();

    const auto kept = Zik::ReplayLibrary(data / "replays").Last();
    ASSERT_EQ(kept.size(), 1u);
    Zik::Replay old = *Zik::ReplayFile::Load(kept.front()).replay;
    old.version = 1;
    int early = 0;
    for (Zik::LanePress& press : old.presses) {
        if (press.kind == Zik::LanePress::Kind::HoldTick) continue;
        const auto frame = std::lower_bound(frames.begin(), frames.end(), press.frameTime);
        ASSERT_TRUE(frame != frames.begin() && frame != frames.end() && *frame == press.frameTime);
        press.frameTime = *(frame - 1);
        early += press.songTime > press.frameTime;
    }
    ASSERT_GT(early, 20) << "presses later than the frame time they are written with";
    const fs::path file = data / "old.replay";
    std::ofstream(file) << Zik::ReplayFile::ToText(old);

    const nlohmann::json r = Watch(file, data);
    EXPECT_EQ(r["score"], score);
    EXPECT_EQ(r["misses"], misses);
    EXPECT_EQ(r["notes"]["perfect"], tally.Perfect());
    EXPECT_EQ(r["notes"]["good"], tally.Good());
    EXPECT_EQ(r["notes"]["notBad"], tally.NotBad());
    EXPECT_EQ(r["notes"]["missed"], tally.Missed());
    EXPECT_EQ(r["notes"]["longestCombo"], tally.LongestCombo());
}

// Files kept by the version 1 game itself, each with the result its battle showed: keys pressed in
// the window from the countdown's first moments on (nearly every press written later than its
// frame; a watch began its battle under the fading loading screen, which took the first), the same
// beside the good bot of `--play` (its presses taken after the clock, the keys' before), and a
// masher's battle headless. The losses came of presses that found nothing to hit, which that game
// charged even before the player's first note could be reached.
TEST(ReplayOfOldWindow, FilesKeptByTheVersionOneGamePlayBackWithTheResultTheyShowed) {
    const struct {
        const char* file;
        const char* result;
        int score, misses, perfect, good, notBad, missed, longestCombo;
        const char* lanePresses;
    } cases[] = {
        {"window-keys-Tutorial-EASY.replay", "lose", -2500, 25, 0, 0, 0, 0, 0, "[6,5,8,6]"},
        {"window-keys-good-bot-Tutorial-EASY.replay", "win", 8040, 51, 2, 27, 2, 0, 3, "[20,21,25,16]"},
        {"mash-Tutorial-HARD.replay", "lose", -1800, 28, 0, 2, 1, 0, 1, "[6,8,11,6]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = fs::path(KESTREL_SOURCE_DIR "/tests/scenario/battle/replays-v1") / c.file;
        const Zik::ReplayFile::Read read = Zik::ReplayFile::Load(file);
        ASSERT_TRUE(read.replay) << read.error;
        EXPECT_EQ(read.replay->version, 1);
        const nlohmann::json r = Watch(file, TestDir(std::string("v1-") + c.file));
        EXPECT_EQ(r["result"], c.result);
        EXPECT_EQ(r["score"], c.score);
        EXPECT_EQ(r["misses"], c.misses);
        EXPECT_EQ(r["notes"]["perfect"], c.perfect);
        EXPECT_EQ(r["notes"]["good"], c.good);
        EXPECT_EQ(r["notes"]["notBad"], c.notBad);
        EXPECT_EQ(r["notes"]["missed"], c.missed);
        EXPECT_EQ(r["notes"]["longestCombo"], c.longestCombo);
        EXPECT_EQ(r["lanePresses"], nlohmann::json::parse(c.lanePresses));
    }
}

}  // namespace
