#pragma once
// What every level screen class is: the level framework's screen run by its
// level's definition, in a scene named after its class.

#include <memory>

#include "level/LevelScreen.hpp"

namespace level {

// `Self` the class, `levelDefinition` its level's.
template <class Self, const level::LevelDefinition& (*levelDefinition)()>
class LevelScreenOf : public LevelScreen {
public:
    LevelScreenOf() : LevelScreen(levelDefinition()) {}

    static std::unique_ptr<eng::Scene> scene() { return shell::sceneOf(levelDefinition().values.className, create()); }
    static std::unique_ptr<Self> create() { return shell::createScreen<Self>(); }
};

}  // namespace level
