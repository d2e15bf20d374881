// The native library's entry points for a Java host: the host's renderer class
// org.tidyrooms.host.GameRenderer declares them as native instance methods.
// Each one turns what Java handed over (arrays, strings) into plain C++ and
// calls the host door (app/host_api.hpp), which holds every rule a host
// gets; only the rendering-thread rule below is this file's own. Bad input is
// logged and ignored, never a crash.
//
// The game runs on one thread, the host's rendering thread. The entries a
// host calls when it makes its drawing surface (the asset and data folders,
// nativeInit) make their calling thread the rendering thread, since a host
// whose activity was re-created renders on a new thread; every other entry
// called from any other thread is refused with a log line and changes
// nothing. Accepted calls run one at a time, so a hand-over never lands in
// the middle of the old thread's frame.
//
// A game that ended (the back key on the main menu) leaves the process
// running: the host finishes its activity and nothing more. The next host
// made in the same process starts the game anew from the main menu, as a new
// process would; its first entry that takes the game over resets it.

#include <jni.h>

#include <atomic>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/host_api.hpp"
#include "engine/services.hpp"
#include "engine/application.hpp"
#include "engine/audio.hpp"
#include "engine/jni/jni_audio.hpp"
#include "engine/jni/jni_bridge.hpp"
#include "engine/log.hpp"
#ifdef TIDYROOMS_PACKED_FILES
#include "engine/jni/packed_files.hpp"
#endif

namespace {

constexpr jint kJniVersion = 0x10004;  // JNI 1.4
constexpr const char* kActivityClass = "org/tidyrooms/host/GameActivity";
constexpr const char* kAudioClass = "org/tidyrooms/host/GameAudio";

// A C++ exception must never unwind into the Java VM's frames.
template <class Work>
void guarded(const char* entry, Work&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        eng::log("%s: %s; ignored", entry, e.what());
    } catch (...) {
        eng::log("%s: unknown failure; ignored", entry);
    }
}

// Which thread drives the game, and the lock that lets one entry run at a
// time. The lock is recursive: a host callback (openURL, the sound methods)
// may call an entry again on the same thread.
class RenderingThread {
public:
    // Runs an entry that only the rendering thread may call.
    template <class Work>
    void run(const char* entry, Work&& work) {
        // A refused call never waits for the lock: a host thread that holds
        // something the rendering thread's callbacks need cannot deadlock.
        if (!isCurrent()) return refuse(entry);
        const std::lock_guard lock(mutex_);
        if (!isCurrent()) return refuse(entry);  // handed over while waiting
        guarded(entry, work);
    }

    // Runs an entry that makes its thread the rendering thread. `accept`
    // checks the entry's input (and logs what it refuses); only accepted
    // input hands the game over, before `work` runs on the new thread.
    template <class Accept, class Work>
    void takeOver(const char* entry, Accept&& accept, Work&& work) {
        const std::lock_guard lock(mutex_);
        guarded(entry, [&] {
            if (!accept()) return;
            owner_.store(std::this_thread::get_id());
            startAnewAfterTheEnd(entry);
            work();
        });
    }

private:
    static void startAnewAfterTheEnd(const char* entry) {
        if (!app::gameStarted() || app::runningSceneName()) return;
        eng::log("%s: the game had ended; it starts anew", entry);
        app::resetProcess();
    }

    bool isCurrent() const { return owner_.load() == std::this_thread::get_id(); }

    void refuse(const char* entry) const {
        if (owner_.load() == std::thread::id()) {
            eng::log("%s: called before the host made its surface (a folder entry or nativeInit); refused", entry);
        } else {
            eng::log("%s: called from a thread that is not the rendering thread (the one of the last nativeInit or "
                     "folder entry); refused",
                     entry);
        }
    }

    std::recursive_mutex mutex_;
    std::atomic<std::thread::id> owner_{};
};

// Which thread drives the game is the host's for the whole process: a reset
// (which this very lock guards) keeps it.
RenderingThread& renderingThread() { return eng::services().lasting<RenderingThread>(); }

