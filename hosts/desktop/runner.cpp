/*
 * Plays a script's commands against the game and passes on what the game reports. The constructor
 * hooks the log, the host commands and the end of the game, and with a trace the audio and scenes
 * too; start() then supplies sound, folders and a surface size. run() carries out the commands in
 * turn, input being followed by a frame so that the game can act on it. The end hook sets ended_,
 * which stops further frames and commands.
 */
#include "runner.hpp"

#include <memory>

#include "app/host_api.hpp"
#include "output_file.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "trace.hpp"

namespace host {

// The hooks go in before start(), so what the game reports while it launches is already heard.
// They hold this runner's address, so it must stay where it is until the destructor takes them
// out.
Runner::Runner(RunnerConfig config, Output output) : config_(std::move(config)), output_(std::move(output)) {
    installHooks();
}

Runner::~Runner() { removeHooks(); }

void Runner::emit(std::string_view kind, std::string_view detail) {
    output_(traceLine(time(), kind, detail));
}

void Runner::installHooks() {
    app::useLog([this](std::string_view line) {
        line = withoutLineEnd(line);
        if (config_.trace) emit("log", line);
        else output_(std::string(line));
    });
    if (config_.trace) {
        app::useHostCommands(std::make_unique<ForwardingHostBridge>([this](std::string_view c) { emit("host", c); }));
        app::watchAudio([this](const eng::AudioCall& call) { emit("audio", audioDetail(call)); });
        app::watchScenes([this](const std::string& name) { emit("scene", name); });
    } else {
        app::useHostCommands(std::make_unique<eng::LogHostBridge>());
    }
    app::watchTheEnd([this] {
        ended_ = true;
        if (config_.trace) emit("end", "");
    });
}

void Runner::removeHooks() {
    app::watchTheEnd({});
    app::watchScenes({});
    app::watchAudio({});
    // Set by start() and not by installHooks(), but it holds the runner's address like the others.
    app::watchSettings({});
    // Puts in a bridge that does not call back into the runner.
    app::useHostCommands(std::make_unique<eng::LogHostBridge>());
    app::useLog({});
}

void Runner::start() {
    app::useAudio(std::make_unique<eng::SilentAudio>());
    app::useAssetFolder(config_.assets);
    app::useDataFolder(config_.settingsFolder);
    if (config_.trace)
        app::watchSettings(
            [this](const std::string& key, int value) { emit("settings", key + " " + std::to_string(value)); });
    // The size is the host's surface; the game's window is made of it in the shape asked for.
    app::useWindowShape(config_.shape);
    // Comes after the shape, because the game's window is made from both.
    app::surfaceSized(config_.width, config_.height, "--size");
}

void Runner::runFrames(std::int64_t count) {
    // ended_ is tested before each frame since the frame itself may set it through the hook, which
    // cuts a long wait short. A frame is counted before it runs, so the one in which the game ends
    // is included.
    for (std::int64_t i = 0; i < count && !ended_; ++i) {
        ++frames_;
        // A fixed step and not the clock, so the game sees the same times however fast the machine
        // is.
        app::hostFrame(1.0 / kFramesPerSecond);
    }
}

void Runner::touch(eng::TouchPhase phase, eng::Vec2 surfacePoint, int finger) {
    // The script's points are the surface's, origin at the lower left; the
    // host door takes them from the top left and fits them to the game.
    double height = app::surfaceFit().surface.height;
    // Without a surface height yet, the one start() passes on is used.
    if (height <= 0) height = config_.height;
    // Turns the height over: on a surface 768 high, a script's y of 100 is 668 from the top.
    const app::HostTouch t{finger, surfacePoint.x, height - surfacePoint.y};
    app::hostTouches(phase, {&t, 1});
}

void Runner::touchThenFrame(eng::TouchPhase phase, eng::Vec2 surfacePoint, int finger) {
    if (ended_) return;
    touch(phase, surfacePoint, finger);
    runFrames(1);
}

// From (0, 0) to (100, 0) in 4 steps the finger moves to 25, 50, 75 and 100, which with the press
// and the release makes six frames. The last step uses the end point itself, so rounding cannot
// miss it. With no steps the finger goes straight from the press to a release at the end point.
void Runner::drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    touchThenFrame(eng::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        touchThenFrame(eng::TouchPhase::Moved, i == steps ? to : from + (to - from) * k);
    }
    touchThenFrame(eng::TouchPhase::Ended, to);
}

// A relative name is placed in the output folder: "a.png" with the folder "out" becomes
// "out/a.png". Absolute names, and names when no folder is set, stay as they are.
std::filesystem::path Runner::outputPath(const std::filesystem::path& file) const {
    if (file.is_absolute() || config_.outputFolder.empty()) return file;
    return config_.outputFolder / file;
}

std::string Runner::writeDump(const std::filesystem::path& file) const {
    return writeOutputFile(outputPath(file), app::sceneDump() + '\n');
}

std::string Runner::writeScreenshot(const std::filesystem::path& file) {
    // The configured size is the fallback for a director that has no window size yet.
    return camera_.capture(outputPath(file), config_.width, config_.height);
}

std::string Runner::execute(const Command& c) {
    // Reads two numbers without checking how many there are, so a command must already carry all
    // that its kind needs: two for a tap, five for a drag.
    auto point = [&c](std::size_t i) { return eng::Vec2{static_cast<float>(c.numbers[i]), static_cast<float>(c.numbers[i + 1])}; };
    // down, move and up: finger 0 unless the line names another.
    const int finger = c.numbers.size() > 2 ? static_cast<int>(c.numbers[2]) : 0;
    switch (c.kind) {
        case CommandKind::Wait: runFrames(framesForSeconds(c.numbers[0])); break;
        case CommandKind::Frames: runFrames(static_cast<std::int64_t>(c.numbers[0])); break;
        case CommandKind::Down: touchThenFrame(eng::TouchPhase::Began, point(0), finger); break;
        case CommandKind::Move: touchThenFrame(eng::TouchPhase::Moved, point(0), finger); break;
        case CommandKind::Up: touchThenFrame(eng::TouchPhase::Ended, point(0), finger); break;
        case CommandKind::Drag: drag(point(0), point(2), static_cast<int>(c.numbers[4])); break;
        case CommandKind::Tap:
            touchThenFrame(eng::TouchPhase::Began, point(0));
            touchThenFrame(eng::TouchPhase::Ended, point(0));
            break;
        case CommandKind::Back:
            app::hostBackKey();
            runFrames(1);
            break;
        case CommandKind::Background:
            app::hostBackground();
            runFrames(1);
            break;
        case CommandKind::Foreground:
            app::hostForeground();
            runFrames(1);
            break;
        case CommandKind::Reinit:
            app::surfaceSized(static_cast<int>(c.numbers[0]), static_cast<int>(c.numbers[1]), "reinit");
            runFrames(1);
            break;
        // Dump and screenshot run no frame, so they show the game as the previous command left it.
        // They are also the commands that can return an error.
        case CommandKind::Dump: return writeDump(c.file);
        case CommandKind::Screenshot: return writeScreenshot(c.file);
    }
    return {};
}

// Stops at the first command that fails and puts the script's name and line before the reason. A
// game that ends early is no error: the commands left over, dumps and screenshots included, are
// skipped.
std::string Runner::run(const std::vector<Command>& commands, const std::string& scriptName) {
    for (const Command& c : commands) {
        if (ended_) break;
        std::string error = execute(c);
        if (!error.empty()) return scriptName + ":" + std::to_string(c.line) + ": " + error;
    }
    return {};
}

}  // namespace host
