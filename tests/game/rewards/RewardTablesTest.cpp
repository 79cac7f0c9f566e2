// The authored reward and shop tables: the shipped ones load whole, broken ones are named with
// their reason and leave the game its defaults; and the fixed reward rules.
#include <gtest/gtest.h>

#include <fstream>

#include "game/content/DataLuckyWheel.h"
#include "game/content/DataNotification.h"
#include "game/content/DataShopSkin.h"
#include "game/rewards/GiftBox.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using namespace Kestrel;
// KESTREL_SOURCE_DIR has to be a string literal, because it is joined to the text beside it at
// compile time.
const std::filesystem::path TABLES = KESTREL_SOURCE_DIR "/assets/tables";

// The three loads append to one problem list, so a single check covers them. The front() in its
// message is evaluated when the check fails, that is when the list has an entry, and so is not
// called on an empty list.
TEST(RewardTables, ShippedTablesLoadWhole) {
    Database::ContentProblems problems;
    const DataShopSkin shop = DataShopSkin::Load(TABLES / "DataShopSkin.json", problems);
    const DataLuckyWheel wheel = DataLuckyWheel::Load(TABLES / "DataLuckyWheel.json", problems);
    const DataNotification texts = DataNotification::Load(TABLES / "DataNotification.json", problems);
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();

    // Every skin of the shop has its id in order, skin 0 is free, and every locked one can be had.
    for (TypeEquipment type : {TypeEquipment::Boy, TypeEquipment::Girl}) {
        // An empty list has to stop the test here, because skins[0] is read next.
        const auto& skins = shop.GetDataShop(type);
        ASSERT_FALSE(skins.empty());
        EXPECT_EQ(skins[0].typeUnlock, TypeUnlockSkin::NONE);
        for (size_t i = 0; i < skins.size(); ++i) {
            EXPECT_EQ(skins[i].idSkin, int(i));
            if (i == 0) continue;
            // The flags can be combined, so each way of unlocking is checked with its own price. A
            // skin flagged COIN with a price of 0 coins does not count as obtainable by coins and
            // then needs a working VIDEO price.
            const bool byCoin =
                HasFlag(skins[i].typeUnlock, TypeUnlockSkin::COIN) && skins[i].numberCoinUnlock > 0;
            const bool byVideo =
                HasFlag(skins[i].typeUnlock, TypeUnlockSkin::VIDEO) && skins[i].numberVideoUnlock > 0;
            EXPECT_TRUE(byCoin || byVideo) << TypeEquipmentName(type) << " skin " << i;
        }
    }
    // The broken tables below also end with 180, so this value alone does not show that the file
    // was read; the empty problem list does.
    EXPECT_EQ(wheel.TimeFreeWaitRoll, 180);
    EXPECT_EQ(wheel.ListDataRewrds.size(), 8u);
    // A table without Spin makes at() throw, which fails the test as well.
    EXPECT_FALSE(texts.DictDataNoti.at(TypeNoti::Spin).ListTitles.size() < 2);
}

// A shop that was never loaded has no list for either character, and asking for one throws instead
// of returning an empty list. FAIL() is reached if nothing is thrown, and an exception of another
// type passes the catch and fails the test too.
TEST(RewardTables, ACharacterWithoutAListIsNamed) {
    DataShopSkin shop;
    try {
        shop.GetDataShop(TypeEquipment::Girl);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Value of type Girl has not been assigned to DataShopSkin");
    }
}

// One row of the parameterised test. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct BrokenCase {
    const char* name;
    const char* text;  // nullptr: no file at all
    // Looked for anywhere in the message, so the start of a sentence such as "Amount must be" is
    // enough.
    const char* reason;
};

class BrokenTables : public ::testing::TestWithParam<BrokenCase> {};

// Both loaders read the same file and share the problem list. The wheel goes first because the
// reasons in the cases are about its fields: whatever the shop loader adds comes behind and cannot
// become front().
TEST_P(BrokenTables, AreNamedWithTheirReasonAndKeepTheDefaults) {
    SdkTest::TempDir dir;
    const auto file = dir.path() / "table.json";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Load opens the file.
    if (GetParam().text) std::ofstream(file) << GetParam().text;
    Database::ContentProblems problems;
    const DataLuckyWheel wheel = DataLuckyWheel::Load(file, problems);
    const DataShopSkin shop = DataShopSkin::Load(file, problems);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front().file, file.string());
    EXPECT_NE(problems.front().ToString().find(GetParam().reason), std::string::npos)
        << problems.front().ToString();
    // Defaults must survive even where the broken field is this one: with -5 or 1e300 in the file
    // the wait is still 180.
    EXPECT_EQ(wheel.TimeFreeWaitRoll, 180);
    EXPECT_EQ(wheel.NumberSpinDaily, 3);
}

