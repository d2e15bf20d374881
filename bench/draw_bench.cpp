// Drawing: a frame of Level 1 in mid-play through the engine's SDL software
// renderer, against the plain SDL program drawing the same pictures: on the
// window the pictures are made for (1024 x 768, every copy 1:1) and on a
// wider one (1366 x 768), where the game scales every picture.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench_scenes.hpp"
#include "bench_timing.hpp"
#include "engine/director.hpp"
#include "offscreen.hpp"
#include "plain_sdl.hpp"

namespace bench {
namespace {

constexpr int kDrawnLevel = 1;

// Level 1 in mid-play, with its frame drawn once so that every picture is
// decoded before the timing starts.
struct DrawScene {
    GameSession session;
    Hand hand;
    host::OffscreenCanvas canvas;
    eng::Frame frame;

    DrawScene(int width, int height)
        : session(pictureFolder(), {static_cast<float>(width), static_cast<float>(height)}), canvas(width, height) {
        enterMidPlay(session, hand, kDrawnLevel);
        if (!canvas.error().empty()) throw std::runtime_error(canvas.error());
        eng::director().buildFrame(frame);
        canvas.draw(frame);
    }
};

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The engine's frame (its frame list, then the SDL renderer) and the plain
// program's, one after the other in every iteration, so that both see the
// same machine: the load of a shared machine drifts by more than the
// difference being measured. The time given is the engine's frame.
void engineAgainstPlain(benchmark::State& state, int width, int height) {
    guarded(state, [&] {
        DrawScene scene(width, height);
        PlainSdlProgram plain(width, height);
        if (std::string error = plain.prepare(scene.frame); !error.empty()) throw std::runtime_error(error);
        // The yardstick is only fair if it paints the same picture.
        const double differing = differingPixels(*plain.draw(), *scene.canvas.draw(scene.frame));
        double engineSeconds = 0, plainSeconds = 0;
        for (auto _ : state) {
            const auto begin = Clock::now();
            eng::director().buildFrame(scene.frame);
            benchmark::DoNotOptimize(scene.canvas.draw(scene.frame));
            const auto between = Clock::now();
            benchmark::DoNotOptimize(plain.draw());
            const auto end = Clock::now();
            engineSeconds += secondsOf(between - begin);
            plainSeconds += secondsOf(end - between);
            state.SetIterationTime(secondsOf(between - begin));
        }
        const auto runs = static_cast<double>(state.iterations());
        state.counters["plain_us"] = plainSeconds / runs * 1e6;
        state.counters["ratio"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0;
        state.counters["items"] = static_cast<double>(scene.frame.items.size());
        state.counters["copies"] = static_cast<double>(plain.copies());
        state.counters["differing_pixels_pct"] = differing * 100;
    });
}

void engineFrameListOnly(benchmark::State& state) {
    guarded(state, [&] {
        DrawScene scene(kWidth, kHeight);
        for (auto _ : state) {
            eng::director().buildFrame(scene.frame);
            benchmark::DoNotOptimize(scene.frame.items.data());
        }
    });
}

}  // namespace

void registerDrawBenchmarks() {
    for (const auto& [width, height] : {std::pair{kWidth, kHeight}, std::pair{1366, 768}}) {
        const std::string name = "draw/engine_against_plain_sdl/level:1/" + std::to_string(width) + "x" +
                                 std::to_string(height);
        inMicroseconds(benchmark::RegisterBenchmark(name.c_str(), engineAgainstPlain, width, height))->UseManualTime();
    }
    inMicroseconds(benchmark::RegisterBenchmark("draw/engine_frame_list_only/level:1", engineFrameListOnly));
}

}  // namespace bench
