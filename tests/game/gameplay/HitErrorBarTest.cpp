// The hit-error bar under the lane buttons: a tick per judged hit where its timing fell, zones
// that are the rating distances in time, switched by the player's setting for each battle.
#include "engine/core/GameObject.h"
#include "game/content/GameConfig.h"
#include "game/gameplay/HitErrorBar.h"
#include "game/gameplay/UIGameplayInfo.h"
#include "game/player/PlayerDataManager.h"
#include "tests/game/gameplay/BattleFixture.h"

namespace Kestrel::Testing {
namespace {

class HitErrorBarTest : public BattleFixture {
protected:
    HitErrorBar& bar() { return *Zik::UIGameplayManager::Instance()->uiGameplayInfo->hitErrorBar; }
    float speed() { return -gm().SpeedDefault * gm().SongDiffData()->speed; }
};

TEST_F(HitErrorBarTest, EachHitLeavesATickWhereItsTimingFell) {
    StartBattle();
    ASSERT_TRUE(bar().isActiveAndEnabled());  // on by default
    EXPECT_NEAR(bar().zoneSeconds()[0], Utils::GameConfig::OFFSET_HIT_PERFECT / speed(), 1e-6);
    EXPECT_NEAR(bar().zoneSeconds()[2], Utils::GameConfig::OFFSET_HIT_NOT_BAD / speed(), 1e-6);
    const float whole = bar().zoneSeconds()[2];
    const struct {
        float above;  // lane units above the line when pressed: early
        float position;
    } hits[] = {
        {100, -100 / speed() / whole}, {-50, 50 / speed() / whole}, {0, 0}, {-250, 250 / speed() / whole}};
    int ticks = 0;
    for (const auto& h : hits) {
        PlaceNote(1, h.above);
        Tap(1);
        EXPECT_EQ(bar().tickCount(), ++ticks) << h.above;
        EXPECT_NEAR(bar().newestTickPosition(), h.position, 1e-4) << h.above;
    }
    Tap(2);  // nothing in reach: a miss, no tick
    EXPECT_EQ(bar().tickCount(), ticks);

    // The next battle starts with an empty bar, and without one when the player switched it off.
    Zik::PlayerDataManager::Instance()->SetHitErrorBarOn(false);
    StartBattle();
    EXPECT_EQ(bar().tickCount(), 0);
    EXPECT_FALSE(bar().gameObject()->activeSelf());
    PlaceNote(0, 0);
    Tap(0);
    EXPECT_EQ(bar().tickCount(), 0);
}

}  // namespace
}  // namespace Kestrel::Testing
