#pragma once
// The game's front door, in plain C++: what the host's renderer-initialisation
// entry does. The JNI entry points and the desktop runner both call it.

namespace tidyrooms {

inline constexpr const char* kAppName = "tidyrooms";

// The first call sets the view's frame size, creates the application delegate
// and runs it, which builds the main menu. Every later call does nothing.
void rendererInit(int width, int height);

// Back to the state of a new process: no scene, no delegate, the global game
// state at its initial values. For tests and for a clean shutdown.
void resetProcess();

}  // namespace tidyrooms
