#pragma once
// The engine's log: printf-style formats, one line per call. Lines go to
// standard output, or on Android (or a build with TIDYROOMS_ANDROID_LOG) to
// the platform's log under the library's tag, warnings ("warning: ...") at
// the warning priority.

#include <functional>
#include <string_view>

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where log lines go instead; an empty sink restores the platform's place.
void setLogSink(std::function<void(std::string_view line)> sink);

}  // namespace eng
