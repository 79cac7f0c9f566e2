// A whole engine frame: 1,000 updating behaviours, then a steady battle-like frame with routines
// waiting on shared wait objects, tweens within capacity and pooled objects being reused.
// Allocations per frame should read 0 in the steady state.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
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

class Mover : public Behaviour {
protected:
    void Update() override {
        Vector3 p = transform()->localPosition();
        p.y += 100 * Time::deltaTime();
        if (p.y > 1920) p.y = 0;
        transform()->SetLocalPosition(p);
    }
};

void BM_Frame1000Behaviours(benchmark::State& state) {
    Application app;
    for (int i = 0; i < 1000; ++i) GameObject::Create("note")->AddComponent<Mover>();
    app.RunFrames(10);
    AllocationCounter::Mark();
    for (auto _ : state) app.RunFrame();
    Report(state);
}
BENCHMARK(BM_Frame1000Behaviours);

// Shared waits, as the game's cached waits hand out: one object per duration.
const WaitForSeconds kBeat{0.1f};
const WaitForSeconds kBar{0.4f};
const WaitForSecondsRealtime kClock{1.0f};

// Waits on the shared objects forever and pulses a label on every beat.
class Beater : public Behaviour {
public:
    Transform* label = nullptr;
    Tween pulse;
    int beats = 0;

protected:
    void Start() override {
        StartCoroutine(OnBeat());
        StartCoroutine(OnBar());
    }
    Routine OnBeat() {
        for (;;) {
            co_await kBeat;
            ++beats;
            pulse.Kill();
            label->SetLocalScale({1, 1, 1});
            pulse = Tween::Scale(label, 1.2f, 0.05f).SetLoops(2, LoopType::Yoyo);
        }
    }
    Routine OnBar() {
        for (;;) {
            co_await kBar;
            co_await kClock;
            co_await NextFrame{};
        }
    }
};

// Notes come from a pool: reactivated at the top, moved down, parked when they pass the line.
class NoteLane : public Behaviour {
public:
    std::vector<GameObject*> parked;
    std::vector<GameObject*> live;
    int spawnEvery = 3;

protected:
    void Update() override {
        if (Time::frameCount() % spawnEvery == 0 && !parked.empty()) {
            GameObject* note = parked.back();
            parked.pop_back();
            note->transform()->SetLocalPosition({0, 0, 0});
            note->SetActive(true);
            live.push_back(note);
        }
        for (size_t i = 0; i < live.size();) {
            GameObject* note = live[i];
            Vector3 p = note->transform()->localPosition();
            p.y += 768 * Time::deltaTime();
            note->transform()->SetLocalPosition(p);
            if (p.y > 1920) {
                note->SetActive(false);
                parked.push_back(note);
                live[i] = live.back();
                live.pop_back();
            } else {
                ++i;
            }
        }
    }
};

void BM_SteadyStateFrame(benchmark::State& state) {
    Application app;
    TweenManager::SetCapacity(200, 125);
    for (int i = 0; i < 1000; ++i) GameObject::Create("note")->AddComponent<Mover>();
    std::vector<Beater*> beaters;
    for (int i = 0; i < 100; ++i) {
        auto* go = GameObject::Create("beater");
        auto* b = go->AddComponent<Beater>();
        b->label = GameObject::Create("label", go->transform())->transform();
        beaters.push_back(b);
    }
    // Looping UI sequences alongside the beat pulses: 100 + 75 tweens, 75 sequences.
    for (int i = 0; i < 75; ++i) {
        Transform* t = GameObject::Create("glow")->transform();
        Sequence::Create()
            .Append(Tween::LocalMoveY(t, 50.0f, 0.3f))
            .AppendInterval(0.1f)
            .AppendCallback([] {})
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (int lane = 0; lane < 4; ++lane) {
        auto* laneObject = GameObject::Create("lane");
        auto* l = laneObject->AddComponent<NoteLane>();
        l->parked.reserve(64);
        l->live.reserve(64);
        for (int i = 0; i < 64; ++i) {
            auto* note = GameObject::Create("pooled", laneObject->transform());
            note->AddComponent<Mover>();
            note->SetActive(false);
            l->parked.push_back(note);
        }
    }
    app.RunFrames(300);  // every pool, list and coroutine frame at its working size
    AllocationCounter::Mark();
    for (auto _ : state) app.RunFrame();
    Report(state);
    int beats = 0;
    for (auto* b : beaters) beats += b->beats;
    state.counters["beats"] = beats;
    state.counters["tweens"] = TweenManager::ActiveTweens();
    state.counters["sequences"] = TweenManager::ActiveSequences();
}
BENCHMARK(BM_SteadyStateFrame);

}  // namespace
