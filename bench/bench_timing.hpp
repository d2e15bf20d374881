#pragma once
// Timing of steps that change the game's state: each step is timed on its
// own (manual time) and the scenario is made afresh, untimed, every so many
// steps, so that a long run never drifts into another state (the level's
// clock reaching its limit, an effect dying out).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

namespace bench {

template <class Prepare, class Step>
void timeEachStep(benchmark::State& state, int stepsPerScenario, Prepare&& prepare, Step&& step) {
    using Clock = std::chrono::steady_clock;
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            prepare();
            left = stepsPerScenario;
        }
        --left;
        const auto begin = Clock::now();
        step();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}

// Every figure in microseconds, and also as the fastest of its repetitions:
// on a shared machine the slower runs measure the neighbours as well.
inline benchmark::internal::Benchmark* inMicroseconds(benchmark::internal::Benchmark* b) {
    return b->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
    });
}

// Runs a benchmark's body, turning a failure to reach its scenario into the
// benchmark's error rather than a crash of the whole run.
template <class Body>
void guarded(benchmark::State& state, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace bench
