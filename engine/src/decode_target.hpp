#pragma once
// Where a decoder puts a picture's pixels: straight into the block the
// picture keeps them in, not into a buffer of its own that would be copied
// and freed. The decoders' allocations (decoderAllocate and its two
// fellows, which stb_image_impl.cpp and qoi_impl.cpp build them on) hand out the
// block once, for the first request of its size (the size of the decoded
// RGBA pixels: what the decoder allocates for its result); every other
// request is an ordinary allocation. Whatever the decoder does with the
// block (uses it for its result, for a step on the way, or gives it back),
// the caller sees from the pointer the decoder returns whether the pixels
// are already in place. One block a thread, set for one decode at a time.

#include <cstddef>

namespace eng::detail {

class DecodeTarget {
public:
    // The block takes a request of `bytes` or, for decoders that ask for
    // one byte more than they write, `bytes + 1`; it must hold `bytes + 1`.
    DecodeTarget(void* block, std::size_t bytes);
    ~DecodeTarget();
    DecodeTarget(const DecodeTarget&) = delete;
    DecodeTarget& operator=(const DecodeTarget&) = delete;

    // The block, when it is this thread's and not yet handed out, for a request of `size` bytes.
    static void* take(std::size_t size);
    // Whether the block is this thread's block (which is never freed, only forgotten).
    static bool owns(const void* block);
    // The bytes the block holds when it is this thread's, else 0.
    static std::size_t capacityOf(const void* block);

private:
    void* block_;
    std::size_t bytes_;
    bool handedOut_ = false;
    DecodeTarget* outer_;
};

// The decoders' allocations. A decoder sizes its buffers from what a file
// claims, and a small file can claim gigabytes: no single buffer may exceed
// what the largest accepted picture needs. The current DecodeTarget's block
// is handed out for the first request of its size, and never freed here.
void* decoderAllocate(std::size_t size);
void* decoderReallocate(void* block, std::size_t size);
void decoderFree(void* block);

}  // namespace eng::detail
