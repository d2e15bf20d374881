#include "engine/log.hpp"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#if defined(__ANDROID__) || defined(TIDYROOMS_ANDROID_LOG)
#define ENGINE_ANDROID_LOG 1
#include <android/log.h>
#endif

namespace eng {

namespace {

using LogSink = std::function<void(std::string_view line)>;

LogSink& installedSink() {
    static LogSink sink;
    return sink;
}

#ifdef ENGINE_ANDROID_LOG
// A phone throws standard output away: its lines go to the platform's log,
// a warning at the warning priority.
// The build names the tag (the library's name); this is only a fallback.
#ifndef ENGINE_LOG_TAG
#define ENGINE_LOG_TAG "native"
#endif

void writeToPlatformLog(const std::string& line) {
    constexpr std::string_view kWarning = "warning:";
    const int priority = line.starts_with(kWarning) ? ANDROID_LOG_WARN : ANDROID_LOG_INFO;
    __android_log_write(priority, ENGINE_LOG_TAG, line.c_str());
}
#else
void writeToPlatformLog(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
#endif

// Formats into a string of whatever length the arguments need.
std::string formatLine(const char* format, va_list args) {
    va_list measuring;
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) return format;  // an encoding error: show the format as it stands
    std::string line(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, args);
    return line;
}

}  // namespace

void log(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    // Callers used to printf sometimes end their format with a newline; the
    // log adds its own, so one call stays one line.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (const LogSink& sink = installedSink()) {
        sink(line);
    } else {
        writeToPlatformLog(line);
    }
}

void setLogSink(std::function<void(std::string_view line)> sink) { installedSink() = std::move(sink); }

}  // namespace eng