// The touches of one event, or nothing when the three arrays do not describe one.
std::optional<std::vector<app::HostTouch>> readTouches(JNIEnv* env, jintArray ids, jfloatArray xs,
                                                             jfloatArray ys, const char* entry) {
    if (!ids || !xs || !ys) {
        eng::log("%s: a null array of touches; ignored", entry);
        return std::nullopt;
    }
    const jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) != count || env->GetArrayLength(ys) != count) {
        eng::log("%s: arrays of different lengths (ids %d, x %d, y %d); ignored", entry, static_cast<int>(count),
                 static_cast<int>(env->GetArrayLength(xs)), static_cast<int>(env->GetArrayLength(ys)));
        return std::nullopt;
    }
    std::vector<jint> id(static_cast<std::size_t>(count));
    std::vector<jfloat> x(id.size());
    std::vector<jfloat> y(id.size());
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    std::vector<app::HostTouch> touches;
    touches.reserve(id.size());
    for (std::size_t i = 0; i < id.size(); ++i) touches.push_back({id[i], x[i], y[i]});
    return touches;
}

void deliverTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, const char* entry,
                    eng::TouchPhase phase) {
    renderingThread().run(entry, [&] {
        if (auto touches = readTouches(env, ids, xs, ys, entry)) app::hostTouches(phase, *touches, entry);
    });
}

