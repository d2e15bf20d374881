/*
 * Formats the pieces of trace lines as plain text, with no state kept between calls.
 */
#include "trace.hpp"

#include <cstdio>

namespace host {

std::string traceLine(double seconds, std::string_view kind, std::string_view detail) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", seconds);
    std::string line = time;
    line += ' ';
    line += kind;
    // No detail means no trailing space: 1.5 seconds and the kind "end" give "1.500 end".
    if (!detail.empty()) {
        line += ' ';
        line += detail;
    }
    return line;
}

std::string audioDetail(const eng::AudioCall& call) {
    std::string detail = eng::audioOpName(call.op);
    if (call.op == eng::AudioOp::MusicPlay) detail += " " + call.file + (call.loop ? " loop" : " once");
    else if (call.op == eng::AudioOp::EffectPlay) detail += " " + call.file;
    return detail;
}

// The result points into the caller's characters, so those must outlive it.
std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

}  // namespace host
