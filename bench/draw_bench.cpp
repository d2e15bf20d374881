// Drawing: a frame of Level 1 in mid-play through the engine's SDL software
// renderer, against the plain SDL program drawing the same pictures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>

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
    GameSession session{pictureFolder()};
    Hand hand;
    host::OffscreenCanvas canvas{kWidth, kHeight};
    eng::Frame frame;

    DrawScene() {
        enterMidPlay(session, hand, kDrawnLevel);
        if (!canvas.error().empty()) throw std::runtime_error(canvas.error());
        eng::director().buildFrame(frame);
        canvas.draw(frame);
    }
};

double differingShare(const SDL_Surface& a, const SDL_Surface& b) {
    long differing = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch);
        const auto* rowB = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x) differing += rowA[x] != rowB[x];
    }
    return static_cast<double>(differing) / (static_cast<double>(a.w) * a.h);
}

void engineFrame(benchmark::State& state) {
    guarded(state, [&] {
        DrawScene scene;
        for (auto _ : state) {
            eng::director().buildFrame(scene.frame);
            benchmark::DoNotOptimize(scene.canvas.draw(scene.frame));
        }
        state.counters["items"] = static_cast<double>(scene.frame.items.size());
    });
}

void engineFrameListOnly(benchmark::State& state) {
    guarded(state, [&] {
        DrawScene scene;
        for (auto _ : state) {
            eng::director().buildFrame(scene.frame);
            benchmark::DoNotOptimize(scene.frame.items.data());
        }
    });
}

void plainSdlFrame(benchmark::State& state) {
    guarded(state, [&] {
        DrawScene scene;
        PlainSdlProgram plain(kWidth, kHeight);
        if (std::string error = plain.prepare(scene.frame); !error.empty()) throw std::runtime_error(error);
        // The yardstick is only fair if it paints the same picture.
        const double share = differingShare(*plain.draw(), *scene.canvas.draw(scene.frame));
        for (auto _ : state) benchmark::DoNotOptimize(plain.draw());
        state.counters["copies"] = static_cast<double>(plain.copies());
        state.counters["differing_pixels_pct"] = share * 100;
    });
}

}  // namespace

void registerDrawBenchmarks() {
    benchmark::RegisterBenchmark("draw/engine/level:1", engineFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("draw/plain_sdl/level:1", plainSdlFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("draw/engine_frame_list_only/level:1", engineFrameListOnly)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
