// The reward screens driven through their buttons, with the wall clock moved across midnights
// and waits.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SkinZikManager.h"
#include "game/rewards/GiftBox.h"
#include "game/rewards/ItemSkinShop.h"
#include "game/rewards/LuckyWheel.h"
#include "game/rewards/ShopCharacter.h"
#include "game/rewards/ShopContent.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/rewards/UITimeReward.h"
#include "tests/scenario/rewards/RewardsScenario.h"

namespace RewardsTest {
namespace {

using Kestrel::TypeEquipment;
using Kestrel::UIDailyRewardItem;

class DailyRewardScenario : public RewardsScenario {
protected:
    std::vector<int> States() {
        std::vector<int> states;
        for (auto* item : Hub()->uiDailyReward->listDailyRewardItems) states.push_back(item->state());
        return states;
    }
    void Open() {
        Hub()->OpenDailyReward();
        session->RunFrames(20);  // the panel has popped in
    }
    void Close() {
        Click("UIDailyReward/Panel/BtnClose");
        session->RunSeconds(1.0);  // the interstitial it asks for comes and goes
    }
    bool ButtonsShown() { return Shown("UIDailyReward/Panel/BtnFree") && Shown("UIDailyReward/Panel/BtnX2"); }
};

TEST_F(DailyRewardScenario, OneGiftPerUtcDayAndTheCalendarStartsOverAfterDaySeven) {
    Start();
    Open();
    EXPECT_EQ(States(), (std::vector<int>{2, 3, 3, 3, 3, 3, 3}));
    EXPECT_TRUE(ButtonsShown());
    Shot("daily_reward");
    Click("UIDailyReward/Panel/BtnFree");
    EXPECT_EQ(Gold(), 500);
    EXPECT_EQ(States()[0], UIDailyRewardItem::STATE_COLLECTED);
    EXPECT_TRUE(Shown("UIDailyReward/Panel/Day_1/Coating"));
    EXPECT_FALSE(ButtonsShown());
    Close();

    // A minute before the next UTC midnight: still taken.
    SetUtc(DateTime(2026, 12, 23, 23, 59, 0, DateTimeKind::Utc));
    Open();
    EXPECT_EQ(States(), (std::vector<int>{1, 3, 3, 3, 3, 3, 3}));
    EXPECT_FALSE(ButtonsShown());
    Close();

    // After it, day 2; taken doubled after an advertisement.
    SetUtc(DateTime(2026, 12, 24, 0, 0, 30, DateTimeKind::Utc));
    Open();
    EXPECT_EQ(States(), (std::vector<int>{1, 2, 3, 3, 3, 3, 3}));
    Click("UIDailyReward/Panel/BtnX2");
    ASSERT_TRUE(UntilGold(500 + 2000));
    EXPECT_FALSE(ButtonsShown());
    Close();

    // Days without a visit neither advance nor reset it: day 3 comes three days later.
    int gold = Gold();
    const int expected[] = {1500, 2000, 2500, 3000, 5000};
    for (int i = 0; i < 5; ++i) {
        SetUtc(DateTime(2026, 12, 27 + i, 12, 0, 0, DateTimeKind::Utc));
        Open();
        EXPECT_EQ(States()[size_t(2 + i)], UIDailyRewardItem::STATE_TODAY) << "day " << 3 + i;
        Click("UIDailyReward/Panel/BtnFree");
        gold += expected[i];
        EXPECT_EQ(Gold(), gold) << "day " << 3 + i;
        if (i == 1) Shot("daily_reward_day4_collected");
        Close();
    }
    EXPECT_EQ(Player().GetDailyRewardData().DayIndex, 1);

    // Until the next midnight the calendar shows nothing to take; then day 1 again.
    Open();
    EXPECT_EQ(States(), (std::vector<int>(7, UIDailyRewardItem::STATE_UPCOMING)));
    EXPECT_FALSE(ButtonsShown());
    Close();
    SetUtc(DateTime(2027, 1, 1, 0, 0, 1, DateTimeKind::Utc));
    Open();
    EXPECT_EQ(States()[0], UIDailyRewardItem::STATE_TODAY);
    EXPECT_TRUE(ButtonsShown());
}

class LuckyWheelScenario : public RewardsScenario {
protected:
    Kestrel::UI::LuckyWheel& Wheel() { return *Hub()->uiLuckyWheel; }
    void Open() {
        Hub()->OpenLuckyWheel();
        session->RunFrames(20);
    }
    void Close() {
        Click("LuckyWheel/Panel/BtnClose");
        session->RunSeconds(1.0);
    }
    int Prize(int slot) {
        const auto& prize =
            Kestrel::Zik::DatabaseManager::Instance()->dataLuckyWheel.ListDataRewrds[size_t(slot)];
        return prize.Type == Kestrel::TypeGift::GOLD ? prize.Amount : prize.NumberCoinReplace;
    }
    std::string Text(Engine::UI::Text* text) { return text ? text->text() : ""; }
};

TEST_F(LuckyWheelScenario, FreeTurnLandsOnTheDrawnSlotThenTheClockAndTheDailyAdvertisementTurns) {
    // Local time is two hours ahead of UTC: 22:30 local.
    Engine::WallClock::SetLocalOffsetMinutes(120);
    Engine::WallClock::Set(DateTime(2026, 12, 23, 20, 30, 0, DateTimeKind::Utc));
    Start();
    Open();
    EXPECT_TRUE(Wheel().btnFreeSpin->interactable());
    EXPECT_FALSE(Shown("LuckyWheel/Panel/ClockFreeSpin"));
    EXPECT_EQ(Text(Wheel().txtNumberDaily), "3");
    Shot("lucky_wheel");

    Click("LuckyWheel/Panel/BtnFreeSpin");
    EXPECT_TRUE(Wheel().isRotate);
    EXPECT_FALSE(Wheel().btnClose->interactable());
    const float startAngle = Wheel().WheelAngle();
    session->RunSeconds(3.1);
    ASSERT_FALSE(Wheel().isRotate);
    const int slot = Wheel().slotWheel;
    EXPECT_EQ(Gold(), Prize(slot));
    EXPECT_NEAR(std::fmod(Wheel().WheelAngle() - 45.0f * slot + 360.0f, 360.0f), 0.0f, 0.01f)
        << "slot " << slot;
    EXPECT_NE(startAngle, Wheel().WheelAngle() + 1.0f);
    // Just under three hours: the seconds of the turn are already counted.
    EXPECT_TRUE(Shown("LuckyWheel/Panel/ClockFreeSpin"));
    EXPECT_EQ(Text(Wheel().txtClockFreeSpin).substr(0, 7), "02:59:5") << Text(Wheel().txtClockFreeSpin);
    EXPECT_FALSE(Wheel().btnFreeSpin->interactable());
    const std::string before = Text(Wheel().txtClockFreeSpin);
    session->RunSeconds(1.05);
    EXPECT_NE(Text(Wheel().txtClockFreeSpin), before);
    Shot("lucky_wheel_after_free_turn");

    // Three advertisement turns, then the button is off for the rest of the local day.
    for (int turn = 1; turn <= 3; ++turn) {
        const int gold = Gold();
        Click("LuckyWheel/Panel/BtnVideoSpin");
        ASSERT_TRUE(session->RunUntil([&] { return Wheel().isRotate; }, 20)) << "turn " << turn;
        ASSERT_TRUE(session->RunUntil([&] { return !Wheel().isRotate; }, 5));
        EXPECT_EQ(Gold(), gold + Prize(Wheel().slotWheel));
        EXPECT_EQ(Text(Wheel().txtNumberDaily), std::to_string(3 - turn));
    }
    EXPECT_FALSE(Wheel().btnVideoSpin->interactable());
    EXPECT_EQ(Player().GetNumberWatchVideoSpin(), 4);
    Close();

    SetUtc(DateTime(2026, 12, 23, 21, 50, 0, DateTimeKind::Utc));  // 23:50 local
    Open();
    EXPECT_FALSE(Wheel().btnVideoSpin->interactable());
    Close();
    // 00:05 local on the 24th, still the 23rd in UTC: the local day has changed.
    SetUtc(DateTime(2026, 12, 23, 22, 5, 0, DateTimeKind::Utc));
    Open();
    EXPECT_TRUE(Wheel().btnVideoSpin->interactable());
    EXPECT_EQ(Text(Wheel().txtNumberDaily), "3");
    EXPECT_FALSE(Wheel().btnFreeSpin->interactable());  // 1 h 35 after the free turn
    Close();
    // Three hours after the free turn it is free again, at once.
    SetUtc(DateTime(2026, 12, 23, 23, 31, 0, DateTimeKind::Utc));
    Open();
    EXPECT_TRUE(Wheel().btnFreeSpin->interactable());
    EXPECT_FALSE(Shown("LuckyWheel/Panel/ClockFreeSpin"));
}

class GiftBoxScenario : public RewardsScenario {
protected:
    Kestrel::UI::UITimeReward& Popup() { return *Hub()->uiOnlineReward; }
    bool CanCollect() { return Popup().btnCollect->interactable() && Popup().btnX2Gold->interactable(); }
};

TEST_F(GiftBoxScenario, PaysAfterFiveMinutesThenWaitsTen) {
    Start();
    Kestrel::GiftBox* box = Popup().btnGiftBox;
    ASSERT_NE(box, nullptr);
    Hub()->OpenTimeOnlineReward();
    session->RunFrames(20);
    EXPECT_FALSE(CanCollect());
    EXPECT_FALSE(box->RewardAvailable());
    EXPECT_EQ(box->timeOver, 300);
    Shot("gift_box_waiting");

    Wait(300);
    EXPECT_TRUE(CanCollect());
    EXPECT_TRUE(box->RewardAvailable());
    session->RunFrames(10);
    Shot("gift_box_popup");
    Click("UITimeReward/Panel/BtnCollect");
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(Player().GetNumberTakeIdleReward(), 2);
    EXPECT_FALSE(CanCollect());
    EXPECT_EQ(box->timeOver, 600);
    EXPECT_TRUE(Shown("UITimeReward"));  // the popup stays open

    Wait(301);
    EXPECT_FALSE(CanCollect());
    Wait(300);
    EXPECT_TRUE(CanCollect());
    // Tripled after an advertisement; the next wait is 15 minutes.
    Click("UITimeReward/Panel/BtnX3Gold");
    ASSERT_TRUE(UntilGold(50 + 150));
    EXPECT_EQ(box->timeOver, 900);
    Click("UITimeReward/Panel/NoThanksBtn");
    EXPECT_FALSE(Shown("UITimeReward"));
}

class ShopScenario : public RewardsScenario {
protected:
    Kestrel::UI::Shop::ShopCharacter& Shop() { return *Hub()->uiShop; }
    Kestrel::UI::Shop::ItemSkinShop& Cell(TypeEquipment type, int i) {
        return *Shop().shopContentsDictionary.at(type)->itemSkins.at(size_t(i));
    }
    static std::string CellPath(int i) {
        return "ShopCharacter/ContentBoy/Pages/Page_" + std::to_string(i / 6 + 1) + "/Grid/Item_" +
               std::to_string(i);
    }
    bool ButtonShown(int cell, const char* name) { return Shown(CellPath(cell) + "/" + name); }
    std::string Worn(TypeEquipment type) {
        auto* manager = Hub()->skinZikManager;
        auto* view = type == TypeEquipment::Boy ? manager->boySkeletonView : manager->girlSkeletonView;
        return view->skeleton() && view->skeleton()->skin() ? view->skeleton()->skin()->name() : "";
    }
};

TEST_F(ShopScenario, AdvertisementsGoldAndTryingSkinsOn) {
    Start();
    Hub()->OpenShopCharacter();
    session->RunFrames(5);
    // A fresh player wears both default skins, which cannot be taken off.
    EXPECT_EQ(Player().GetIdEquipSkin(TypeEquipment::Boy), 0);
    EXPECT_EQ(Player().GetIdEquipSkin(TypeEquipment::Girl), 0);
    EXPECT_FALSE(ButtonShown(0, "BtnRemove"));
    EXPECT_TRUE(ButtonShown(0, "Wearing"));
    // Eight boy skins make two pages.
    EXPECT_TRUE(Shown("ShopCharacter/PageIndicators/Dot_1"));
    EXPECT_FALSE(Shown("ShopCharacter/PageIndicators/Dot_2"));
    Shot("skin_shop");

    // Skin 2 needs three advertisements: 0/3, 1/3, 2/3, then it is unlocked and worn.
    EXPECT_EQ(Cell(TypeEquipment::Boy, 2).txtVideo->text(), "0/3");
    for (int watched = 1; watched <= 3; ++watched) {
        Click(CellPath(2) + "/BtnVideo");
        ASSERT_TRUE(session->RunUntil(
            [&] { return Player().GetVideoSkinCount(TypeEquipment::Boy, 2) == watched; }, 20));
        EXPECT_EQ(Worn(TypeEquipment::Boy), "rocker");  // shown even while still locked
        if (watched < 3) {
            EXPECT_FALSE(Player().GetUnlockSkin(TypeEquipment::Boy, 2));
            EXPECT_EQ(Cell(TypeEquipment::Boy, 2).txtVideo->text(), std::to_string(watched) + "/3");
        }
        session->RunSeconds(1.0);
    }
    EXPECT_TRUE(Player().GetUnlockSkin(TypeEquipment::Boy, 2));
    EXPECT_EQ(Player().GetIdEquipSkin(TypeEquipment::Boy), 2);
    EXPECT_TRUE(ButtonShown(2, "BtnRemove"));

    // Not enough gold: the label rises at the cell, nothing is bought.
    Player().SetGold(999);
    Click(CellPath(1) + "/BtnCoin");
    EXPECT_EQ(Gold(), 999);
    EXPECT_FALSE(Player().GetUnlockSkin(TypeEquipment::Boy, 1));
    EXPECT_EQ(Shop().notEnoughGold->transform()->parent(), Cell(TypeEquipment::Boy, 1).transform());
    EXPECT_GT(Shop().notEnoughGold->alpha, 0.9f);
    Shot("skin_shop_not_enough_gold");
    session->RunSeconds(1.6);
    EXPECT_LT(Shop().notEnoughGold->alpha, 0.01f);

    // Exactly the price: 0 gold left, unlocked and worn.
    Player().SetGold(1000);
    Click(CellPath(1) + "/BtnCoin");
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(Player().GetUnlockSkin(TypeEquipment::Boy, 1));
    EXPECT_EQ(Player().GetIdEquipSkin(TypeEquipment::Boy), 1);
    EXPECT_TRUE(ButtonShown(1, "BtnRemove"));
    EXPECT_TRUE(ButtonShown(2, "BtnUse"));

    // A skin with both ways shows both buttons; trying it on changes only the picture.
    EXPECT_TRUE(ButtonShown(3, "BtnCoin"));
    EXPECT_TRUE(ButtonShown(3, "BtnVideo"));
    Click(CellPath(3) + "/BtnView");
    EXPECT_EQ(Worn(TypeEquipment::Boy), "winter");
    EXPECT_TRUE(Cell(TypeEquipment::Boy, 3).isView());
    Click("ShopCharacter/TopBar/BtnBack");
    EXPECT_FALSE(Shown("ShopCharacter"));
    EXPECT_EQ(Worn(TypeEquipment::Boy), "street");
    EXPECT_EQ(Worn(TypeEquipment::Girl),
              Kestrel::Zik::DatabaseManager::Instance()->dataTextureSkin.girlSkeletonSkinName[0]);
    EXPECT_EQ(Player().GetIdEquipSkin(TypeEquipment::Boy), 1);

    // The girl's tab: six skins, one page; REMOVE puts skin 0 back on.
    session->RunSeconds(1.0);
    Hub()->OpenShopCharacter();
    session->RunFrames(3);
    Click("ShopCharacter/Tabs/TabGIRL");
    EXPECT_TRUE(Shown("ShopCharacter/ContentGirl"));
    EXPECT_FALSE(Shown("ShopCharacter/ContentBoy"));
    EXPECT_TRUE(Shown("ShopCharacter/PageIndicators/Dot_0"));
    EXPECT_FALSE(Shown("ShopCharacter/PageIndicators/Dot_1"));
    Shot("skin_shop_girl");
    Click("ShopCharacter/Tabs/TabBOY");
    Click(CellPath(1) + "/BtnRemove");
    EXPECT_EQ(Player().GetIdEquipSkin(TypeEquipment::Boy), 0);
    EXPECT_EQ(Worn(TypeEquipment::Boy), "classic");
}

}  // namespace
}  // namespace RewardsTest
