#include "hint_scene.hpp"

#include <algorithm>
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

class Reader {
public:
    Reader(const level::LevelDefinition& level, const PictureSizes& sizes, std::vector<std::string>& problems)
        : level_(level), sizes_(sizes), problems_(problems) {}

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

bool isFullWindow(const Box& b) { return b.size.width >= 1024 && b.size.height >= 768; }

// Rows the hint marks on its own; the rest of the shown room is drawn faintly.
std::vector<int> markedRows(const level::LevelDefinition& level) {
    std::vector<int> rows{level.brush.row, level.brush.contactMarker};
    for (const auto& item : level.dragItems) rows.insert(rows.end(), {item.row, item.target});
    for (const auto& tap : level.tapItems) rows.push_back(tap.row);
    rows.insert(rows.end(), level.brush.patches.begin(), level.brush.patches.end());
    return rows;
}

std::vector<Box> faintRoom(const level::LevelDefinition& level, const Reader& reader) {
    const std::vector<int> marked = markedRows(level);
    std::vector<Box> room;
    for (auto run : {level.layout.firstRun, level.layout.secondRun}) {
        for (const auto& row : run) {
            if (row.look != shell::Look::Sprite || row.start != shell::Start::Shown || row.z < 0) continue;
            if (std::find(marked.begin(), marked.end(), row.row) != marked.end()) continue;
            if (auto b = reader.box(row.row); b && !isFullWindow(*b)) room.push_back(*b);
        }
    }
    return room;
}

}  // namespace

HintScene hintScene(const level::LevelDefinition& level, const PictureSizes& sizes, std::vector<std::string>& problems) {
    const Reader reader(level, sizes, problems);
    std::string picture = level.values.hintPicture;
    HintScene scene{picture, faintRoom(level, reader), {}, {}, {}, {}};
    for (const auto& item : level.dragItems) {
        const auto from = reader.box(item.row);
        const auto to = reader.box(item.target);
        if (!from || !to) continue;
        const ArrowKind kind = item.outcome == level::Outcome::Litter ? ArrowKind::Litter : ArrowKind::PutAway;
        scene.arrows.push_back({kind, *from, *to});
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
