#include "picture_guard.hpp"

#include <cstddef>
#include <cstdint>

namespace eng::detail {
namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kHuffmanTables = 0xC4;
constexpr int kMostCodes = 256;

// A byte, or 0 past the end (as the reader itself treats a short file).
unsigned byteAt(std::string_view b, std::size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u; }

bool looksLikeJpeg(std::string_view b) {
    std::size_t i = 0;
    while (i < b.size() && byteAt(b, i) == kMarker) ++i;
    return i > 0 && byteAt(b, i) == kStartOfImage;
}

// The tables of one segment, starting at its length field.
bool segmentFits(std::string_view b, std::size_t at) {
    long remaining = static_cast<long>(byteAt(b, at) << 8 | byteAt(b, at + 1)) - 2;
    std::size_t pos = at + 2;
    while (remaining > 0 && pos < b.size()) {
        ++pos;  // table class and number
        int codes = 0;
        for (int i = 0; i < 16; ++i) codes += static_cast<int>(byteAt(b, pos++));
        if (codes > kMostCodes) return false;
        pos += static_cast<std::size_t>(codes);
        remaining -= 17 + codes;
    }
    return true;
}

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::size_t kChunkFraming = 12;  // length, type and checksum

std::uint32_t bigEndianAt(std::string_view b, std::size_t i) {
    return static_cast<std::uint32_t>(byteAt(b, i) << 24 | byteAt(b, i + 1) << 16 | byteAt(b, i + 2) << 8 |
                                      byteAt(b, i + 3));
}

}  // namespace

bool pngFirstDataChunkHoldsData(std::string_view bytes) {
    if (!bytes.starts_with(kPngSignature)) return true;
    // Each step moves past a whole chunk, so the walk ends within the file.
    for (std::size_t at = kPngSignature.size(); at + kChunkFraming <= bytes.size();) {
        const std::uint32_t length = bigEndianAt(bytes, at);
        if (bytes.substr(at + 4, 4) == "IDAT") return length > 0;
        if (length > bytes.size() - at - kChunkFraming) return true;  // cut short: the decoder says so itself
        at += kChunkFraming + length;
    }
    return true;
}

bool jpegTablesFit(std::string_view bytes) {
    if (!looksLikeJpeg(bytes)) return true;
    // Every table marker in the file, wherever it stands: a false alarm only
    // turns a picture into a placeholder, a missed one corrupts memory.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (byteAt(bytes, i) == kMarker && byteAt(bytes, i + 1) == kHuffmanTables && !segmentFits(bytes, i + 2)) {
            return false;
        }
    }
    return true;
}

}  // namespace eng::detail
