#include "decode_target.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/picture.hpp"

namespace eng::detail {

namespace {

thread_local DecodeTarget* current = nullptr;

// 16-bit channels double the largest picture's pixels, and a little more
// holds the filter bytes of a PNG's rows.
constexpr std::size_t kLargestDecoderBuffer = 2 * kLargestPictureBytes + (1u << 20);

}  // namespace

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

void* decoderAllocate(std::size_t size) {
    if (size > kLargestDecoderBuffer) return nullptr;
    if (void* block = DecodeTarget::take(size)) return block;
    return std::malloc(size);
}

void* decoderReallocate(void* block, std::size_t size) {
    if (size > kLargestDecoderBuffer) return nullptr;
    if (!DecodeTarget::owns(block)) return std::realloc(block, size);
    // The picture's block cannot grow: its content moves to an allocation of the decoder's own.
    void* moved = std::malloc(size);
    if (moved) std::memcpy(moved, block, std::min(size, DecodeTarget::capacityOf(block)));
    return moved;
}

void decoderFree(void* block) {
    if (!DecodeTarget::owns(block)) std::free(block);
}

}  // namespace eng::detail
