#pragma once
// Which class makes each screen of the game: the main menu, the level
// selection and every level of levels::kLevels.

namespace app {

// Hands the game's screens to navigation, so that every screen can open the
// others without knowing their classes. The launch calls it; so may a test
// that opens a screen without a launch.
void installScreens();

}  // namespace app
