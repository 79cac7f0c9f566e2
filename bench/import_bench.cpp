// Reading the players' own chart files: a step chart and a 4-key mania file of a given number of
// notes (generated here, a note a row with a tempo change every 64 bars), so
// that the cost per note shows whether reading stays linear as charts grow.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "game/content/import/ManiaChartReader.h"
#include "game/content/import/StepChartReader.h"

namespace {

// Sixteenth notes at 600 to 699 BPM: a million notes are heard within a day, as the reader asks.
std::string StepChart(int64_t notes) {
    std::string text = "#TITLE:Long;\n#MUSIC:long.ogg;\n#OFFSET:0;\n#BPMS:0=600";
    const int64_t bars = (notes + 15) / 16;
    for (int64_t bar = 64; bar < bars; bar += 64)
        text += fmt::format(",\n{}=6{:02}", bar * 4, bar / 64 % 100);
    text += ";\n#NOTES:\n     dance-single:\n     :\n     Hard:\n     9:\n     0,0,0,0,0:\n";
    const char* rows[4] = {"1000\n", "0100\n", "0010\n", "0001\n"};
    for (int64_t i = 0; i < notes; ++i) {
        text += rows[i % 4];
        if (i % 16 == 15 && i + 1 < notes) text += ",\n";
    }
    const int64_t rest = (16 - notes % 16) % 16;  // the last bar filled out with empty rows
    for (int64_t i = 0; i < rest; ++i) text += "0000\n";
    return text + ";\n";
}

// Notes spread over the hour a mania chart may last.
std::string ManiaChart(int64_t notes) {
    std::string text =
        "osu file format v14\n[General]\nAudioFilename: long.ogg\nMode: 3\n[Metadata]\nTitle:Long\n"
        "Version:Hard\n[Difficulty]\nCircleSize:4\n[TimingPoints]\n0,500,4,1,0,100,1,0\n[HitObjects]\n";
    const int64_t spacingMs = std::max<int64_t>(1, 3'000'000 / notes);
    for (int64_t i = 0; i < notes; ++i)
        text += fmt::format("{},192,{},1,0,0:0:0:0:\n", 64 + 128 * (i % 4), i * spacingMs);
    return text;
}

void SetCounters(benchmark::State& state, int64_t notes, size_t read, size_t bytes) {
    if (read != size_t(notes)) state.SkipWithError("the chart did not read whole");
    state.SetItemsProcessed(state.iterations() * notes);
    state.counters["bytes"] = double(bytes);
    state.counters["per_note"] = benchmark::Counter(
        double(notes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadStepChart(benchmark::State& state) {
    const std::string text = StepChart(state.range(0));
    size_t read = 0;
    for (auto _ : state) {
        auto song = Kestrel::Import::StepChartReader::Read(text, "long.sm");
        read = song.charts.empty() ? 0 : song.charts[0].notes.size();
        benchmark::DoNotOptimize(song);
    }
    SetCounters(state, state.range(0), read, text.size());
}
BENCHMARK(BM_ReadStepChart)->Arg(40'000)->Arg(160'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ReadManiaChart(benchmark::State& state) {
    const std::string text = ManiaChart(state.range(0));
    size_t read = 0;
    for (auto _ : state) {
        auto chart = Kestrel::Import::ManiaChartReader::Read(text, "long.osu");
        read = chart.song.charts.empty() ? 0 : chart.song.charts[0].notes.size();
        benchmark::DoNotOptimize(chart);
    }
    SetCounters(state, state.range(0), read, text.size());
}
BENCHMARK(BM_ReadManiaChart)->Arg(40'000)->Arg(160'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
