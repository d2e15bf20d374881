/*
 * Supplies RGBA pixels for the atlas: two images made in code, and catalogue pictures.
 * takePictures() first collects pixels that are already waiting and then decodes the rest, in
 * parallel where threads exist.
 */
#include "pixel_sources.hpp"

#include <algorithm>
#include <cmath>
#include <future>

namespace eng::gles {
namespace {

constexpr int kDotSide = 64;
constexpr int kWhiteSide = 4;

}  // namespace

Image particleDot() {
    Image dot{kDotSide, kDotSide, std::vector<std::uint8_t>(static_cast<std::size_t>(kDotSide * kDotSide * 4), 255)};
    const float r = kDotSide / 2.0f;
    for (int y = 0; y < kDotSide; ++y) {
        for (int x = 0; x < kDotSide; ++x) {
            // Measured from the texel's centre. In row 31 the first texel is about 31.504 from the
            // middle, so its coverage is 0.496 and its alpha 126; a corner gets 0.
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            dot.rgba[static_cast<std::size_t>((y * kDotSide + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    }
    return dot;
}

Image whiteBlock() {
    return {kWhiteSide, kWhiteSide, std::vector<std::uint8_t>(static_cast<std::size_t>(kWhiteSide * kWhiteSide * 4), 255)};
}

std::vector<Image> takePictures(const std::vector<const Texture*>& pictures, std::vector<std::string>& errors) {
    std::vector<Image> images(pictures.size());
    errors.assign(pictures.size(), {});
    std::vector<std::size_t> decode;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!assets().takeWaitingPixels(*pictures[i], images[i])) decode.push_back(i);
    }
    // Each task writes only its own slots of vectors already at full size, so the tasks need no
    // lock between them.
    auto decodeOne = [&](std::size_t i) {
        if (!assets().takePixels(*pictures[i], images[i], errors[i])) images[i] = {};
    };
    // A new screen brings many pictures at once; decoding them one after
    // another would be most of its first frame's time.
    // A build without threads (a browser's) decodes them in turn.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const auto policy = std::launch::deferred;
#else
    // A single picture gains nothing from a thread; deferred, it is decoded inside get() below.
    const auto policy = decode.size() > 1 ? std::launch::async : std::launch::deferred;
#endif
    std::vector<std::future<void>> running;
    running.reserve(decode.size());
    for (std::size_t i : decode) running.push_back(std::async(policy, decodeOne, i));
    for (auto& r : running) r.get();
    return images;
}

}  // namespace eng::gles
