#pragma once
// The game's front door, in plain C++: what the host's renderer-initialisation
// entry does. The JNI entry points and the desktop runner both call it.

#include <string>

namespace tidyrooms {

inline constexpr const char* kAppName = "tidyrooms";

// The largest window side the game accepts. Screens park what they hide at
// the raw window point (10000, 10000); the largest node parked there, a hint
// picture as large as the window, must stay out of sight and out of reach of
// a finger, which holds while 10000 - side / 2 > side, that is below 6,666
// points. 4096 covers every phone and tablet screen with room to spare.
inline constexpr int kLargestWindowSide = 4096;

// Why a window of width x height cannot hold the game, or "" when it can.
std::string windowSizeProblem(int width, int height);

// The first call sets the view's frame size, creates the application delegate
// and runs it, which builds the main menu. Every later call does nothing.
// A size that windowSizeProblem refuses is logged and starts nothing; the
// result says whether the game is running afterwards.
bool rendererInit(int width, int height);

// Back to the state of a new process: no scene, no delegate, the global game
// state at its initial values. For tests and for a clean shutdown.
void resetProcess();

}  // namespace tidyrooms
