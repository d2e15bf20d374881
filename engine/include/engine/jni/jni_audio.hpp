#pragma once
// Sound through a Java host: an audio backend whose every call becomes a call
// of a static method of the host's audio class, on the calling (rendering)
// thread. The class must have all eight, with exactly these signatures:
//
//   static void playMusic(String file, boolean loop)   startMusic
//   static void stopMusic()                             stopMusic
//   static void pauseMusic()                            pauseMusic
//   static void resumeMusic()                           resumeMusic
//   static void playEffect(String file)                 playEffect
//   static void stopAllEffects()                        stopEffects
//   static void pauseAllEffects()                       pauseEffects
//   static void resumeAllEffects()                      resumeEffects
//
// A file is handed over as its path in the asset folder, the one the audio
// front found (the host opens it as it stands; a file that is not there
// never reaches the host). The class and its methods are found once, while
// the library is being loaded (see jni_bridge.hpp). An exception a method
// throws is cleared and logged; the game goes on.

#include <array>
#include <filesystem>
#include <memory>

#include <jni.h>

#include "engine/audio.hpp"
#include "engine/jni/jni_bridge.hpp"

namespace eng {

class JniAudio final : public AudioBackend {
public:
    // The backend for `audioClass` (slashes, as JNI writes it), or nullptr
    // when the host lacks the class or any of the eight methods: one log line
    // names what is missing, and the game stays silent.
    static std::unique_ptr<JniAudio> find(JNIEnv* env, const char* audioClass);

    void startMusic(const std::filesystem::path& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::filesystem::path& file) override;
    void stopEffects() override;
    void pauseEffects() override;
    void resumeEffects() override;

    enum Method { PlayMusic, StopMusic, PauseMusic, ResumeMusic, PlayEffect, StopEffects, PauseEffects, ResumeEffects };
    static constexpr std::size_t kMethodCount = 8;

private:
    using Methods = std::array<jmethodID, kMethodCount>;
    JniAudio(JavaClass audioClass, const Methods& methods) : class_(std::move(audioClass)), methods_(methods) {}
    void call(Method method);
    void call(Method method, const std::filesystem::path& file, bool loop);

    JavaClass class_;
    Methods methods_;
};

}  // namespace eng
