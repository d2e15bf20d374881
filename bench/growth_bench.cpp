// Growth: Level 1's frame update and drawing after 1,000 pause / resume
// cycles and after every task has scored, against the fresh level. A running
// level never removes a node, so whatever it adds stays until it is left.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_scenes.hpp"
#include "bench_timing.hpp"
#include "engine/director.hpp"
#include "offscreen.hpp"

namespace bench {
namespace {

constexpr int kGrownLevel = 1;
constexpr int kPauseCycles = 1000;
// Effects and pop-ups are over, objects are home: only what stays is left.
constexpr double kSettleSeconds = 2;
// Half a minute of play per scenario keeps the clock far from its limit.
constexpr int kFramesPerScenario = 1800;
// A fixed count, since a grown scenario takes long to make, untimed: left to
// the library, a faster frame would mean more scenarios and a longer run.
constexpr int kScenarios = 4;

enum class Grown { Fresh, AfterPauses, AfterEveryTask };

void grow(GameSession& session, Hand& hand, Grown grown) {
    level::LevelScreen& screen = session.openLevel(kGrownLevel);
    if (grown == Grown::AfterPauses && !pauseAndResume(screen, hand, kPauseCycles))
        throw std::runtime_error("the pause popup did not open and close");
    if (grown == Grown::AfterEveryTask && !scoreEveryTask(screen, hand))
        throw std::runtime_error("not every task of level 1 could be done");
    hand.wait(kSettleSeconds);
}

void countsOf(benchmark::State& state) {
    const SceneCounts counts = countScene();
    state.counters["nodes"] = static_cast<double>(counts.nodes);
    state.counters["timed_nodes"] = static_cast<double>(counts.timedNodes);
    state.counters["draw_items"] = static_cast<double>(counts.drawItems);
}

void grownUpdate(benchmark::State& state, Grown grown) {
    guarded(state, [&] {
        GameSession session(pictureFolder());
        Hand hand;
        timeEachStep(
            state, kFramesPerScenario, [&] { grow(session, hand, grown); },
            [] { eng::director().runFrame(kFrameSeconds); });
        countsOf(state);
    });
}

void grownDraw(benchmark::State& state, Grown grown) {
    guarded(state, [&] {
        GameSession session(pictureFolder());
        Hand hand;
        grow(session, hand, grown);
        host::OffscreenCanvas canvas(kWidth, kHeight);
        if (!canvas.error().empty()) throw std::runtime_error(canvas.error());
        eng::Frame frame;
        eng::director().buildFrame(frame);
        canvas.draw(frame);
        for (auto _ : state) {
            eng::director().buildFrame(frame);
            benchmark::DoNotOptimize(canvas.draw(frame));
        }
        countsOf(state);
    });
}

}  // namespace

void registerGrowthBenchmarks() {
    struct Case {
        const char* name;
        Grown grown;
    };
    for (const Case& c : {Case{"fresh", Grown::Fresh}, Case{"after_1000_pauses", Grown::AfterPauses},
                          Case{"after_every_task", Grown::AfterEveryTask}}) {
        const std::string update = std::string("growth/update/") + c.name, draw = std::string("growth/draw/") + c.name;
        inMicroseconds(benchmark::RegisterBenchmark(update.c_str(), grownUpdate, c.grown))
            ->UseManualTime()
            ->Iterations(kFramesPerScenario * kScenarios);
        inMicroseconds(benchmark::RegisterBenchmark(draw.c_str(), grownDraw, c.grown));
    }
}

}  // namespace bench
