/*
 * Checks the game's plain helpers: time texts, the new-day test, Unix time, angles, shuffling,
 * timed return to the pool, and the colour palette. Most are pure calls compared with fixed
 * values. The new-day test pins the wall clock, which is static and must be reset, and the pool
 * test counts frames from the moment of spawning.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Template.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/DateText.h"
#include "game/core/AutoDestructor.h"
#include "game/core/SimplePool.h"
#include "game/core/TemplateStorage.h"
#include "game/util/DravikHelper.h"
#include "game/util/Helper.h"
#include "game/util/KestrelColors.h"
#include "game/util/KestrelExtensions.h"
#include "game/util/NameGenerator.h"

using namespace Engine;
using Kestrel::Utilities::Helper;
using Kestrel::Utilities::KestrelColors;

namespace {
TEST(HelperTest, TimeTexts) {
    struct Case {
        int h, m, s;
        bool special;
        const char* expected;
    };
    // Each part is padded to at least two digits, and hours are neither wrapped at 24 nor cut: 100
    // stays "100". The flag selects the lettered form.
    const Case cases[] = {{0, 0, 0, false, "00:00:00"},
                          {12, 5, 9, true, "12H 05M 09S"},
                          {1, 2, 3, false, "01:02:03"},
                          {100, 10, 59, false, "100:10:59"}};
    for (auto& c : cases) EXPECT_EQ(Helper::FormatTime(c.h, c.m, c.s, c.special), c.expected);
    EXPECT_EQ(Helper::FormatTimeMerge(10, 0, true), "10:00");
    EXPECT_EQ(Helper::FormatTimeMerge(5, 7, true), "05:07");
    EXPECT_EQ(Helper::FormatTimeMerge(5, 7, false), "0507");
}

TEST(HelperTest, CheckNewDayCountsFromTheStoredDaysMidnight) {
    Application app;
    // With a zero offset, local midnight and UTC midnight coincide, so the dates below hold in any
    // time zone.
    WallClock::SetLocalOffsetMinutes(0);
    WallClock::Set(DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Utc));
    // Empty or unreadable stored text counts as a new day.
    EXPECT_TRUE(Helper::CheckNewDay("", false));
    EXPECT_TRUE(Helper::CheckNewDay("not a date", false));
    EXPECT_FALSE(Helper::CheckNewDay(DateText::Write(DateTime(2026, 12, 23, 9, 0, 0)), false));
    EXPECT_TRUE(Helper::CheckNewDay("12/22/2026 11:59:00 PM", false));
    WallClock::Set(DateTime(2026, 12, 23, 0, 0, 0, DateTimeKind::Utc));
    // Only one minute has passed since the stored time, yet the date has changed; a test for 24
    // elapsed hours would answer false here. The next line has the stored time equal to now, which
    // is still the same day.
    EXPECT_TRUE(Helper::CheckNewDay("12/22/2026 11:59:00 PM", false));
    EXPECT_FALSE(Helper::CheckNewDay("12/23/2026 12:00:00 AM", false));
    WallClock::Reset();
}

TEST(HelperTest, UnixTimeRoundTripAndRandomGold) {
    using Kestrel::Utils::DravikHelper;
    EXPECT_EQ(DravikHelper::ToUnixTimestampNormal(DravikHelper::ParseUnixTimestampNormal(86400)), 86400);
    EXPECT_EQ(DravikHelper::ParseUnixTimestampNormal(0).Year(), 1970);
    // The reward is random, so 200 draws are checked against the inclusive range 100 to 249.
    for (int i = 0; i < 200; ++i) {
        int g = Helper::GetRandomGoldReward();
        EXPECT_GE(g, 100);
        EXPECT_LE(g, 249);
    }
}

TEST(ExtensionsTest, AnglesAndShuffle) {
    // Angles are measured in the x-z plane and returned as positive degrees: straight down z gives
    // 270, not -90.
    EXPECT_NEAR(KestrelExtensions::GetAngleFromVector({0, 0, -1}), 270, 1e-4);
    EXPECT_NEAR(KestrelExtensions::GetAngleFromVector({1, 0, 0}), 0, 1e-4);
    Vector3 v = KestrelExtensions::GetVectorFromAngle(90);
    EXPECT_NEAR(v.z, 1, 1e-6);
    std::vector<int> deck{1, 2, 3, 4, 5};
    KestrelExtensions::Shuffle(deck);
    // The shuffled order cannot be predicted; sorting it back shows that no element was lost or
    // repeated.
    std::sort(deck.begin(), deck.end());
    EXPECT_EQ(deck, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(KestrelExtensions::Approximately(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 10.01f),
                                                 1e-4f));
}

TEST(AutoDestructorTest, PutsItsObjectBackInThePoolAfterEachActivation) {
    Application app;
    SimplePool::ClearPool();
    GameObject::Create("storage")->AddComponent<Kestrel::TemplateStorage>();
    Template fx("fx", [](Transform* parent) {
        auto* go = GameObject::Create("fx", parent);
        auto* ad = go->AddComponent<Kestrel::Utilities::AutoDestructor>();
        ad->typeDestroy = Kestrel::Utilities::AutoDestructor::TypeDestroy::PutToPool;
        return go;
    });
    GameObject* a = SimplePool::Spawn(&fx);
    // The return falls on the 90th frame after spawning, so frame 89 must still find the object
    // active.
    app.RunFrames(89);
    EXPECT_TRUE(a->activeSelf());
    app.RunFrame();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(&fx), 1);
    // Spawning takes the pooled object out again, which leaves the stack empty.
    EXPECT_EQ(SimplePool::Spawn(&fx), a);
    app.RunFrames(30);
    a->SetActive(false);  // deactivated first: the pending return is cancelled
    // 120 frames are well past the 90-frame delay, so a return still pending would have raised the
    // count to 1.
    app.RunFrames(120);
    EXPECT_EQ(SimplePool::GetStackCount(&fx), 0);
}

TEST(ColorsTest, PaletteAndBlending) {
    EXPECT_EQ(KestrelColors::GetColorAt(0), Color::FromBytes(240, 248, 255));
    EXPECT_EQ(KestrelColors::GetColorAt(2), KestrelColors::Aqua);
    EXPECT_EQ(KestrelColors::GetColorAt(138), KestrelColors::Yellow);
    EXPECT_EQ(KestrelColors::GetColorAt(139), KestrelColors::YellowGreen);
    EXPECT_EQ(KestrelColors::GetColorAt(141), KestrelColors::BestRed);
    // Index 141 is still in the palette; 142 is past its end and gives white.
    EXPECT_EQ(KestrelColors::GetColorAt(142), Color(1, 1, 1, 1));
    EXPECT_EQ(KestrelColors::Aqua, KestrelColors::Cyan);
    using Mode = KestrelColors::ColoringMode;
    Color mid = KestrelColors::Colorize({0, 0, 0, 1}, {1, 1, 1, 1}, Mode::Replace, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    // An amount of 2 behaves like 1 and does not overshoot the target colour.
    EXPECT_EQ(KestrelColors::Colorize({0, 0, 0, 1}, {1, 0, 1, 1}, Mode::Replace, 2), Color(1, 0, 1, 1));
    Color tint = KestrelColors::Colorize({0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 1}, Mode::Tint, 1);
    // Tint scales the original colour: red is 0.5 × 1 = 0.5 and green 0.5 × 0 = 0, where Replace
    // would give a red of 1.
    EXPECT_NEAR(tint.r, 0.5f, 1e-6);
    EXPECT_NEAR(tint.g, 0, 1e-6);
    EXPECT_NEAR(tint.a, 1, 1e-6);
    Color fixed = Color(0.2f, 0.4f, 0.6f, 0.8f);
    // Equal bounds leave one possible colour, so a random result can be compared exactly.
    EXPECT_EQ(KestrelColors::RandomColor(Color::Black(), fixed, fixed), fixed);
    EXPECT_EQ(Kestrel::Utilities::NameGenerator::Names.size(), 154u);
}
}  // namespace
