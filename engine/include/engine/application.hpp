#pragma once
// The application object through which the engine tells the game about its
// life, and the bridge that carries host commands to the host.

#include <memory>
#include <string_view>

namespace eng {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual void openURL(std::string_view command) = 0;
};

// Writes each command to the log: the bridge of a build without a host.
class LogHostBridge final : public HostBridge {
public:
    void openURL(std::string_view command) override;
};

void setHostBridge(std::unique_ptr<HostBridge> bridge);
HostBridge& hostBridge();

class Application {
public:
    // The new application registers itself as the shared one.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* shared();

    virtual bool onLaunch() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;

    // Calls the launch callback; returns 0 when it succeeded.
    int run();
    // Hands a host command to the host bridge.
    void openURL(const char* command);
};

}  // namespace eng

namespace eng {

// What a host calls when the application goes to the background or comes
// back; forwarded to the shared application, if there is one.
void enterBackground();
void enterForeground();

}  // namespace eng
