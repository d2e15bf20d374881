// The native library's entry points for a Java host: the host's renderer class
// org.tidyrooms.host.GameRenderer declares them as native instance methods.
// Each one checks what Java handed over and passes it on; the logic lives in
// the engine and in app/. Bad input is logged and ignored, never a crash.

#include <jni.h>

#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/entry.hpp"
#if TIDYROOMS_NATIVE_DRAWING
#include "app/native_drawing.hpp"
#endif
#include "engine/application.hpp"
#include "engine/assets.hpp"
#include "engine/director.hpp"
#include "engine/jni_bridge.hpp"
#include "engine/log.hpp"

namespace {

constexpr jint kJniVersion = 0x10004;  // JNI 1.4
// Written with slashes, the form JNI class lookups take, where Java source would write dots.
constexpr const char* kActivityClass = "org/tidyrooms/host/GameActivity";

// A C++ exception must never unwind into the Java VM's frames.
template <class Work>
void guarded(const char* entry, Work&& work) {
    // A throw ends the work where it stood: whatever it had changed by then stays changed, and the
    // entry goes on after this call as if the work had returned normally.
    try {
        work();
    } catch (const std::exception& e) {
        eng::log("%s: %s; ignored", entry, e.what());
    } catch (...) {
        eng::log("%s: unknown failure; ignored", entry);
    }
}

// The touches of one event, or nothing when the three arrays do not describe one.
std::optional<std::vector<eng::Touch>> readTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys,
                                                   const char* entry) {
    if (!ids || !xs || !ys) {
        eng::log("%s: a null array of touches; ignored", entry);
        return std::nullopt;
    }
    const jsize count = env->GetArrayLength(ids);
    // Both lengths must agree with that of ids, since one count sizes the buffers and bounds each
    // copy below: 2 ids with 2 x and 1 y are refused, while three empty arrays pass and give an
    // empty list.
    if (env->GetArrayLength(xs) != count || env->GetArrayLength(ys) != count) {
        eng::log("%s: arrays of different lengths (ids %d, x %d, y %d); ignored", entry, static_cast<int>(count),
                 static_cast<int>(env->GetArrayLength(xs)), static_cast<int>(env->GetArrayLength(ys)));
        return std::nullopt;
    }
    std::vector<jint> id(static_cast<std::size_t>(count));
    std::vector<jfloat> x(id.size());
    std::vector<jfloat> y(id.size());
    // The region calls copy into the vectors, so no Java array stays pinned and there is nothing
    // to release on the early return below.
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    std::vector<eng::Touch> touches;
    touches.reserve(id.size());
    for (std::size_t i = 0; i < id.size(); ++i) {
        // One NaN or infinite coordinate drops the entire event, not just its own touch: with ids
        // 4 and 7, a NaN x for 7 also discards 4, so the director never sees part of an event.
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) {
            eng::log("%s: touch %d is not at a finite point; ignored", entry, static_cast<int>(id[i]));
            return std::nullopt;
        }
        touches.push_back({id[i], {x[i], y[i]}});
    }
    return touches;
}

// The shared path of the four touch entries, which differ in the director call they pass as
// deliver and in the name they log. Reading happens inside the guard too, so a failed allocation
// there is logged as well; deliver runs only when readTouches gave a list, which may be empty.
template <class Deliver>
void deliverTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, const char* entry,
                    Deliver&& deliver) {
    guarded(entry, [&] {
        if (auto touches = readTouches(env, ids, xs, ys, entry)) deliver(*touches);
    });
}

// Copies a Java string into C++ memory. A null reference, or characters the VM could not supply,
// give nothing rather than an empty string. The bytes are in JNI's modified UTF-8.
std::optional<std::string> readString(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return std::nullopt;
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// A Java string, or null when there is nothing to say.
jstring javaString(JNIEnv* env, const std::optional<std::string>& text) {
    // An empty text still becomes an empty Java string; an absent one becomes null.
    return text ? env->NewStringUTF(text->c_str()) : nullptr;
}

}  // namespace

