#pragma once
// The game state shared by every screen: one instance per process, set when
// the library is loaded and never saved, so each new process starts afresh.

#include <cstdint>

extern std::int32_t MUSIC;     // the sound switch: 1 on, anything else off
extern std::int32_t HINTS;     // hints left
extern std::int32_t SCORE;     // the last result: score of the level that ended last
extern std::int32_t HOUR;      //   and its elapsed time in hours,
extern std::int32_t MINUTE;    //   minutes
extern std::int32_t SECOUND;   //   and seconds

namespace shell {

inline constexpr std::int32_t kInitialHints = 10000000;

// Puts the shared state back to its values at process start.
void resetGameState();

}  // namespace shell
