// What a session owns goes with it: the pictures its renderer loaded, what the scene builders were
// told about it, the player store it opened (closed with its data kept), and its tweens, canvases
// and raycasters (the next session starts with none of them).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/SharedState.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/content/DatabaseManager.h"
#include "game/core/CoinFly/EffectGetCoin.h"
#include "game/core/PictureCache.h"
#include "game/core/SceneContext.h"
#include "game/core/SoundManager.h"
#include "game/core/TemplateStorage.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/flow/LoadingStartManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/SpriteCache.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel::Scenes {
namespace {

constexpr const char* ICON = "icons/boy_song.png";

SessionOptions Drawn() {
    SessionOptions options;
    options.assetsDir = KESTREL_SOURCE_DIR "/assets";
    options.offscreenRenderer = true;
    return options;
}

TEST(GameSession, PicturesBelongToTheRendererOfTheirOwnSession) {
    std::shared_ptr<Engine::Texture> first;
    {
        GameSession session(Drawn());
        if (!session.renderer()) GTEST_SKIP() << "no offscreen renderer here";
        session.Start();
        ASSERT_NE(SceneContext::Current().pictures, nullptr);
        const Engine::Sprite& icon = SpriteCache::Get(ICON);
        ASSERT_TRUE(icon.valid());
        EXPECT_EQ(icon.texture, SpriteCache::Get(ICON).texture);  // loaded once
        EXPECT_FALSE(SpriteCache::Get("icons/no_such_picture.png").valid());
        first = icon.texture;
    }
    // Gone with the session: nothing points at its renderer or its pictures any more.
    EXPECT_EQ(SceneContext::Current().pictures, nullptr);
    EXPECT_EQ(SceneContext::Current().renderer, nullptr);
    EXPECT_FALSE(SpriteCache::Get(ICON).valid());

    // The next session's renderer (often made at the old one's address) loads its own: a picture
    // of the old one would draw nothing.
    GameSession next(Drawn());
    next.Start();
    const Engine::Sprite& again = SpriteCache::Get(ICON);
    ASSERT_TRUE(again.valid());
    EXPECT_NE(again.texture, first);
}

TEST(GameSession, TheStoreItOpenedClosesWithItAndKeepsItsData) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrel-session-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        SessionOptions options;
        options.assetsDir = KESTREL_SOURCE_DIR "/assets";
        options.dataDir = dir;
        GameSession session(options);
        ASSERT_TRUE(Engine::PlayerPrefs::Installed());
        ASSERT_TRUE(Engine::PlayerPrefs::Store().SetInt("GOLD", 1234));
    }
    EXPECT_FALSE(Engine::PlayerPrefs::Installed());
    Engine::SqliteKeyValueStore reopened(Engine::SqliteKeyValueStore::InDirectory(dir));
    EXPECT_EQ(reopened.GetInt("GOLD", 0), 1234);
    std::filesystem::remove_all(dir);
}

SessionOptions Plain() {
    SessionOptions options;
    options.assetsDir = KESTREL_SOURCE_DIR "/assets";
    return options;
}

// Runs a session from its start until the lobby shows (its screens, their tweens running).
void RunToTheLobby(GameSession& session) {
    session.Start();
    auto* loading = session.app().FindObjectOfType<LoadingStartManager>(true);
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(session.RunUntil([&] { return !loading->LoadingScreenShown(); }, 20));
}

TEST(GameSession, TheNextSessionSeesNoneOfTheLastOnesTweensCanvasesOrRaycasters) {
    size_t canvasesInTheLobby = 0;
    {
        GameSession session(Plain());
        RunToTheLobby(session);
        canvasesInTheLobby = Engine::UI::Canvas::ActiveCanvases().size();
        EXPECT_GT(canvasesInTheLobby, 0u);
        EXPECT_FALSE(Engine::UI::GraphicRaycaster::Active().empty());
        EXPECT_GT(Engine::TweenManager::TweenCapacity(), 0);  // the game's own capacity
        EXPECT_EQ(&Engine::SharedState::Current(), &session.shared());
        EXPECT_TRUE(Engine::TweenManager::IsAttached(session.app()));
    }
    // Nothing of it is left where code outside any application looks, and nothing reaches its
    // objects any more.
    EXPECT_FALSE(Zik::PlayerDataManager::Instantiated());
    EXPECT_FALSE(Zik::DatabaseManager::Instantiated());
    EXPECT_FALSE(SoundManager::Instantiated());
    EXPECT_FALSE(Zik::GameManager::Instantiated());
    EXPECT_FALSE(Zik::GameplayManager::Instantiated());
    EXPECT_FALSE(Zik::UIGameplayManager::Instantiated());
    EXPECT_FALSE(EffectGetCoin::Instantiated());
    EXPECT_FALSE(TemplateStorage::Instantiated());
    EXPECT_TRUE(Engine::UI::Canvas::ActiveCanvases().empty());
    EXPECT_TRUE(Engine::UI::GraphicRaycaster::Active().empty());
    EXPECT_EQ(Engine::TweenManager::ActiveTweens() + Engine::TweenManager::ActiveSequences(), 0);

    GameSession next(Plain());
    // A world and registries of its own, made before anything ran: empty, no capacity set yet.
    EXPECT_TRUE(Engine::UI::Canvas::ActiveCanvases().empty());
    EXPECT_TRUE(Engine::UI::GraphicRaycaster::Active().empty());
    EXPECT_EQ(Engine::TweenManager::TweenCapacity(), 0);
    EXPECT_EQ(Engine::TweenManager::ActiveTweens(), 0);
    RunToTheLobby(next);
    EXPECT_EQ(Engine::UI::Canvas::ActiveCanvases().size(), canvasesInTheLobby);
}

}  // namespace
}  // namespace Kestrel::Scenes
