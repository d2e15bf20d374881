#pragma once
// The engine's log: printf-style formats, one line per call.

#include <functional>
#include <string_view>

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where log lines go; by default standard output. An empty sink restores it.
void setLogSink(std::function<void(std::string_view line)> sink);

}  // namespace eng
