/*
 * Builds a PNG file in a string from an SDL surface. Each row is converted to RGBA, replaced by
 * its difference from the row above and fed to one deflate stream that runs through the whole
 * picture. The compressed bytes are gathered first because a chunk begins with its length. The
 * caller's string is not touched until all rows are compressed, so a failure leaves it as it was.
 */
#include "png_encoder.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace host {
namespace {

constexpr int kLevel = 1;  // zlib's fastest
constexpr std::uint8_t kFilterUp = 2;
constexpr std::uint8_t kColourRgba = 6;

// Highest byte first, the order PNG uses for its numbers: 1024 becomes 0, 0, 4, 0.
void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void putChunk(std::string& out, std::string_view type, std::string_view data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so the start is noted after
    // the length is written. It is kept as an offset because the appends may move the string's
    // memory.
    const std::size_t typeAt = out.size();
    out.append(type);
    out.append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(out.size() - typeAt))));
}

// A deflate stream that appends what it makes to a string.
class Compressor {
public:
    Compressor() { ok_ = deflateInit(&stream_, kLevel) == Z_OK; }
    ~Compressor() {
        if (ok_) deflateEnd(&stream_);
    }
    // zlib's inner state points back at its z_stream, so a copy would not work, and two owners
    // would end the same stream twice.
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    bool ok() const { return ok_; }
    // Compresses the bytes, finishing the stream when `last`.
    bool add(const std::uint8_t* bytes, std::size_t size, bool last, std::string& out) {
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = static_cast<uInt>(size);
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            std::array<Bytef, 1 << 16> chunk;
            stream_.next_out = chunk.data();
            stream_.avail_out = static_cast<uInt>(chunk.size());
            const int result = deflate(&stream_, flush);
            if (result == Z_STREAM_ERROR) return false;
            out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - stream_.avail_out);
            // Mid-stream, room left in the chunk means the input is used up; a full chunk may have
            // more waiting, so deflate is called again. If nothing was waiting, that call reports
            // a buffer error, which is harmless and ends the loop. The last call has to go on
            // until zlib reports the stream's end.
            if (last ? result == Z_STREAM_END : stream_.avail_out != 0) return true;
        }
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace

std::string encodePng(const SDL_Surface& surface, std::string& png) {
    const int w = surface.w, h = surface.h;
    if (w <= 0 || h <= 0) return "an empty picture has no PNG";
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    // Two rows of RGBA, this one and the one above, and the filtered row with its filter byte.
    std::vector<std::uint8_t> above(rowBytes, 0), row(rowBytes), filtered(rowBytes + 1);
    filtered[0] = kFilterUp;
    Compressor compressor;
    if (!compressor.ok()) return "the compressor would not start";
    std::string data;
    data.reserve(rowBytes * static_cast<std::size_t>(h) / 4);
    for (int y = 0; y < h; ++y) {
        // Rows are found by the pitch, which may be larger than the bytes of the pixels in a row.
        const auto* source = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        if (SDL_ConvertPixels(w, 1, surface.format->format, source, surface.pitch, SDL_PIXELFORMAT_RGBA32, row.data(),
                              static_cast<int>(rowBytes)) != 0)
            return std::string("cannot read the picture's pixels: ") + SDL_GetError();
        // The difference wraps at 256, as the filter expects: 3 - 5 is stored as 254, and a reader
        // adds the 5 back. The first row is measured against zeros and so keeps its bytes.
        for (std::size_t i = 0; i < rowBytes; ++i) filtered[i + 1] = static_cast<std::uint8_t>(row[i] - above[i]);
        if (!compressor.add(filtered.data(), filtered.size(), y == h - 1, data)) return "the compressor failed";
        // The unfiltered row becomes the one above for the next turn; the other buffer is
        // overwritten then.
        row.swap(above);
    }
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(w));
    putBigEndian(header, static_cast<std::uint32_t>(h));
    header += std::string{8, static_cast<char>(kColourRgba), 0, 0, 0};  // depth, colour, compression, filter, interlace
    png.assign("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", data);
    putChunk(png, "IEND", {});
    return {};
}

}  // namespace host
