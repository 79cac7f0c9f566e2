// The on-disk key-value store: what a read and a durable write cost. Every setter commits and
// syncs, so the write figure is the price of one player-data change.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/storage/SqliteKeyValueStore.h"

namespace {
namespace fs = std::filesystem;

// A store in a fresh folder under the temporary directory (set TMPDIR to measure another disk).
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "kestrel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        store_.emplace(Engine::SqliteKeyValueStore::InDirectory(dir_));
        for (int i = 0; i < 500; ++i)
            store_->SetString("Data_song_" + std::to_string(i), std::string(160, 'x'));
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Engine::SqliteKeyValueStore& operator*() { return *store_; }

private:
    fs::path dir_;
    std::optional<Engine::SqliteKeyValueStore> store_;
};

// Wall-clock seconds per call (shown with SI prefixes: 110u is 110 microseconds).
void Report(benchmark::State& state) {
    state.counters["per_call"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SetInt(benchmark::State& state) {
    BenchStore store;
    int v = 0;
    for (auto _ : state) benchmark::DoNotOptimize((*store).SetInt("GOLD", ++v));
    Report(state);
}
BENCHMARK(BM_SetInt)->UseRealTime();

void BM_SetFloat(benchmark::State& state) {
    BenchStore store;
    float v = 0;
    for (auto _ : state) benchmark::DoNotOptimize((*store).SetFloat("revenueAdbanner", v += 0.01f));
    Report(state);
}
BENCHMARK(BM_SetFloat)->UseRealTime();

// The same write while syncs are deferred (as during a battle): it reaches the system, not the disk.
void BM_SetFloatDeferred(benchmark::State& state) {
    BenchStore store;
    (*store).SetSyncDeferred(true);
    float v = 0;
    for (auto _ : state) benchmark::DoNotOptimize((*store).SetFloat("revenueAdbanner", v += 0.01f));
    Report(state);
}
BENCHMARK(BM_SetFloatDeferred)->UseRealTime();

// What ending the deferral costs after a battle's worth of writes.
void BM_SyncAfterDeferredWrites(benchmark::State& state) {
    BenchStore store;
    float v = 0;
    for (auto _ : state) {
        (*store).SetSyncDeferred(true);
        for (int i = 0; i < 8; ++i) (*store).SetFloat("revenueAdbanner", v += 0.01f);
        (*store).SetSyncDeferred(false);
    }
    Report(state);
}
BENCHMARK(BM_SyncAfterDeferredWrites)->UseRealTime();

void BM_SetStringRecord(benchmark::State& state) {
    BenchStore store;
    const std::string head = R"({"IsOwned":true,"ScoreEasy":)";
    const std::string tail =
        R"(,"ScoreNormal":0,"ScoreHard":0,"PlayedAmount":3,"IsHot":false,)"
        R"("IsNew":true,"ScoreMaxEasy":0,"ScoreMaxNormal":0,"ScoreMaxHard":0,"SongID":"Tutorial"})";
    int score = 0;
    // A changed value each time: SQLite skips rewriting an identical row, which would measure nothing.
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            (*store).SetString("Data_song_Tutorial", head + std::to_string(++score) + tail));
    }
    Report(state);
}
BENCHMARK(BM_SetStringRecord)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    (*store).SetInt("GOLD", 250);
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("GOLD"));
    Report(state);
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetString("Data_song_250"));
    Report(state);
}
BENCHMARK(BM_GetString);

void BM_GetMissing(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("DataEquipSkinBoy", -1));
    Report(state);
}
BENCHMARK(BM_GetMissing);

}  // namespace
