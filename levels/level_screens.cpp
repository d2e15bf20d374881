#include <cassert>

#include "app/Screen.hpp"
#include "app/navigation.hpp"
#include "level/LevelScreen.hpp"
#include "levels/level_tables.hpp"

namespace levels {

const level::LevelDefinition& definitionOf(int number) {
    assert(number >= 1 && number <= kLevelCount);
    return kLevels[static_cast<std::size_t>(number - 1)]();
}

}  // namespace levels

namespace app {

// Every level screen is the framework's level screen run by its level's
// definition, in a scene named after its class.
std::unique_ptr<eng::Scene> levelScene(int number) {
    if (number < 1 || number > levels::kLevelCount) return nullptr;
    const level::LevelDefinition& definition = levels::definitionOf(number);
    return sceneOf(definition.values.className, createScreen<level::LevelScreen>(definition));
}

}  // namespace app
