#include "hint_scene.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace hints {
namespace {

constexpr eng::Vec2 kDesignCentre{512, 384};

// Where a laid-out row stands while the level is played: the end of its
// entrance move if it has one, else its place; nothing for a row kept off
// screen.
std::optional<eng::Vec2> restingPlace(const level::LayoutRow& row) {
    if (row.entrance) return *row.entrance;
    switch (row.place.at) {
        case shell::At::Design: return eng::Vec2{row.place.x, row.place.y};
        case shell::At::WindowCentre: return kDesignCentre;
        case shell::At::Screen: return std::nullopt;
    }
    return std::nullopt;
}

// Holds references only, so the level, the sizes and the problems list must outlive it. Its const
// methods can still append to the problems list, because that is a reference too.
class Reader {
public:
    Reader(const level::LevelDefinition& level, const PictureSizes& sizes, std::vector<std::string>& problems)
        : level_(level), sizes_(sizes), problems_(problems) {}

    // A missing row or size is reported, but a row without a resting place gives nothing silently.
    // The size is checked first, so an off-screen row without one is still reported. A 200 x 100
    // picture at scale 0.5 gives a 100 x 50 box.
    std::optional<Box> box(int rowNumber) const {
        const level::LayoutRow* row = level::layoutRow(level_, rowNumber);
        if (!row) return complain(rowNumber, "is named by a task but not laid out");
        const auto size = sizes_.find(row->picture);
        if (size == sizes_.end()) return complain(rowNumber, std::string("has no size for ") + row->picture);
        const auto place = restingPlace(*row);
        if (!place) return std::nullopt;
        return Box{*place, {size->second.width * row->scale, size->second.height * row->scale}};
    }

private:
    std::optional<Box> complain(int row, const std::string& what) const {
        problems_.push_back("level " + std::to_string(level_.values.number) + ", row " + std::to_string(row) + " " + what);
        return std::nullopt;
    }

    const level::LevelDefinition& level_;
    const PictureSizes& sizes_;
    std::vector<std::string>& problems_;
};

// Both sides must reach the window's size: a 1024 x 100 strip is not full, and stays in the faint
// room.
bool isFullWindow(const Box& b) { return b.size.width >= 1024 && b.size.height >= 768; }

// The room's background is the run of full-window pictures the layout
// starts with (one, or a far, a middle and a near layer); the topmost of them
// is drawn over the others and under every object, so a home's silhouette
// belongs in it.
std::string backgroundOf(const level::LevelDefinition& level, const PictureSizes& sizes) {
    std::string background;
    for (const auto& row : level.layout.firstRun) {
        if (row.look != shell::Look::Sprite || row.place.at != shell::At::WindowCentre) break;
        const auto size = sizes.find(row.picture);
        if (size == sizes.end() || !isFullWindow({{}, size->second})) break;
        background = row.picture;
    }
    return background;
}

// Every row a task moves, shows or hides: what is left is the room's fixed furniture.
std::vector<int> taskRows(const level::LevelDefinition& level) {
    std::vector<int> rows{level.brush.row, level.brush.contactMarker};
    for (const auto& item : level.dragItems) rows.insert(rows.end(), {item.row, item.target, item.copy});
    for (const auto& tap : level.tapItems) rows.insert(rows.end(), {tap.row, tap.foundMarker});
    rows.insert(rows.end(), level.brush.patches.begin(), level.brush.patches.end());
    return rows;
}

bool holds(const Box& b, eng::Vec2 p) {
    return std::abs(p.x - b.centre.x) <= b.size.width / 2 && std::abs(p.y - b.centre.y) <= b.size.height / 2;
}

// The fixed picture drawn last under the home's copy whose box holds the
// copy's middle: painting order is the z-order, then build order.
void findLayer(const level::LevelDefinition& level, const Reader& reader, int copyRow, Home& home) {
    const std::vector<int> moving = taskRows(level);
    const auto isMoving = [&](int row) { return std::find(moving.begin(), moving.end(), row) != moving.end(); };
    const level::LayoutRow* copy = level::layoutRow(level, copyRow);
    if (!copy) return;
    int index = 0, copyIndex = 0;
    for (auto run : {level.layout.firstRun, level.layout.secondRun}) {
        for (const auto& row : run) {
            ++index;
            if (row.row == copyRow) copyIndex = index;
        }
    }
    std::pair<int, int> best{-1, -1};
    index = 0;
    for (auto run : {level.layout.firstRun, level.layout.secondRun}) {
        for (const auto& row : run) {
            ++index;
            if (row.look != shell::Look::Sprite || row.start != shell::Start::Shown || row.z < 0 || isMoving(row.row)) continue;
            const std::pair<int, int> order{row.z, index};
            if (order >= std::pair<int, int>{copy->z, copyIndex} || order < best) continue;
            const auto b = reader.box(row.row);
            if (!b || isFullWindow(*b) || !holds(*b, home.box.centre)) continue;
            best = order;
            home.layer = row.picture;
            home.layerBox = *b;
        }
    }
}

}  // namespace

HintScene hintScene(const level::LevelDefinition& level, const PictureSizes& sizes, std::vector<std::string>& problems) {
    const Reader reader(level, sizes, problems);
    HintScene scene{level.values.hintPicture, backgroundOf(level, sizes), {}, {}, {}, {}, {}, {}, {}};
    if (scene.background.empty()) {
        problems.push_back("level " + std::to_string(level.values.number) + " starts with no full-window background");
    }
    for (const auto& item : level.dragItems) {
        const auto where = reader.box(item.row);
        if (!where) continue;
        if (item.outcome == level::Outcome::Litter) {
            scene.litter.push_back(*where);
            if (!scene.dustbin) scene.dustbin = reader.box(item.target);
            continue;
        }
        // An item without a placed copy belongs on its target marker, as itself.
        const int shownRow = item.copy != 0 ? item.copy : item.row;
        const level::LayoutRow* shown = level::layoutRow(level, shownRow);
        auto home = reader.box(shownRow);
        if (!shown || !home) continue;
        if (item.copy == 0) {
            const auto target = reader.box(item.target);
            if (!target) continue;
            home->centre = target->centre;
        }
        scene.homes.push_back({shown->picture, *home});
        if (item.copy != 0) findLayer(level, reader, item.copy, scene.homes.back());
        scene.putAwayItems.push_back(*where);
    }
    for (const auto& tap : level.tapItems) {
        if (auto b = reader.box(tap.row)) scene.taps.push_back(*b);
    }
    for (int patch : level.brush.patches) {
        if (auto b = reader.box(patch)) scene.dustPatches.push_back(*b);
    }
    if (auto b = reader.box(level.brush.row)) scene.brush = *b;
    return scene;
}

}  // namespace hints
