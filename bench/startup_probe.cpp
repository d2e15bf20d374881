// Times the real program from the moment it is started: when its first
// frame has been drawn (the marker the runner makes once a screenshot's
// frame is in memory, TIDYROOMS_DRAWN_MARKER, appears), when that picture
// is complete (its file appears: the runner writes it aside and renames it
// into place), and when the process has exited; and its peak resident
// memory. Prints one JSON object.
//
//   startup_probe RUNS WORK_FOLDER PICTURE_NAME -- PROGRAM [ARGUMENTS...]
//
// The program runs in WORK_FOLDER, where the picture appears; with
// PICTURE_NAME "-" nothing is watched and only the exit and memory are taken.
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kPollMilliseconds = 1;

struct Run {
    std::optional<double> drawnMs;
    std::optional<double> writtenMs;
    double exitMs = 0;
    long peakKib = 0;
    int status = 0;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void runChild(const fs::path& folder, std::vector<std::string> command) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execv(arguments[0], arguments.data());
    _exit(127);
}

// The marker's name beside the picture.
std::string markerOf(const std::string& picture) { return picture + ".drawn"; }

// Notes when the frame was drawn (the marker appears) and the picture
// complete (written in place, or renamed into place) from the watch's events.
void readEvents(int watch, const std::string& picture, Clock::time_point start, Run& run) {
    alignas(inotify_event) char buffer[4096];
    const ssize_t n = read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && markerOf(picture) == event->name && (event->mask & IN_CREATE) && !run.drawnMs)
            run.drawnMs = msSince(start);
        if (event->len > 0 && picture == event->name && (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) &&
            !run.writtenMs)
            run.writtenMs = msSince(start);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
}

std::optional<Run> runOnce(const fs::path& folder, const std::string& picture,
                           const std::vector<std::string>& command) {
    std::error_code ec;
    fs::remove(folder / picture, ec);
    fs::remove(folder / markerOf(picture), ec);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO) < 0) return std::nullopt;
    Run run;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        setenv("TIDYROOMS_DRAWN_MARKER", (fs::absolute(folder) / markerOf(picture)).c_str(), 1);
        runChild(folder, command);
    }
    rusage usage{};
    for (;;) {
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, kPollMilliseconds) > 0) readEvents(watch, picture, start, run);
        const pid_t done = wait4(child, &run.status, WNOHANG, &usage);
        if (done == child) break;
        if (done < 0) return std::nullopt;
    }
    run.exitMs = msSince(start);
    readEvents(watch, picture, start, run);
    close(watch);
    run.peakKib = usage.ru_maxrss;
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printFigure(const char* name, const std::vector<double>& values, bool last) {
    if (values.empty()) {
        std::printf("  \"%s\": null%s\n", name, last ? "" : ",");
        return;
    }
    std::printf("  \"%s\": {\"median\": %.3f, \"min\": %.3f, \"max\": %.3f}%s\n", name, median(values),
                *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()),
                last ? "" : ",");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fprintf(stderr, "usage: startup_probe RUNS WORK_FOLDER PICTURE_NAME -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const fs::path folder = argv[2];
    const std::string picture = std::strcmp(argv[3], "-") == 0 ? std::string() : argv[3];
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The program starts in the work folder, so a relative path would no longer name it.
    std::vector<std::string> command{fs::absolute(argv[5]).string()};
    for (int i = 6; i < argc; ++i) command.emplace_back(argv[i]);
    std::vector<double> drawn, written, exited, peak;
    for (int i = 0; i < runs; ++i) {
        const auto run = runOnce(folder, picture.empty() ? "-" : picture, command);
        if (!run || !WIFEXITED(run->status) || WEXITSTATUS(run->status) != 0) {
            std::fprintf(stderr, "startup_probe: run %d of %s failed (status %d)\n", i + 1, command[0].c_str(),
                         run ? run->status : -1);
            return 1;
        }
        if (!picture.empty() && (!run->drawnMs || !run->writtenMs)) {
            std::fprintf(stderr, "startup_probe: %s or its marker %s never appeared in %s\n", picture.c_str(),
                         markerOf(picture).c_str(), folder.c_str());
            return 1;
        }
        if (run->drawnMs) drawn.push_back(*run->drawnMs);
        if (run->writtenMs) written.push_back(*run->writtenMs);
        exited.push_back(run->exitMs);
        peak.push_back(static_cast<double>(run->peakKib));
    }
    std::printf("{\n  \"runs\": %d,\n", runs);
    printFigure("first_frame_drawn_ms", drawn, false);
    printFigure("picture_written_ms", written, false);
    printFigure("exit_ms", exited, false);
    printFigure("peak_rss_kib", peak, true);
    std::printf("}\n");
    return 0;
}