// A new case needs a text that the wheel loader rejects, or front() would come from the shop
// loader. 18446744073709551616 is 2 to the power 64, one more than an unsigned 64-bit integer
// holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTables,
    ::testing::Values(
        BrokenCase{"Missing", nullptr, "cannot be read"}, BrokenCase{"NotJson", "{oops", "not a JSON"},
        BrokenCase{"NegativeWait", R"({"TimeFreeWaitRoll": -5, "ListDataRewrds": []})",
                   "TimeFreeWaitRoll must be a whole number from 0 to 2147483647"},
        // Numbers no int holds: converting them was undefined behaviour before the range check.
        BrokenCase{"HugeWait", R"({"TimeFreeWaitRoll": 1e300, "ListDataRewrds": []})",
                   "TimeFreeWaitRoll must be"},
        BrokenCase{"TurnsPastAnyInt", R"({"NumberSpinDaily": 18446744073709551616, "ListDataRewrds": []})",
                   "NumberSpinDaily must be"},
        BrokenCase{"FractionOfAPrize", R"({"ListDataRewrds": [{"Type": "GOLD", "Amount": 2.5}]})",
                   "Amount must be"},
        BrokenCase{"UnknownPrize", R"({"ListDataRewrds": [{"Type": "CAR"}]})", "unknown prize type"},
        BrokenCase{"SevenSlots", R"({"ListDataRewrds": [{},{},{},{},{},{},{}]})", "8 slots"}),
    [](const auto& info) { return std::string(info.param.name); });

// Of five entries three are dropped: id 1 for its unknown unlock type, 4294967296 because it does
// not fit an int (cut to 32 bits it would pass for id 0), and id 3 for its price. The problems
// come in the order of the entries.
TEST(RewardTables, ABrokenSkinEntryIsLeftOutAndTheRestKept) {
    SdkTest::TempDir dir;
    const auto file = dir.path() / "DataShopSkin.json";
    std::ofstream(file) << R"({"Boy": [{"idSkin": 0}, {"idSkin": 1, "typeUnlock": ["GEMS"]},
                                       {"idSkin": 2, "typeUnlock": ["COIN", "VIDEO"], "numberCoinUnlock": 900},
                                       {"idSkin": 4294967296}, {"idSkin": 3, "numberCoinUnlock": -1e300}]})";
    Database::ContentProblems problems;
    const DataShopSkin shop = DataShopSkin::Load(file, problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].reason.find("GEMS"), std::string::npos);
    EXPECT_NE(problems[1].reason.find("idSkin must be a whole number"), std::string::npos)
        << problems[1].reason;
    EXPECT_NE(problems[2].reason.find("numberCoinUnlock must be a whole number"), std::string::npos)
        << problems[2].reason;
    const auto& boy = shop.GetDataShop(TypeEquipment::Boy);
    // Ids 0 and 2 remain, so index 1 now holds skin 2: after a dropped entry a position in the
    // list is no longer the skin's id.
    ASSERT_EQ(boy.size(), 2u);
    EXPECT_EQ(boy[1].typeUnlock, TypeUnlockSkin::COIN | TypeUnlockSkin::VIDEO);
    EXPECT_EQ(boy[1].numberCoinUnlock, 900);
}

// The missing Spin texts are reported, yet the Open_App texts that did parse stay usable.
TEST(RewardTables, NotificationsNeedSpinTexts) {
    SdkTest::TempDir dir;
    const auto file = dir.path() / "DataNotification.json";
    std::ofstream(file) << R"({"Open_App": {"ListTitles": ["a"], "ListContents": ["b"]}})";
    Database::ContentProblems problems;
    const DataNotification texts = DataNotification::Load(file, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].reason.find("Spin"), std::string::npos);
    EXPECT_EQ(texts.DictDataNoti.count(TypeNoti::Open_App), 1u);
}

// Days count from 1, hence gold[day - 1]. The gift waits checked here grow by 300 s a box, 12 ×
// 300 = 3600 for the twelfth, and the thirteenth jumps to 86400 s, a full day.
TEST(RewardRules, DailyGoldAndGiftWaits) {
    const int gold[] = {500, 1000, 1500, 2000, 2500, 3000, 5000};
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(UIDailyRewardItem::CoinOfDay(day), gold[day - 1]);
    EXPECT_EQ(GiftBox::WaitSeconds(1), 300);
    EXPECT_EQ(GiftBox::WaitSeconds(2), 600);
    EXPECT_EQ(GiftBox::WaitSeconds(12), 3600);
    EXPECT_EQ(GiftBox::WaitSeconds(13), 86400);
}

}  // namespace
