#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/picture.hpp"
#include "engine/log.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

struct AssetFolder : test_support::TempFolderTest {
    AssetFolder() : TempFolderTest("engine-assets") {}

    void write(const fs::path& relative, const std::string& bytes) { writeFile(root / relative, bytes); }
    // A picture of the given size, written by a real encoder.
    void writePicture(const std::string& name, int width, int height) {
        const std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3), 200);
        const std::string file = (root / name).string();
        const std::string extension = fs::path(name).extension().string();
        int ok = 0;
        if (extension == ".png") ok = stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3);
        if (extension == ".bmp") ok = stbi_write_bmp(file.c_str(), width, height, 3, pixels.data());
        if (extension == ".jpg") ok = stbi_write_jpg(file.c_str(), width, height, 3, pixels.data(), 90);
        ASSERT_TRUE(ok) << name;
    }
    std::string readBack(const std::string& name) { return readFile(root / name); }
    eng::Assets catalogue;
};

}  // namespace

TEST_F(AssetFolder, PictureSizeComesFromTheFileHeader) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"Toy Box & Lid.png", 3, 2}, {"Wide.bmp", 17, 5}, {"Photo.jpg", 9, 31}};
    for (const Case& c : cases) writePicture(c.name, c.width, c.height);
    catalogue.setRoot(root);
    for (const Case& c : cases) {
        const eng::Texture& picture = catalogue.texture(c.name);
        EXPECT_EQ(picture.name, c.name);
        EXPECT_EQ(picture.path, root / c.name);
        EXPECT_EQ(picture.width, c.width) << c.name;
        EXPECT_EQ(picture.height, c.height) << c.name;
        EXPECT_FALSE(picture.placeholder);
        EXPECT_EQ(&catalogue.texture(c.name), &picture) << "loaded once, then the same object";
    }
    EXPECT_EQ(catalogue.textures().size(), 3u);
    EXPECT_TRUE(logged.empty());
}

TEST_F(AssetFolder, MissingPictureIsAPlaceholderOfTheListedSizeWithOneWarning) {
    write("placeholders.tsv", "# name\twidth\theight\nListed.png\t120\t80\n");
    catalogue.setRoot(root);
    for (int i = 0; i < 3; ++i) {
        const eng::Texture& listed = catalogue.texture("Listed.png");
        EXPECT_TRUE(listed.placeholder);
        EXPECT_TRUE(listed.path.empty());
        EXPECT_EQ(listed.width, 120);
        EXPECT_EQ(listed.height, 80);
        const eng::Texture& unlisted = catalogue.texture("Unlisted.png");
        EXPECT_TRUE(unlisted.placeholder);
        EXPECT_EQ(unlisted.width, 64);
        EXPECT_EQ(unlisted.height, 64);
    }
    EXPECT_EQ(logged, (std::vector<std::string>{
                          R"(warning: picture "Listed.png" not found; drawing a 120x80 placeholder)",
                          R"(warning: picture "Unlisted.png" not found; drawing a 64x64 placeholder)",
                      }));
}

TEST_F(AssetFolder, DamagedPictureIsAPlaceholderWithOneWarning) {
    writePicture("Good.png", 4, 4);
    const std::string good = readBack("Good.png");
    write("Garbage.png", "this is not a picture at all");
    write("Truncated.png", good.substr(0, 12));  // the signature and half a header
    write("Empty.png", "");
    catalogue.setRoot(root);
    for (const char* name : {"Garbage.png", "Truncated.png", "Empty.png"}) {
        logged.clear();
        catalogue.texture(name);
        const eng::Texture& picture = catalogue.texture(name);
        EXPECT_TRUE(picture.placeholder) << name;
        EXPECT_TRUE(picture.path.empty()) << name;
        EXPECT_EQ(picture.width, 64) << name;
        ASSERT_EQ(logged.size(), 1u) << name;
        EXPECT_EQ(logged[0], "warning: picture \"" + std::string(name) + "\" cannot be read; drawing a 64x64 placeholder");
    }
}

TEST_F(AssetFolder, SetRootForgetsWhatWasLoadedAndWarnedBefore) {
    catalogue.setRoot(root);
    EXPECT_TRUE(catalogue.texture("Later.png").placeholder);
    EXPECT_TRUE(catalogue.sound("Later.wav").empty());
    writePicture("Later.png", 6, 7);
    write("Later.wav", "RIFF");
    EXPECT_TRUE(catalogue.texture("Later.png").placeholder) << "kept until the root is set again";

    catalogue.setRoot(root);
    EXPECT_EQ(catalogue.texture("Later.png").width, 6);
    EXPECT_EQ(catalogue.sound("Later.wav"), root / "Later.wav");
    logged.clear();
    catalogue.texture("StillMissing.png");
    EXPECT_EQ(logged.size(), 1u);
    catalogue.setRoot(root);
    catalogue.texture("StillMissing.png");
    EXPECT_EQ(logged.size(), 2u) << "a new root warns afresh";
}

