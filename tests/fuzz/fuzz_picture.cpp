// Picture headers: any file either gives a positive size or leaves the
// outputs alone, and a texture made from it is the picture or a placeholder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets.hpp"
#include "engine/picture.hpp"
#include "engine/log.hpp"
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
    if (eng::readPictureHeader(file, width, height, error)) {
        FUZZ_CHECK(width > 0 && height > 0);
    } else {
        FUZZ_CHECK(width == -7 && height == -7);
    }
    // The catalogue forgets what it loaded before, so each input is read afresh.
    eng::assets().setRoot(fuzz::scratchFolder());
    const eng::Texture& texture = eng::assets().texture("picture.png");
    FUZZ_CHECK(texture.width > 0 && texture.height > 0);
    FUZZ_CHECK(texture.placeholder == (width == -7));
    if (!texture.placeholder) FUZZ_CHECK(texture.width == width && texture.height == height);
    return 0;
}
