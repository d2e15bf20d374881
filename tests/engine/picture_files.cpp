#include "picture_files.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
// The engine compiles the QOI code; outside a decode its allocations are the C heap's.
#include <qoi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace test_support {
namespace {

std::string bigEndian32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A chunk; the reader does not check chunk checksums, so a zero one does.
std::string chunk(const char* type, const std::string& data) {
    return bigEndian32(static_cast<std::uint32_t>(data.size())) + type + data + bigEndian32(0);
}

std::string signature() { return std::string("\x89PNG\r\n\x1a\n", 8); }

std::string headerChunk(std::uint32_t width, std::uint32_t height) {
    // 8-bit RGBA, deflate, no filter method of its own, not interlaced.
    return chunk("IHDR", bigEndian32(width) + bigEndian32(height) + std::string("\x08\x06\x00\x00\x00", 5));
}

// Writes deflate bits least significant first, as the format packs them.
struct BitWriter {
    std::string bytes;
    unsigned pending = 0;
    int count = 0;
    void put(unsigned value, int bits) {
        for (int i = 0; i < bits; ++i) {
            pending |= ((value >> i) & 1u) << count;
            if (++count == 8) {
                bytes += static_cast<char>(pending);
                pending = 0;
                count = 0;
            }
        }
    }
    // Huffman codes go most significant bit first.
    void putCode(unsigned code, int bits) {
        for (int i = bits - 1; i >= 0; --i) put((code >> i) & 1u, 1);
    }
    std::string finish() {
        if (count > 0) bytes += static_cast<char>(pending);
        return bytes;
    }
};

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::vector<std::uint8_t> patternPixels(int width, int height) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)));
            rgba.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)));
            rgba.push_back(96);
            rgba.push_back(static_cast<std::uint8_t>(255 - x * 128 / std::max(1, width - 1)));
        }
    }
    return rgba;
}

std::string encodedPng(int width, int height, int channels) {
    const std::vector<std::uint8_t> rgba = patternPixels(width, height);
    std::vector<std::uint8_t> kept;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        if (channels <= 2) kept.push_back(rgba[i]);
        else kept.insert(kept.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i), rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
        if (channels == 2 || channels == 4) kept.push_back(rgba[i + 3]);
    }
    std::string bytes;
    if (!stbi_write_png_to_func(appendBytes, &bytes, width, height, channels, kept.data(), width * channels))
        throw std::runtime_error("cannot encode a PNG of " + std::to_string(channels) + " channels");
    return bytes;
}

std::string encodedPicture(const std::string& format, int width, int height) {
    const std::vector<std::uint8_t> rgba = patternPixels(width, height);
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), rgba.begin() + i, rgba.begin() + i + 3);
    std::string bytes;
    int ok = 0;
    if (format == "png") ok = stbi_write_png_to_func(appendBytes, &bytes, width, height, 4, rgba.data(), width * 4);
    if (format == "bmp") ok = stbi_write_bmp_to_func(appendBytes, &bytes, width, height, 3, rgb.data());
    if (format == "jpg") ok = stbi_write_jpg_to_func(appendBytes, &bytes, width, height, 3, rgb.data(), 95);
    if (format == "qoi") {
        const qoi_desc described{static_cast<unsigned>(width), static_cast<unsigned>(height), 4, QOI_SRGB};
        int length = 0;
        if (void* encoded = qoi_encode(rgba.data(), &described, &length)) {
            bytes.assign(static_cast<const char*>(encoded), static_cast<std::size_t>(length));
            std::free(encoded);
            ok = 1;
        }
    }
    if (!ok) throw std::runtime_error("cannot encode a " + format + " picture");
    return bytes;
}

std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    return signature() + headerChunk(width, height);
}

std::string pngThatInflatesTo(std::uint32_t width, std::uint32_t height, std::size_t inflatedBytes) {
    BitWriter bits;
    bits.put(1, 1);  // the last block
    bits.put(1, 2);  // fixed Huffman codes
    bits.putCode(0x30, 8);  // the literal byte 0
    std::size_t written = 1;
    // Length 258 (code 285, eight bits 11000101) from distance 1 (code 0, five bits).
    for (; written + 258 <= inflatedBytes; written += 258) {
        bits.putCode(0xC5, 8);
        bits.putCode(0, 5);
    }
    for (; written < inflatedBytes; ++written) bits.putCode(0x30, 8);
    bits.putCode(0, 7);  // end of block
    // zlib: deflate with a 32 KiB window, no dictionary; the reader does not check the trailing sum.
    const std::string stream = std::string("\x78\x01", 2) + bits.finish() + bigEndian32(0);
    return signature() + headerChunk(width, height) + chunk("IDAT", stream) + chunk("IEND", "");
}

}  // namespace test_support
