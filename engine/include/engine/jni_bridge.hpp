#pragma once
// The bridge to an Android-style Java host: the Java VM handed over when the
// library is loaded, and host commands sent to a static method
// `void openURL(String)` of the host's activity class.

#include <string>

#include <jni.h>

#include "engine/application.hpp"

namespace eng {

// Keeps the VM for every later call into the host.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// Sends each command to `activityClass.openURL(String)` (class name with
// slashes, as JNI writes it). A missing class or method, or an exception
// thrown by the method, is cleared and swallowed.
class JniHostBridge final : public HostBridge {
public:
    explicit JniHostBridge(std::string activityClass) : activityClass_(std::move(activityClass)) {}
    void openURL(std::string_view command) override;

private:
    std::string activityClass_;
};

}  // namespace eng
