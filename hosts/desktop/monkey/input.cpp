/*
 * Turns a monkey input into one line of text: its word, its fingers, a size for a reinit, and its
 * frames.
 */
#include "monkey/input.hpp"

#include <cstdio>

namespace host::monkey {
namespace {

const char* wordFor(InputKind kind) {
    switch (kind) {
        case InputKind::Down:
            return "down";
        case InputKind::Move:
            return "move";
        case InputKind::Up:
            return "up";
        case InputKind::Cancel:
            return "cancel";
        case InputKind::Back:
            return "back";
        case InputKind::Background:
            return "background";
        case InputKind::Foreground:
            return "foreground";
        case InputKind::Reinit:
            return "reinit";
        case InputKind::Wait:
            return "wait";
    }
    // Reached only by a value outside the enumeration, as each kind returns above.
    return "?";
}

}  // namespace

// Finger 0 down at (12.4, 80) for 3 frames gives "down 0@(12,80), 3 frames"; a wait of 30 gives
// "wait 30 frames", without the comma.
std::string describe(const Input& input) {
    std::string text = wordFor(input.kind);
    char part[64];
    for (const Finger& f : input.fingers) {
        std::snprintf(part, sizeof part, " %d@(%.0f,%.0f)", f.id, f.at.x, f.at.y);
        text += part;
    }
    if (input.kind == InputKind::Reinit) {
        std::snprintf(part, sizeof part, " %dx%d", input.width, input.height);
        text += part;
    }
    std::snprintf(part, sizeof part, input.kind == InputKind::Wait ? " %d frames" : ", %d frames", input.frames);
    text += part;
    return text;
}

}  // namespace host::monkey
