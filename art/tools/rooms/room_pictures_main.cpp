// room_pictures PLACEHOLDERS.tsv PICTURES FOLDER: writes each level's
// background, and each fixed picture a home lies on (a cupboard, a rail),
// with a soft silhouette of every placed copy where it will appear, as SVG
// sources named as those pictures ("Level_1_Bg.svg", ...) into FOLDER. They
// stand in for the pictures' own sources in PICTURES when rendering.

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
    for (const levels::LevelRow& level : levels::kLevels) {
        const auto scene = hints::hintScene(level.definition(), *sizes, problems);
        for (const auto& room : rooms::roomPictures(scene, *sizes, sources, problems)) {
            const fs::path file = folder / hints::svgName(room.picture);
            std::ofstream out(file, std::ios::binary);
            out << room.svg;
            if (!out) {
                std::fprintf(stderr, "room_pictures: cannot write %s\n", file.c_str());
                return 1;
            }
        }
    }
    for (const auto& problem : problems) std::fprintf(stderr, "room_pictures: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}
