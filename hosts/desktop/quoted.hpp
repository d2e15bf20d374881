#pragma once
// Outside input shown in a message: a script's word, an option's value, a
// file name. Control bytes (NUL included) are written as \n, \r, \t or \xNN,
// so a message stays one readable line whatever the input holds, and a long
// text shows only its start, so a message stays short whatever its size.

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// The longest start of a text a message shows.
inline constexpr std::size_t kShownBytes = 64;
// File names are shown whole unless they are absurd.
inline constexpr std::size_t kShownPathBytes = 1024;

// The text as it is written in a message, cut after `most` bytes (never
// inside a UTF-8 sequence) with "... (N bytes)" after it.
std::string shownText(std::string_view text, std::size_t most = kShownBytes);

// The same in double quotes; what follows a cut stands after the quotes:
// "jumpjumpjump"... (100000000 bytes)
std::string inQuotes(std::string_view text, std::size_t most = kShownBytes);

}  // namespace host
