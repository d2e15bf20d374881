// A test helper for the Java host's drawing check: an off-screen GL ES 2.0
// context made current on the calling Java thread, as a phone's surface view
// makes one for its renderer thread, and what was drawn into it.

#include <jni.h>

#include <GLES2/gl2.h>

#include <memory>

#include "egl_offscreen.hpp"

namespace {

std::unique_ptr<host::EglOffscreen>& theSurface() {
    static std::unique_ptr<host::EglOffscreen> surface;
    return surface;
}

}  // namespace

extern "C" JNIEXPORT jstring JNICALL Java_org_tidyrooms_host_TestSurface_make(JNIEnv* env, jclass, jint width,
                                                                              jint height) {
    theSurface() = std::make_unique<host::EglOffscreen>(width, height);
    if (theSurface()->error().empty()) return nullptr;
    jstring why = env->NewStringUTF(theSurface()->error().c_str());
    theSurface().reset();
    return why;
}

extern "C" JNIEXPORT jboolean JNICALL Java_org_tidyrooms_host_TestSurface_renew(JNIEnv*, jclass) {
    return theSurface() && theSurface()->renew() ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jboolean JNICALL Java_org_tidyrooms_host_TestSurface_renewSized(JNIEnv*, jclass, jint width,
                                                                                    jint height) {
    return theSurface() && theSurface()->renew(width, height) ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jint JNICALL Java_org_tidyrooms_host_TestSurface_glError(JNIEnv*, jclass) {
    return theSurface() ? static_cast<jint>(glGetError()) : -1;
}

extern "C" JNIEXPORT jbyteArray JNICALL Java_org_tidyrooms_host_TestSurface_pixels(JNIEnv* env, jclass) {
    if (!theSurface()) return nullptr;
    const std::vector<std::uint8_t> rgba = theSurface()->readPixels();
    jbyteArray out = env->NewByteArray(static_cast<jsize>(rgba.size()));
    if (out) env->SetByteArrayRegion(out, 0, static_cast<jsize>(rgba.size()), reinterpret_cast<const jbyte*>(rgba.data()));
    return out;
}

extern "C" JNIEXPORT void JNICALL Java_org_tidyrooms_host_TestSurface_release(JNIEnv*, jclass) { theSurface().reset(); }
