// The data folder deleted while a battle runs: the save would go on into a file no later run can
// open, and the battle would report itself saved. The store notices, counts the save as failed,
// makes the folder again as private as the first time, carries what the game holds into a new
// save there, and what the battle writes after lands in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/kestrel/BotPlayer.h"
#include "engine/platform/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIFirstBattleGuide.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/results/UiWin.h"
#include "game/util/Helper.h"

namespace {

using namespace Kestrel;
namespace fs = std::filesystem;

TEST(SaveFolderRemoved, MidBattleIsReportedNotSavedAndTheFolderComesBackPrivateWithTheSave) {
    const fs::path data =
        fs::path(testing::TempDir()) / ("kestrel-" + std::to_string(::getpid())) / "removed";
    fs::remove_all(data);
    Scenes::SessionOptions options;
    options.assetsDir = KESTREL_SOURCE_DIR "/assets";
    options.dataDir = data;
    ASSERT_TRUE(Engine::DataDirectory::CreatePrivate(data));
    auto session = std::make_unique<Scenes::GameSession>(options);
    session->Start();
    ASSERT_TRUE(session->RunUntil([&] { return session->LobbyShown(); }, 60));
    ASSERT_FALSE(Engine::PlayerPrefs::Store().SaveFailed());

    Zik::GameManager::Instance()->Play("Tutorial", Database::Difficult::EASY, false);
    auto bot =
        std::make_unique<App::BotPlayer>(session->app(), session->input(), App::BotPlayer::Kind::Perfect, 7);
    session->RunSeconds(6);
    ASSERT_TRUE(Zik::GameplayManager::Instance()->InBattle());
    fs::remove_all(data);
    ASSERT_TRUE(session->RunUntil(
        [&] {
            if (auto* ui = Zik::UIGameplayManager::Instance();
                ui && ui->firstBattleGuide && ui->firstBattleGuide->IsShown())
                session->Click("GuideCanvas/Card/Skip");
            return UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown();
        },
        300));
    session->RunSeconds(1.5);
    ASSERT_TRUE(session->Click("WinCanvas/Panel/Collect"));
    session->RunSeconds(2);
    const int gold = Zik::PlayerDataManager::Instance()->GetGold();
    EXPECT_GT(gold, 0);

    EXPECT_TRUE(Engine::PlayerPrefs::Store().SaveFailed());
    ASSERT_TRUE(fs::is_directory(data));
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    // Another reader of the save finds what the game held before and what it wrote after.
    Engine::SqliteKeyValueStore reread(Engine::SqliteKeyValueStore::InDirectory(data));
    EXPECT_TRUE(reread.HasKey("Data_song_Tutorial"));
    EXPECT_EQ(reread.GetInt(Utilities::Helper::GOLD, -1), gold);
    bot.reset();  // it plays on the session's frames
    session.reset();
    fs::remove_all(data);
}

}  // namespace
