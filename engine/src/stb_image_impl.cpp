// The picture decoder is compiled here, once for the whole engine; picture.cpp
// is its only user.
// Only the formats the game's pictures come in; the others' readers are left
// out, the grey-map one among them (its header reader overflows on huge sizes).
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
// No reading of files by name: every file is read, bounded, by the engine.
#define STBI_NO_STDIO

#include "decode_target.hpp"

#define STBI_MALLOC(size) eng::detail::decoderAllocate(size)
#define STBI_REALLOC(block, size) eng::detail::decoderReallocate(block, size)
#define STBI_FREE(block) eng::detail::decoderFree(block)

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
