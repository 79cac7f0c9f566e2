// One singer's frame: advance the animation state, pose the skeleton, build its triangles. And
// reading a singer's file, the longest single read of the start-up.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace {

void BM_SkeletonFrame(benchmark::State& state) {
    auto data =
        Engine::SkeletonData::Load(std::string(KESTREL_SOURCE_DIR) + "/assets/characters/boy.json").data;
    if (!data) {
        state.SkipWithError("boy.json did not load");
        return;
    }
    Engine::Skeleton skeleton(data);
    Engine::AnimationState anim(data);
    Engine::SkeletonRenderer drawer;
    const char* sings[] = {"iii", "ooo", "aaa", "eee"};
    int frame = 0;
    // The order matters: time moves first, then the animation sets the pose, then world transforms
    // are worked out from that pose, and the triangles are built from those. Another order would
    // draw a stale pose.
    auto step = [&] {
        // A new sing every 12 frames, cross-faded, like a fast chart.
        if (frame % 12 == 0) anim.SetAnimation(0, sings[(frame / 12) % 4], false)->mixDuration = 0.05f;
        anim.Update(1.0f / 60);
        anim.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        drawer.Build(skeleton);
        ++frame;
    };
    // 120 steps start ten sings, so each of the four has begun at least twice before counting
    // starts, and buffers have had the chance to grow.
    for (int i = 0; i < 120; ++i) step();  // warm-up
    AllocationCounter::Mark();
    // The frame counter already stands at 120 here, so the warm-up has to be subtracted when
    // averaging.
    const uint64_t startFrame = frame;
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(drawer.vertices().data());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Allocations()) / static_cast<double>(frame - startFrame);
    // This is the count of the last frame built, not an average.
    state.counters["triangles"] = drawer.TriangleCount();
}
BENCHMARK(BM_SkeletonFrame);

// Each iteration loads the file anew and also destroys the result, so freeing the skeleton is part
// of the time.
void BM_LoadSkeleton(benchmark::State& state, const char* character) {
    const std::string file = std::string(KESTREL_SOURCE_DIR) + "/assets/characters/" + character + ".json";
    for (auto _ : state) {
        auto result = Engine::SkeletonData::Load(file);
        if (!result) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(BM_LoadSkeleton, boy, "boy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSkeleton, dj_rook, "dj_rook")->Unit(benchmark::kMillisecond);

}  // namespace
