// The desktop plays the game's sounds through SDL2_mixer: under SDL's dummy
// audio driver each tune must load as music and each effect as a chunk (as
// hosts/desktop/mixer_audio.cpp loads them), with the sound's length of samples.
//   art_mixer_check ASSETS-FOLDER

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr double kLongestEffectSeconds = 3.0;
// At a tune's ends, where its loop joins: 10 ms, and what is quieter than
// -50 dBFS over it is a gap (an encoder's delay or padding left in).
constexpr int kSeamFrames = kRate / 100;
constexpr double kGapRms = 0.00316;
// The largest step from a tune's last sample to its first, of full scale.
constexpr double kSeamJump = 0.02;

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

double rmsOf(const Sint16* frames, int count) {
    double power = 0;
    for (int i = 0; i < count * kChannels; ++i) power += (frames[i] / 32768.0) * (frames[i] / 32768.0);
    return count > 0 ? std::sqrt(power / (count * kChannels)) : 0;
}

// The tune decoded whole, as SDL_mixer decodes it: its length, and whether
// music sounds at both ends, so that playing it round again leaves no gap.
bool seamHasNoGap(const std::string& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        std::fprintf(stderr, "FAILED %s does not decode whole: %s\n", file.c_str(), Mix_GetError());
        return false;
    }
    const auto* frames = reinterpret_cast<const Sint16*>(chunk->abuf);
    const int count = static_cast<int>(chunk->alen / (2 * kChannels));
    const double head = rmsOf(frames, std::min(count, kSeamFrames));
    const double tail = rmsOf(frames + static_cast<std::ptrdiff_t>(std::max(0, count - kSeamFrames)) * kChannels,
                              std::min(count, kSeamFrames));
    std::printf("%s: %.4f s as SDL_mixer decodes it; first 10 ms %.1f dBFS, last 10 ms %.1f dBFS\n", file.c_str(),
                count / static_cast<double>(kRate), 20 * std::log10(head + 1e-12), 20 * std::log10(tail + 1e-12));
    double jump = 0;
    for (int c = 0; c < kChannels && count > 0; ++c) {
        const double first = frames[c] / 32768.0;
        const double last = frames[static_cast<std::ptrdiff_t>(count - 1) * kChannels + c] / 32768.0;
        jump = std::max(jump, std::fabs(last - first));
    }
    std::printf("%s: the last sample steps %.4f to the first\n", file.c_str(), jump);
    const bool ok = head > kGapRms && tail > kGapRms && jump <= kSeamJump;
    if (head <= kGapRms || tail <= kGapRms) std::fprintf(stderr, "FAILED %s has a silent end where it loops\n", file.c_str());
    if (jump > kSeamJump) std::fprintf(stderr, "FAILED %s jumps by %.3f where it loops\n", file.c_str(), jump);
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
    for (const char* tune : {"Start.mp3", "Levels.mp3"}) {
        ok = musicLoads(folder + tune) && ok;
        ok = seamHasNoGap(folder + tune) && ok;
    }
    for (const char* effect : {"Button.mp3", "Tap.wav", "Tap2.wav", "Recycle.wav", "Complete.wav"}) {
        ok = effectLoads(folder + effect) && ok;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
