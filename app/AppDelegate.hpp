#pragma once
// The game's application object: the engine reports launch, going to the
// background and coming back through it.

#include "engine/application.hpp"

namespace app {

class AppDelegate final : public eng::Application {
public:
    // Makes the main menu the first scene, with no transition.
    bool onLaunch() override;
    // Stops the frame loop and, with sound on, pauses music and effects.
    void onBackground() override;
    // Restarts the frame loop and, with sound on, resumes music and effects.
    void onForeground() override;
};

}  // namespace app
