// A frame's update with no drawing: schedules, actions, particles and the
// level's clock, for each level in mid-play.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_scenes.hpp"
#include "bench_timing.hpp"
#include "engine/director.hpp"
#include "levels/level_tables.hpp"

namespace bench {
namespace {

// One second after the task: the clock ticks once, the effect emits to its end.
constexpr int kFramesPerScenario = 60;
// A fixed count, since every scenario is made afresh untimed: left to the
// library, a faster frame would mean more scenarios and a longer run.
constexpr int kScenarios = 1000;

void midPlayUpdate(benchmark::State& state, int number) {
    guarded(state, [&] {
        GameSession session(pictureFolder());
        Hand hand;
        timeEachStep(
            state, kFramesPerScenario, [&] { enterMidPlay(session, hand, number); },
            [] { eng::director().runFrame(kFrameSeconds); });
        const SceneCounts counts = countScene();
        state.counters["nodes"] = static_cast<double>(counts.nodes);
    });
}

}  // namespace

void registerUpdateBenchmarks() {
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        const std::string name = "update/mid_play/level:" + std::to_string(n);
        inMicroseconds(benchmark::RegisterBenchmark(name.c_str(), midPlayUpdate, n))
            ->UseManualTime()
            ->Iterations(kFramesPerScenario * kScenarios);
    }
}

}  // namespace bench
