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

std::vector<Image> decodePictures(const std::vector<std::string>& files, std::vector<std::string>& errors) {
    std::vector<Image> images(files.size());
    errors.assign(files.size(), {});
    auto decodeOne = [&](std::size_t i) {
        if (!decodePicture(files[i], images[i], errors[i])) images[i] = {};
    };
    if (files.size() < 2) {
        for (std::size_t i = 0; i < files.size(); ++i) decodeOne(i);
        return images;
    }
    // A new screen brings many pictures at once; decoding them one after
    // another would be most of its first frame's time.
    std::vector<std::future<void>> running;
    running.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) running.push_back(std::async(std::launch::async, decodeOne, i));
    for (auto& r : running) r.get();
    return images;
}

}  // namespace eng::gles
