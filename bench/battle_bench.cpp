// One battle frame at the densest moment of the catalogue's hardest charts: the whole game runs
// headless (real scenes, the lane buttons pressed through pointer events as a perfect player
// would), and the frames around the moment when the most notes are on screen are measured, both
// without drawing (the headless run) and drawn by the software renderer (a screenshot run).
// Once the pools are warm a battle frame allocates nothing: allocs/frame must read 0.
// Under `valgrind --tool=callgrind --collect-atstart=no` only the measured frames are counted
// (measuredFrames of them, every repetition's), so the instructions of one frame are the total
// over that. The headless run reads its tracks for their lengths alone, as the program does;
// BM_BattleFrameMixed decodes them and so also mixes them in the frame (a window mixes them on
// the audio thread).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "bench/AllocationCounter.h"
#include "bench/PerfectFingers.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MusicNote.h"
#include "game/gameplay/UIGameplayManager.h"

using namespace Kestrel;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Under callgrind started with --collect-atstart=no, instructions are counted only while one of
// these lives (each measured frame, and nothing of the benchmark's own book-keeping around it);
// elsewhere it does nothing. The count over a run divided by the frames measured is a frame's
// instructions.
class CountInstructions {
public:
    CountInstructions() { Toggle(); }
    ~CountInstructions() { Stop(); }
    void Stop() {
        if (on_) Toggle();
    }

private:
    void Toggle() {
        on_ = !on_;
#if __has_include(<valgrind/callgrind.h>)
        CALLGRIND_TOGGLE_COLLECT;
#endif
    }
    bool on_ = false;
};
constexpr int WINDOW_FRAMES = 60;  // measured: one second centred on the densest moment
int measuredFrames = 0;            // by every run of the program so far

// The moment of a HARD chart with the most notes (either singer's) on screen at once: a note
// is on screen for one travel time before it reaches the line.
struct Densest {
    std::string song;
    double musicTime = 0;  // seconds: the first note of the crowd reaches the line
    int notes = 0;
};

Densest FindDensest() {
    Densest best;
    const auto& songs = Zik::DatabaseManager::Instance()->GetSongsDictionary();
    for (const auto& [id, song] : songs) {
        const Database::Song& chart = song->GetSongDataDiff(Database::Difficult::HARD);
        if (chart.speed <= 0) continue;
        const double travel = 1920.0 / (768.0 * chart.speed);
        std::vector<double> times;
        for (const auto& section : chart.notes)
            for (const Database::ChartNote& n : section->sectionData)
                times.push_back((n.timeStart - song->timeDataOffset) / 1000.0);
        std::sort(times.begin(), times.end());
        size_t j = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            while (j < times.size() && times[j] < times[i] + travel) ++j;
            if (int(j - i) > best.notes) best = {id, times[i], int(j - i)};
        }
    }
    return best;
}

void BattleFrame(benchmark::State& state, bool drawn, bool mixed) {
    Scenes::SessionOptions options;
    options.assetsDir = KESTREL_SOURCE_DIR "/assets";
    options.offscreenRenderer = drawn;
    options.decodeUnheard = mixed;
    Scenes::GameSession session(options);
    if (drawn && !session.renderer()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    session.Start();
    if (!session.RunUntil(
            [] {
                return Zik::DatabaseManager::Instance() && Zik::DatabaseManager::Instance()->IsInitialzed &&
                       Zik::GameManager::Instance() && Zik::GameplayManager::Instance() &&
                       Zik::UIGameplayManager::Instance();
            },
            60)) {
        state.SkipWithError("the game did not start");
        return;
    }
    session.RunUntil(
        [&] {
            return session.Find("LoadingStartManager/LoadingScreen") == nullptr && !session.app().IsPaused();
        },
        60);
    const Densest densest = FindDensest();
    Zik::GameManager::Instance()->Play(densest.song, Database::Difficult::HARD, false);
    Zik::GameplayManager* gm = Zik::GameplayManager::Instance();
    Bench::PerfectFingers fingers(session.app(), session.input());
    // A first pass through the moment warms every pool (notes, effects, routine frames, touch
    // records) to the crowd it brings; the restarted battle is measured there.
    const double from = densest.musicTime - WINDOW_FRAMES * FRAME / 2;
    const double to = densest.musicTime + WINDOW_FRAMES * FRAME;
    auto reach = [&](double t) {
        return session.RunUntil([&] { return gm->IsPlaying(); }, 30) &&
               session.RunUntil([&] { return gm->MusicTime() >= t; }, densest.musicTime + 30);
    };
    // Drawn: the pictures of the moment (texts at their sizes, effects) are met in the first pass too.
    if (!reach(drawn ? from - 1.0 : to) ||
        (drawn && (session.renderer()->SetDrawingEnabled(true), !reach(to)))) {
        state.SkipWithError("the battle did not reach the moment");
        return;
    }
    if (drawn) session.renderer()->SetDrawingEnabled(false);
    gm->Restart();
    session.RunFrame();
    if (!reach(from)) {
        state.SkipWithError("the restarted battle did not reach the moment");
        return;
    }
    if (drawn) session.renderer()->SetDrawingEnabled(true);
    session.RunFrames(2);

    int live = 0, maxLive = 0;
    AllocationCounter::Mark();
    for (auto _ : state) {
        {
            CountInstructions counted;
            session.RunFrame();
        }
        measuredFrames += 1;
        live = 0;
        for (const auto& ref : gm->CurrentEnemyNotes)
            if (MusicNote* n = ref.Get(); n && n->isActive && !n->playerSection) ++live;
        for (const auto& lane : gm->CurrentPlayerNotes) live += int(lane.size());
        maxLive = std::max(maxLive, live);
    }
    const double allocations = double(AllocationCounter::Allocations());
    const double bytes = double(AllocationCounter::Bytes());
    state.counters["allocs/frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["bytes/frame"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
    state.counters["measuredFrames"] = double(measuredFrames);
    state.counters["liveNotes"] = maxLive;
    state.counters["misses"] = gm->Miss();
    state.SetLabel(densest.song + " HARD at " + std::to_string(densest.musicTime).substr(0, 6) + " s, " +
                   std::to_string(densest.notes) + " notes within a travel time");
}

void BM_BattleFrame(benchmark::State& state) {
    BattleFrame(state, false, false);
}
void BM_BattleFrameMixed(benchmark::State& state) {
    BattleFrame(state, false, true);
}
void BM_BattleFrameDrawn(benchmark::State& state) {
    BattleFrame(state, true, true);
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Iterations(WINDOW_FRAMES)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameMixed)->Iterations(WINDOW_FRAMES)->Repetitions(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameDrawn)->Iterations(WINDOW_FRAMES)->Repetitions(2)->Unit(benchmark::kMicrosecond);