// The VM is stored before the bridge is built, since the bridge is given just a class name and no
// environment. If building it throws, the failure is logged and the version is still returned, so
// the library loads without that bridge.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    eng::setJavaVM(vm);
    guarded("JNI_OnLoad", [] { eng::setHostBridge(std::make_unique<eng::JniHostBridge>(kActivityClass)); });
    return kJniVersion;
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                                    jint height) {
    // Zero is refused along with negatives: 0x480 never reaches the renderer set-up, 1x1 does.
    if (width <= 0 || height <= 0) {
        eng::log("nativeInit: a surface of %dx%d cannot hold the game; ignored", static_cast<int>(width),
                 static_cast<int>(height));
        return;
    }
#if TIDYROOMS_NATIVE_DRAWING
    // surfaceReady calls rendererInit itself before it attaches a renderer, so the game is started
    // through rendererInit in either build.
    guarded("nativeInit", [&] { tidyrooms::surfaceReady(width, height); });
#else
    guarded("nativeInit", [&] { tidyrooms::rendererInit(width, height); });
#endif
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeSetAssetFolder(JNIEnv* env, jobject,
                                                                                              jstring folder) {
    guarded("nativeSetAssetFolder", [&] {
        const auto path = readString(env, folder);
        // With an error_code, is_directory reports a path it cannot examine as false instead of
        // throwing, so a missing folder takes the same branch as null and the asset root stays as
        // it was.
        std::error_code ec;
        if (!path || !std::filesystem::is_directory(*path, ec)) {
            eng::log("nativeSetAssetFolder: \"%s\" is not a folder; ignored", path ? path->c_str() : "null");
            return;
        }
        eng::assets().setRoot(*path);
    });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeFrame(JNIEnv*, jobject, jfloat seconds) {
    // The finite test is needed beside the sign test, because NaN < 0 is false and would let NaN
    // through. A frame of 0 s is accepted and runs; one of -0.016 s is not.
    if (!std::isfinite(seconds) || seconds < 0) {
        eng::log("nativeFrame: a frame of %f s; ignored", static_cast<double>(seconds));
        return;
    }
    guarded("nativeFrame", [&] { eng::director().runFrame(seconds); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeTouchesBegan(JNIEnv* env, jobject,
                                                                                            jintArray ids,
                                                                                            jfloatArray xs,
                                                                                            jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, "nativeTouchesBegan", [](const auto& t) { eng::director().touchesBegan(t); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeTouchesMoved(JNIEnv* env, jobject,
                                                                                            jintArray ids,
                                                                                            jfloatArray xs,
                                                                                            jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, "nativeTouchesMoved", [](const auto& t) { eng::director().touchesMoved(t); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeTouchesEnded(JNIEnv* env, jobject,
                                                                                            jintArray ids,
                                                                                            jfloatArray xs,
                                                                                            jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, "nativeTouchesEnded", [](const auto& t) { eng::director().touchesEnded(t); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeTouchesCancelled(JNIEnv* env, jobject,
                                                                                                jintArray ids,
                                                                                                jfloatArray xs,
                                                                                                jfloatArray ys) {
    deliverTouches(env, ids, xs, ys, "nativeTouchesCancelled",
                   [](const auto& t) { eng::director().touchesCancelled(t); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeBackKey(JNIEnv*, jobject) {
    guarded("nativeBackKey", [] { eng::director().backKey(); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativePause(JNIEnv*, jobject) {
    guarded("nativePause", [] { eng::enterBackground(); });
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_GameRenderer_nativeResume(JNIEnv*, jobject) {
    guarded("nativeResume", [] { eng::enterForeground(); });
}

extern "C" JNIEXPORT jstring JNICALL Java_org_tidyrooms_host_GameRenderer_nativeRunningScene(JNIEnv* env, jobject) {
    std::optional<std::string> name;
    // name holds its own copy of the scene's name, and stays unset when no scene runs or the
    // lookup throws; Java then gets null.
    guarded("nativeRunningScene", [&] {
        if (const eng::Scene* scene = eng::director().runningScene()) name = scene->name();
    });
    return javaString(env, name);
}

extern "C" JNIEXPORT jstring JNICALL Java_org_tidyrooms_host_GameRenderer_nativeSceneDump(JNIEnv* env, jobject) {
    std::optional<std::string> dump;
    // A throw while dumping leaves dump unset, so Java receives null rather than a partial text.
    guarded("nativeSceneDump", [&] { dump = eng::dumpSceneJson(eng::director()); });
    return javaString(env, dump);
}
