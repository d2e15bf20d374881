/*
 * Looks levels up by number in the one-based tables: definitionOf asserts its range, while
 * levelScene answers a number outside it with null, so 5 reads index 4 and 6 gives nothing.
 */
#include <cassert>

#include "levels/level_screens.hpp"

#include "app/Screen.hpp"
#include "app/navigation.hpp"

namespace levels {

const level::LevelDefinition& definitionOf(int number) {
    assert(number >= 1 && number <= kLevelCount);
    return kLevels[static_cast<std::size_t>(number - 1)]();
}

}  // namespace levels

namespace app {

std::unique_ptr<eng::Scene> levelScene(int number) {
    if (number < 1 || number > levels::kLevelCount) return nullptr;
    return levels::kLevelScenes[static_cast<std::size_t>(number - 1)]();
}

}  // namespace app
