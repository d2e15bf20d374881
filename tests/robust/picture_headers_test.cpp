// Picture headers that lie. The picture reader must take each for a damaged
// file (a placeholder and one warning), and never read or write past its
// own tables or overflow its arithmetic: a damaged asset is a placeholder,
// not corrupted memory or a picture of absurd size.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets.hpp"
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

struct Lie {
    const char* name;
    std::string bytes;
};

void PrintTo(const Lie& lie, std::ostream* os) { *os << lie.name; }

class LyingPictures : public GameFixture, public ::testing::WithParamInterface<Lie> {};

TEST_P(LyingPictures, AreDamagedPicturesDrawnAsPlaceholders) {
    robust::ScratchFolder folder;
    const auto file = folder.write("Level_Bg.png", GetParam().bytes);
    int width = -1, height = -1;
    std::string error;
    EXPECT_FALSE(eng::readPictureHeader(file, width, height, error)) << "read as " << width << "x" << height;
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);

    eng::assets().setRoot(folder.path());
    const eng::Texture& texture = eng::assets().texture("Level_Bg.png");
    EXPECT_TRUE(texture.placeholder);
    EXPECT_EQ(countLogged("warning: picture \"Level_Bg.png\" cannot be read; drawing a 64x64 placeholder"), 1);
}

INSTANTIATE_TEST_SUITE_P(Headers, LyingPictures,
                         ::testing::Values(Lie{"JpegHuffmanTableOfMoreThan256Codes", jpegWithAnOversizedHuffmanTable()},
                                           Lie{"GreyMapWidthPastEveryInteger", greyMapWithAnEndlessWidth()},
                                           Lie{"PngOfNoWidth", pngHeader(0, 10)},
                                           Lie{"PngOfTwoBillionRows", pngHeader(16, 0x7fffffff)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
