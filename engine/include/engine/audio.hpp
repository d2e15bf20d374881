#pragma once
// Music and sound effects. The game talks to the Audio front, which keeps the
// music's state, resolves files through the asset catalogue and hands the
// work to a backend (silent, or a real one on the desktop).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {

enum class AudioOp {
    MusicPlay, MusicStop, MusicPause, MusicResume,
    EffectPlay, EffectsStop, EffectsPause, EffectsResume,
};

// One call the game made, as tests and traces see it.
struct AudioCall {
    AudioOp op;
    std::string file;  // music or effect file, else empty
    bool loop = false;
    double time = 0;   // the director's clock when it was made

    friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

// "music-play", "effects-stop", ...
const char* audioOpName(AudioOp op);

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the file from its beginning.
    virtual void startMusic(const std::filesystem::path& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void playEffect(const std::filesystem::path& file) = 0;
    virtual void stopEffects() = 0;
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
};

class SilentAudio final : public AudioBackend {
public:
    void startMusic(const std::filesystem::path&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void playEffect(const std::filesystem::path&) override {}
    void stopEffects() override {}
    void pauseEffects() override {}
    void resumeEffects() override {}
};

enum class MusicState { Stopped, Playing, Paused };

class Audio {
public:
    Audio();

    // Plays a music file; asking for the file that is already playing lets it run on.
    void playBackgroundMusic(const std::string& file, bool loop);
    // Stops the music and keeps it loaded: a resume does not restart it.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    void playEffect(const std::string& file);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    MusicState musicState() const { return state_; }
    const std::string& currentMusic() const { return music_; }
    // How many times the music was started from its beginning.
    int musicStarts() const { return starts_; }

    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // Hears every call the game makes, in order.
    void setListener(std::function<void(const AudioCall&)> listener) { listener_ = std::move(listener); }
    // Takes over the host's backend and the listener from the front of the
    // services before (engine/services.hpp); the music's state starts anew.
    void takeHostFrom(Audio& old);
    // Back to a silent backend, no listener and stopped music.
    void reset();

private:
    void tell(AudioOp op, const std::string& file = {}, bool loop = false);
    std::unique_ptr<AudioBackend> backend_;
    std::function<void(const AudioCall&)> listener_;
    MusicState state_ = MusicState::Stopped;
    std::string music_;
    int starts_ = 0;
};

Audio& audio();

}  // namespace eng
