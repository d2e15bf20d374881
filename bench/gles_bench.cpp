// The GL ES renderer, the phone's: a level's mid-play frame through it on
// Mesa's llvmpipe against the SDL software renderer on the same frame, its
// draw calls and atlas memory, and the phone's start-up from the
// renderer-initialisation entry to the first frame drawn on the context.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <set>
#include <stdexcept>

#include "app/drawing/native_drawing.hpp"
#include "app/host_api.hpp"
#include "bench_scenes.hpp"
#include "bench_timing.hpp"
#include "egl_offscreen.hpp"
#include "engine/assets.hpp"
#include "engine/director.hpp"
#include "engine/gles_renderer.hpp"
#include "offscreen.hpp"
#include "sdl_gles_peer.hpp"

namespace bench {
namespace {

// The screens the GL ES frame is drawn on to see it grow with their pixels:
// the game's own size, a tablet's at twice its density, a tall phone's, and 4K.
constexpr std::pair<int, int> kGlesScreens[] = {{1024, 768}, {2048, 1536}, {2400, 1080}, {3840, 2160}};

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The decoded size of the distinct pictures a frame shows (placeholders aside).
double pictureBytesOf(const eng::Frame& frame) {
    std::set<const eng::CataloguePicture*> seen;
    double bytes = 0;
    for (const auto& item : frame.items) {
        if (item.kind != eng::DrawItem::Kind::Picture || !item.picture || item.picture->placeholder) continue;
        if (seen.insert(item.picture).second) bytes += 4.0 * item.picture->width * item.picture->height;
    }
    return bytes;
}

// The same frame drawn by both renderers in every iteration, so both see the
// same machine. The GL ES time includes glFinish: llvmpipe draws when the
// commands are flushed, and a frame is only drawn once its pixels are there.
void glesAgainstSoftware(benchmark::State& state, int level) {
    guarded(state, [&] {
        GameSession session{pictureFolder()};
        Hand hand;
        enterMidPlay(session, hand, level);
        host::OffscreenCanvas software(kWidth, kHeight);
        host::EglOffscreen gl(kWidth, kHeight);
        if (!software.error().empty()) throw std::runtime_error(software.error());
        if (!gl.error().empty()) throw std::runtime_error(gl.error());
        eng::GlesRenderer gles;
        gles.setViewport(0, 0, kWidth, kHeight);
        eng::Frame frame;
        eng::director().buildFrame(frame);
        software.draw(frame);
        gles.draw(frame);
        glFinish();
        const double firstUploads = gles.lastFrame().textureUploads;
        const double firstUploadBytes = static_cast<double>(gles.lastFrame().textureBytes);
        double glesSeconds = 0, softwareSeconds = 0;
        for (auto _ : state) {
            const auto begin = Clock::now();
            eng::director().buildFrame(frame);
            benchmark::DoNotOptimize(software.draw(frame));
            const auto between = Clock::now();
            eng::director().buildFrame(frame);
            gles.draw(frame);
            glFinish();
            const auto end = Clock::now();
            softwareSeconds += secondsOf(between - begin);
            glesSeconds += secondsOf(end - between);
            state.SetIterationTime(secondsOf(end - between));
        }
        if (glGetError() != GL_NO_ERROR) throw std::runtime_error("a GL error while drawing");
        state.counters["software_us"] = softwareSeconds / static_cast<double>(state.iterations()) * 1e6;
        state.counters["ratio"] = softwareSeconds > 0 ? glesSeconds / softwareSeconds : 0;
        state.counters["draw_calls"] = gles.lastFrame().drawCalls;
        // (No counter may be zero in every run: Google Benchmark's spread of it would not be a number.)
        if (gles.lastFrame().textureUploads != 0) throw std::runtime_error("a frame of the same screen uploaded again");
        state.counters["first_frame_uploads"] = firstUploads;
        state.counters["first_frame_upload_bytes"] = firstUploadBytes;
        state.counters["atlas_bytes"] = static_cast<double>(gles.atlasBytes());
        state.counters["packed_bytes"] = static_cast<double>(gles.packedBytes());
        state.counters["picture_bytes"] = pictureBytesOf(frame);
    });
}

// The peer: the same frame drawn by SDL's own GL ES 2 renderer on the same
// llvmpipe, in turns with ours, each on its own context and each time ending
// with glFinish. The draw calls are ours from the renderer's counter and
// SDL's as the draw commands handed to it (its ES 2 backend draws each
// command with a draw call of its own).
void glesAgainstSdlGles(benchmark::State& state, int level) {
    guarded(state, [&] {
        GameSession session{pictureFolder()};
        Hand hand;
        enterMidPlay(session, hand, level);
        SdlGlesPeer sdl(kWidth, kHeight);
        if (!sdl.error().empty()) throw std::runtime_error(sdl.error());
        host::EglOffscreen gl(kWidth, kHeight);
        if (!gl.error().empty()) throw std::runtime_error(gl.error());
        eng::GlesRenderer gles;
        gles.setViewport(0, 0, kWidth, kHeight);
        eng::Frame frame;
        // The first frame of each uploads its textures; what is timed is a frame of the same screen.
        for (int warm = 0; warm < 2; ++warm) {
            eng::director().buildFrame(frame);
            sdl.makeCurrent();
            sdl.draw(frame);
            if (!gl.makeCurrent()) throw std::runtime_error(gl.error());
            gles.draw(frame);
            glFinish();
        }
        sdl.makeCurrent();
        if (!sdl.drewSomething()) throw std::runtime_error("SDL's GL ES renderer left the frame black");
        double glesSeconds = 0, sdlSeconds = 0;
        for (auto _ : state) {
            sdl.makeCurrent();
            const auto begin = Clock::now();
            eng::director().buildFrame(frame);
            sdl.draw(frame);
            const auto between = Clock::now();
            gl.makeCurrent();
            const auto ours = Clock::now();
            eng::director().buildFrame(frame);
            gles.draw(frame);
            glFinish();
            const auto end = Clock::now();
            sdlSeconds += secondsOf(between - begin);
            glesSeconds += secondsOf(end - ours);
            state.SetIterationTime(secondsOf(end - ours));
        }
        if (glGetError() != GL_NO_ERROR) throw std::runtime_error("a GL error while drawing");
        state.counters["sdl_gles_us"] = sdlSeconds / static_cast<double>(state.iterations()) * 1e6;
        state.counters["ratio"] = sdlSeconds > 0 ? glesSeconds / sdlSeconds : 0;
        state.counters["draw_calls"] = gles.lastFrame().drawCalls;
        state.counters["sdl_draw_calls"] = sdl.drawCommands();
    });
}

// The heap in use now (glibc's count of what is allocated, Mesa's textures
// and buffers on llvmpipe among it), in bytes.
double heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// Level 1's mid-play frame through the GL ES renderer alone on a screen of
// the size, the game laid out for it as on a phone of that screen, and the
// heap at its highest where it was looked at: after the game's set-up, after
// the first frame (pictures decoded, packed and uploaded) and after the timed frames.
void glesAtSize(benchmark::State& state, int width, int height) {
    guarded(state, [&] {
        const double before = heapInUse();
        double peak = before;
        GameSession session{pictureFolder(), {static_cast<float>(width), static_cast<float>(height)}};
        Hand hand;
        enterMidPlay(session, hand, 1);
        peak = std::max(peak, heapInUse());
        host::EglOffscreen gl(width, height);
        if (!gl.error().empty()) throw std::runtime_error(gl.error());
        eng::GlesRenderer gles;
        gles.setViewport(0, 0, width, height);
        eng::Frame frame;
        eng::director().buildFrame(frame);
        gles.draw(frame);
        glFinish();
        peak = std::max(peak, heapInUse());
        for (auto _ : state) {
            const auto begin = Clock::now();
            eng::director().buildFrame(frame);
            gles.draw(frame);
            glFinish();
            state.SetIterationTime(secondsOf(Clock::now() - begin));
        }
        if (glGetError() != GL_NO_ERROR) throw std::runtime_error("a GL error while drawing");
        peak = std::max(peak, heapInUse());
        state.counters["pixels"] = static_cast<double>(width) * height;
        state.counters["peak_heap_bytes"] = peak;
        state.counters["peak_heap_growth_bytes"] = peak - before;
        state.counters["atlas_bytes"] = static_cast<double>(gles.atlasBytes());
    });
}

// The phone's start: the host has its surface and context, calls the
// renderer-initialisation entry, and the first frame is run and drawn. Each
// run is a fresh game with a cold catalogue, so every picture is read and
// decoded; the files themselves are in the system's cache.
// At 2048 x 1536 (a tablet's) the game draws the 2x set: four times the pixels to decode.
void startUpToFirstFrameAt(benchmark::State& state, int width, int height) {
    guarded(state, [&] {
        host::EglOffscreen gl(width, height);
        if (!gl.error().empty()) throw std::runtime_error(gl.error());
        for (auto _ : state) {
            auto session = std::make_unique<GameSession>(pictureFolder());
            const auto begin = Clock::now();
            app::surfaceSized(width, height);
            app::adoptCurrentContext();
            eng::director().runFrame(kFrameSeconds);
            glFinish();
            const auto end = Clock::now();
            state.SetIterationTime(secondsOf(end - begin));
            state.counters["draw_calls"] = app::nativeRenderer()->lastFrame().drawCalls;
            state.counters["two_x"] = eng::assets().decodeSet() == eng::PictureSet::TwoX;
            state.counters["upload_bytes"] = static_cast<double>(app::nativeRenderer()->lastFrame().textureBytes);
            app::stopDrawing();
            session.reset();
        }
    });
}

}  // namespace

void registerGlesBenchmarks() {
    for (int level = 1; level <= 5; ++level) {
        inMicroseconds(benchmark::RegisterBenchmark(("gles/frame_against_software/level:" + std::to_string(level)).c_str(),
                                                    glesAgainstSoftware, level))
            ->UseManualTime();
    }
    for (int level = 1; level <= 5; ++level) {
        inMicroseconds(benchmark::RegisterBenchmark(("gles/frame_against_sdl_gles/level:" + std::to_string(level)).c_str(),
                                                    glesAgainstSdlGles, level))
            ->UseManualTime();
    }
    for (const auto& [width, height] : kGlesScreens) {
        const std::string name = "gles/frame_at_size/level:1/" + std::to_string(width) + "x" + std::to_string(height);
        inMicroseconds(benchmark::RegisterBenchmark(name.c_str(), glesAtSize, width, height))->UseManualTime();
    }
    inMicroseconds(benchmark::RegisterBenchmark("gles/startup_to_first_frame", startUpToFirstFrameAt, kWidth, kHeight))
        ->UseManualTime()
        ->Iterations(10);
    inMicroseconds(benchmark::RegisterBenchmark("gles/startup_to_first_frame_2048x1536", startUpToFirstFrameAt, 2048, 1536))
        ->UseManualTime()
        ->Iterations(10);
}

}  // namespace bench
