#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "engine/picture.hpp"
#include "picture_files.hpp"
#include "test_support.hpp"
#include "support/platform_skip.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::encodedPicture;
using test_support::pngHeaderOnly;

struct Pictures : test_support::TempFolderTest {
    Pictures() : TempFolderTest("engine-picture") {}
    fs::path write(const std::string& name, const std::string& bytes) {
        test_support::writeFile(root / name, bytes);
        return root / name;
    }
};

int channelDistance(std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}); }

// The bytes of the JPEG segment at `at` (its marker and length field among them).
std::size_t segmentLength(const std::string& jpeg, std::size_t at) {
    return 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]));
}

// The header segments of a JPEG, from after its start marker up to its first
// scan's header, each as its offset (at the 0xFF) and its marker.
std::vector<std::pair<std::size_t, unsigned char>> jpegSegments(const std::string& jpeg) {
    std::vector<std::pair<std::size_t, unsigned char>> segments;
    for (std::size_t at = 2; at + 4 <= jpeg.size(); at += segmentLength(jpeg, at)) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        segments.emplace_back(at, marker);
        if (marker == 0xDA) break;
    }
    return segments;
}

std::string withoutHuffmanTables(std::string jpeg) {
    const auto segments = jpegSegments(jpeg);
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (it->second == 0xC4) jpeg.erase(it->first, segmentLength(jpeg, it->first));
    }
    return jpeg;
}

// The first component of the first scan coded with the given table numbers
// (DC in the high four bits, AC in the low).
std::string withFirstScanTables(std::string jpeg, unsigned char tables) {
    for (const auto& [at, marker] : jpegSegments(jpeg)) {
        if (marker == 0xDA) jpeg[at + 6] = static_cast<char>(tables);
    }
    return jpeg;
}

}  // namespace

TEST_F(Pictures, EachFormatDecodesToStraightRgbaRowsFromTheTop) {
    struct Case {
        const char* format;
        bool alpha;      // kept by the format
        int tolerance;   // per channel
    };
    const Case cases[] = {{"png", true, 0}, {"bmp", false, 0}, {"jpg", false, 12}, {"qoi", true, 0}};
    const int w = 23, h = 9;
    const auto expected = test_support::patternPixels(w, h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The name's extension says nothing: the content does.
        const fs::path file = write(std::string("picture-") + c.format + ".png", encodedPicture(c.format, w, h));
        eng::Image image;
        std::string error;
        ASSERT_TRUE(eng::decodePicture(file, image, error)) << error;
        EXPECT_EQ(image.width, w);
        EXPECT_EQ(image.height, h);
        ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(w * h * 4));
        int worst = 0;
        for (std::size_t i = 0; i < image.rgba.size(); ++i) {
            const bool alphaChannel = i % 4 == 3;
            const std::uint8_t want = alphaChannel && !c.alpha ? 255 : expected[i];
            worst = std::max(worst, channelDistance(image.rgba[i], want));
        }
        EXPECT_LE(worst, c.tolerance);
        int width = 0, height = 0;
        EXPECT_TRUE(eng::readPictureHeader(file, width, height, error)) << error;
        EXPECT_EQ(width, w);
        EXPECT_EQ(height, h);
    }
}

// The pixels are decoded into the image's own block wherever the decoder's
// result is that size, and copied when it is not; every shape of PNG, and
// those whose other buffers have the block's size (one column of RGB, whose
// inflated rows take as many bytes as the RGBA result), give the same pixels.
TEST_F(Pictures, EveryKindOfPngDecodesToTheSameRgbaWhereverTheDecoderPutsIt) {
    const struct {
        int channels, width, height;
    } cases[] = {{4, 23, 9}, {3, 23, 9}, {2, 23, 9}, {1, 23, 9}, {3, 1, 40}, {4, 1, 1}, {1, 1, 1}, {3, 200, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto pattern = test_support::patternPixels(c.width, c.height);
        std::vector<std::uint8_t> expected;
        for (std::size_t i = 0; i < pattern.size(); i += 4) {
            const bool grey = c.channels <= 2, alpha = c.channels % 2 == 0;
            for (std::size_t k = 0; k < 3; ++k) expected.push_back(grey ? pattern[i] : pattern[i + k]);
            expected.push_back(alpha ? pattern[i + 3] : 255);
        }
        const fs::path file = write("kind.png", test_support::encodedPng(c.width, c.height, c.channels));
        eng::Image image;
        std::string error;
        ASSERT_TRUE(eng::decodePicture(file, image, error)) << error;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.rgba, expected);
    }
}

