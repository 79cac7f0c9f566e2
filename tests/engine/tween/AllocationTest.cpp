// The game sizes the library for 200 tweens and 125 sequences at start-up; frames that stay
// within that, with tweens ending, being killed and being made again, must not allocate.
#include "bench/AllocationCounter.h"

#include <array>

#include "TweenTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace Engine::Testing {
namespace {

// 150 tweens and 125 sequences (50 with a tween inside, 75 with only an interval and a
// callback) kept running: whatever ends is made again, and the HUD-style pulses are killed
// and restarted every few frames.
class Churn : public Behaviour {
public:
    std::array<Tween, 150> tweens;
    std::array<Sequence, 125> sequences;
    std::array<float, 150> values{};
    std::array<Transform*, 50> pulsed{};
    int callbacks = 0;
    int tweensAfterUpdate = 0, sequencesAfterUpdate = 0;

protected:
    void Update() override {
        const int frame = int(Time::frameCount());
        for (size_t i = 0; i < tweens.size(); ++i) {
            if (tweens[i].IsActive()) continue;
            float* v = &values[i];
            tweens[i] = Tween::To([v] { return *v; }, [v](float x) { *v = x; }, *v > 0.5f ? 0.0f : 1.0f,
                                  0.1f + 0.01f * float(i % 7))
                            .SetEase(static_cast<Ease>(i % 31))
                            .OnComplete([this] { ++callbacks; });
        }
        for (size_t i = 0; i < sequences.size(); ++i) {
            const bool restart = i < pulsed.size() && (frame + int(i)) % 9 == 0;
            if (sequences[i].IsActive() && !restart) continue;
            sequences[i].Kill();
            if (i < pulsed.size()) {
                Transform* t = pulsed[i];
                t->SetLocalScale({1, 1, 1});
                sequences[i] = Sequence::Create()
                                   .Append(Tween::Scale(t, 1.2f, 0.1f))
                                   .AppendCallback([this] { ++callbacks; })
                                   .SetLoops(2, LoopType::Yoyo);
            } else {
                sequences[i] = Sequence::Create()
                                   .AppendInterval(0.05f + 0.01f * float(i % 5))
                                   .AppendCallback([this] { ++callbacks; })
                                   .SetUpdate(i % 2 == 0);
            }
        }
        tweensAfterUpdate = TweenManager::ActiveTweens();
        sequencesAfterUpdate = TweenManager::ActiveSequences();
    }
};

TEST_F(TweenTest, SteadyStateWithinCapacityAllocatesNothing) {
    auto* churn = GameObject::Create("churn")->AddComponent<Churn>();
    for (auto& t : churn->pulsed) t = GameObject::Create("pulse")->transform();
    app.RunFrames(120);                        // warm up: every pool and list at its working size
    EXPECT_EQ(churn->tweensAfterUpdate, 200);  // 150 alone, 50 inside sequences
    EXPECT_EQ(churn->sequencesAfterUpdate, 125);
    const int before = churn->callbacks;
    LogCapture log;
    AllocationCounter::Mark();
    app.RunFrames(600);
    EXPECT_EQ(AllocationCounter::Allocations(), 0u) << AllocationCounter::Bytes() << " bytes";
    EXPECT_GT(churn->callbacks, before + 1000);
    EXPECT_EQ(log.Text(), "");  // no capacity warning
}

}  // namespace
}  // namespace Engine::Testing
