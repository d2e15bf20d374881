/*
 * Passes music and effect calls to a replaceable backend while keeping its own record of whether
 * music is stopped, playing or paused. Each call is first reported to the listener, if one is set;
 * music calls then consult that record, and the calls that start a sound look up its path. A music
 * call that does not fit the current state is still reported but changes nothing.
 */
#include "engine/audio.hpp"

#include "engine/services.hpp"

#include "engine/assets.hpp"
#include "engine/director.hpp"

namespace eng {

const char* audioOpName(AudioOp op) {
    switch (op) {
        case AudioOp::MusicPlay: return "music-play";
        case AudioOp::MusicStop: return "music-stop";
        case AudioOp::MusicPause: return "music-pause";
        case AudioOp::MusicResume: return "music-resume";
        case AudioOp::EffectPlay: return "effect-play";
        case AudioOp::EffectsStop: return "effects-stop";
        case AudioOp::EffectsPause: return "effects-pause";
        case AudioOp::EffectsResume: return "effects-resume";
    }
    return "unknown";
}

Audio::Audio() : backend_(std::make_unique<SilentAudio>()) {}

// The music's state follows the game's calls, found files or not, so that
// the game behaves the same with or without its sound files; only the
// backend is spared files that are not there.
void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    tell(AudioOp::MusicPlay, file, loop);
    // Asking for the track already playing neither restarts it nor adds to starts_, and the new
    // loop value is ignored. A paused track does not match here, so asking for it starts it
    // afresh.
    if (state_ == MusicState::Playing && file == music_) return;
    if (const auto path = assets().sound(file); !path.empty()) backend_->startMusic(path, loop);
    ++starts_;
    state_ = MusicState::Playing;
    music_ = file;
}

void Audio::stopBackgroundMusic() {
    tell(AudioOp::MusicStop);
    // Paused music is stopped too. music_ keeps its name, which does no harm because the early
    // return in playBackgroundMusic also needs the Playing state.
    if (state_ != MusicState::Stopped) backend_->stopMusic();
    state_ = MusicState::Stopped;
}

void Audio::pauseBackgroundMusic() {
    tell(AudioOp::MusicPause);
    if (state_ != MusicState::Playing) return;
    backend_->pauseMusic();
    state_ = MusicState::Paused;
}

void Audio::resumeBackgroundMusic() {
    tell(AudioOp::MusicResume);
    if (state_ != MusicState::Paused) return;
    backend_->resumeMusic();
    state_ = MusicState::Playing;
}

void Audio::playEffect(const std::string& file) {
    tell(AudioOp::EffectPlay, file);
    if (const auto path = assets().sound(file); !path.empty()) backend_->playEffect(path);
}

void Audio::stopAllEffects() {
    tell(AudioOp::EffectsStop);
    backend_->stopEffects();
}

void Audio::pauseAllEffects() {
    tell(AudioOp::EffectsPause);
    backend_->pauseEffects();
}

void Audio::resumeAllEffects() {
    tell(AudioOp::EffectsResume);
    backend_->resumeEffects();
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null backend becomes the silent one, so the other methods can call backend_ without
    // checking it.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

void Audio::reset() {
    backend_ = std::make_unique<SilentAudio>();
    listener_ = nullptr;
    state_ = MusicState::Stopped;
    music_.clear();
    starts_ = 0;
}

void Audio::tell(AudioOp op, const std::string& file, bool loop) {
    if (listener_) listener_(AudioCall{op, file, loop, director().time()});
}

// Moves over only the backend and the listener; the music's state, name and start count stay as
// they are here. The old object is left without a backend and must be given one before it plays
// anything.
void Audio::takeHostFrom(Audio& old) {
    backend_ = std::move(old.backend_);
    if (!backend_) backend_ = std::make_unique<SilentAudio>();
    listener_ = std::move(old.listener_);
}

Audio& audio() { return services().audio; }

}  // namespace eng
