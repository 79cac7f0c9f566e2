// The battle HUD between battles and over a run of hits: the clock starts white again after a
// red finish, and the combo shows from ten hits in a row until a miss or an empty press.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/UIGameplayInfo.h"
#include "tests/game/gameplay/BattleFixture.h"

namespace Kestrel::Testing {
namespace {

class Hud : public BattleFixture {
protected:
    UIGameplayInfo& info() { return *Zik::UIGameplayManager::Instance()->uiGameplayInfo; }
};

TEST_F(Hud, TheLastSecondsRedDoesNotCarryIntoTheNextCountdown) {
    StartBattle();
    info().textTime->color = Engine::Color::Hex(0xFF5A5F);  // as the clock leaves its last ten seconds
    gm().Restart();
    session->RunSeconds(2.0);  // inside the next countdown
    EXPECT_EQ(info().textTime->color, Engine::Color::White());
}

TEST_F(Hud, ComboShowsFromTenHitsAndGoesWithAMissOrAnEmptyPress) {
    StartBattle();
    auto hits = [&](int count) {
        for (int i = 0; i < count; ++i) {
            PlaceNote(i % 4, 0);
            Tap(i % 4);
        }
    };
    hits(9);
    EXPECT_FALSE(info().comboHolder->activeSelf());
    hits(1);
    EXPECT_TRUE(info().comboHolder->activeSelf());
    EXPECT_EQ(info().textCombo->text(), "10");
    hits(5);
    EXPECT_EQ(info().textCombo->text(), "15");
    Tap(2);  // nothing in reach
    EXPECT_FALSE(info().comboHolder->activeSelf());
    EXPECT_EQ(gm().Tally().LongestCombo(), 15);
    hits(12);
    EXPECT_TRUE(info().comboHolder->activeSelf());
    PlaceNote(1, -600);  // already past the line: missed on the next frame
    session->RunFrames(2);
    EXPECT_FALSE(info().comboHolder->activeSelf());
    EXPECT_EQ(gm().Tally().Missed(), 1);
}

}  // namespace
}  // namespace Kestrel::Testing
