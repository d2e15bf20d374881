/*
 * Connects native code to Java: it finds the calling thread's JNI environment, turns Java
 * exceptions into return values or text, and sends host commands to a static Java method. The
 * bridge resolves the class and method once, when it is made; each command then gets an
 * environment, makes a Java string and calls the method. The VM must be set before a command can
 * be sent. A command that cannot be sent is logged and dropped, so callers see no error.
 */
#include "engine/jni/jni_bridge.hpp"

#include "engine/log.hpp"
#include "engine/services.hpp"

namespace eng {

namespace {

// The VM the library was loaded into, for the whole process: a reset keeps it.
struct LoadedInto {
    JavaVM* vm = nullptr;
};

JavaVM*& keptJavaVM() { return services().lasting<LoadedInto>().vm; }

// A thread this bridge attached to the VM is detached again when it ends: a
// thread must not end attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

JNIEnv* attachThisThread(JavaVM* vm) {
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    // Android's jni.h takes a JNIEnv** here, the desktop JDK's a void**.
    if (vm->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
#endif
    // Made when a thread first gets this far, so only threads attached here are detached at their
    // end; one the VM already knew keeps its own attachment.
    thread_local AttachedThread attachedHere;
    attachedHere.vm = vm;
    return attached;
}

}  // namespace

void setJavaVM(JavaVM* vm) { keptJavaVM() = vm; }

JavaVM* javaVM() { return keptJavaVM(); }

// Host calls come from the same (rendering) thread again and again, so a
// thread attached here stays attached until it ends.
JNIEnv* javaEnvironment() {
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    // Attaching helps only a detached thread; another failure, such as an unsupported JNI version,
    // gives null.
    return status == JNI_EDETACHED ? attachThisThread(vm) : nullptr;
}

bool clearJavaException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

namespace {

// The text of a Java string, or nothing when it cannot be read.
std::optional<std::string> stringText(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearJavaException(env);
        return std::nullopt;
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// What a thrown object's toString says; its exceptions are cleared in turn.
std::optional<std::string> describe(JNIEnv* env, jthrowable thrown) {
    const jclass kind = env->GetObjectClass(thrown);
    const jmethodID toString = env->GetMethodID(kind, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(kind);
    if (clearJavaException(env) || !toString) return std::nullopt;
    const auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    const bool threw = clearJavaException(env);
    std::optional<std::string> description = threw ? std::nullopt : stringText(env, text);
    if (text) env->DeleteLocalRef(text);
    return description;
}

}  // namespace

std::optional<std::string> takeJavaException(JNIEnv* env) {
    const jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return std::nullopt;
    // Cleared before describe calls into Java: JNI forbids most calls while an exception is
    // pending.
    env->ExceptionClear();
    std::optional<std::string> description = describe(env, thrown);
    env->DeleteLocalRef(thrown);
    // The fallback text keeps the result non-empty, so the caller still learns of the exception
    // when toString fails.
    return description.value_or("a Java exception");
}

JavaClass JavaClass::find(JNIEnv* env, const char* name) {
    JavaClass found;
    found.name_ = name;
    const jclass local = env->FindClass(name);
    const bool threw = clearJavaException(env);
    // A local reference is valid only on its own thread and until its native call returns; the
    // global one lets the class be used later and from other threads, and keeps its method ids
    // valid.
    if (local && !threw) found.class_ = static_cast<jclass>(env->NewGlobalRef(local));
    if (local) env->DeleteLocalRef(local);
    return found;
}

jmethodID JavaClass::staticMethod(JNIEnv* env, const char* method, const char* signature) const {
    if (!class_) return nullptr;
    const jmethodID id = env->GetStaticMethodID(class_, method, signature);
    return clearJavaException(env) ? nullptr : id;
}

LocalJavaString::LocalJavaString(JNIEnv* env, const std::string& text) : env_(env) {
    string_ = env->NewStringUTF(text.c_str());
    if (clearJavaException(env) && string_) {
        env->DeleteLocalRef(string_);
        string_ = nullptr;
    }
}

LocalJavaString::~LocalJavaString() {
    // On a thread attached from native code no return to Java frees local references, so without
    // this they would pile up with each command.
    if (string_) env_->DeleteLocalRef(string_);
}

// The lookup uses the caller's environment: on a natively attached thread FindClass searches the
// system class loader, which does not know the app's own classes.
JniHostBridge::JniHostBridge(JNIEnv* env, const char* activityClass) : activity_(JavaClass::find(env, activityClass)) {
    openURL_ = activity_.staticMethod(env, "openURL", "(Ljava/lang/String;)V");
    if (!activity_) {
        log("warning: the host has no class %s; host commands are not sent", activityClass);
    } else if (!openURL_) {
        log("warning: the host's %s has no static void openURL(String); host commands are not sent", activityClass);
    }
}

void JniHostBridge::openURL(std::string_view command) {
    // A string_view need not end in a zero byte, which both the log's %s and NewStringUTF rely on.
    const std::string text(command);
    if (!openURL_) {
        log("host command \"%s\" not sent: the host has no static openURL(String)", text.c_str());
        return;
    }
    JNIEnv* env = javaEnvironment();
    if (!env) {
        log("host command \"%s\" not sent: no Java VM on this thread", text.c_str());
        return;
    }
    const LocalJavaString javaText(env, text);
    if (!javaText.get()) {
        log("host command \"%s\" not sent: no Java string could be made", text.c_str());
        return;
    }
    env->CallStaticVoidMethod(activity_.get(), openURL_, javaText.get());
    // An exception left pending would spoil the next JNI call on this thread.
    if (const auto thrown = takeJavaException(env)) {
        log("host command \"%s\": the host's openURL threw %s; ignored", text.c_str(), thrown->c_str());
    }
}

}  // namespace eng
