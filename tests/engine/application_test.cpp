/*
 * Checks how an application, its host bridge and the log cooperate through process-wide state. The
 * recording helpers turn callbacks, host commands and log lines into vectors that a test compares
 * with the expected sequence. Since the shared application, the bridge and the log sink outlive a
 * single test, whatever installs one of them also puts the default back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "support/platform_skip.hpp"

namespace {

struct RecordingApplication final : eng::Application {
    explicit RecordingApplication(bool launches = true) : launches(launches) {}
    bool onLaunch() override {
        events.push_back("launch");
        return launches;
    }
    void onBackground() override { events.push_back("background"); }
    void onForeground() override { events.push_back("foreground"); }
    bool launches;
    std::vector<std::string> events;
};

class RecordingBridge final : public eng::HostBridge {
public:
    // Holds a reference, so the vector must outlive the bridge's time as the installed one.
    explicit RecordingBridge(std::vector<std::string>& sent) : sent_(sent) {}
    void openURL(std::string_view command) override { sent_.emplace_back(command); }

private:
    std::vector<std::string>& sent_;
};

struct LogLines {
    LogLines() {
        // The sink captures this object's address. The destructor body uninstalls it before the
        // member vector is destroyed, so no line can reach a dead vector.
        eng::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { eng::setLogSink({}); }
    std::vector<std::string> lines;
};

}  // namespace

TEST(Application, RunCallsTheLaunchOnceAndReportsItsSuccess) {
    for (const bool launches : {true, false}) {
        RecordingApplication app(launches);
        // The result reads like a process exit status: a successful launch gives 0, a refused one
        // 1.
        EXPECT_EQ(app.run(), launches ? 0 : 1);
        EXPECT_EQ(app.events, std::vector<std::string>{"launch"});
    }
}

TEST(Application, TheNewestIsSharedUntilItGoes) {
    EXPECT_EQ(eng::Application::shared(), nullptr);
    {
        RecordingApplication app;
        EXPECT_EQ(eng::Application::shared(), &app);
        eng::enterBackground();
        eng::enterForeground();
        EXPECT_EQ(app.events, (std::vector<std::string>{"background", "foreground"}));
    }
    EXPECT_EQ(eng::Application::shared(), nullptr);
    eng::enterBackground();  // with no application there is no one to tell
    eng::enterForeground();
}

TEST(Application, OpenURLHandsTheCommandToTheBridge) {
    std::vector<std::string> sent;
    eng::setHostBridge(std::make_unique<RecordingBridge>(sent));
    RecordingApplication app;
    app.openURL("more");
    app.openURL("share");
    app.openURL("");
    EXPECT_EQ(sent, (std::vector<std::string>{"more", "share", ""}));
    eng::setHostBridge(nullptr);
    EXPECT_NE(dynamic_cast<eng::LogHostBridge*>(&eng::hostBridge()), nullptr) << "an empty bridge restores the log";
    EXPECT_TRUE(app.events.empty()) << "a host command never reaches the game's callbacks";
}

TEST(Application, LogHostBridgeWritesEachCommandToTheLog) {
    LogLines log;
    RecordingApplication app;
    app.openURL("more");
    // The view covers 5 of 14 characters with no terminator after them, so a bridge that ignored
    // the length would log "share and more".
    eng::LogHostBridge().openURL(std::string_view("share and more", 5));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"host command: more", "host command: share"}));
}

TEST(Log, OneWholeLinePerCallWhateverItsLength) {
    LogLines log;
    const std::string longText(5000, 'x');
    eng::log("score is %d", 360);
    eng::log("%s|%s", longText.c_str(), "end");
    // One trailing newline is dropped, because the sink receives lines without their ending.
    eng::log("printf habit\n");
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "score is 360");
    EXPECT_EQ(log.lines[1], longText + "|end");
    EXPECT_EQ(log.lines[2], "printf habit");
}

TEST(Log, AnEmptySinkRestoresStandardOutput) {
    SKIP_IN_WEB_BUILD("captures standard output");
    eng::setLogSink([](std::string_view) {});
    // Replaces a sink that swallows everything, so the captured text proves that the default
    // output is back.
    eng::setLogSink({});
    testing::internal::CaptureStdout();
    eng::log("Width=%f", 1024.0);
    eng::log("you win");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Width=1024.000000\nyou win\n");
}
