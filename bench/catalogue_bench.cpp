// Building the pure catalogue from the shipped assets: reading and validating every description
// and chart and running the authoring step, without decoding audio. Reported per song. And the
// whole of what the content database reads at start-up, the largest step before the lobby.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/content/DatabaseManager.h"
#include "game/content/chart/Catalogue.h"
#include "game/content/chart/SongJson.h"

namespace {

// The assets beside this source file, unless KESTREL_ASSETS names others.
const std::filesystem::path ASSETS =
    std::getenv("KESTREL_ASSETS") ? std::filesystem::path(std::getenv("KESTREL_ASSETS"))
                                  : std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

void BM_LoadCatalogue(benchmark::State& state) {
    size_t songs = 0;
    for (auto _ : state) {
        auto cat = Kestrel::Database::Catalogue::Load(ASSETS);
        songs = cat.songs.size();
        benchmark::DoNotOptimize(cat);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * songs));
    state.counters["songs"] = double(songs);
    // Seconds per song: the figure to hold against a frame (16.7 ms).
    state.counters["per_song"] = benchmark::Counter(
        double(songs), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// The content database's start-up read, as the master scene's build runs it: the catalogue, both
// tracks' lengths of every song, every skeleton and the tables.
void BM_LoadContent(benchmark::State& state) {
    Engine::Application app;
    for (auto _ : state) {
        Engine::GameObject* data = nullptr;
        {
            Engine::BuildScope scope;  // as in the scene: the content is read before the database wakes
            data = Engine::GameObject::Create("Data");
            auto problems = data->AddComponent<Kestrel::Zik::DatabaseManager>()->LoadContent(ASSETS);
            benchmark::DoNotOptimize(problems);
        }
        state.PauseTiming();
        Engine::Object::DestroyImmediate(data);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond)->UseRealTime();

// One hard chart: parse plus authoring step.
void BM_ParseHardChart(benchmark::State& state) {
    const auto path = ASSETS / "songs/signal_flare/hard.json";
    for (auto _ : state) {
        auto chart = Kestrel::Database::SongJson::Load(path);
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(BM_ParseHardChart)->Unit(benchmark::kMicrosecond);

}  // namespace
