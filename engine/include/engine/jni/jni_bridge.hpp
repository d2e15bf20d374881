#pragma once
// The bridge to an Android-style Java host: the Java VM the library was
// loaded into, the host classes it calls, and host commands sent to a static
// method `void openURL(String)` of the host's activity class.
//
// Host classes are looked up once, while the library is being loaded: the
// loading thread's class loader knows the application's classes, which a
// thread attached later from native code does not. Each class is kept as a
// global reference for the life of the process (a loaded library is never
// unloaded, and a VM that is shutting down must not be called to release it).
//
// Every call into Java made through this bridge clears an exception the Java
// side threw and logs it: the game never sees a Java exception, and none is
// left pending for the VM.

#include <optional>
#include <string>
#include <string_view>

#include <jni.h>

#include "engine/application.hpp"

namespace eng {

// Keeps the VM for every later call into the host.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's JNI environment, or nullptr when there is no VM. A
// thread the VM does not know yet is attached, and detached when it ends.
JNIEnv* javaEnvironment();

// Clears a pending Java exception; returns whether there was one.
bool clearJavaException(JNIEnv* env);

// Clears a pending Java exception and says what it was ("java.lang.
// IllegalStateException: no player", as its toString gives it); nothing when
// none was pending.
std::optional<std::string> takeJavaException(JNIEnv* env);

// A host class, found once and kept.
class JavaClass {
public:
    JavaClass() = default;
    // `name` with slashes, as JNI writes it. An empty JavaClass when the
    // class cannot be found (the lookup's exception is cleared).
    static JavaClass find(JNIEnv* env, const char* name);

    explicit operator bool() const { return class_ != nullptr; }
    jclass get() const { return class_; }
    const std::string& name() const { return name_; }
    // A static method with exactly this JNI signature, or nullptr when the
    // class has none (an instance method or another signature does not count).
    jmethodID staticMethod(JNIEnv* env, const char* method, const char* signature) const;

private:
    jclass class_ = nullptr;  // a global reference, kept for the process's life
    std::string name_;
};

// A Java string made from a C++ one for one call, released when it goes.
// Empty (get() is nullptr) when the VM could not make it.
class LocalJavaString {
public:
    LocalJavaString(JNIEnv* env, const std::string& text);
    ~LocalJavaString();
    LocalJavaString(const LocalJavaString&) = delete;
    LocalJavaString& operator=(const LocalJavaString&) = delete;
    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_ = nullptr;
};

// Sends each command to the static `openURL(String)` of the activity class,
// found when the bridge is made. Without the class or the method, or when
// the method throws, the command is logged as not sent and the game goes on.
class JniHostBridge final : public HostBridge {
public:
    // Logs one line when the host lacks the class or the method.
    JniHostBridge(JNIEnv* env, const char* activityClass);
    void openURL(std::string_view command) override;

private:
    JavaClass activity_;
    jmethodID openURL_ = nullptr;
};

}  // namespace eng
