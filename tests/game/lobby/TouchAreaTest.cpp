// Every control a player can tap is at least 44 CSS px each way on a 360 x 800 phone (the canvas
// is then 1080 x 2400 and a CSS pixel is 3 units), measured as a finger finds it: the canvas is
// swept for what a tap at each point reaches, and each control's touch area is how far a tap can
// move from its centre, across and down, and still reach it. Neighbours' areas take from each
// other, so a control covered by its neighbour's area is as small as what is left to it.
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/render/CanvasShape.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MusicNote.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace Kestrel::Testing {
namespace {

constexpr int PHONE_HEIGHT = 2400;        // 360 x 800
constexpr float UNITS_PER_CSS_PX = 3.0f;  // 1080 units over 360 px
constexpr float LEAST_TOUCH = 44 * UNITS_PER_CSS_PX;

std::string PathOf(const Engine::GameObject* go) {
    std::string path = go->name();
    for (const Engine::GameObject* p = go->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class TouchArea : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Engine::SetCanvasHeight(PHONE_HEIGHT);
    }
    void TearDown() override {
        LobbyFixture::TearDown();
        Engine::SetCanvasHeight(Engine::CANVAS_HEIGHT);
    }

    Engine::GameObject* Handler(Engine::Vector2 at) {
        Engine::GameObject* top = session->events().RaycastTopmost(at);
        if (!top) return nullptr;
        using Kind = Engine::UI::PointerHandler::Kind;
        if (auto* h = Engine::UI::EventSystem::GetEventHandler(top, Kind::Click)) return h;
        return Engine::UI::EventSystem::GetEventHandler(top, Kind::Down);
    }

    // How far from `from` a tap still reaches `control`, one unit at a time along `step`.
    float Reach(Engine::GameObject* control, Engine::Vector2 from, Engine::Vector2 step) {
        float n = 0;
        for (Engine::Vector2 p = from + step; p.x >= 0 && p.x <= 1080 && p.y >= 0 && p.y <= PHONE_HEIGHT;
             p = p + step, ++n)
            if (Handler(p) != control) break;
        return n;
    }

    // What the screen shows now: each control with the width and height of its touch area.
    std::map<std::string, Engine::Vector2> Measure() {
        session->RunSeconds(1.0);  // opened and settled
        std::map<Engine::GameObject*, Engine::Rect> seen;
        constexpr float GRID = 10;
        for (float y = GRID / 2; y < PHONE_HEIGHT; y += GRID)
            for (float x = GRID / 2; x < 1080; x += GRID)
                if (Engine::GameObject* h = Handler({x, y})) {
                    auto [it, fresh] = seen.try_emplace(h, Engine::Rect{x, y, 0, 0});
                    Engine::Rect& r = it->second;
                    const float right = std::max(r.x + r.width, x), bottom = std::max(r.y + r.height, y);
                    r.x = std::min(r.x, x), r.y = std::min(r.y, y);
                    r.width = right - r.x, r.height = bottom - r.y;
                }
        std::map<std::string, Engine::Vector2> out;
        for (auto& [control, box] : seen) {
            const Engine::Vector2 centre =
                control->rectTransform() ? control->rectTransform()->WorldRect().Center() : box.Center();
            const Engine::Vector2 at = Handler(centre) == control ? centre : box.Center();
            const float width = Reach(control, at, {-1, 0}) + Reach(control, at, {1, 0}) + 1;
            const float height = Reach(control, at, {0, -1}) + Reach(control, at, {0, 1}) + 1;
            out[PathOf(control)] = {width, height};
        }
        return out;
    }

    void ExpectFingerSized(const std::string& screen) {
        std::string table;
        bool small = false;
        for (const auto& [path, size] : Measure()) {
            const bool under = size.x < LEAST_TOUCH || size.y < LEAST_TOUCH;
            small |= under;
            table += fmt::format("  {:5.1f} x {:5.1f} CSS px {}{}\n", size.x / UNITS_PER_CSS_PX,
                                 size.y / UNITS_PER_CSS_PX, path, under ? "   <- under 44" : "");
        }
        EXPECT_FALSE(small) << screen << ":\n" << table;
        if (!small) std::printf("%s:\n%s", screen.c_str(), table.c_str());
    }
};

TEST_F(TouchArea, LobbySettingsAndShopControlsAreFingerSized) {
    StartGame();
    ExpectFingerSized("lobby");
    ASSERT_TRUE(session->Click("Lobby/TopBar/BtnSetting"));
    ExpectFingerSized("settings");
}

TEST_F(TouchArea, ShopControlsAreFingerSized) {
    StartGame();
    ASSERT_TRUE(session->Click("Lobby/Buttons/BtnSkin"));
    ExpectFingerSized("shop");
}

TEST_F(TouchArea, PracticeSetupControlsAreFingerSized) {
    StartGame();
    ASSERT_TRUE(ClickRow("Tutorial", "BtnPractice"));
    ExpectFingerSized("practice");
}

TEST_F(TouchArea, PopupControlsAreFingerSized) {
    StartGame();
    struct Case {
        const char* name;
        std::vector<std::string> open, close;
    };
    const std::vector<Case> cases = {
        {"offset calibration",
         {"Lobby/TopBar/BtnSetting", "Settings/Panel/BtnOffset"},
         {"Offset/Panel/BtnClose", "Settings/Panel/BtnClose"}},
        {"key rebinding",
         {"Lobby/TopBar/BtnSetting", "Settings/Panel/BtnKeys"},
         {"Keys/Panel/BtnClose", "Settings/Panel/BtnClose"}},
        {"lucky wheel", {"Lobby/Buttons/BtnLuckySpin"}, {"LuckyWheel/Panel/BtnClose"}},
        {"daily reward", {"Lobby/Buttons/BtnDailyReward"}, {}},
    };
    for (const Case& c : cases) {
        for (const auto& path : c.open) {
            ASSERT_TRUE(session->Click(path)) << path;
            session->RunSeconds(0.6);
        }
        ExpectFingerSized(c.name);
        for (const auto& path : c.close) {
            ASSERT_TRUE(session->Click(path)) << path;
            session->RunSeconds(0.6);
        }
    }
}

TEST_F(TouchArea, LoseScreenControlsAreFingerSized) {
    StartGame();
    player().SetTutorialGuideSeen();
    ASSERT_TRUE(ClickRow("Tolvane", "BtnPlay"));
    // Nothing pressed: the bar runs out.
    ASSERT_TRUE(session->RunUntil([this] { return Shown(session->Find("LoseCanvas/Retry")); }, 200));
    ExpectFingerSized("lose");
}

TEST_F(TouchArea, WinScreenControlsAreFingerSized) {
    StartGame();
    player().SetTutorialGuideSeen();
    ASSERT_TRUE(ClickRow("Tutorial", "BtnPlay"));
    // Every note hit as it reaches its button, holds held to their end.
    auto play = [] {
        Zik::GameplayManager* gm = Zik::GameplayManager::Instance();
        if (!gm) return;
        for (int lane = 0; lane < 4; ++lane) {
            ButtonPress* b = gm->ControlButtons[size_t(lane)];
            bool holding = false;
            for (auto& ref : gm->CurrentPlayerNotes[size_t(lane)]) {
                MusicNote* n = ref.Get();
                if (!n || n->LaneY() - b->LaneY() > 10) continue;
                if (!n->hitedByPlayer) b->PressDown();
                holding |= n->hitedByPlayer && n->lengthAlive > 0 && n->isActiveAndEnabled();
            }
            if (!holding) b->PressUp();
        }
    };
    ASSERT_TRUE(session->RunUntil(
        [&] {
            play();
            return Shown(session->Find("WinCanvas/Panel/Collect"));
        },
        300));
    session->RunSeconds(2.0);  // its bar filled and its buttons in
    ExpectFingerSized("win");
}

TEST_F(TouchArea, FirstBattleGuideBattleAndPauseControlsAreFingerSized) {
    StartGame();
    ASSERT_TRUE(ClickRow("Tutorial", "BtnPlay"));
    ASSERT_TRUE(session->RunUntil([this] { return Shown(session->Find("GuideCanvas/Card/Skip")); }, 20));
    ExpectFingerSized("first-battle guide");
    ASSERT_TRUE(session->Click("GuideCanvas/Card/Skip"));
    ExpectFingerSized("battle");
    session->RunSeconds(4.0);  // the countdown: the pause button takes taps once the song plays
    ASSERT_TRUE(session->Click("GameplayCanvas/HUD/Pause"));
    ASSERT_TRUE(session->RunUntil([this] { return Shown(session->Find("GameplayCanvas/PauseScreen")); }, 5));
    ExpectFingerSized("pause");
}

}  // namespace
}  // namespace Kestrel::Testing
