// hint_pictures PLACEHOLDERS.tsv PICTURES FOLDER: writes the five levels' hint
// pictures as SVG sources ("level 01 hint.svg", ...) into FOLDER, from the
// levels' own tables, the pictures' sizes in the placeholder table and the
// picture sources in PICTURES (a home glows in its placed copy's shape).

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "art_inputs.hpp"
#include "hint_scene.hpp"
#include "levels/level_tables.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hint_pictures PLACEHOLDERS.tsv PICTURES FOLDER\n");
        return 2;
    }
    const auto sizes = hints::readSizes(argv[1]);
    if (!sizes) {
        std::fprintf(stderr, "hint_pictures: cannot read %s (missing, unreadable or above 1 MiB)\n", argv[1]);
        return 1;
    }
    const auto sources = hints::sourcesIn(argv[2]);
    const fs::path folder = argv[3];
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::vector<std::string> problems;
    for (const levels::LevelRow& level : levels::kLevels) {
        const auto scene = hints::hintScene(level.definition(), *sizes, problems);
        const fs::path file = folder / hints::svgName(scene.picture);
        std::ofstream out(file, std::ios::binary);
        out << hints::hintSvg(scene, sources, problems);
        if (!out) {
            std::fprintf(stderr, "hint_pictures: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    for (const auto& problem : problems) std::fprintf(stderr, "hint_pictures: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}