std::optional<std::string> readString(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        eng::clearJavaException(env);
        return std::nullopt;
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// A Java string, or null when there is nothing to say.
jstring javaString(JNIEnv* env, const std::optional<std::string>& text) {
    return text ? env->NewStringUTF(text->c_str()) : nullptr;
}

// A folder named by the host, or nothing (and a log line) when it names none.
std::optional<std::filesystem::path> readFolder(JNIEnv* env, jstring folder, const char* entry) {
    auto path = readString(env, folder);
    if (!path || path->empty()) {
        eng::log("%s: %s names no folder; ignored", entry, path ? "\"\"" : "null");
        return std::nullopt;
    }
    return std::filesystem::path(*path);
}

// A folder entry: the folder Java named, checked by `problemOf`, is handed to
// `use` as the calling thread takes the game over; a folder refused is
// logged, saying `whenRefused`, and changes nothing.
template <class Problem, class Use>
void takeOverFolder(JNIEnv* env, jstring folder, const char* entry, Problem problemOf, const char* whenRefused,
                    Use use) {
    std::optional<std::filesystem::path> path;
    const auto accept = [&] {
        path = readFolder(env, folder, entry);
        if (!path) return false;
        if (const std::string problem = problemOf(*path); !problem.empty()) {
            eng::log("%s: %s; %s", entry, problem.c_str(), whenRefused);
            return false;
        }
        return true;
    };
    renderingThread().takeOver(entry, accept, [&] { use(*path); });
}

// nativeInit's input: a surface the host door takes now.
bool acceptableSurface(int width, int height) {
    const std::string problem = app::surfaceProblem(width, height);
    if (problem.empty()) return true;
    eng::log("nativeInit: %s", problem.c_str());
    return false;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    eng::setJavaVM(vm);
    guarded("JNI_OnLoad", [] {
        JNIEnv* env = eng::javaEnvironment();
        if (!env) {
            eng::log("JNI_OnLoad: no JNI environment on the loading thread; no host commands and no sound");
            return;
        }
        app::useHostCommands(std::make_unique<eng::JniHostBridge>(env, kActivityClass));
        // Without the host's audio class the engine's silent backend stays.
        if (auto sound = eng::JniAudio::find(env, kAudioClass)) app::useAudio(std::move(sound));
    });
    return kJniVersion;
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                                    jint height) {
    // The host calls it whenever its surface was created or changed size,
    // with the surface's context current on its rendering thread.
    renderingThread().takeOver("nativeInit", [&] { return acceptableSurface(width, height); }, [&] {
        if (app::surfaceSized(width, height, "nativeInit")) app::adoptCurrentContext();
    });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeSetAssetFolder(JNIEnv* env, jobject,
                                                                                              jstring folder) {
    takeOverFolder(env, folder, "nativeSetAssetFolder", app::assetFolderProblem, "ignored",
                   [](const std::filesystem::path& path) { app::useAssetFolder(path); });
}

// The packed assets of the host's application (an android.content.res.
// AssetManager) and the packed folder that holds the game's files ("game"),
// read in place. A library built without the NDK's asset manager (for a
// desktop's Java VM) has none to read, and says so.
extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeSetAssetManager(JNIEnv* env, jobject,
                                                                                               jobject manager,
                                                                                               jstring folder) {
    constexpr const char* kEntry = "nativeSetAssetManager";
#ifdef TIDYROOMS_PACKED_FILES
    std::shared_ptr<const eng::PackedFiles> files;
    std::optional<std::string> packed;
    const auto accept = [&] {
        packed = readString(env, folder);
        if (!packed) {
            eng::log("%s: null names no packed folder; ignored", kEntry);
            return false;
        }
        std::string problem;
        files = eng::PackedFiles::of(env, manager, problem);
        if (!files) {
            eng::log("%s: %s; ignored", kEntry, problem.c_str());
            return false;
        }
        if (!files->holdsFolder(*packed)) {
            eng::log("%s: the packed folder \"%s\" holds no files; ignored", kEntry, packed->c_str());
            return false;
        }
        return true;
    };
    renderingThread().takeOver(kEntry, accept, [&] { app::useAssetFiles(*packed, files); });
#else
    (void)env;
    (void)manager;
    (void)folder;
    eng::log("%s: this library was built without the NDK's asset manager; ignored (name a folder with "
             "nativeSetAssetFolder)",
             kEntry);
#endif
}

// The part of the surface no cutout or rounded corner hides, in surface
// pixels from the top left; the host door checks it against the surface.
extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeUseWindowShape(JNIEnv*, jobject,
                                                                                              jboolean keep) {
    renderingThread().run("nativeUseWindowShape", [&] {
        app::useWindowShape(keep == JNI_TRUE ? app::WindowShape::Keep : app::WindowShape::Fill);
    });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeSetSafeArea(JNIEnv*, jobject, jint left,
                                                                                           jint top, jint width,
                                                                                           jint height) {
    renderingThread().run("nativeSetSafeArea",
                          [&] { app::surfaceSafeArea({left, top, width, height}, "nativeSetSafeArea"); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeSetDataFolder(JNIEnv* env, jobject,
                                                                                             jstring folder) {
    takeOverFolder(env, folder, "nativeSetDataFolder", app::dataFolderProblem, "the stored settings stay where they were",
                   [](const std::filesystem::path& path) { app::useDataFolder(path); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeFrame(JNIEnv*, jobject, jfloat seconds) {
    renderingThread().run("nativeFrame", [&] { app::hostFrame(seconds, "nativeFrame"); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeTouchesBegan(JNIEnv* env, jobject,
                                                                                            jintArray ids,
                                                                                            jfloatArray xs,
                                                                                            jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, "nativeTouchesBegan", eng::TouchPhase::Began);
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeTouchesMoved(JNIEnv* env, jobject,
                                                                                            jintArray ids,
                                                                                            jfloatArray xs,
                                                                                            jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, "nativeTouchesMoved", eng::TouchPhase::Moved);
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeTouchesEnded(JNIEnv* env, jobject,
                                                                                            jintArray ids,
                                                                                            jfloatArray xs,
                                                                                            jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, "nativeTouchesEnded", eng::TouchPhase::Ended);
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeTouchesCancelled(JNIEnv* env, jobject,
                                                                                                jintArray ids,
                                                                                                jfloatArray xs,
                                                                                                jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, "nativeTouchesCancelled", eng::TouchPhase::Cancelled);
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeBackKey(JNIEnv*, jobject) {
    renderingThread().run("nativeBackKey", [] { app::hostBackKey(); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativePause(JNIEnv*, jobject) {
    renderingThread().run("nativePause", [] { app::hostBackground(); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeResume(JNIEnv*, jobject) {
    renderingThread().run("nativeResume", [] { app::hostForeground(); });
}

extern "C" JNIEXPORT jstring JNICALL Java_org_tidyrooms_host_GameRenderer_nativeRunningScene(JNIEnv* env, jobject) {
    std::optional<std::string> name;
    renderingThread().run("nativeRunningScene", [&] { name = app::runningSceneName(); });
    return javaString(env, name);
}

extern "C" JNIEXPORT jstring JNICALL Java_org_tidyrooms_host_GameRenderer_nativeSceneDump(JNIEnv* env, jobject) {
    std::optional<std::string> dump;
    renderingThread().run("nativeSceneDump", [&] { dump = app::sceneDump(); });
    return javaString(env, dump);
}
