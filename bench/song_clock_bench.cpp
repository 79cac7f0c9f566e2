// The song clock's cost per frame: one Advance, free running (headless) and locked to a device
// reading, and the reading itself (the mixer's sequence-locked output record).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/audio/Mixer.h"
#include "game/gameplay/SongClock.h"

namespace {

constexpr int64_t FRAME_NS = 16'666'667;

void BM_SongClockFreeRunning(benchmark::State& state) {
    Kestrel::Zik::SongClock clock;
    clock.Begin(-5.0, 0);
    int64_t stamp = 0;
    for (auto _ : state) {
        stamp += FRAME_NS;
        clock.Advance(stamp, FRAME_NS, std::nullopt);
        benchmark::DoNotOptimize(clock.Now());
    }
}
BENCHMARK(BM_SongClockFreeRunning);

void BM_SongClockLocked(benchmark::State& state) {
    Kestrel::Zik::SongClock clock;
    clock.Begin(0.0, 0);
    int64_t stamp = 0;
    for (auto _ : state) {
        stamp += FRAME_NS;
        // A reading 3 ms old, 0.4 ms off: the clock pulls towards it.
        const Kestrel::Zik::SongClock::Heard heard{double(stamp - 3'000'000) * 1e-9 + 0.0004,
                                                   stamp - 3'000'000};
        clock.Advance(stamp, FRAME_NS, heard);
        benchmark::DoNotOptimize(clock.Now());
    }
}
BENCHMARK(BM_SongClockLocked);

void BM_MixerOutputReading(benchmark::State& state) {
    Engine::Mixer mixer;
    const int source = mixer.CreateSource();
    mixer.WatchSource(source);
    std::vector<float> out(512 * Engine::Mixer::kChannels);
    mixer.Render(out.data(), 512, 1);
    for (auto _ : state) benchmark::DoNotOptimize(mixer.ReadOutput());
}
BENCHMARK(BM_MixerOutputReading);

}  // namespace
