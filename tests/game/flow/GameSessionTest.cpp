// What a session owns goes with it: the pictures its renderer loaded, what the scene builders were
// told about it, and the player store it opened (closed with its data kept).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/core/PictureCache.h"
#include "game/core/SceneContext.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/SpriteCache.h"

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

}  // namespace
}  // namespace Kestrel::Scenes
