/*
 * Turns a one-based level number into its kLevels row: number 5 reads index 4, once asserted in
 * range.
 */
#include "levels/level_tables.hpp"

#include <cassert>

namespace levels {

const LevelRow& levelRow(int number) {
    assert(number >= 1 && number <= kLevelCount);
    return kLevels[static_cast<std::size_t>(number - 1)];
}

const level::LevelDefinition& definitionOf(int number) { return levelRow(number).definition(); }

}  // namespace levels
