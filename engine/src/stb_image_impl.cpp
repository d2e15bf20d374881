// The picture decoder is compiled here, once for the whole engine; picture.cpp
// is its only user.
// Only the formats the game's pictures come in; the others' readers are left
// out, the grey-map one among them (its header reader overflows on huge sizes).
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
// No reading of files by name: every file is read, bounded, by the engine.
#define STBI_NO_STDIO

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "decode_target.hpp"
#include "engine/picture.hpp"

namespace eng::detail {

namespace {
thread_local DecodeTarget* current = nullptr;
}

DecodeTarget::DecodeTarget(void* block, std::size_t bytes) : block_(block), bytes_(bytes), outer_(current) {
    current = this;
}

DecodeTarget::~DecodeTarget() { current = outer_; }

void* DecodeTarget::take(std::size_t size) {
    DecodeTarget* t = current;
    if (!t || t->handedOut_ || (size != t->bytes_ && size != t->bytes_ + 1)) return nullptr;
    t->handedOut_ = true;
    return t->block_;
}

bool DecodeTarget::owns(const void* block) { return current && block && block == current->block_; }

std::size_t DecodeTarget::capacityOf(const void* block) { return owns(block) ? current->bytes_ + 1 : 0; }

}  // namespace eng::detail

namespace {

using eng::detail::DecodeTarget;

// The decoder sizes its buffers from what a file claims, and a small PNG can
// inflate to gigabytes: no single buffer may exceed what the largest
// accepted picture needs (16-bit channels double it, and a little for the
// filter bytes of its rows).
constexpr std::size_t kLargestDecoderBuffer = 2 * eng::kLargestPictureBytes + (1u << 20);

void* boundedMalloc(std::size_t size) {
    if (size > kLargestDecoderBuffer) return nullptr;
    if (void* block = DecodeTarget::take(size)) return block;
    return std::malloc(size);
}

void* boundedRealloc(void* block, std::size_t size) {
    if (size > kLargestDecoderBuffer) return nullptr;
    if (!DecodeTarget::owns(block)) return std::realloc(block, size);
    // The picture's block cannot grow: its content moves to an allocation of the decoder's own.
    void* moved = std::malloc(size);
    if (moved) std::memcpy(moved, block, std::min(size, DecodeTarget::capacityOf(block)));
    return moved;
}

void boundedFree(void* block) {
    if (!DecodeTarget::owns(block)) std::free(block);
}

}  // namespace

#define STBI_MALLOC(size) boundedMalloc(size)
#define STBI_REALLOC(block, size) boundedRealloc(block, size)
#define STBI_FREE(block) boundedFree(block)

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
