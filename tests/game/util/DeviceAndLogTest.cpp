/*
 * Checks which vibration requests get through the player's setting, how the record of requests
 * stays bounded, and which Logger calls reach the crash log. Requests are read back from
 * VibrationService and crash lines from a fake installed in SdkServices. Both are static, so each
 * test clears or uninstalls what it used before the next one runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Vibration.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/Vibration.h"
#include "game/player/PlayerDataManager.h"
#include "game/util/Logger.h"
#include "sdk/SdkServices.h"

namespace {

using Kestrel::Utils::Vibration;

TEST(VibrationTest, ASingleVibrationHonoursThePlayersSetting) {
    Engine::Application app;
    Engine::PlayerPrefs::Install(std::make_shared<Engine::MemoryKeyValueStore>());
    Engine::VibrationService::ClearRequests();
    Vibration::Vibrate(55);  // no player record yet: no setting to honour
    EXPECT_TRUE(Engine::VibrationService::Requests().empty());

    auto* player = Engine::GameObject::Create("Player")->AddComponent<Kestrel::Zik::PlayerDataManager>();
    Vibration::Vibrate(55);  // on by default
    player->SetVibrationSetting(false);
    Vibration::Vibrate(40);
    Vibration::Vibrate({10, 20, 30}, -1);  // patterns do not look at the setting
    player->SetVibrationSetting(true);
    Vibration::Vibrate(40);
    std::vector<int64_t> got;
    for (const auto& r : Engine::VibrationService::Requests()) got.push_back(r.milliseconds);
    // Only a lower bound, since the pattern may add entries of its own between the first and the
    // last request.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), 55);
    EXPECT_EQ(got.back(), 40);
    // 40 was asked for twice, once with the setting off, so exactly one may be recorded.
    EXPECT_EQ(std::count(got.begin(), got.end(), 40), 1);
    Engine::VibrationService::ClearRequests();
    Engine::PlayerPrefs::Install(nullptr);
}

TEST(VibrationTest, TheRecordKeepsTheLatestRequestsAndStaysBounded) {
    Engine::VibrationService::ClearRequests();
    const size_t cap = Engine::VibrationService::kKeptRequests;
    // Each duration is its own sequence number, so the kept entries show which requests were
    // dropped. The count overruns the room several times.
    for (size_t i = 1; i <= 5 * cap + 7; ++i) Engine::VibrationService::Vibrate(int64_t(i));
    const auto& kept = Engine::VibrationService::Requests();
    ASSERT_LE(kept.size(), cap);
    // The lower bound of half the room lets old entries be dropped in batches rather than one at a
    // time.
    ASSERT_GE(kept.size(), cap / 2);
    EXPECT_EQ(kept.back().milliseconds, int64_t(5 * cap + 7));
    // Steps of exactly one prove that only the oldest entries went and that none is missing in
    // between.
    for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i].milliseconds, kept[i - 1].milliseconds + 1);
    EXPECT_EQ(kept.capacity(), cap);  // never grew past its room
    Engine::VibrationService::ClearRequests();
}

// Writes each call as a text line into a vector that it does not own. The vector must outlive the
// installed services, which is why the test declares it first and uninstalls before it ends.
class FakeCrashLog final : public CorvidTeam::Sdk::ICrashLog {
public:
    std::vector<std::string>* lines;
    explicit FakeCrashLog(std::vector<std::string>* l) : lines(l) {}
    void SetCollectionEnabled(bool) override {}
    void Log(const std::string& m) override { lines->push_back("log:" + m); }
    void RecordException(const std::string& type, const std::string& m) override {
        lines->push_back("exception:" + type + ":" + m);
    }
    void SetCustomKey(const std::string&, const std::string&) override {}
};

TEST(LoggerTest, LinesAndExceptionsReachTheCrashLogWarningsDoNot) {
    std::vector<std::string> lines;
    auto services = std::make_unique<CorvidTeam::Sdk::SdkServices>();
    services->crashLog = std::make_unique<FakeCrashLog>(&lines);
    CorvidTeam::Sdk::SdkServices::Install(std::move(services));
    using Kestrel::Utilities::Logger;
    Logger::Log("opened the shop");
    Logger::LogWarning("ignored");
    // The explicit std::string selects the text overload, which stays out of the crash log. The
    // exception overload below records the type name and the message.
    Logger::LogError(std::string("ignored too"));
    Logger::LogError(std::out_of_range("index 7"));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"log:opened the shop", "exception:std::out_of_range:index 7"}));
    CorvidTeam::Sdk::SdkServices::Uninstall();
}

}  // namespace
