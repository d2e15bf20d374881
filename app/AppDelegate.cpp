/*
 * Sets up the director at launch and turns background and foreground events into matching stops
 * and starts of animation and audio.
 */
#include "app/AppDelegate.hpp"

#include "app/screens.hpp"
#include "shell/Screen.hpp"
#include "shell/sound.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "navigation/navigation.hpp"

namespace app {

bool AppDelegate::onLaunch() {
    auto& director = eng::director();
    director.setView(&eng::View::shared());
    director.setDesignSize(shell::kDesignSpace);
    installScreens();
    director.runWithScene(navigation::mainMenuScene());
    return true;
}

void AppDelegate::onBackground() {
    eng::director().stopAnimation();
    if (shell::soundOn()) {
        eng::audio().pauseBackgroundMusic();
        eng::audio().pauseAllEffects();
    }
}

void AppDelegate::onForeground() {
    eng::director().startAnimation();
    // The setting is read afresh here, so what was paused stays paused if sound is off by now.
    if (shell::soundOn()) {
        eng::audio().resumeBackgroundMusic();
        eng::audio().resumeAllEffects();
    }
}

}  // namespace app
