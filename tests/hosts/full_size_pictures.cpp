#include "full_size_pictures.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/assets.hpp"
#include "engine/particle_definition.hpp"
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

// The pictures the folder's particle definitions name. Particles are small,
// turned, translucent and many overlap: the hard borders of an opaque square
// fall on other pixels in a renderer that takes the nearest texel than in
// one that filters, a layer's step apart where they cross the others, so
// they stand in as soft spots, as real particle pictures are.
std::set<std::string> particlePictures(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".plist") continue;
        eng::ParticleDefinition definition;
        std::string error;
        if (eng::parseParticleDefinition(readText(entry.path()), definition, error) && !definition.picture.empty()) {
            names.insert(definition.picture);
        }
    }
    return names;
}

fs::path make() {
    const fs::path folder = fs::temp_directory_path() / ("tidyrooms-pictures-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(DEFAULT_ASSETS_DIR, folder, fs::copy_options::recursive);
    const auto sizes = eng::parsePlaceholderTable(readText(folder / "placeholders.tsv"), "placeholders.tsv");
    const std::set<std::string> spots = particlePictures(folder);
    for (const auto& [name, size] : sizes) {
        const std::uint32_t h = hashOf(name);
        const auto w = static_cast<int>(size.width), hgt = static_cast<int>(size.height);
        if (spots.contains(name)) {
            writeSoftSpotPng(folder / name, w, hgt, {static_cast<std::uint8_t>(64 + (h & 0x7F)),
                                                     static_cast<std::uint8_t>(64 + ((h >> 8) & 0x7F)),
                                                     static_cast<std::uint8_t>(64 + ((h >> 16) & 0x7F))});
            continue;
        }
        // Bands of the picture's own colour, to see it drawn the right way up.
        writePng(folder / name, w, hgt, [&](int, int y) {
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
