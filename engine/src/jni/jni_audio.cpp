/*
 * Plays sound by calling static void methods on a Java class of the host. find() resolves the
 * class and every method once, and the public methods then go through one of two call() overloads,
 * with or without a file. Failures during a call are logged and dropped, so the game carries on
 * without the sound.
 */
#include "engine/jni/jni_audio.hpp"

#include "engine/log.hpp"

namespace eng {

namespace {

// The first two fields must match the Java declaration exactly, as the lookup goes by both:
// (Ljava/lang/String;Z)V is a String and a boolean, returning void.
struct MethodName {
    const char* name;
    const char* signature;
    const char* shown;  // as the log names it
};

// In the order of JniAudio::Method.
constexpr std::array<MethodName, JniAudio::kMethodCount> kMethods{{
    {"playMusic", "(Ljava/lang/String;Z)V", "static void playMusic(String, boolean)"},
    {"stopMusic", "()V", "static void stopMusic()"},
    {"pauseMusic", "()V", "static void pauseMusic()"},
    {"resumeMusic", "()V", "static void resumeMusic()"},
    {"playEffect", "(Ljava/lang/String;)V", "static void playEffect(String)"},
    {"stopAllEffects", "()V", "static void stopAllEffects()"},
    {"pauseAllEffects", "()V", "static void pauseAllEffects()"},
    {"resumeAllEffects", "()V", "static void resumeAllEffects()"},
}};

}  // namespace

// All or nothing: one missing method gives null, so an existing object has an id for each Method
// and call() need not check them.
std::unique_ptr<JniAudio> JniAudio::find(JNIEnv* env, const char* audioClass) {
    JavaClass found = JavaClass::find(env, audioClass);
    if (!found) {
        log("warning: the host has no class %s; the game is silent", audioClass);
        return nullptr;
    }
    Methods methods{};
    for (std::size_t i = 0; i < kMethodCount; ++i) {
        methods[i] = found.staticMethod(env, kMethods[i].name, kMethods[i].signature);
        if (!methods[i]) {
            log("warning: the host's %s has no %s; the game is silent", audioClass, kMethods[i].shown);
            return nullptr;
        }
    }
    // Method ids stay valid only while their class is loaded; the class reference moved in here
    // keeps it so.
    return std::unique_ptr<JniAudio>(new JniAudio(std::move(found), methods));
}

void JniAudio::call(Method method) {
    // Fetched for every call because a JNIEnv belongs to one thread and must not be stored for
    // another.
    JNIEnv* env = javaEnvironment();
    if (!env) {
        log("sound: %s not called: no Java VM on this thread", kMethods[method].name);
        return;
    }
    env->CallStaticVoidMethod(class_.get(), methods_[method]);
    // A pending exception must be taken before further JNI work, which is mostly forbidden until
    // it is cleared.
    if (const auto thrown = takeJavaException(env)) {
        log("sound: the host's %s threw %s; ignored", kMethods[method].name, thrown->c_str());
    }
}

void JniAudio::call(Method method, const std::filesystem::path& file, bool loop) {
    JNIEnv* env = javaEnvironment();
    if (!env) {
        log("sound: %s(\"%s\") not called: no Java VM on this thread", kMethods[method].name, file.c_str());
        return;
    }
    // Lives until the function returns, so the Java string outlasts the call and its local
    // reference is then released.
    const LocalJavaString javaFile(env, file.string());
    if (!javaFile.get()) {
        log("sound: %s(\"%s\") not called: no Java string could be made", kMethods[method].name, file.c_str());
        return;
    }
    // The arguments are variadic and unchecked by the compiler, so they must follow the signature
    // in kMethods: PlayMusic alone takes the boolean after the file.
    if (method == PlayMusic) {
        env->CallStaticVoidMethod(class_.get(), methods_[method], javaFile.get(), static_cast<jboolean>(loop));
    } else {
        env->CallStaticVoidMethod(class_.get(), methods_[method], javaFile.get());
    }
    if (const auto thrown = takeJavaException(env)) {
        log("sound: the host's %s(\"%s\") threw %s; ignored", kMethods[method].name, file.c_str(), thrown->c_str());
    }
}

void JniAudio::startMusic(const std::filesystem::path& file, bool loop) { call(PlayMusic, file, loop); }
void JniAudio::stopMusic() { call(StopMusic); }
void JniAudio::pauseMusic() { call(PauseMusic); }
void JniAudio::resumeMusic() { call(ResumeMusic); }
// The false is not passed on, since playEffect takes just the file.
void JniAudio::playEffect(const std::filesystem::path& file) { call(PlayEffect, file, false); }
void JniAudio::stopEffects() { call(StopEffects); }
void JniAudio::pauseEffects() { call(PauseEffects); }
void JniAudio::resumeEffects() { call(ResumeEffects); }

}  // namespace eng
