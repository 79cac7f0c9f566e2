// A phone taller than 9:16 gets a taller canvas: the battle keeps its top bar at the top and its
// lane buttons at the bottom, and every note still starts MoveLength above its button (so it
// reaches the button at its chart time); the lobby's song list reaches down to the banner.
#include "engine/core/GameObject.h"
#include "engine/render/CanvasShape.h"
#include "tests/game/gameplay/BattleFixture.h"

namespace Kestrel::Testing {
namespace {

class TallCanvas : public BattleFixture {
protected:
    static constexpr int HEIGHT = 2520;  // 9:21
    void Configure(Scenes::SessionOptions&) override { Engine::SetCanvasHeight(HEIGHT); }
    void TearDown() override {
        BattleFixture::TearDown();
        Engine::SetCanvasHeight(Engine::CANVAS_HEIGHT);
    }
    Engine::Rect WorldRect(const std::string& path) {
        Engine::GameObject* go = session->Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go && go->rectTransform() ? go->rectTransform()->WorldRect() : Engine::Rect{};
    }
};

TEST_F(TallCanvas, BattleHoldsItsBarsToTheEdgesAndKeepsTheNotesTravel) {
    StartBattle();
    const float grow = HEIGHT - Engine::CANVAS_HEIGHT;
    for (int lane = 0; lane < 4; ++lane) {
        const float buttonY = button(lane).transform()->position().y;
        EXPECT_NEAR(buttonY, 1668 + grow, 0.5f) << lane;
        EXPECT_NEAR(spawner().StartPosition[lane]->position().y, buttonY - gm().MoveLength, 0.5f) << lane;
    }
    // A note placed on the line is on its button, in the frame the notes fall in.
    MusicNote* note = PlaceNote(2, 0);
    EXPECT_NEAR(note->transform()->position().y, button(2).transform()->position().y, 0.5f);
    const Engine::Rect pause = WorldRect("GameplayCanvas/HUD/Pause");
    EXPECT_NEAR(pause.Center().y, 70, 0.5f);
    const Engine::Rect lanes = WorldRect("GameplayCanvas/LanePanel");
    EXPECT_NEAR(lanes.y + lanes.height, HEIGHT, 0.5f);
}

TEST_F(TallCanvas, LobbyListReachesTheBannerAtTheBottom) {
    const Engine::Rect list = WorldRect("Lobby/SongsManager/SongView");
    const Engine::Rect banner = WorldRect("Lobby/BannerSpace");
    EXPECT_NEAR(banner.y + banner.height, HEIGHT, 0.5f);
    EXPECT_NEAR(list.y, 1040, 0.5f);
    EXPECT_NEAR(list.y + list.height, banner.y, 0.5f);
}

}  // namespace
}  // namespace Kestrel::Testing
