/*
 * Builds, on first request, a copy of the default assets in a temporary folder, then draws a
 * banded PNG for each entry of the copy's placeholder table. Later calls return the same folder,
 * which is removed at normal exit.
 */
#include "full_size_pictures.hpp"

#include <cstdint>
#include <string>
#include <unistd.h>

#include "engine/assets.hpp"
#include "host_test_support.hpp"

namespace host_test {
namespace {

namespace fs = std::filesystem;

// Depends on the name alone, so a picture keeps its colours from run to run; the unsigned product
// wraps by design.
std::uint32_t hashOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

fs::path make() {
    const fs::path folder = fs::temp_directory_path() / ("tidyrooms-pictures-" + std::to_string(::getpid()));
    // A leftover folder of the same process id would make the copy fail on files that already
    // exist.
    fs::remove_all(folder);
    fs::copy(DEFAULT_ASSETS_DIR, folder, fs::copy_options::recursive);
    const auto sizes = eng::parsePlaceholderTable(readText(folder / "placeholders.tsv"), "placeholders.tsv");
    for (const auto& [name, size] : sizes) {
        const std::uint32_t h = hashOf(name);
        const auto w = static_cast<int>(size.width), hgt = static_cast<int>(size.height);
        // Bands of the picture's own colour, to see it drawn the right way up.
        writePng(folder / name, w, hgt, [&](int, int y) {
            // Integer division gives steps 0 to 3, so band is 0, 16, 32 or 48, and a channel
            // reaches at most 64 + 127 + 48 = 239.
            const auto band = static_cast<std::uint8_t>(y * 4 / hgt * 16);
            return eng::Color3{static_cast<std::uint8_t>(64 + (h & 0x7F) + band),
                               static_cast<std::uint8_t>(64 + ((h >> 8) & 0x7F) + band),
                               static_cast<std::uint8_t>(64 + ((h >> 16) & 0x7F) + band)};
        });
    }
    return folder;
}

struct Folder {
    fs::path path = make();
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

const fs::path& fullSizePictures() {
    static const Folder folder;
    return folder.path;
}

}  // namespace host_test