TEST_F(Pictures, LargestAcceptedPicturesDecode) {
    // At each bound exactly: the widest side, and the most pixels.
    for (auto [w, h] : {std::pair{eng::kLargestPictureSide, 2}, std::pair{2048, 2048}}) {
        const fs::path file = write("edge.bmp", encodedPicture("bmp", w, h));
        eng::Image image;
        std::string error;
        EXPECT_TRUE(eng::decodePicture(file, image, error)) << w << "x" << h << ": " << error;
        EXPECT_EQ(image.width, w);
    }
}

TEST_F(Pictures, RefusedFilesSayWhyAndChangeNothing) {
    const std::string png = encodedPicture("png", 40, 30);
    const std::string qoi = encodedPicture("qoi", 40, 30);
    // A QOI header: "qoif", the sides big-endian, the channels and the colour space.
    const auto qoiHeader = [](std::uint32_t w, std::uint32_t h, char channels = 4, char space = 0) {
        std::string header = "qoif";
        for (const std::uint32_t side : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>(side >> shift);
        return header + channels + space + std::string("\0\0\0\0\0\0\0\1", 8);
    };
    fs::create_directories(root / "folder.png");
    write("huge.png", png);
    fs::resize_file(root / "huge.png", eng::kLargestPictureFileBytes + 1);  // sparse: nothing is written
    // An empty data chunk ahead of the real one: the decoder would copy into a buffer it has not made.
    std::string emptyFirstData = png;
    emptyFirstData.insert(emptyFirstData.find("IDAT") - 4, std::string(4, '\0') + "IDAT" + std::string(4, '\0'));
    // The same empty chunk as the file's last bytes, cut off before its checksum.
    const std::string emptyLastData = png.substr(0, png.find("IDAT") - 4) + std::string(4, '\0') + "IDAT";
    std::string jpegOfAnAbsurdTable = "\xff\xd8\xff\xc4";
    jpegOfAnAbsurdTable += std::string("\x10\x00\x13", 3) + std::string(16, '\xff') + std::string(64, '\0');
    struct Case {
        const char* name;
        std::string bytes;  // written unless the file is made above
        const char* reason;
    };
    const Case cases[] = {
        {"missing.png", "", "not found"},
        {"folder.png", "", "not a regular file"},
        {"huge.png", "", "larger than 32 MiB"},
        {"empty.png", "", "not a PNG, JPEG, BMP or QOI picture"},
        {"animation.gif", "GIF89a\x10\x00\x10\x00\x80\x00\x00", "not a PNG, JPEG, BMP or QOI picture"},
        {"grey.pgm", "P5 16 16 255\n" + std::string(256, '\x80'), "not a PNG, JPEG, BMP or QOI picture"},
        {"half-header.png", png.substr(0, 20), "the PNG header is damaged"},
        {"no-width.png", pngHeaderOnly(0, 10), "the PNG header is damaged"},
        {"wide.png", pngHeaderOnly(16000, 16000), "is 16000x16000, more than 4096 a side"},
        {"tall.png", pngHeaderOnly(16, 4097), "is 16x4097, more than 4096 a side"},
        {"many-pixels.png", pngHeaderOnly(4096, 4096), "is 4096x4096, more than 16 MiB of pixels"},
        {"just-over.png", pngHeaderOnly(2048, 2049), "is 2048x2049, more than 16 MiB of pixels"},
        {"tables.jpg", jpegOfAnAbsurdTable, "a JPEG Huffman table holds more than 256 codes"},
        {"empty-data.png", emptyFirstData, "the PNG's first image-data chunk is empty"},
        {"empty-cut-data.png", emptyLastData, "the PNG's first image-data chunk is empty"},
        {"half-header.qoi", qoi.substr(0, 12), "the QOI header is damaged"},
        {"five-channels.qoi", qoiHeader(40, 30, 5), "the QOI header is damaged"},
        {"odd-space.qoi", qoiHeader(40, 30, 4, 2), "the QOI header is damaged"},
        {"no-width.qoi", qoiHeader(0, 30), "is 0x30, an empty picture"},
        {"wide.qoi", qoiHeader(16000, 16000), "is 16000x16000, more than 4096 a side"},
        {"past-an-int.qoi", qoiHeader(0xffffffffu, 1), "is 2147483647x1, more than 4096 a side"},
        {"many-pixels.qoi", qoiHeader(4096, 4096), "is 4096x4096, more than 16 MiB of pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty() || std::string(c.name) == "empty.png") write(c.name, c.bytes);
        int width = -1, height = -2;
        std::string error;
        EXPECT_FALSE(eng::readPictureHeader(root / c.name, width, height, error));
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(width, -1);
        EXPECT_EQ(height, -2);
        eng::Image image;
        image.width = 5;
        error.clear();
        EXPECT_FALSE(eng::decodePicture(root / c.name, image, error));
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(image.width, 5);
        EXPECT_TRUE(image.rgba.empty());
    }
}

TEST_F(Pictures, HeaderThatReadsOverPixelsThatDoNotIsRefusedWhenDecoded) {
    const std::string png = encodedPicture("png", 64, 48);
    const std::string qoi = encodedPicture("qoi", 64, 48);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut-short.png", png.substr(0, png.size() / 2)},
        {"header-only.png", pngHeaderOnly(2048, 2048)},
        {"garbage-after.png", png.substr(0, 33) + std::string(500, '\x5a')},
        // Its decoder would fill the rest with the last pixel; the missing end marker tells.
        {"cut-short.qoi", qoi.substr(0, qoi.size() / 2)},
        {"end-marker-lost.qoi", qoi.substr(0, qoi.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = write(c.name, c.bytes);
        int width = 0, height = 0;
        std::string error;
        EXPECT_TRUE(eng::readPictureHeader(file, width, height, error)) << error;
        eng::Image image;
        EXPECT_FALSE(eng::decodePicture(file, image, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(image.rgba.empty());
    }
}

TEST_F(Pictures, DecoderMayNotInflateFarPastTheLargestPicture) {
    // 2048 x 2048 is within every bound, but its data, a file of little more
    // than a megabyte, inflates to 192 MiB: read through, it would take that
    // much memory for a 16 MiB picture.
    const fs::path file = write("bomb.png", test_support::pngThatInflatesTo(2048, 2048, std::size_t{192} << 20));
    ASSERT_LT(fs::file_size(file), std::uintmax_t{2} << 20);
    eng::Image image;
    std::string error;
    EXPECT_FALSE(eng::decodePicture(file, image, error));
    EXPECT_EQ(error, "its data needs more memory than a picture may take");
}

// A scan coded with a table the file never defines would be decoded from
// whatever the decoder's tables hold; its header is good, so only the decode
// refuses it. The files that do define their tables decode, a progressive
// one too, whose tables come between its scans.
TEST_F(Pictures, AJpegDecodesOnlyWhenItsScansHaveTheirHuffmanTables) {
    const std::string baseline = encodedPicture("jpg", 40, 30);
    const std::string noTable = "a JPEG scan uses a Huffman table the file does not define";
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;  // nullptr when it decodes
        int width, height;
    };
    const Case cases[] = {
        {"baseline.jpg", baseline, nullptr, 40, 30},
        {"progressive.jpg", test_support::readFile(fs::path(TEST_DATA_DIR) / "pictures/progressive.jpg"), nullptr, 24, 16},
        {"no-tables.jpg", withoutHuffmanTables(baseline), noTable.c_str(), 40, 30},
        {"no-such-dc-table.jpg", withFirstScanTables(baseline, 0x30), noTable.c_str(), 40, 30},
        {"no-such-ac-table.jpg", withFirstScanTables(baseline, 0x03), noTable.c_str(), 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        const fs::path file = write(c.name, c.bytes);
        int width = 0, height = 0;
        std::string error;
        EXPECT_TRUE(eng::readPictureHeader(file, width, height, error)) << error;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        eng::Image image;
        EXPECT_EQ(eng::decodePicture(file, image, error), c.error == nullptr) << error;
        if (c.error) {
            EXPECT_EQ(error, c.error);
            EXPECT_TRUE(image.rgba.empty());
        } else {
            EXPECT_EQ(image.width, c.width);
            EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
        }
    }
}

TEST_F(Pictures, ReasonsStayWithTheirOwnDecodeWhenDecodedSideBySide) {
    SKIP_IN_WEB_BUILD("decodes on threads");
    const fs::path cut = write("cut.png", encodedPicture("png", 200, 100).substr(0, 300));
    const fs::path wide = write("wide.png", pngHeaderOnly(9000, 10));
    const fs::path good = write("good.jpg", encodedPicture("jpg", 300, 200));
    auto decode = [](fs::path file) {
        eng::Image image;
        std::string error;
        const bool ok = eng::decodePicture(file, image, error);
        return ok ? std::string("ok") : error;
    };
    for (int round = 0; round < 5; ++round) {
        auto a = std::async(std::launch::async, decode, cut);
        auto b = std::async(std::launch::async, decode, wide);
        auto c = std::async(std::launch::async, decode, good);
        const std::string cutReason = a.get();
        EXPECT_NE(cutReason, "ok");
        EXPECT_FALSE(cutReason.empty());
        EXPECT_EQ(b.get(), "is 9000x10, more than 4096 a side");
        EXPECT_EQ(c.get(), "ok");
    }
}
