// A held note scores a tick every 0.09 s of song time, counted from its press and paid up to the
// moment the hold ends (its trail runs out, or the press is let go), so the same hold pays the
// same ticks at the same moments at 30, 60 and 144 frames a second.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/FrameClock.h"
#include "tests/game/gameplay/BattleFixture.h"

namespace Kestrel::Testing {
namespace {

class SteadyFrames final : public Engine::FrameClock {
public:
    explicit SteadyFrames(int fps) : ns_(1'000'000'000 / fps) {}
    int64_t NextDeltaNs() override { return ns_; }

private:
    int64_t ns_;
};

class HoldTicks : public BattleFixture, public ::testing::WithParamInterface<int> {
protected:
    void Configure(Scenes::SessionOptions& options) override {
        const int fps = GetParam();
        options.clock = [fps] { return std::make_unique<SteadyFrames>(fps); };
    }
    // The song times of the ticks recorded on `lane` since the press at `from`.
    std::vector<double> Ticks(int lane, double from) const {
        std::vector<double> out;
        for (const Zik::LanePress& p : Zik::GameplayManager::Instance()->Recorder().Recording().presses)
            if (p.kind == Zik::LanePress::Kind::HoldTick && p.lane == lane && p.songTime > from)
                out.push_back(p.songTime);
        return out;
    }
    static void ExpectEvery90Ms(const std::vector<double>& ticks, double from, size_t count) {
        ASSERT_EQ(ticks.size(), count);
        for (size_t k = 0; k < ticks.size(); ++k)
            EXPECT_NEAR(ticks[k], from + double(k + 1) * 0.09, 1e-9) << "tick " << k + 1;
    }
};

TEST_P(HoldTicks, EveryNinetyMillisecondsOfSongTimeUpToTheHoldsEnd) {
    StartBattle();
    ASSERT_TRUE(session->RunUntil([this] { return gm().MusicTime() > 0.5; }, 10));
    const double speed = -double(gm().SpeedDefault * gm().SongDiffData()->speed);

    // Held to its end: the trail is 0.95 s of fall long, so 10 ticks (0.90 s), however the
    // frames fall around its end.
    MusicNote* held = PlaceNote(2, 0, 1000);
    const int before = gm().Score();
    button(2).PressDown();
    const double pressed = gm().MusicTime();
    ASSERT_TRUE(session->RunUntil([&] { return !held->isActiveAndEnabled(); }, 3));
    EXPECT_NEAR(held->lengthAlive / speed, 0.95, 1e-6);
    ExpectEvery90Ms(Ticks(2, pressed), pressed, 10);
    EXPECT_EQ(gm().Score() - before, 600 + 10 * 10);
    button(2).PressUp();

    // Let go 0.5 s in (at the frame nearest it): the ticks due by the release, and no more.
    PlaceNote(1, 0, 3000);
    button(1).PressDown();
    const double from = gm().MusicTime();
    session->RunUntil([&] { return gm().MusicTime() >= from + 0.5; }, 2);
    button(1).PressUp();
    const double released = gm().MusicTime();
    session->RunFrames(10);
    ExpectEvery90Ms(Ticks(1, from), from, size_t(std::floor((released - from) / 0.09 + 1e-9)));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HoldTicks, ::testing::Values(30, 60, 144),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace Kestrel::Testing
