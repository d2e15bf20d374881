/*
 * Takes an art program from its arguments to its exit status. runSceneArt reads the size table
 * once, then turns each level into a HintScene and hands it to the program's callback, along with
 * a reader that loads picture sources on demand and a writer bound to the output folder. Drawing
 * problems from the levels gather in one shared list.
 */
#include "art_inputs.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/assets.hpp"
#include "levels/level_tables.hpp"

namespace hints {
namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kLargestTableBytes = 1u << 20;
constexpr std::uintmax_t kLargestSourceBytes = 4u << 20;  // as render_pictures.py allows
}  // namespace

std::optional<std::string> readBounded(const fs::path& file, std::uintmax_t largest) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto bytes = fs::file_size(file, ec);
    if (ec || bytes > largest) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    // An empty file sets the fail bit on `all`, not on `in`, so it comes back as an empty string
    // rather than nothing.
    if (!in && !in.eof()) return std::nullopt;
    std::string text = all.str();
    // Checked again because the file may have grown since its size was taken.
    if (text.size() > largest) return std::nullopt;
    return text;
}

std::optional<PictureSizes> readSizes(const fs::path& table) {
    const auto text = readBounded(table, kLargestTableBytes);
    if (!text) return std::nullopt;
    return eng::parsePlaceholderTable(*text, table.filename().string());
}

fs::path svgName(const std::string& picture) { return fs::path(picture).replace_extension(".svg"); }

PictureSource sourcesIn(const fs::path& folder) {
    // The folder is captured by value, since the returned function outlives the parameter.
    return [folder](const std::string& picture) { return readBounded(folder / svgName(picture), kLargestSourceBytes); };
}

int runSceneArt(const char* program, int argc, char** argv, const SceneArt& art) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PLACEHOLDERS.tsv PICTURES FOLDER\n", program);
        return 2;
    }
    const auto sizes = readSizes(argv[1]);
    if (!sizes) {
        std::fprintf(stderr, "%s: cannot read %s (missing, unreadable or above 1 MiB)\n", program, argv[1]);
        return 1;
    }
    const auto sources = sourcesIn(argv[2]);
    const fs::path folder = argv[3];
    std::error_code ec;
    // The error code is not tested here: a folder that could not be made shows up as a failed
    // write below.
    fs::create_directories(folder, ec);
    const SvgWriter write = [&](const fs::path& file, const std::string& svg) {
        std::ofstream out(folder / file, std::ios::binary);
        out << svg;
        if (out) return true;
        std::fprintf(stderr, "%s: cannot write %s\n", program, (folder / file).c_str());
        return false;
    };
    std::vector<std::string> problems;
    for (const levels::LevelRow& level : levels::kLevels) {
        const HintScene scene = hintScene(level.definition(), *sizes, problems);
        if (!art(scene, *sizes, sources, write, problems)) return 1;
    }
    for (const auto& problem : problems) std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
    // One problem is enough for status 1, even when every picture was written.
    return problems.empty() ? 0 : 1;
}

}  // namespace hints
