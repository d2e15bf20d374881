#include "engine/picture.hpp"

#include <qoi.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "asset_file.hpp"
#include "decode_target.hpp"
#include "picture_guard.hpp"

namespace eng {

namespace {

constexpr int kChannels = 4;

struct Header {
    int width = 0;
    int height = 0;
    const char* format = nullptr;  // "PNG", "JPEG", "BMP" or "QOI"
};

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

constexpr std::string_view kQoiMagic = "qoif";
// A QOI file: its 14-byte header, its chunks, and 7 zero bytes and a one that end them.
constexpr std::size_t kQoiHeaderBytes = 14;
constexpr std::string_view kQoiEnd{"\0\0\0\0\0\0\0\1", 8};

// The format a file's first bytes announce, or null for none of the four.
const char* formatOf(std::string_view bytes) {
    if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) return "PNG";
    if (bytes.starts_with(kQoiMagic)) return "QOI";
    if (bytes.starts_with("BM")) return "BMP";
    // A JPEG starts with its start-of-image marker, which may follow fill bytes.
    const std::size_t fill = bytes.find_first_not_of('\xff');
    if (fill != 0 && fill != std::string_view::npos && bytes[fill] == '\xd8') return "JPEG";
    return nullptr;
}

// The decoder's own words for a fault, or ours when it has none.
std::string decoderReason(const char* fallback) {
    const char* reason = stbi_failure_reason();
    if (!reason || !*reason) return fallback;
    // The decoder's allocations are bounded (stb_image_impl.cpp); this is what it says when one is refused.
    if (std::string_view(reason) == "outofmem") return "its data needs more memory than a picture may take";
    return reason;
}

const stbi_uc* pixelsOf(const std::string& bytes) { return reinterpret_cast<const stbi_uc*>(bytes.data()); }

// The size limit is below INT_MAX, so the length always fits the decoder's int.
int lengthOf(const std::string& bytes) { return static_cast<int>(bytes.size()); }
static_assert(kLargestPictureFileBytes < static_cast<std::size_t>(INT32_MAX));

bool readFile(const FileSource& source, const std::filesystem::path& file, std::string& bytes, std::string& error) {
    SmallFile read = detail::readAssetFile(source, file, kLargestPictureFileBytes);
    if (!read.read()) {
        error = std::move(read.reason);
        return false;
    }
    bytes = std::move(read.bytes);
    return true;
}

std::uint32_t bigEndianAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// A QOI header's size, when its channels and colour space are ones the format has.
bool readQoiSize(std::string_view bytes, int& width, int& height) {
    if (bytes.size() < kQoiHeaderBytes + kQoiEnd.size()) return false;
    const auto channels = static_cast<std::uint8_t>(bytes[12]), colourSpace = static_cast<std::uint8_t>(bytes[13]);
    if ((channels != 3 && channels != 4) || colourSpace > 1) return false;
    // A side past an int's range is past every bound too: it is told as the largest int.
    const auto side = [](std::uint32_t v) { return static_cast<int>(std::min<std::uint32_t>(v, INT32_MAX)); };
    width = side(bigEndianAt(bytes, 4));
    height = side(bigEndianAt(bytes, 8));
    return true;
}

// The size a header gives, from the format's own reader.
bool readSize(const std::string& bytes, const char* format, int& width, int& height) {
    if (std::string_view(format) == "QOI") return readQoiSize(bytes, width, height);
    int channels = 0;
    return stbi_info_from_memory(pixelsOf(bytes), lengthOf(bytes), &width, &height, &channels) != 0;
}

// Checks the header of a file's bytes against every bound.
bool readHeader(const std::string& bytes, Header& header, std::string& error) {
    if (!detail::jpegTablesFit(bytes)) {
        error = "a JPEG Huffman table holds more than 256 codes";
        return false;
    }
    if (!detail::pngFirstDataChunkHoldsData(bytes)) {
        error = "the PNG's first image-data chunk is empty";
        return false;
    }
    const char* format = formatOf(bytes);
    if (!format) {
        error = "not a PNG, JPEG, BMP or QOI picture";
        return false;
    }
    // The reader tries every format in turn, so its own reason would be the last one's.
    int width = 0, height = 0;
    if (!readSize(bytes, format, width, height)) {
        error = std::string("the ") + format + " header is damaged";
        return false;
    }
    if (width <= 0 || height <= 0) {
        error = "is " + sizeText(width, height) + ", an empty picture";
        return false;
    }
    if (width > kLargestPictureSide || height > kLargestPictureSide) {
        error = "is " + sizeText(width, height) + ", more than " + std::to_string(kLargestPictureSide) + " a side";
        return false;
    }
    const auto decodedBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
    if (decodedBytes > kLargestPictureBytes) {
        error = "is " + sizeText(width, height) + ", more than " + detail::byteCount(kLargestPictureBytes) +
                " of pixels";
        return false;
    }
    header = {width, height, format};
    return true;
}

struct FreeDecoded {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// Decodes a QOI file whose header passed readHeader straight into `rgba`.
// The decoder fills what a file cut short lacks with its last pixel, so the
// end marker is looked for first.
bool decodeQoi(const std::string& bytes, std::vector<std::uint8_t>& rgba, std::string& error) {
    if (!std::string_view(bytes).ends_with(kQoiEnd)) {
        error = "the QOI data is cut short (no end marker)";
        return false;
    }
    const std::size_t size = rgba.size() - 1;
    qoi_desc described{};
    void* decoded = nullptr;
    {
        const detail::DecodeTarget target(rgba.data(), size);
        decoded = qoi_decode(bytes.data(), lengthOf(bytes), &described, kChannels);
    }
    if (!decoded) {
        error = "the pixels do not decode";
        return false;
    }
    // The decoder asks for one block, of the pixels' size, which is the
    // picture's own; it reads the very header readHeader read, so the size is that one.
    if (decoded != rgba.data()) {
        std::memcpy(rgba.data(), decoded, size);
        detail::decoderFree(decoded);
    }
    return true;
}

}  // namespace

bool readPictureHeader(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    std::string bytes;
    Header header;
    if (!readFile(FolderFiles{}, file, bytes, error) || !readHeader(bytes, header, error)) return false;
    width = header.width;
    height = header.height;
    return true;
}

bool decodePicture(const std::filesystem::path& file, Image& image, std::string& error) {
    return decodePicture(FolderFiles{}, file, image, error);
}

bool decodePicture(const FileSource& source, const std::filesystem::path& file, Image& image, std::string& error) {
    std::string bytes;
    return readFile(source, file, bytes, error) && decodePictureBytes(bytes, image, error);
}

bool readPictureFile(const FileSource& source, const std::filesystem::path& file, std::string& bytes,
                     std::string& error) {
    return readFile(source, file, bytes, error);
}

bool decodePictureBytes(const std::string& bytes, Image& image, std::string& error) {
    Header header;
    if (!readHeader(bytes, header, error)) return false;
    if (!detail::jpegScansHaveTables(bytes)) {
        error = "a JPEG scan uses a Huffman table the file does not define";
        return false;
    }
    // The pixels are decoded into the picture's own block (decode_target.hpp), not copied into it afterwards.
    const auto size = static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height) * kChannels;
    std::vector<std::uint8_t> rgba(size + 1);
    if (std::string_view(header.format) == "QOI") {
        if (!decodeQoi(bytes, rgba, error)) return false;
        rgba.pop_back();
        image = {header.width, header.height, std::move(rgba)};
        return true;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = nullptr;
    {
        const detail::DecodeTarget target(rgba.data(), size);
        decoded = stbi_load_from_memory(pixelsOf(bytes), lengthOf(bytes), &width, &height, &channels, kChannels);
    }
    // Pixels the decoder put elsewhere are its own, to be copied into the block and freed.
    const std::unique_ptr<stbi_uc, FreeDecoded> pixels(decoded == rgba.data() ? nullptr : decoded);
    if (!decoded) {
        error = decoderReason("the pixels do not decode");
        return false;
    }
    if (width != header.width || height != header.height) {
        error = "the pixels are " + sizeText(width, height) + ", the header says " +
                sizeText(header.width, header.height);
        return false;
    }
    if (pixels) std::memcpy(rgba.data(), pixels.get(), size);
    rgba.pop_back();
    image.width = width;
    image.height = height;
    image.rgba = std::move(rgba);
    return true;
}

}  // namespace eng
