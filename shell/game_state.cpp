/*
 * Defines the global game values; resetGameState repeats their starting values, so change both
 * together.
 */
#include "shell/game_state.hpp"

std::int32_t MUSIC = 1;
std::int32_t HINTS = shell::kInitialHints;
std::int32_t SCORE = 0;
std::int32_t HOUR = 0;
std::int32_t MINUTE = 0;
std::int32_t SECOUND = 0;

namespace shell {

void resetGameState() {
    MUSIC = 1;
    HINTS = kInitialHints;
    SCORE = HOUR = MINUTE = SECOUND = 0;
}

}  // namespace shell
