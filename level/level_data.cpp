/*
 * Searches a level's tables by row number, where homeOf falls back on layoutRow when no task row
 * gives a home.
 */
#include "level/level_data.hpp"

#include <algorithm>

namespace level {

const LayoutRow* layoutRow(const LevelDefinition& definition, int row) {
    for (std::span<const LayoutRow> run : {definition.layout.firstRun, definition.layout.secondRun}) {
        auto it = std::find_if(run.begin(), run.end(), [row](const LayoutRow& r) { return r.row == row; });
        if (it != run.end()) return &*it;
    }
    return nullptr;
}

Place homeOf(const LevelDefinition& definition, int row) {
    std::optional<Place> home;
    auto item = std::find_if(definition.dragItems.begin(), definition.dragItems.end(),
                             [row](const DragItem& d) { return d.row == row; });
    if (item != definition.dragItems.end()) {
        home = item->home;
    } else if (row == definition.brush.row) {
        home = definition.brush.home;
    }
    // A task row without a home falls through to its layout place, and a row found nowhere gives a
    // default Place, not an error.
    if (home) return *home;
    const LayoutRow* laidOut = layoutRow(definition, row);
    return laidOut ? laidOut->place : Place{};
}

}  // namespace level
