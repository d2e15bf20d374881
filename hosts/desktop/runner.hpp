#pragma once
// Plays the game in simulated frames of exactly 1/60 s with scripted input,
// through the host door (app/host_api.hpp) as every host does, every line
// the game prints handed to one output. It opens no window: a
// renderer given to the director (a window's, say) only shows the frames.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/input_router.hpp"
#include "offscreen.hpp"
#include "script.hpp"

namespace host {

struct RunnerConfig {
    int width = 1024;
    int height = 768;
    bool trace = false;
    std::filesystem::path assets;          // the asset folder
    std::filesystem::path settingsFolder;  // empty: settings kept in memory only
    std::filesystem::path outputFolder;    // where relative dump and screenshot files go; empty: here
    Drawing drawing = Drawing::Software;   // what draws the screenshots
    app::WindowShape shape = app::WindowShape::Fill;  // the window's shape on the width x height surface
    // Made (empty) each time a screenshot's frame is in memory, before it is
    // encoded: for timing the two apart. Empty: none.
    std::filesystem::path drawnMarker;
};

class Runner {
public:
    using Output = std::function<void(const std::string& line)>;

    // Takes over the engine's log, host bridge and listeners until it is destroyed.
    Runner(RunnerConfig config, Output output);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Points the engine at the assets and settings and starts the game.
    void start();

    // Runs the commands in order, stopping early when the game ends. Returns
    // an error naming the script line when a file cannot be written.
    std::string run(const std::vector<Command>& commands, const std::string& scriptName);
    std::string execute(const Command& command);

    // Simulated frames: the clock runs even while the game's frame loop is stopped.
    void runFrames(std::int64_t count);
    std::int64_t frames() const { return frames_; }
    double time() const { return static_cast<double>(frames_) / kFramesPerSecond; }
    bool ended() const { return ended_; }

    // Empty on success.
    std::string writeDump(const std::filesystem::path& file) const;
    std::string writeScreenshot(const std::filesystem::path& file);

private:
    void emit(std::string_view kind, std::string_view detail);
    void touch(eng::TouchPhase phase, eng::Vec2 surfacePoint, int finger);
    void touchThenFrame(eng::TouchPhase phase, eng::Vec2 surfacePoint, int finger = 0);
    void drag(eng::Vec2 from, eng::Vec2 to, int steps);
    std::filesystem::path outputPath(const std::filesystem::path& file) const;
    void installHooks();
    void removeHooks();

    RunnerConfig config_;
    Output output_;
    Camera camera_{config_.drawing, config_.drawnMarker};
    std::int64_t frames_ = 0;
    bool ended_ = false;
};

}  // namespace host
