#include "engine/jni_bridge.hpp"

#include "engine/log.hpp"

namespace eng {

namespace {

JavaVM*& keptJavaVM() {
    static JavaVM* vm = nullptr;
    return vm;
}

// A thread this bridge attached to the VM is detached again when it ends: a
// thread must not end attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

// The calling thread's JNI environment. A thread the VM does not know yet is
// attached and stays attached until it ends, since host commands come from
// the same (rendering) thread again and again.
JNIEnv* environmentOfThisThread(JavaVM* vm) {
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    if (vm->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
#endif
    thread_local AttachedThread attachedHere;
    attachedHere.vm = vm;
    return attached;
}

// True when a Java exception was pending (it is cleared: the game is never told).
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void callOpenURL(JNIEnv* env, jclass activity, const std::string& command) {
    const jmethodID method = env->GetStaticMethodID(activity, "openURL", "(Ljava/lang/String;)V");
    const bool lookupThrew = clearedException(env);
    if (!method || lookupThrew) {
        log("host command \"%s\" not sent: the host has no static openURL(String)", command.c_str());
        return;
    }
    const jstring text = env->NewStringUTF(command.c_str());
    const bool conversionThrew = clearedException(env);
    if (!text || conversionThrew) {
        if (text) env->DeleteLocalRef(text);
        log("host command \"%s\" not sent: no Java string could be made", command.c_str());
        return;
    }
    env->CallStaticVoidMethod(activity, method, text);
    if (clearedException(env)) log("host command \"%s\": the host's openURL threw; ignored", command.c_str());
    env->DeleteLocalRef(text);
}

}  // namespace

void setJavaVM(JavaVM* vm) { keptJavaVM() = vm; }

JavaVM* javaVM() { return keptJavaVM(); }

void JniHostBridge::openURL(std::string_view command) {
    const std::string text(command);
    JavaVM* vm = javaVM();
    JNIEnv* env = vm ? environmentOfThisThread(vm) : nullptr;
    if (!env) {
        log("host command \"%s\" not sent: no Java VM on this thread", text.c_str());
        return;
    }
    const jclass activity = env->FindClass(activityClass_.c_str());
    const bool lookupThrew = clearedException(env);
    if (!activity || lookupThrew) {
        if (activity) env->DeleteLocalRef(activity);
        log("host command \"%s\" not sent: class %s not found", text.c_str(), activityClass_.c_str());
        return;
    }
    callOpenURL(env, activity, text);
    env->DeleteLocalRef(activity);
}

}  // namespace eng
