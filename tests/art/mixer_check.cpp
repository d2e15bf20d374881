// The desktop plays the game's sounds through SDL2_mixer: under SDL's dummy
// audio driver each tune must load as music and each effect as a chunk (as
// hosts/desktop/mixer_audio.cpp loads them), with the sound's length of samples.
//   art_mixer_check ASSETS-FOLDER

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <string>

namespace {

// Used both to open the device and to turn bytes into seconds, so the two uses must stay in
// agreement.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr double kLongestEffectSeconds = 2.0;

// Loading alone is not enough: playback must also start. The music is halted before it is freed.
bool musicLoads(const std::string& file) {
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) std::fprintf(stderr, "FAILED %s does not load as music: %s\n", file.c_str(), Mix_GetError());
    const bool ok = music != nullptr && Mix_PlayMusic(music, -1) == 0;
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
    return ok;
}

bool effectLoads(const std::string& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        std::fprintf(stderr, "FAILED %s does not load as an effect: %s\n", file.c_str(), Mix_GetError());
        return false;
    }
    // Mix_LoadWAV converts a chunk to the opened device's format, so alen counts 16-bit stereo
    // bytes: 2 * 2 * 44100 = 176400 a second, and 88200 bytes make 0.5 s. The device must
    // therefore be open first.
    const double seconds = chunk->alen / (2.0 * kChannels * kRate);
    // The lower bound catches a file that decodes to next to nothing; the upper one leaves 0.1 s
    // of slack.
    const bool ok = seconds > 0.01 && seconds <= kLongestEffectSeconds + 0.1;
    if (!ok) std::fprintf(stderr, "FAILED %s decodes to %.3f s\n", file.c_str(), seconds);
    std::printf("%s: %.3f s\n", file.c_str(), seconds);
    Mix_FreeChunk(chunk);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: art_mixer_check ASSETS-FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, 2048) != 0) {
        std::fprintf(stderr, "FAILED no audio device: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Init(MIX_INIT_MP3);
    bool ok = true;
    // The load stands before "&& ok" so that every file is tried and reported even after one has
    // failed.
    for (const char* tune : {"Start.mp3", "Levels.mp3"}) ok = musicLoads(folder + tune) && ok;
    for (const char* effect : {"Button.mp3", "Tap.wav", "Tap2.wav", "Recycle.wav", "Complete.wav"}) {
        ok = effectLoads(folder + effect) && ok;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
