// The Keys screen of the settings, headless: a keys.json read at start presses the lanes, a slot
// tapped then a key pressed rebinds it and writes the file, a key bound elsewhere is moved (with a
// notice) and never bound twice; a bad file is named on stderr and the default keys are used.
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/input/LaneKeyBindings.h"
#include "engine/ui/Text.h"
#include "game/lobby/UIKeyBinding.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace Kestrel::Testing {
namespace {

using Engine::Key;

class KeyBindingScreenTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        keysFile = dir.path() / "config" / "keys.json";
    }
    void Write(const std::string& text) {
        std::filesystem::create_directories(keysFile.parent_path());
        std::ofstream(keysFile) << text;
    }
    Engine::LaneKeyBindings FileBindings() {
        Engine::LaneKeyBindings saved;
        EXPECT_EQ(saved.Load(keysFile), Engine::LaneKeyBindings::LoadResult::Loaded);
        return saved;
    }
    UI::UIKeyBinding* OpenKeys() {
        EXPECT_TRUE(session->Click("Lobby/TopBar/BtnSetting"));
        EXPECT_TRUE(session->Click("Settings/Panel/BtnKeys"));
        return hub()->uiSetting->uiKeys;
    }
    void Press(Key key) {
        session->input().KeyDown(key);
        session->input().KeyUp(key);
        session->RunFrame();
    }
    std::string Slot(UI::UIKeyBinding* keys, int lane, int slot) {
        return keys->txtSlots[size_t(lane)][size_t(slot)]->text();
    }
};

TEST_F(KeyBindingScreenTest, KeysFileReadAtStartIsShownAndRebindingWritesItBack) {
    Write(R"({"left": ["Q"], "down": ["W"], "up": ["E"], "right": ["R"]})");
    StartGame();
    const Engine::LaneKeyBindings& live = session->input().bindings();
    const Key qwer[] = {Key::Q, Key::W, Key::E, Key::R};
    for (int lane = 0; lane < 4; ++lane) EXPECT_EQ(live.LaneOf(qwer[lane]), lane);
    EXPECT_EQ(live.LaneOf(Key::Left), -1);

    UI::UIKeyBinding* keys = OpenKeys();
    ASSERT_TRUE(keys && keys->IsShow());
    EXPECT_FALSE(hub()->uiSetting->IsShow());
    EXPECT_EQ(Slot(keys, 0, 0), "Q");
    EXPECT_EQ(Slot(keys, 3, 0), "R");
    EXPECT_EQ(Slot(keys, 3, 1), "-");

    // A free key in the second place of "up".
    ASSERT_TRUE(session->Click("Keys/Panel/LaneUp/Key2"));
    EXPECT_EQ(Slot(keys, 2, 1), UI::UIKeyBinding::TEXT_LISTENING);
    EXPECT_EQ(keys->Notice(), "Press the key for Up");
    Press(Key::Space);
    EXPECT_EQ(Slot(keys, 2, 1), "Space");
    EXPECT_EQ(keys->Notice(), "Space presses Up");
    EXPECT_EQ(FileBindings().KeysOf(2), (std::vector<Key>{Key::E, Key::Space}));

    // "down"'s key given to "left": moved, with a notice, and down is left without it.
    ASSERT_TRUE(session->Click("Keys/Panel/LaneLeft/Key1"));
    Press(Key::W);
    EXPECT_EQ(keys->Notice(), "W moved from Down to Left");
    EXPECT_EQ(live.LaneOf(Key::W), 0);
    EXPECT_EQ(live.LaneOf(Key::Q), -1);
    EXPECT_EQ(Slot(keys, 1, 0), "-");
    const Engine::LaneKeyBindings saved = FileBindings();
    for (int lane = 0; lane < 4; ++lane) EXPECT_EQ(saved.KeysOf(lane), live.KeysOf(lane)) << lane;
    int bound = 0;
    for (int lane = 0; lane < 4; ++lane)
        bound += int(std::count(saved.KeysOf(lane).begin(), saved.KeysOf(lane).end(), Key::W));
    EXPECT_EQ(bound, 1);

    // Escape stops listening and binds nothing; F11 (fullscreen) is refused.
    ASSERT_TRUE(session->Click("Keys/Panel/LaneRight/Key1"));
    Press(Key::F11);
    EXPECT_EQ(keys->Notice(), "That key cannot press a lane");
    EXPECT_TRUE(keys->IsListening());
    Press(Key::Escape);
    EXPECT_FALSE(keys->IsListening());
    EXPECT_EQ(Slot(keys, 3, 0), "R");

    // The keys pressed on this screen pressed no lane's key elsewhere: back in the settings.
    ASSERT_TRUE(session->Click("Keys/Panel/BtnClose"));
    EXPECT_FALSE(keys->IsShow());
    EXPECT_TRUE(hub()->uiSetting->IsShow());
    Press(Key::Q);  // no longer listening: nothing changes
    EXPECT_EQ(live.LaneOf(Key::Q), -1);
}

TEST_F(KeyBindingScreenTest, DefaultKeysComeBackAndAreSaved) {
    Write(R"({"left": ["Q"]})");
    StartGame();
    OpenKeys();
    ASSERT_TRUE(session->Click("Keys/Panel/BtnDefaults"));
    EXPECT_EQ(FileBindings().KeysOf(0), (std::vector<Key>{Key::Left, Key::D}));
    EXPECT_EQ(session->input().bindings().LaneOf(Key::Q), -1);
}

TEST_F(KeyBindingScreenTest, BadKeysFileIsNamedOnStderrAndTheDefaultsUsed) {
    Write(R"({"left": ["Nope"]})");
    ::testing::internal::CaptureStderr();
    StartGame();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(keysFile.string()), std::string::npos) << err;
    EXPECT_NE(err.find("unknown key \"Nope\""), std::string::npos) << err;
    EXPECT_EQ(session->input().bindings().LaneOf(Key::Left), 0);
    // The file is the player's: kept as it was until he rebinds.
    std::ifstream in(keysFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), R"({"left": ["Nope"]})");
}

}  // namespace
}  // namespace Kestrel::Testing
