/*
 * Plays one piece of music at a time and up to 16 overlapping effects. open() brings up the audio
 * device before it makes a MixerAudio, whose destructor closes it again. Effects are loaded on
 * first use and kept by path until then, while music is loaded at each start.
 */
#include "mixer_audio.hpp"

#include "engine/log.hpp"

namespace host {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 2048;
constexpr int kEffectChannels = 16;

}  // namespace

std::unique_ptr<eng::AudioBackend> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        eng::log("no audio device (%s): playing silently", SDL_GetError());
        // When opening the mixer is what failed, the subsystem is already running and has to be
        // shut down here.
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<eng::SilentAudio>();
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kEffectChannels);
    return std::make_unique<MixerAudio>(OpenedDevice{});
}

MixerAudio::~MixerAudio() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Music and chunks must be freed while the mixer is still open, so they go before
    // Mix_CloseAudio().
    music_.reset();
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::startMusic(const std::filesystem::path& file, bool loop) {
    Mix_HaltMusic();
    if (file.empty()) return;  // a missing file: the catalogue has already said so
    music_.reset(Mix_LoadMUS(file.string().c_str()));
    if (!music_) {
        eng::log("cannot play music %s: %s", file.string().c_str(), Mix_GetError());
        return;
    }
    // -1 repeats for ever; 1 plays the piece once.
    Mix_PlayMusic(music_.get(), loop ? -1 : 1);
}

void MixerAudio::stopMusic() { Mix_HaltMusic(); }
void MixerAudio::pauseMusic() { Mix_PauseMusic(); }
void MixerAudio::resumeMusic() { Mix_ResumeMusic(); }

Mix_Chunk* MixerAudio::effect(const std::filesystem::path& file) {
    const std::string key = file.string();
    auto it = effects_.find(key);
    if (it == effects_.end()) {
        ChunkPtr chunk(Mix_LoadWAV(key.c_str()));
        if (!chunk) eng::log("cannot play effect %s: %s", key.c_str(), Mix_GetError());
        // A failed load is stored as null too, so a broken file is logged once and not tried
        // again.
        it = effects_.emplace(key, std::move(chunk)).first;
    }
    return it->second.get();
}

void MixerAudio::playEffect(const std::filesystem::path& file) {
    if (file.empty()) return;
    // Channel -1 takes the first free one; with all 16 busy the effect is not played. Zero repeats
    // means it sounds once.
    if (Mix_Chunk* chunk = effect(file)) Mix_PlayChannel(-1, chunk, 0);
}

void MixerAudio::stopEffects() { Mix_HaltChannel(-1); }
void MixerAudio::pauseEffects() { Mix_Pause(-1); }
void MixerAudio::resumeEffects() { Mix_Resume(-1); }

}  // namespace host
