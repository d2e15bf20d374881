#pragma once
// Music and effects through SDL2_mixer.

#include <map>
#include <memory>
#include <string>

#include "engine/audio.hpp"
#include "sdl_handles.hpp"

namespace host {

class MixerAudio final : public eng::AudioBackend {
public:
    // A working backend, or a silent one (and one log line) when there is no audio device.
    static std::unique_ptr<eng::AudioBackend> open();

    // Only open() can make one, once the device is open.
    class OpenedDevice {
        friend class MixerAudio;
        OpenedDevice() = default;
    };
    explicit MixerAudio(OpenedDevice) {}
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void startMusic(const std::filesystem::path& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::filesystem::path& file) override;
    void stopEffects() override;
    void pauseEffects() override;
    void resumeEffects() override;

private:
    Mix_Chunk* effect(const std::filesystem::path& file);

    MusicPtr music_;
    std::map<std::string, ChunkPtr> effects_;  // by file; null when it would not load
};

}  // namespace host
