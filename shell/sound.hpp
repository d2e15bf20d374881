#pragma once
// The sound rules every screen follows: effects play only while the sound
// switch is on, each screen applies one rule to the audio when it is built,
// and a sound button flips the switch.

namespace eng {
class Sprite;
}

namespace shell {

// The effect files.
inline constexpr const char* kButtonEffect = "Button.mp3";
inline constexpr const char* kTapEffect = "Tap.wav";
inline constexpr const char* kTap2Effect = "Tap2.wav";
inline constexpr const char* kRecycleEffect = "Recycle.wav";
inline constexpr const char* kCompleteEffect = "Complete.wav";

bool soundOn();

// Plays an effect once if sound is on; a skipped effect is never played later.
void playEffect(const char* file);

// Set-up's rule: with sound on, resume effects and music and play the
// screen's music looped; with sound off, stop effects and music.
void applyEntrySoundRule(const char* music);

// A screen's sound button and the pictures it shows in either state.
struct SoundButton {
    eng::Sprite* sprite;
    const char* pictureWhileOn;
    const char* pictureWhileOff;
    const char* music;
};

// Flips the sound switch: the button's picture, the switch, then the audio.
void flipSoundSwitch(const SoundButton& button);

}  // namespace shell
