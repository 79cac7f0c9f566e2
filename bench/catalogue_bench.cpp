// Building the pure catalogue from the shipped assets: reading and validating every description
// and chart and running the authoring step, without decoding audio. Reported per song.
#include <benchmark/benchmark.h>

#include <cstdlib>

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
