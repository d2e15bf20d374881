// hint_pictures PLACEHOLDERS.tsv FOLDER: writes the five levels' hint pictures
// as SVG sources ("level 01 hint.svg", ...) into FOLDER, from the levels'
// own tables and the pictures' sizes in the placeholder table.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets.hpp"
#include "hint_scene.hpp"
#include "levels/level_tables.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestTableBytes = 1u << 20;

bool readTable(const fs::path& file, std::string& text) {
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    // Exactly 1,048,576 bytes still pass. The size is checked before reading, so a table found to
    // be larger is not loaded into memory.
    if (ec || bytes > kLargestTableBytes) return false;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    // Reading through rdbuf leaves in's own state alone, so a file that could not be opened still
    // carries its fail bit and gives false.
    return static_cast<bool>(in) || in.eof();
}

// Swaps just the extension: "level 01 hint.png" becomes "level 01 hint.svg".
fs::path svgName(const std::string& picture) { return fs::path(picture).replace_extension(".svg"); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hint_pictures PLACEHOLDERS.tsv FOLDER\n");
        return 2;
    }
    std::string table;
    if (!readTable(argv[1], table)) {
        std::fprintf(stderr, "hint_pictures: cannot read %s (missing, unreadable or above 1 MiB)\n", argv[1]);
        return 1;
    }
    const auto sizes = eng::parsePlaceholderTable(table, fs::path(argv[1]).filename().string());
    const fs::path folder = argv[2];
    std::error_code ec;
    // A failure here surfaces at the first output file, which cannot open without its folder.
    fs::create_directories(folder, ec);
    const level::LevelDefinition* levels[] = {&level1::definition(), &level2::definition(), &level3::definition(),
                                              &level4::definition(), &level5::definition()};
    // Shared by all five levels: problems pile up without stopping the writing, then are printed
    // after the loop and turn the exit code to 1. A failed write returns at once instead, leaving
    // earlier files in place.
    std::vector<std::string> problems;
    for (const auto* level : levels) {
        const auto scene = hints::hintScene(*level, sizes, problems);
        std::ofstream out(folder / svgName(scene.picture), std::ios::binary);
        out << hints::hintSvg(scene);
        if (!out) {
            std::fprintf(stderr, "hint_pictures: cannot write %s\n", (folder / svgName(scene.picture)).c_str());
            return 1;
        }
    }
    for (const auto& problem : problems) std::fprintf(stderr, "hint_pictures: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}
