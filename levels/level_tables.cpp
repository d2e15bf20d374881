/*
 * Finds a level's definition by its one-based number; the caller guarantees the range.
 */
#include "levels/level_tables.hpp"

#include <cassert>

namespace levels {

const level::LevelDefinition& definitionOf(int number) {
    assert(number >= 1 && number <= kLevelCount);
    return kLevels[static_cast<std::size_t>(number - 1)]();
}

}  // namespace levels
