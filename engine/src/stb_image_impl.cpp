// The picture decoder is compiled here, once for the whole engine; picture.cpp
// is its only user.
// Only the formats the game's pictures come in; the others' readers are left
// out, the grey-map one among them (its header reader overflows on huge sizes).
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
// No reading of files by name: every file is read, bounded, by the engine.
#define STBI_NO_STDIO

#include <cstddef>
#include <cstdlib>

#include "engine/picture.hpp"

namespace {

// The decoder sizes its buffers from what a file claims, and a small PNG can
// inflate to gigabytes: no single buffer may exceed what the largest
// accepted picture needs (16-bit channels double it, and a little for the
// filter bytes of its rows).
constexpr std::size_t kLargestDecoderBuffer = 2 * eng::kLargestPictureBytes + (1u << 20);

void* boundedMalloc(std::size_t size) { return size > kLargestDecoderBuffer ? nullptr : std::malloc(size); }
void* boundedRealloc(void* block, std::size_t size) {
    return size > kLargestDecoderBuffer ? nullptr : std::realloc(block, size);
}

}  // namespace

#define STBI_MALLOC(size) boundedMalloc(size)
#define STBI_REALLOC(block, size) boundedRealloc(block, size)
#define STBI_FREE(block) std::free(block)

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
