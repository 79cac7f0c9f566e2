// The object pool per call: a spawn and a despawn of a warm pool (a note-like object: UI rect,
// image, a behaviour that switches on and off with it), a burst of spawns then the matching
// despawns as a battle does with its notes, and for comparison making the object from its
// template as a cold pool must. Allocations per call should read 0 for the warm cases.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "game/core/SimplePool.h"
#include "game/core/TemplateStorage.h"

using namespace Engine;

namespace {

// Read both figures before touching the counter map: inserting into it allocates.
void Report(benchmark::State& state, double callsPerIteration) {
    const double allocations = double(AllocationCounter::Allocations());
    const double bytes = double(AllocationCounter::Bytes());
    const double calls = double(state.iterations()) * callsPerIteration;
    state.counters["allocs/call"] = allocations / calls;
    state.counters["bytes/call"] = bytes / calls;
}

class Falling : public Behaviour {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

GameObject* MakeNote(Transform* parent) {
    GameObject* go = GameObject::CreateUI("Note", parent);
    go->rectTransform()->Place({0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {180, 180});
    go->AddComponent<UI::Image>();
    go->AddComponent<Falling>();
    GameObject* child = GameObject::CreateUI("Glow", go->transform());
    child->AddComponent<UI::Image>();
    return go;
}

struct Scene {
    Application app;
    Template note{"Bench/Note", MakeNote};
    Scene() {
        GameObject::Create("TemplateStorage")->AddComponent<Kestrel::TemplateStorage>();
        SimplePool::ClearPool();
    }
    ~Scene() { SimplePool::ClearPool(); }
};

void BM_SpawnDespawnWarm(benchmark::State& state) {
    Scene scene;
    SimplePool::Preload(&scene.note, 8);
    for (int i = 0; i < 100; ++i) SimplePool::Despawn(SimplePool::Spawn(&scene.note));  // warm
    AllocationCounter::Mark();
    for (auto _ : state) {
        GameObject* go = SimplePool::Spawn(&scene.note, Vector3{540, 0, 0}, Vector3{});
        benchmark::DoNotOptimize(go);
        SimplePool::Despawn(go);
    }
    Report(state, 2);
}
BENCHMARK(BM_SpawnDespawnWarm);

// A burst of `n` live at once, then all of them back: the pool's queue cycles through its ring.
void BM_SpawnBurstThenDespawn(benchmark::State& state) {
    const int n = int(state.range(0));
    Scene scene;
    SimplePool::Preload(&scene.note, n);
    std::vector<GameObject*> live;
    live.reserve(size_t(n));
    for (int round = 0; round < 3; ++round) {  // warm
        for (int i = 0; i < n; ++i) live.push_back(SimplePool::Spawn(&scene.note));
        for (GameObject* go : live) SimplePool::Despawn(go);
        live.clear();
    }
    AllocationCounter::Mark();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) live.push_back(SimplePool::Spawn(&scene.note));
        for (GameObject* go : live) SimplePool::Despawn(go);
        live.clear();
    }
    Report(state, 2.0 * n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpawnBurstThenDespawn)->Arg(16)->Arg(64)->Arg(256);

// What a pool saves: the object made from its template and destroyed again each time.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    Scene scene;
    AllocationCounter::Mark();
    for (auto _ : state) {
        GameObject* go = Instantiate(scene.note);
        benchmark::DoNotOptimize(go);
        Object::DestroyImmediate(go);
    }
    Report(state, 1);
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace
