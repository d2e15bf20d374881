#include "picture_folder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include <SDL_image.h>

#include "engine/assets.hpp"
#include "engine/picture.hpp"
#include "game_session.hpp"
#include "levels/level_tables.hpp"
#include "navigation/navigation.hpp"
#include "sdl_handles.hpp"

namespace bench {
namespace {

namespace fs = std::filesystem;

using Sizes = std::map<std::string, eng::Size, std::less<>>;

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every picture the game names: the placeholder table, and whatever the
// screens ask the catalogue for while they are built.
Sizes picturesNamed(const fs::path& from) {
    Sizes sizes = eng::parsePlaceholderTable(readText(from / "placeholders.tsv"), "placeholders.tsv");
    GameSession session(from);
    session.start();
    auto selection = navigation::levelSelectionScene();
    for (int n = 1; n <= levels::kLevelCount; ++n) navigation::levelScene(n).reset();
    for (const auto& [name, picture] : eng::assets().pictures())
        sizes.emplace(name, eng::Size{static_cast<float>(picture->width), static_cast<float>(picture->height)});
    return sizes;
}

std::uint32_t hashOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// A rounded box in a colour of its own, opaque inside and clear in the
// corners, as most of the game's art is: blending must do real work.
host::SurfacePtr paint(const std::string& name, int w, int h) {
    host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return s;
    const std::uint32_t hash = hashOf(name);
    const std::uint32_t base[3] = {64 + (hash & 0x7F), 64 + ((hash >> 8) & 0x7F), 64 + ((hash >> 16) & 0x7F)};
    const float radius = std::min(w, h) * 0.25f;
    auto* pixels = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = std::max({radius - (x + 0.5f), (x + 0.5f) - (w - radius), 0.0f});
            const float dy = std::max({radius - (y + 0.5f), (y + 0.5f) - (h - radius), 0.0f});
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            const auto alpha = static_cast<std::uint32_t>(std::lround(coverage * 255));
            const auto band = static_cast<std::uint32_t>(y * 4 / h) * 16;  // bands, to see it drawn the right way up
            const std::uint32_t rgb = ((base[0] + band) << 16) | ((base[1] + band) << 8) | (base[2] + band);
            pixels[y * (s->pitch / 4) + x] = (alpha << 24) | rgb;
        }
    }
    return s;
}

bool upToDate(const fs::path& file, int w, int h) {
    int fw = 0, fh = 0;
    std::string error;
    return eng::readPictureHeader(file, fw, fh, error) && fw == w && fh == h;
}

}  // namespace

std::string preparePictureFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) return "cannot make " + to.string() + ": " + ec.message();
    // Whatever the asset folder has (particle definitions, fonts, sounds, any
    // finished pictures) is used as it is.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::update_existing, ec);
    if (ec) return "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    for (const auto& [name, size] : picturesNamed(from)) {
        if (fs::exists(from / name, ec)) continue;
        const int w = std::max(1, static_cast<int>(size.width)), h = std::max(1, static_cast<int>(size.height));
        const fs::path file = to / name;
        if (upToDate(file, w, h)) continue;
        host::SurfacePtr picture = paint(name, w, h);
        if (!picture || IMG_SavePNG(picture.get(), file.string().c_str()) != 0)
            return "cannot write " + file.string() + ": " + IMG_GetError();
    }
    return {};
}

}  // namespace bench
