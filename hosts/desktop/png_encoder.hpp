#pragma once
// Screenshots as PNG files, encoded for speed: 8-bit RGBA, each row filtered
// by its difference from the row above, compressed at zlib's fastest level.
// Lossless like any PNG; a few per cent larger than at the default level,
// several times faster to make. The surface is read a row at a time, so no
// copy of the whole picture is made on the way.

#include <string>

#include <SDL.h>

namespace host {

// The surface (any pixel format SDL converts) as the bytes of a PNG file, in
// `png`; an empty string when it is done, else what went wrong.
std::string encodePng(const SDL_Surface& surface, std::string& png);

}  // namespace host
