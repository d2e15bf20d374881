/*
 * Carries one scripted run from its options to an exit status. The script, the asset folder and
 * the output files are checked before a Runner exists, so bad input is reported without starting
 * the game. The Runner then plays the commands and writes the closing dump and screenshot, each
 * step only if the one before succeeded. It must be destroyed before the process-wide engine state
 * is reset at the end.
 */
#include "script_run.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <system_error>
#include <utility>

#include "app/host_api.hpp"
#include "engine/audio.hpp"
#include "engine/files.hpp"
#include "engine/settings.hpp"
#include "output_file.hpp"
#include "quoted.hpp"
#include "runner.hpp"

namespace host {
namespace {

// Returned for problems found before the game starts; kRunFailed is for those met once it is
// running.
constexpr int kBadInput = 2;
constexpr int kRunFailed = 1;

namespace fs = std::filesystem;

std::string shownPath(const fs::path& file) { return shownText(file.string(), kShownPathBytes); }

// Reads the whole script; why it cannot be read, or "".
std::string readScript(const fs::path& file, std::string& text) {
    // text is filled only on success. The reason finishes the sentence "it ...", as in "it does
    // not exist", so any new wording must fit after "it".
    eng::SmallFile script = eng::readSmallFile(file, kLargestScript, eng::Links::Follow);
    if (script.read()) {
        text = std::move(script.bytes);
        return {};
    }
    const std::string why = script.status == eng::SmallFile::Status::Missing ? "does not exist" : script.reason;
    return "cannot read script " + shownPath(file) + ": it " + why;
}

// Why the files asked for at the end of the run could not be written, or "".
std::string outputOptionProblem(const Options& options) {
    // Keeps each option's name beside its file for the message. The first problem found is the one
    // reported, so --dump comes before --screenshot.
    const std::pair<const char*, const fs::path*> outputs[] = {{"--dump", &options.dump},
                                                               {"--screenshot", &options.screenshot}};
    for (const auto& [option, file] : outputs) {
        // An empty path means the option was not given.
        if (file->empty()) continue;
        if (std::string problem = outputProblem(*file); !problem.empty())
            return std::string(option) + " " + shownPath(*file) + ": it " + problem;
    }
    return {};
}

// An empty error has to stay empty, because the next step and the exit status both depend on that
// test.
std::string prefixed(std::string error) { return error.empty() ? error : "tidyrooms: " + error; }

}  // namespace

std::filesystem::path assetFolder(const Options& options) {
    return options.assets.empty() ? std::filesystem::path(DEFAULT_ASSETS_DIR) : options.assets;
}

std::string assetFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code form does not throw: a folder that is missing or cannot be examined comes
    // back as false.
    if (!fs::is_directory(folder, ec)) return "asset folder " + shownPath(folder) + " is not a folder";
    // On a folder, R_OK is the right to list it and X_OK the right to reach the files inside, and
    // a run needs both.
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        return "asset folder " + shownPath(folder) + " cannot be read: " + std::strerror(errno);
    return {};
}

int runScript(const Options& options, std::ostream& out, std::ostream& err, const ScriptRunPlaces& places) {
    ParsedScript script;
    const std::string scriptName = options.script.string();
    // Without a script the command list stays empty, and the game is still started and can still
    // be dumped or drawn.
    if (!options.script.empty()) {
        std::string text;
        if (const std::string problem = readScript(options.script, text); !problem.empty()) {
            err << "tidyrooms: " << problem << "\n";
            return kBadInput;
        }
        script = parseScript(text, scriptName);
        if (!script.ok()) {
            // Printed without the program's name, since the message already begins with the file
            // and line.
            err << script.error << "\n";
            return kBadInput;
        }
    }
    const std::filesystem::path assets = assetFolder(options);
    // Both checks are made before the loop begins, and the asset folder's problem is reported
    // first if there are two.
    for (const std::string& problem : {assetFolderProblem(assets), outputOptionProblem(options)}) {
        if (problem.empty()) continue;
        err << "tidyrooms: " << problem << "\n";
        return kBadInput;
    }

    RunnerConfig config;
    config.width = options.width;
    config.height = options.height;
    config.trace = options.trace;
    config.assets = assets;
    config.settingsFolder = eng::Settings::defaultFolder(app::kAppName);
    config.outputFolder = places.outputFolder;
    // Headless, the software renderer is the default: it needs no GPU and no EGL.
    config.drawing = options.drawing == Drawing::Gles ? Drawing::Gles : Drawing::Software;
    config.shape = options.shape;
    // The benchmarks' start-up probe: when the first frame is in memory, apart from when its picture is written.
    if (const char* marker = std::getenv("TIDYROOMS_DRAWN_MARKER")) config.drawnMarker = marker;

    // Declared outside the block so that it outlives the runner, which has to be gone before the
    // resets below.
    std::string error;
    {
        // The lambda holds out by reference, so the stream must outlive the runner.
        Runner runner(config, [&out](const std::string& line) { out << line << '\n'; });
        runner.start();
        if (places.show) app::drawWith(places.show);
        // The error from run already names the script line, so unlike the two below it gets no
        // prefix.
        error = runner.run(script.commands, scriptName);
        if (error.empty() && !options.dump.empty()) error = prefixed(runner.writeDump(options.dump));
        if (error.empty() && !options.screenshot.empty()) error = prefixed(runner.writeScreenshot(options.screenshot));
    }
    // The runner's destructor has already given back the log, bridge and listeners it took over,
    // so these calls clear what is left for another run in the same process.
    app::resetProcess();
    app::useAudio(nullptr);
    app::watchAudio({});
    // Flushed before the error is written, so the game's lines come ahead of it when both streams
    // go to one place.
    out.flush();
    if (!error.empty()) {
        err << error << "\n";
        return kRunFailed;
    }
    return 0;
}

}  // namespace host
