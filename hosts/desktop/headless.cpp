/*
 * Performs one run from start to exit code, with an optional script, state dump and screenshot.
 * Input is checked first, so a bad script or asset folder returns before a Runner exists. The
 * Runner then starts, carries out the commands and writes the requested files, and process-wide
 * state is reset after it is gone.
 */
#include "headless.hpp"

#include <fstream>
#include <ostream>
#include <sstream>

#include "app/entry.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/settings.hpp"
#include "runner.hpp"

namespace host {
namespace {

constexpr int kBadInput = 2;
constexpr int kRunFailed = 1;

// An empty file counts as read: the failed insertion marks the buffer, not the input stream, so
// the text is empty and the result true.
bool readFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// An empty error means success and must stay empty, or the run would count as failed.
std::string prefixed(std::string error) { return error.empty() ? error : "tidyrooms: " + error; }

}  // namespace

std::filesystem::path assetFolder(const Options& options) {
    return options.assets.empty() ? std::filesystem::path(DEFAULT_ASSETS_DIR) : options.assets;
}

int runHeadless(const Options& options, std::ostream& out, std::ostream& err, const HeadlessPlaces& places) {
    ParsedScript script;
    const std::string scriptName = options.script.string();
    if (!options.script.empty()) {
        std::string text;
        if (!readFile(options.script, text)) {
            err << "tidyrooms: cannot read script " << scriptName << "\n";
            return kBadInput;
        }
        script = parseScript(text, scriptName);
        if (!script.ok()) {
            err << script.error << "\n";
            return kBadInput;
        }
    }
    const std::filesystem::path assets = assetFolder(options);
    if (!std::filesystem::is_directory(assets)) {
        err << "tidyrooms: asset folder " << assets.string() << " is not a folder\n";
        return kBadInput;
    }

    RunnerConfig config;
    config.width = options.width;
    config.height = options.height;
    config.trace = options.trace;
    config.assets = assets;
    config.settingsFolder = eng::Settings::defaultFolder(tidyrooms::kAppName);
    config.outputFolder = places.outputFolder;
    // Headless, the software renderer is the default: it needs no GPU and no EGL.
    config.drawing = options.drawing == Drawing::Gles ? Drawing::Gles : Drawing::Software;

    // Declared outside the block so that it outlives the Runner, which must be destroyed before
    // the resets below.
    std::string error;
    {
        Runner runner(config, [&out](const std::string& line) { out << line << '\n'; });
        runner.start();
        if (places.show) eng::director().setRenderer(places.show);
        error = runner.run(script.commands, scriptName);
        // Each output is attempted only while nothing has failed, so the first error is the one
        // reported.
        if (error.empty() && !options.dump.empty()) error = prefixed(runner.writeDump(options.dump));
        if (error.empty() && !options.screenshot.empty()) error = prefixed(runner.writeScreenshot(options.screenshot));
    }
    tidyrooms::resetProcess();
    eng::audio().reset();
    out.flush();
    if (!error.empty()) {
        err << error << "\n";
        return kRunFailed;
    }
    return 0;
}

}  // namespace host
