// Presses are judged at the moment they happened, not at the frame that handles them: lane keys
// stamped at known moments inside 33 ms frames, each against a note placed to arrive at a known
// time, give the signed error of the true press within 1 ms and the rating of the distance table
// at that moment.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameClock.h"
#include "engine/input/Input.h"
#include "tests/game/gameplay/BattleFixture.h"

namespace Kestrel::Testing {
namespace {

constexpr int64_t FRAME_NS = 33'000'000;

class ThirtyThreeMsFrames final : public Engine::FrameClock {
public:
    int64_t NextDeltaNs() override { return FRAME_NS; }
};

class PressTiming : public BattleFixture {
protected:
    void Configure(Scenes::SessionOptions& options) override {
        options.clock = [] { return std::make_unique<ThirtyThreeMsFrames>(); };
    }
};

// Points of the distance table for a press `errorSeconds` from the note at `speed` units a second.
int Points(double errorSeconds, double speed) {
    const double dis = std::fabs(errorSeconds) * speed;
    return dis <= 64 ? 600 : dis <= 176 ? 400 : dis < 256 ? 200 : -100;
}

TEST_F(PressTiming, LaneKeysAreJudgedAtTheirOwnMomentInsideTheFrame) {
    ShowBattleScreen();
    StartBattle();
    ASSERT_TRUE(session->RunUntil([this] { return gm().MusicTime() > 0.5; }, 10));  // the countdown is gone
    const double speed = -double(gm().SpeedDefault * gm().SongDiffData()->speed);
    std::vector<std::pair<int, float>> judged;
    gm().OnHitTiming.Subscribe([&](int lane, float error) { judged.push_back({lane, error}); });

    struct Press {
        int lane;
        Engine::Key key;
        double inFrameMs;  // after the previous frame's stamp: 0 and 33 are the frame's two ends
        double errorMs;    // the true press minus the note's arrival (negative: early)
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;  // all in one frame
    };
    const Case cases[] = {
        {"early in its frame, early to the note", {{0, Engine::Key::D, 1, -60}}},
        {"late in its frame, late to the note", {{1, Engine::Key::F, 32, 70}}},
        {"at the frame's start", {{2, Engine::Key::J, 0, -20}}},
        {"at the frame's end", {{3, Engine::Key::K, 33, 20}}},
        {"a perfect press at the start of a long frame", {{0, Engine::Key::D, 2, 0}}},
        {"two lanes in one frame", {{1, Engine::Key::F, 3, -150}, {2, Engine::Key::J, 29, 110}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm().ClearCurrentNotes();
        judged.clear();
        // Notes placed now, each to arrive where its press should find it; the presses are
        // delivered in the next frame, as events that came in between are.
        const int64_t frameStart = Engine::Time::frameStampNanoseconds();
        const double songNow = gm().MusicTime();
        for (const Press& p : c.presses) {
            const double pressSong = songNow + p.inFrameMs / 1000.0;
            const double arrival = pressSong - p.errorMs / 1000.0;
            PlaceNote(p.lane, float((arrival - songNow) * speed));
        }
        const int score = gm().Score();
        Engine::Application& app = session->app();
        int feed = -1;
        feed = app.AddParticipant(Engine::FramePhase::PlatformEvents, [&] {
            for (const Press& p : c.presses)
                session->input().KeyDown(p.key, false, frameStart + int64_t(p.inFrameMs * 1e6));
            app.RemoveParticipant(feed);
        });
        session->RunFrame();
        ASSERT_EQ(Engine::Time::frameStampNanoseconds(), frameStart + FRAME_NS);
        for (const Press& p : c.presses) session->input().KeyUp(p.key);

        ASSERT_EQ(judged.size(), c.presses.size())
            << "presses that reached the button: " << button(c.presses[0].lane).PressCount();
        int expectedPoints = 0;
        for (size_t i = 0; i < c.presses.size(); ++i) {
            EXPECT_EQ(judged[i].first, c.presses[i].lane);
            EXPECT_NEAR(judged[i].second * 1000.0, c.presses[i].errorMs, 1.0) << "press " << i;
            expectedPoints += Points(c.presses[i].errorMs / 1000.0, speed);
        }
        EXPECT_EQ(gm().Score() - score, expectedPoints);
        session->RunFrame();
    }
}

}  // namespace
}  // namespace Kestrel::Testing
