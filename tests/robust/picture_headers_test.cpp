// Picture headers that lie. The picture reader must take each for a damaged
// file (a placeholder of its listed size and one warning that says why), and
// never read or write past its own tables, overflow its arithmetic or take
// memory for what the header claims: a damaged asset is a placeholder, not
// corrupted memory or a picture of absurd size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/nodes.hpp"
#include "engine/picture.hpp"
#include "robust/scratch_folder.hpp"
#include "support/game_fixture.hpp"

namespace {

std::string bigEndian32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A JPEG whose Huffman table claims 16 x 255 codes (a table holds at most
// 256), every byte of them present, then a frame header of 4 x 5 pixels.
std::string jpegWithAnOversizedHuffmanTable() {
    std::string bytes = "\xff\xd8";  // start of image
    const int codes = 16 * 255;
    const int length = 2 + 1 + 16 + codes;
    bytes += "\xff\xc4";  // define Huffman table
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(length & 0xff);
    bytes += '\x13';                   // an AC table, number 3
    bytes += std::string(16, '\xff');  // 255 codes of each length
    bytes += std::string(codes, '\x00');
    bytes += std::string("\xff\xc0\x00\x11\x08\x00\x05\x00\x04\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
    bytes += "\xff\xd9";  // end of image
    return bytes;
}

// A grey-map header whose width has forty digits.
std::string greyMapWithAnEndlessWidth() { return "P5 " + std::string(40, '1') + " 10 255\n" + std::string(16, '\0'); }

// A PNG signature and header chunk of the given size (the checksum is not checked for the header alone).
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian32(13) + "IHDR" + bigEndian32(width) + bigEndian32(height) +
           std::string("\x08\x02\x00\x00\x00", 5) + bigEndian32(0);
}

// About a kilobyte: a header claiming the size, then a data chunk of noise.
std::string pngOfNoise(std::uint32_t width, std::uint32_t height) {
    std::string noise;
    for (std::uint32_t i = 0; noise.size() < 1000; ++i) noise += static_cast<char>(i * 2654435761u >> 24);
    return pngHeader(width, height) + bigEndian32(static_cast<std::uint32_t>(noise.size())) + "IDAT" + noise +
           bigEndian32(0) + bigEndian32(0) + "IEND" + bigEndian32(0);
}

// A JPEG frame header claiming the size, with no tables and garbage for a scan.
std::string jpegOfGarbage(int width, int height) {
    std::string bytes = "\xff\xd8\xff\xc0";
    bytes += std::string("\x00\x11\x08", 3);
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xff);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xff);
    bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    bytes += std::string("\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00", 14);
    bytes += std::string(400, '\x5a');
    return bytes + "\xff\xd9";
}

struct Lie {
    const char* name;
    std::string bytes;
    const char* reason;
    bool headerReads = false;  // the lie is only in the pixels
};

void PrintTo(const Lie& lie, std::ostream* os) { *os << lie.name; }

class LyingPictures : public GameFixture, public ::testing::WithParamInterface<Lie> {};

TEST_P(LyingPictures, AreDamagedPicturesDrawnAsPlaceholdersOfTheirListedSize) {
    robust::ScratchFolder folder;
    std::filesystem::copy_file(std::filesystem::path(ASSETS_DIR) / "placeholders.tsv", folder / "placeholders.tsv");
    const auto file = folder.write("Level_Bg.png", GetParam().bytes);
    int width = -1, height = -1;
    std::string error;
    EXPECT_EQ(eng::readPictureHeader(file, width, height, error), GetParam().headerReads) << width << "x" << height;
    if (!GetParam().headerReads) {
        EXPECT_EQ(width, -1);
        EXPECT_EQ(height, -1);
        EXPECT_EQ(error, GetParam().reason);
    }

    eng::assets().setRoot(folder.path());
    const auto sprite = eng::Sprite::create("Level_Bg.png");
    EXPECT_TRUE(sprite->shownPicture().placeholder);
    EXPECT_EQ(sprite->contentSize(), (eng::Size{1024, 768})) << "the listed size, not the header's";
    eng::Sprite::create("Level_Bg.png");
    EXPECT_EQ(eng::assets().waitingPixelBytes(), 0u);
    const std::string warning = "warning: picture \"Level_Bg.png\" cannot be read (";
    const std::string placeholder = "); drawing a 1024x768 placeholder";
    std::vector<std::string> warnings;
    std::copy_if(log_.begin(), log_.end(), std::back_inserter(warnings),
                 [&](const std::string& line) { return line.find("Level_Bg.png") != std::string::npos; });
    ASSERT_EQ(warnings.size(), 1u);
    ASSERT_EQ(warnings[0].rfind(warning, 0), 0u) << warnings[0];
    ASSERT_TRUE(warnings[0].ends_with(placeholder)) << warnings[0];
    const std::string reason =
        warnings[0].substr(warning.size(), warnings[0].size() - warning.size() - placeholder.size());
    if (GetParam().reason) EXPECT_EQ(reason, GetParam().reason);
    else EXPECT_FALSE(reason.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Headers, LyingPictures,
    ::testing::Values(
        Lie{"JpegHuffmanTableOfMoreThan256Codes", jpegWithAnOversizedHuffmanTable(),
            "a JPEG Huffman table holds more than 256 codes"},
        Lie{"GreyMapWidthPastEveryInteger", greyMapWithAnEndlessWidth(), "not a PNG, JPEG, BMP or QOI picture"},
        Lie{"PngOfNoWidth", pngHeader(0, 10), "the PNG header is damaged"},
        Lie{"PngOfTwoBillionRows", pngHeader(16, 0x7fffffff), "the PNG header is damaged"},
        Lie{"KilobytePngClaiming16000Square", pngOfNoise(16000, 16000), "is 16000x16000, more than 4096 a side"},
        Lie{"PngOfTooManyPixels", pngOfNoise(4096, 2048), "is 4096x2048, more than 16 MiB of pixels"},
        Lie{"GarbageJpegClaiming65500Square", jpegOfGarbage(65500, 65500), "is 65500x65500, more than 4096 a side"},
        Lie{"PngWhosePixelsAreNoise", pngOfNoise(1000, 700), nullptr, true},
        Lie{"JpegWhosePixelsAreGarbage", jpegOfGarbage(1000, 700), nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
