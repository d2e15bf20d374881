/*
 * Every function here decides by MUSIC, the process-wide switch, so a flip made on one screen also
 * governs the effects and entry music of the next.
 */
#include "shell/sound.hpp"

#include "shell/game_state.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/nodes.hpp"

namespace shell {

bool soundOn() { return MUSIC == 1; }

void playEffect(const char* file) {
    if (soundOn()) eng::audio().playEffect(file);
}

void applyEntrySoundRule(const char* music) {
    auto& audio = eng::audio();
    if (soundOn()) {
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
        audio.playBackgroundMusic(music, true);
    } else {
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    }
}

void flipSoundSwitch(const SoundButton& button) {
    eng::log("clicked sound button");
    auto& audio = eng::audio();
    // The branch is chosen before MUSIC changes, since soundOn() reads it. A value other than 1
    // counts as off and flips to 1.
    if (soundOn()) {
        button.sprite->setPicture(button.pictureWhileOff);
        MUSIC = 0;
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    } else {
        button.sprite->setPicture(button.pictureWhileOn);
        MUSIC = 1;
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
        audio.playBackgroundMusic(button.music, true);
    }
}

}  // namespace shell
