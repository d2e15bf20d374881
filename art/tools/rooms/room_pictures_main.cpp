// room_pictures PLACEHOLDERS.tsv PICTURES FOLDER: writes each level's
// background, with a soft silhouette of every placed copy where it will
// appear, as an SVG source named as the background ("Level_1_Bg.svg", ...)
// into FOLDER. It stands in for the background's own source in PICTURES when
// the pictures are rendered.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "art_inputs.hpp"
#include "levels/level_tables.hpp"
#include "room_svg.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: room_pictures PLACEHOLDERS.tsv PICTURES FOLDER\n");
        return 2;
    }
    const auto sizes = hints::readSizes(argv[1]);
    if (!sizes) {
        std::fprintf(stderr, "room_pictures: cannot read %s (missing, unreadable or above 1 MiB)\n", argv[1]);
        return 1;
    }
    const auto sources = hints::sourcesIn(argv[2]);
    const fs::path folder = argv[3];
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::vector<std::string> problems;
    for (const auto definition : levels::kLevels) {
        const auto scene = hints::hintScene(definition(), *sizes, problems);
        const std::string svg = rooms::roomSvg(scene, sources, problems);
        if (svg.empty()) continue;
        const fs::path file = folder / hints::svgName(scene.background);
        std::ofstream out(file, std::ios::binary);
        out << svg;
        if (!out) {
            std::fprintf(stderr, "room_pictures: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    for (const auto& problem : problems) std::fprintf(stderr, "room_pictures: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}
