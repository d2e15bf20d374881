/*
 * Prepares what a renderer draws from: sizes for placeholder pictures, the dimmed picture that
 * surrounds the window, white images with their shape in alpha, and the decoded pixels of a batch
 * of pictures. These are free functions working on a frame or on the asset catalogue.
 * PlaceholderSizes alone keeps state between calls: the sizes handed out under each name and a
 * shared pixel budget.
 */
#include "engine/draw_sources.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "side_by_side.hpp"

namespace eng {
namespace {

constexpr int kDotSide = 64;

int sideOf(float pixels, int largestSide) {
    // The sign is dropped, as sizes may be negative, and the limit is applied before rounding so
    // that a huge value cannot overflow the int. With a limit of 64, -100.6 gives 64 and 10.4
    // gives 10.
    return static_cast<int>(std::lround(std::min(std::fabs(pixels), static_cast<float>(largestSide))));
}

}  // namespace

PixelSize placeholderPixels(float shownWidth, float shownHeight, int largestSide) {
    return {sideOf(shownWidth, largestSide), sideOf(shownHeight, largestSide)};
}

PixelSize standInPixels(const CataloguePicture& picture, float shownWidth, float shownHeight, float pixelsPerPointX,
                        float pixelsPerPointY, int largestSide) {
    const Size listed = assets().placeholderSize(picture.name);
    // Takes the smaller of the shown size and the listed size in pixels: a picture listed 100
    // points wide, at 2 pixels a point and shown 300 pixels wide, gets 200.
    return {sideOf(std::min(std::fabs(shownWidth), listed.width * std::fabs(pixelsPerPointX)), largestSide),
            sideOf(std::min(std::fabs(shownHeight), listed.height * std::fabs(pixelsPerPointY)), largestSide)};
}

// Returns the size to use for this name and marks it true. A size already held is reused at no
// cost, and a new one is charged to the budget.
PixelSize PlaceholderSizes::choose(std::string_view name, PixelSize wanted) {
    auto found = sizes_.find(name);
    if (found == sizes_.end()) found = sizes_.emplace(std::string(name), std::map<PixelSize, bool>{}).first;
    auto& sizes = found->second;
    if (auto exact = sizes.find(wanted); exact != sizes.end()) {
        exact->second = true;
        return wanted;
    }
    // The budget is tested before it is charged, so the last grant may take it below zero: with
    // 1000 left, 40x30 is granted and leaves -200. A name with no sizes yet gets its first one
    // even then.
    if (pixelsLeft_ <= 0 && !sizes.empty()) {
        const auto area = [](PixelSize s) { return long{s.width} * s.height; };
        const long want = area(wanted);
        auto nearest = sizes.begin();
        for (auto it = sizes.begin(); it != sizes.end(); ++it) {
            // Nearness is by area alone: for a wanted 20x20, a held 10x10 (300 away) beats 30x30
            // (500 away). On a tie the earlier entry stays.
            if (std::labs(area(it->first) - want) < std::labs(area(nearest->first) - want)) nearest = it;
        }
        nearest->second = true;
        return nearest->first;
    }
    pixelsLeft_ -= long{wanted.width} * wanted.height;
    sizes.emplace(wanted, true);
    return wanted;
}

std::optional<Surround> surroundItem(const Frame& frame, Size surface) {
    if (!(surface.width > 0) || !(surface.height > 0)) return std::nullopt;
    const Size window = frame.window;
    const auto covers = [&](const DrawItem& item) {
        // Turned pictures are left out because the edge test below takes the box as centre plus or
        // minus half its size, which holds only without rotation.
        if (item.kind != DrawItem::Kind::Picture || !item.picture || item.alpha == 0 || item.angle != 0) return false;
        const float w = std::fabs(item.size.width), h = std::fabs(item.size.height);
        // Half a point of slack: a box placed at the window's centre and scaled to it lands on fractions.
        return item.centre.x - w / 2 <= 0.5f && item.centre.x + w / 2 >= window.width - 0.5f &&
               item.centre.y - h / 2 <= 0.5f && item.centre.y + h / 2 >= window.height - 0.5f;
    };
    for (const DrawItem& item : frame.items) {
        if (!covers(item)) continue;
        // A placeholder's own pixel size says nothing of the real picture's shape, so the
        // catalogue's size is used for it, and for a picture without dimensions.
        const Size listed = item.picture->placeholder || item.picture->width <= 0 || item.picture->height <= 0
                                ? assets().placeholderSize(item.picture->name)
                                : Size{static_cast<float>(item.picture->width), static_cast<float>(item.picture->height)};
        if (!(listed.width > 0) || !(listed.height > 0)) continue;
        // The larger ratio leaves no gap: a 480x320 picture on a 1920x1080 surface is scaled by
        // max(4, 3.375) = 4 to 1920x1280, with 100 cut off above and below.
        const float scale = std::max(surface.width / listed.width, surface.height / listed.height);
        DrawItem around = item;
        around.centre = {surface.width / 2, surface.height / 2};
        around.size = {listed.width * scale, listed.height * scale};
        around.alpha = 255;
        around.color = {static_cast<std::uint8_t>(item.color.r * kSurroundDim.r / 255),
                        static_cast<std::uint8_t>(item.color.g * kSurroundDim.g / 255),
                        static_cast<std::uint8_t>(item.color.b * kSurroundDim.b / 255)};
        // The second member points into frame.items, so it holds only while that list is
        // unchanged.
        return Surround{around, &item};
    }
    return std::nullopt;
}

Image particleDot() {
    Image dot{kDotSide, kDotSide, std::vector<std::uint8_t>(static_cast<std::size_t>(kDotSide * kDotSide * 4), 255)};
    const float r = kDotSide / 2.0f;
    for (int y = 0; y < kDotSide; ++y) {
        for (int x = 0; x < kDotSide; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            // Measured from the pixel's centre, coverage falls from 1 to 0 over the last pixel of
            // the radius. At x = 0, y = 32 the distance is about 31.504, so coverage is 0.496 and
            // alpha 126.
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            dot.rgba[static_cast<std::size_t>((y * kDotSide + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    }
    return dot;
}

Image glyphPageImage(const GlyphPage& page) {
    if (!page.coverage || page.width <= 0 || page.height <= 0) return {};
    const std::size_t texels = static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height);
    Image image{page.width, page.height, std::vector<std::uint8_t>(texels * 4, 255)};
    for (std::size_t i = 0; i < texels; ++i) image.rgba[i * 4 + 3] = page.coverage[i];
    return image;
}

PictureSet pictureSetFor(const Frame& frame, Vec2 pixelsPerPoint) {
    const float perPoint = std::max(std::fabs(pixelsPerPoint.x), std::fabs(pixelsPerPoint.y));
    // The axis with more pixels decides, whatever its sign: a scale of 1.5 with (2, -2) asks for
    // the set that suits 3.
    return pictureSetFor(frame.windowScale * perPoint);
}

std::vector<Image> takePictures(const std::vector<PictureToTake>& pictures, std::vector<std::string>& errors) {
    std::vector<Image> images(pictures.size());
    errors.assign(pictures.size(), {});
    std::vector<std::size_t> decode;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Pixels already waiting are taken here first; only the indices of the rest go on to be
        // decoded.
        if (!assets().takeWaitingPixels(*pictures[i].picture, images[i], pictures[i].set)) decode.push_back(i);
    }
    auto decodeOne = [&](std::size_t i) {
        const CataloguePicture& picture = *pictures[i].picture;
        // Each call writes only the image and error at its own index, so calls running at once
        // share no slot.
        if (assets().takePixels(picture, images[i], errors[i], pictures[i].set)) return;
        images[i] = {};
        // There is no second try if the 1x file was the one that failed, or if both sets name the
        // same file.
        if (picture.setDrawn(pictures[i].set) == PictureSet::OneX || picture.file(PictureSet::OneX) == picture.twoXPath)
            return;
        // Its 2x file went bad since it was looked up: its 1x file instead.
        std::string oneXError;
        // The 1x error is dropped and errors[i] keeps the first failure, so an error can stand
        // beside a usable image.
        if (!assets().takePixels(picture, images[i], oneXError, PictureSet::OneX)) images[i] = {};
    };
    // A new screen brings many pictures at once; decoding them one after
    // another would be most of its first frame's time.
    detail::sideBySide(decode.size(), [&](std::size_t k) { decodeOne(decode[k]); });
    return images;
}

}  // namespace eng