TEST_F(AssetFolder, FontsAreFoundInTheFolderOrItsFontsFolder) {
    write("SnowForSanta.ttf", "font");
    write("fonts/Round.otf", "font");
    write("fonts/Plain.ttf", "font");
    catalogue.setRoot(root);
    EXPECT_EQ(catalogue.font("SnowForSanta"), root / "SnowForSanta.ttf");
    EXPECT_EQ(catalogue.font("Round"), root / "fonts" / "Round.otf");
    EXPECT_EQ(catalogue.font("Plain.ttf"), root / "fonts" / "Plain.ttf");
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(catalogue.font("Missing").empty());
    EXPECT_TRUE(catalogue.font("Missing").empty());
    EXPECT_EQ(logged, std::vector<std::string>{R"(warning: font "Missing" not found; using the built-in font)"});
}

TEST_F(AssetFolder, SoundIsItsPathOrEmptyWithOneWarning) {
    write("Tap.wav", "RIFF");
    catalogue.setRoot(root);
    EXPECT_EQ(catalogue.sound("Tap.wav"), root / "Tap.wav");
    EXPECT_TRUE(catalogue.sound("Gone.wav").empty());
    EXPECT_TRUE(catalogue.sound("Gone.wav").empty());
    EXPECT_EQ(logged, std::vector<std::string>{R"(warning: sound "Gone.wav" not found; playing nothing)"});
}

TEST_F(AssetFolder, ParticleDefinitionIsReadOrTheDefaultWithOneWarning) {
    write("Stars.plist", "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>300</integer></dict></plist>");
    write("Brush Clean.plist", "<plist version=\"1.0\"><dict><key>maxParticles</key><string>many</string></dict></plist>");
    catalogue.setRoot(root);
    EXPECT_EQ(catalogue.particle("Stars.plist").maxParticles, 300);
    EXPECT_EQ(&catalogue.particle("Stars.plist"), &catalogue.particle("Stars.plist"));
    EXPECT_TRUE(logged.empty());

    const int builtIn = eng::ParticleDefinition{}.maxParticles;
    for (const char* name : {"Brush Clean.plist", "Missing.plist"}) {
        logged.clear();
        EXPECT_EQ(catalogue.particle(name).maxParticles, builtIn) << name;
        EXPECT_EQ(catalogue.particle(name).maxParticles, builtIn) << name;
        ASSERT_EQ(logged.size(), 1u) << name;
        EXPECT_NE(logged[0].find(name), std::string::npos) << logged[0];
    }
    EXPECT_NE(logged[0].find("not found"), std::string::npos) << logged[0];
}

TEST(PlaceholderTable, GoodLinesAreReadAndCommentsAndBlankLinesSkipped) {
    std::vector<std::string> logged;
    eng::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    const auto sizes = eng::parsePlaceholderTable(
        "# pictures the artists have not delivered\n"
        "\n"
        "Toy Box & Lid.png\t300\t200\r\n"
        "   \n"
        "Star.png\t 12 \t34\n",
        "placeholders.tsv");
    eng::setLogSink({});
    EXPECT_TRUE(logged.empty());
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes.at("Toy Box & Lid.png"), (eng::Size{300, 200}));
    EXPECT_EQ(sizes.at("Star.png"), (eng::Size{12, 34}));
}

TEST(PlaceholderTable, BadLineIsNamedByFileAndLineAndSkipped) {
    struct Case {
        const char* line;
        const char* complaint;
    };
    const Case cases[] = {
        {"Two.png\t10", "expected 3 tab-separated fields (name, width, height), found 2"},
        {"Four.png\t10\t10\t10", "found 4"},
        {"Spaces.png 10 10", "found 1"},
        {"\t10\t10", "the picture name is empty"},
        {"Word.png\twide\t10", "width \"wide\" is not a whole number"},
        {"Half.png\t10\t2.5", "height \"2.5\" is not a whole number"},
        {"Empty.png\t\t10", "width \"\" is not a whole number"},
        {"Zero.png\t0\t10", "width 0 is not a positive size"},
        {"Negative.png\t10\t-3", "height -3 is not a positive size"},
        {"Huge.png\t99999999999\t10", "is larger than"},
        {"First.png\t5\t5", "\"First.png\" is already listed on line 1"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> logged;
        eng::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
        const auto sizes = eng::parsePlaceholderTable("First.png\t1\t2\n" + std::string(c.line) + "\n", "dir/table.tsv");
        eng::setLogSink({});
        ASSERT_EQ(logged.size(), 1u) << c.line;
        EXPECT_EQ(logged[0].rfind("dir/table.tsv:2: ", 0), 0u) << logged[0];
        EXPECT_NE(logged[0].find(c.complaint), std::string::npos) << logged[0];
        EXPECT_EQ(sizes.size(), 1u) << c.line;
        EXPECT_EQ(sizes.at("First.png"), (eng::Size{1, 2})) << c.line;
    }
}

TEST(PictureSize, UnreadableFileLeavesTheOutputsAlone) {
    int width = -7;
    int height = -8;
    std::string error;
    EXPECT_FALSE(eng::readPictureHeader("/nonexistent/picture.png", width, height, error));
    EXPECT_EQ(error, "not found");
    EXPECT_EQ(width, -7);
    EXPECT_EQ(height, -8);
}
