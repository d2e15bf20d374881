#pragma once
// The game's front door, in plain C++: what the host's renderer-initialisation
// entry does. The JNI entry points and the desktop runner both call it.

#include <filesystem>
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

// The longest step one host frame may take, in seconds. A host that stalls
// without pausing the game (a rendering thread blocked by a dialog or a
// debugger, a device that slept) would otherwise hand over the whole stall
// in one frame: the level clock would leap towards its limit and every
// pending delay would fire at once. A quarter of a second is the longest
// hitch after which the game still visibly goes on from where it was; the
// steps of any working host (1/60 s, 1/30 s) pass unchanged.
inline constexpr double kLongestFrameStep = 0.25;

// One frame of the host's, of `seconds` (finite, not negative: the caller
// checks). Before the game has started there is nothing to advance and the
// frame is ignored; a step longer than kLongestFrameStep is cut to it.
// Returns whether a frame ran.
bool hostFrame(double seconds);

// Why the stored settings cannot live in `folder`, or "" when they can: it
// must be an existing folder in which the process can create a file.
std::string dataFolderProblem(const std::filesystem::path& folder);

// The first call sets the view's frame size, creates the application delegate
// and runs it, which builds the main menu. Every later call does nothing.
// A size that windowSizeProblem refuses is logged and starts nothing; the
// result says whether the game is running afterwards.
bool rendererInit(int width, int height);

// Back to the state of a new process: no scene, no delegate, the global game
// state at its initial values. For tests and for a clean shutdown.
void resetProcess();

}  // namespace tidyrooms
