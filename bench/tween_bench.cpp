// Cost of the tween library per frame at the game's working size: 200 tweens (some inside
// sequences) and 125 sequences, as looping animations and as tweens that end, get killed and
// are made again. Allocations per frame should read 0.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace Engine;

namespace {

// Read both figures before touching the counter map: inserting into it allocates.
void Report(benchmark::State& state) {
    const double allocations = double(AllocationCounter::Allocations());
    const double bytes = double(AllocationCounter::Bytes());
    state.counters["allocs/frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["bytes/frame"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}

// 75 looping tweens and 125 looping sequences with one tween each: nothing is ever made again.
void BM_LoopingTweensFrame(benchmark::State& state) {
    Application app;
    TweenManager::SetCapacity(200, 125);
    std::array<float, 75> values{};
    std::array<Transform*, 125> targets{};
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.2f + 0.01f * float(i % 10))
            .SetEase(static_cast<Ease>(i % 31))
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        targets[i] = GameObject::Create("t")->transform();
        Sequence::Create()
            .Append(Tween::Scale(targets[i], 1.2f, 0.15f))
            .AppendInterval(0.05f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(i % 2 == 0);
    }
    app.RunFrames(10);
    AllocationCounter::Mark();
    for (auto _ : state) app.RunFrame();
    Report(state);
    state.counters["tweens"] = TweenManager::ActiveTweens();
    state.counters["sequences"] = TweenManager::ActiveSequences();
}
BENCHMARK(BM_LoopingTweensFrame);

// Short tweens and sequences that end and are made again in Update, and pulses killed and
// restarted, as the HUD does on every hit.
class Churn : public Behaviour {
public:
    std::array<Tween, 100> tweens;  // + 2 in each of the 50 pulses: 200
    std::array<Sequence, 125> sequences;
    std::array<float, 100> values{};
    std::array<Transform*, 50> pulsed{};
    int callbacks = 0;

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
                sequences[i] = Sequence::Create()
                                   .Append(Tween::Scale(pulsed[i], 1.2f, 0.1f))
                                   .Append(Tween::Scale(pulsed[i], 1.0f, 0.05f))
                                   .AppendCallback([this] { ++callbacks; });
            } else {
                sequences[i] =
                    Sequence::Create().AppendInterval(0.05f + 0.01f * float(i % 5)).AppendCallback([this] {
                        ++callbacks;
                    });
            }
        }
    }
};

void BM_ChurningTweensFrame(benchmark::State& state) {
    Application app;
    TweenManager::SetCapacity(200, 125);
    auto* churn = GameObject::Create("churn")->AddComponent<Churn>();
    for (auto& t : churn->pulsed) t = GameObject::Create("pulse")->transform();
    app.RunFrames(120);
    const int before = churn->callbacks;
    AllocationCounter::Mark();
    for (auto _ : state) app.RunFrame();
    Report(state);
    state.counters["callbacks/frame"] =
        benchmark::Counter(double(churn->callbacks - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChurningTweensFrame);

// The frame loop alone, to read the two above against.
void BM_EmptyFrame(benchmark::State& state) {
    Application app;
    app.RunFrames(10);
    AllocationCounter::Mark();
    for (auto _ : state) app.RunFrame();
    Report(state);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
