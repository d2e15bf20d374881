#include "picture_guard.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace eng::detail {
namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kHuffmanTables = 0xC4;
constexpr unsigned char kProgressiveFrame = 0xC2;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr int kTableSlots = 4;
constexpr int kMostCodes = 256;

// A byte, or 0 past the end (as the reader itself treats a short file).
unsigned byteAt(std::string_view b, std::size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u; }

// Where the start-of-image marker ends, or 0 when the bytes are no JPEG.
std::size_t afterStartOfImage(std::string_view b) {
    std::size_t i = 0;
    while (i < b.size() && byteAt(b, i) == kMarker) ++i;
    return i > 0 && byteAt(b, i) == kStartOfImage ? i + 1 : 0;
}

bool looksLikeJpeg(std::string_view b) { return afterStartOfImage(b) != 0; }

// A marker that stands alone, with no length after it: a stuffed zero byte
// or a restart marker inside coded data, or the temporary marker.
bool standsAlone(unsigned marker) { return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Which Huffman tables the segments so far have defined: [class][slot],
// class 0 for DC coefficients and 1 for AC.
struct DefinedTables {
    bool slot[2][kTableSlots] = {};

    bool has(unsigned tableClass, unsigned number) const { return number < kTableSlots && slot[tableClass][number]; }

    // The tables of one segment, from its first byte after the length to `end`.
    void define(std::string_view b, std::size_t pos, std::size_t end) {
        while (pos < end && pos < b.size()) {
            const unsigned classAndNumber = byteAt(b, pos++);
            std::size_t codes = 0;
            for (int i = 0; i < 16; ++i) codes += byteAt(b, pos++);
            if ((classAndNumber >> 4) < 2 && (classAndNumber & 15) < kTableSlots) {
                slot[classAndNumber >> 4][classAndNumber & 15] = true;
            }
            pos += codes;
        }
    }

    // Whether every component of the scan whose header starts at `pos` has
    // its tables: a progressive scan of DC coefficients (spectral start 0)
    // needs only DC tables, one of AC coefficients only AC tables.
    bool coverScan(std::string_view b, std::size_t pos, bool progressive) const {
        const unsigned components = byteAt(b, pos);
        const bool dcScan = byteAt(b, pos + 1 + 2 * static_cast<std::size_t>(components)) == 0;
        for (unsigned c = 0; c < components; ++c) {
            const unsigned tables = byteAt(b, pos + 2 + 2 * static_cast<std::size_t>(c));
            const bool needDc = !progressive || dcScan;
            const bool needAc = !progressive || !dcScan;
            if ((needDc && !has(0, tables >> 4)) || (needAc && !has(1, tables & 15))) return false;
        }
        return true;
    }
};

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
constexpr std::size_t kChunkHead = 8;       // length and type
constexpr std::size_t kChunkFraming = 12;  // length, type and checksum

std::uint32_t bigEndianAt(std::string_view b, std::size_t i) {
    return static_cast<std::uint32_t>(byteAt(b, i) << 24 | byteAt(b, i + 1) << 16 | byteAt(b, i + 2) << 8 |
                                      byteAt(b, i + 3));
}

}  // namespace

bool pngFirstDataChunkHoldsData(std::string_view bytes) {
    if (!bytes.starts_with(kPngSignature)) return true;
    // Each step moves past a whole chunk, so the walk ends within the file. A
    // chunk's head is enough to know an empty data chunk, even one the file
    // cuts off before its checksum.
    for (std::size_t at = kPngSignature.size(); at + kChunkHead <= bytes.size();) {
        const std::uint32_t length = bigEndianAt(bytes, at);
        if (bytes.substr(at + 4, 4) == "IDAT") return length > 0;
        const std::size_t left = bytes.size() - at;
        if (left < kChunkFraming || length > left - kChunkFraming) return true;  // cut short: the decoder says so itself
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

bool jpegScansHaveTables(std::string_view bytes) {
    std::size_t i = afterStartOfImage(bytes);
    if (i == 0) return true;
    DefinedTables tables;
    bool progressive = false;
    // Segment by segment; the coded data after a scan's header, and anything
    // else that is no marker, is stepped over a byte at a time, as the
    // decoder looks for the next marker. Every step moves forward.
    while (i + 1 < bytes.size()) {
        const unsigned marker = byteAt(bytes, i + 1);
        if (byteAt(bytes, i) != kMarker || marker == kMarker || standsAlone(marker)) {
            i += byteAt(bytes, i) == kMarker && marker != kMarker ? 2 : 1;
            continue;
        }
        if (marker == kEndOfImage) break;
        const std::size_t body = i + 4;
        const std::size_t end = i + 2 + (byteAt(bytes, i + 2) << 8 | byteAt(bytes, i + 3));
        if (marker == kHuffmanTables) tables.define(bytes, body, end);
        if (marker == kProgressiveFrame) progressive = true;
        if (marker == kStartOfScan && !tables.coverScan(bytes, body, progressive)) return false;
        i = std::max(end, i + 2);
    }
    return true;
}

}  // namespace eng::detail
