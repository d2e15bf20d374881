// Pictures: any file either gives a size within the bounds or leaves the
// outputs alone with a reason; it decodes to exactly the size its header
// gave or not at all; and the catalogue's picture of it is the decoded picture or a
// placeholder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/picture.hpp"
#include "fuzz_check.hpp"
#include "fuzz_files.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratchFolder() / "picture.png";
    fuzz::writeBytes(file, data, size);
    int width = -7;
    int height = -7;
    std::string error;
    const bool header = eng::readPictureHeader(file, width, height, error);
    if (header) {
        FUZZ_CHECK(width > 0 && height > 0);
        FUZZ_CHECK(width <= eng::kLargestPictureSide && height <= eng::kLargestPictureSide);
        FUZZ_CHECK(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 <= eng::kLargestPictureBytes);
    } else {
        FUZZ_CHECK(width == -7 && height == -7);
        FUZZ_CHECK(!error.empty());
    }

    eng::Image image;
    error.clear();
    const bool decoded = eng::decodePicture(file, image, error);
    if (decoded) {
        FUZZ_CHECK(header && image.width == width && image.height == height);
        FUZZ_CHECK(image.rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    } else {
        FUZZ_CHECK(image.rgba.empty() && !error.empty());
    }

    // The catalogue forgets what it loaded before, so each input is read afresh.
    eng::assets().setRoot(fuzz::scratchFolder());
    const auto picture = eng::assets().picture("picture.png");
    FUZZ_CHECK(picture->width > 0 && picture->height > 0);
    FUZZ_CHECK(picture->placeholder == !decoded);
    if (decoded) FUZZ_CHECK(picture->width == width && picture->height == height);
    return 0;
}
