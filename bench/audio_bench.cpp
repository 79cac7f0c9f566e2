// What the audio path costs: decoding a song, and mixing one device buffer.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/Mixer.h"

namespace {

// Two minutes of something music-like (chords and a little noise) so Vorbis works as hard as on a song.
std::string SongFile(int rate) {
    auto path =
        std::filesystem::temp_directory_path() / ("kestrel_bench_song_" + std::to_string(rate) + ".ogg");
    if (std::filesystem::exists(path)) return path.string();
    const int64_t frames = int64_t(120) * rate;
    std::vector<float> s(size_t(frames) * 2);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-0.02f, 0.02f);
    for (int64_t i = 0; i < frames; ++i) {
        double t = double(i) / rate;
        double chord = 0.2 * std::sin(2 * std::numbers::pi * 220 * t) +
                       0.15 * std::sin(2 * std::numbers::pi * 277.2 * t) +
                       0.1 * std::sin(2 * std::numbers::pi * 329.6 * t) +
                       0.2 * std::sin(2 * std::numbers::pi * 55 * t);
        s[size_t(i) * 2] = float(chord) + noise(rng);
        s[size_t(i) * 2 + 1] = float(chord) + noise(rng);
    }
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // In blocks: the Vorbis encoder sizes its buffers by the write.
    for (int64_t at = 0; at < frames; at += 4096)
        sf_writef_float(f, s.data() + at * 2, std::min<int64_t>(4096, frames - at));
    sf_close(f);
    return path.string();
}

void BM_DecodeTwoMinuteOgg(benchmark::State& state) {
    const int rate = int(state.range(0));
    const std::string path = SongFile(rate);
    for (auto _ : state) {
        auto r = Engine::AudioDecoder::DecodeFile(path);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(r.data.samples.data());
    }
}
BENCHMARK(BM_DecodeTwoMinuteOgg)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One 1024-frame device callback with `voices` looping sources sounding (a song is two of them).
void BM_MixerCallback(benchmark::State& state) {
    const int voices = int(state.range(0));
    Engine::Mixer mixer;
    std::vector<float> samples(size_t(44100) * 10 * 2, 0.1f);
    auto clip = Engine::AudioClip::Create("c", samples, 2, 44100);
    std::vector<std::unique_ptr<Engine::AudioPlayback>> sources;
    for (int i = 0; i < voices; ++i) {
        auto& p = sources.emplace_back(std::make_unique<Engine::AudioPlayback>(mixer));
        p->SetClip(clip);
        p->SetLoop(true);
        p->SetVolume(0.7f);
        p->Play();
    }
    mixer.Commit();
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = voices;
}
BENCHMARK(BM_MixerCallback)->Arg(0)->Arg(2)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
