// Each level's set-up: building its scene (room, heads-up display, clock)
// with the asset catalogue warm, and with it cold, as for the first level
// opened after start-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench_scenes.hpp"
#include "bench_timing.hpp"
#include "engine/assets.hpp"
#include "engine/director.hpp"
#include "levels/level_tables.hpp"
#include "navigation/navigation.hpp"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

enum class Catalogue { Warm, Cold };

void setUp(benchmark::State& state, int number, Catalogue catalogue) {
    guarded(state, [&] {
        GameSession session(pictureFolder());
        session.start();
        // Nothing else holds on to the catalogue's pictures, so it may be emptied.
        eng::director().runWithScene(eng::Scene::create("bench"));
        navigation::levelScene(number).reset();
        for (auto _ : state) {
            if (catalogue == Catalogue::Cold) eng::assets().setRoot(pictureFolder());
            const auto begin = Clock::now();
            auto scene = navigation::levelScene(number);
            const auto end = Clock::now();
            benchmark::DoNotOptimize(scene.get());
            state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        }
    });
}

}  // namespace

void registerSetupBenchmarks() {
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        const std::string level = "/level:" + std::to_string(n);
        inMicroseconds(benchmark::RegisterBenchmark(("setup/warm" + level).c_str(), setUp, n, Catalogue::Warm))
            ->UseManualTime();
        inMicroseconds(benchmark::RegisterBenchmark(("setup/cold" + level).c_str(), setUp, n, Catalogue::Cold))
            ->UseManualTime();
    }
}

}  // namespace bench
