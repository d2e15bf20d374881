// The rendered pictures in the asset folder against their sources: each one
// in step with the SVG it is rendered from, at its row's size, and fit to be
// seen (more than a handful of colours, see-through round what is not a
// rectangle, not a copy of another picture).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <unistd.h>

#include "art_files.hpp"
#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/text.hpp"

namespace {

namespace fs = std::filesystem;
using art_test::Source;

const fs::path kAssets = ASSETS_DIR;
const fs::path kReadme = ART_README;
const std::vector<fs::path> kSourceFolders = {PICTURE_SOURCES, HINT_SOURCES, ROOM_SOURCES};
constexpr int kHandfulOfColours = 8;
constexpr std::uintmax_t kLargestRenderedBytes = 16u << 20;

class Art : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = fs::temp_directory_path() / ("tidyrooms-art-" + std::to_string(::getpid()));
        fs::create_directories(scratch_);
        sizes_ = art_test::listedSizes(kAssets);
        sources_ = art_test::sourcesIn(kSourceFolders);
        ASSERT_FALSE(sources_.empty()) << "no picture sources in " << kSourceFolders.front();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }

    // The committed pictures: every PNG in the asset folder.
    std::vector<fs::path> committed() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(kAssets)) {
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path scratch_;
    art_test::Sizes sizes_;
    std::vector<Source> sources_;
};

TEST_F(Art, EverySourceHasTheSizeOfItsRow) {
    for (const Source& source : sources_) {
        EXPECT_EQ(art_test::sizeProblem(source, sizes_), "") << "fix the source, then run make art";
    }
}

TEST_F(Art, EveryCommittedPictureIsInStepWithItsSource) {
    for (const Source& source : sources_) {
        SCOPED_TRACE(source.picture);
        const auto row = sizes_.find(source.picture);
        if (row == sizes_.end()) continue;  // reported above
        const fs::path committedFile = kAssets / source.picture;
        if (!fs::exists(committedFile)) {
            ADD_FAILURE() << source.picture << " is missing from assets/: run make art";
            continue;
        }
        const fs::path fresh = scratch_ / "fresh.png";
        std::string error;
        ASSERT_TRUE(art_test::render(source, row->second, fresh, error)) << error;
        const auto now = art_test::decoded(fresh, error);
        ASSERT_TRUE(now) << error;
        const auto then = art_test::decoded(committedFile, error);
        if (!then) {
            ADD_FAILURE() << source.picture << " does not decode (" << error << "): run make art";
            continue;
        }
        EXPECT_TRUE(now->width == then->width && now->height == then->height && now->rgba == then->rgba)
            << source.picture << " is out of step with " << source.file.filename().string() << ": run make art";
    }
}

// The 2x set: each picture rendered from its source at twice its row's size.
TEST_F(Art, EveryCommittedTwoXPictureIsInStepWithItsSource) {
    for (const Source& source : sources_) {
        SCOPED_TRACE(source.picture);
        const auto row = sizes_.find(source.picture);
        if (row == sizes_.end()) continue;  // reported above
        const fs::path committedFile = kAssets / eng::twoXFileOf(source.picture);
        std::string error;
        const auto then = art_test::decoded(committedFile, error);
        if (!then) {
            ADD_FAILURE() << eng::twoXFileOf(source.picture).string() << " is missing or does not decode (" << error
                          << "): run make art";
            continue;
        }
        const fs::path fresh = scratch_ / "fresh.png";
        const eng::Size twice{row->second.width * 2, row->second.height * 2};
        ASSERT_TRUE(art_test::render(source, twice, fresh, error)) << error;
        const auto now = art_test::decoded(fresh, error);
        ASSERT_TRUE(now) << error;
        EXPECT_TRUE(now->width == then->width && now->height == then->height && now->rgba == then->rgba)
            << eng::twoXFileOf(source.picture).string() << " is out of step with " << source.file.filename().string()
            << ": run make art";
    }
}

// The engine takes every 2x picture as ours: the record names the very 1x
// file each was made beside, and it is twice that file's size.
TEST_F(Art, TheEngineDrawsEveryTwoXPictureBesideItsOneX) {
    eng::Assets catalogue;
    catalogue.decodeFor(eng::PictureSet::TwoX);
    catalogue.setRoot(kAssets);
    std::vector<std::string> said;
    eng::setLogSink([&](std::string_view line) { said.emplace_back(line); });
    for (const Source& source : sources_) {
        const auto picture = catalogue.picture(source.picture);
        EXPECT_FALSE(picture->twoXPath.empty()) << source.picture << " has no 2x the engine takes: run make art";
        const auto row = sizes_.find(source.picture);
        if (row == sizes_.end()) continue;
        EXPECT_EQ(picture->width, static_cast<int>(row->second.width)) << source.picture;
        EXPECT_EQ(picture->height, static_cast<int>(row->second.height)) << source.picture;
    }
    eng::setLogSink({});
    for (const auto& line : said) ADD_FAILURE() << "the engine said: " << line;
}

// A 2048 x 1536 window draws the 2x set: its screenshot's top edge, where
// the main menu's room is opaque and nothing lies over it once the menu has come in, is rsvg-convert's
// rendering of the room's source at that size, in both renderers (a 1x
// picture stretched twice over is not: its edges are soft and stepped).
TEST_F(Art, AScreenOfTwiceTheDesignSizeShowsThePicturesSourcesAtItsSize) {
    constexpr int kWidth = 2048, kHeight = 1536, kStrip = 64;
    const Source* room = nullptr;
    for (const Source& source : sources_)
        if (source.picture == "main_Bg.png") room = &source;
    ASSERT_NE(room, nullptr);
    std::string error;
    const fs::path rendered = scratch_ / "room-2048.png";
    ASSERT_TRUE(art_test::render(*room, {kWidth, kHeight}, rendered, error)) << error;
    const auto expected = art_test::decoded(rendered, error);
    ASSERT_TRUE(expected) << error;
    const fs::path script = scratch_ / "first.script";
    std::ofstream(script) << "wait 3\nscreenshot " << (scratch_ / "shot.png").string() << "\n";
    for (const char* renderer : {"software", "gles"}) {
        SCOPED_TRACE(renderer);
        fs::remove(scratch_ / "shot.png");
        const std::string command = std::string(TIDYROOMS_RUNNER) + " --headless --size 2048x1536 --renderer " +
                                    renderer + " --assets '" + kAssets.string() + "' --script '" + script.string() +
                                    "' > '" + (scratch_ / "said.txt").string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const auto shot = art_test::decoded(scratch_ / "shot.png", error);
        ASSERT_TRUE(shot) << error;
        ASSERT_EQ(shot->width, kWidth);
        ASSERT_EQ(shot->height, kHeight);
        long compared = 0, off = 0, sum = 0;
        for (int y = 0; y < kStrip; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 4;
                if (expected->rgba[at + 3] != 255) continue;
                ++compared;
                for (std::size_t c = 0; c < 3; ++c) {
                    const int d = std::abs(int{shot->rgba[at + c]} - int{expected->rgba[at + c]});
                    sum += d;
                    if (d > 2) ++off;
                }
            }
        }
        ASSERT_GT(compared, kStrip * kWidth / 2) << "the strip is the room's opaque wall and curtain rail";
        EXPECT_LT(static_cast<double>(off) / static_cast<double>(3 * compared), 1e-4)
            << "channels more than 2 off: " << off << " of " << 3 * compared;
        EXPECT_LT(static_cast<double>(sum) / static_cast<double>(3 * compared), 0.05) << "mean difference per channel";
    }
}

// Every picture the game names is one of ours, made from its source.
TEST_F(Art, EveryRowHasItsPicture) {
    std::set<std::string> withSource;
    for (const Source& s : sources_) withSource.insert(s.picture);
    for (const auto& [name, size] : sizes_) {
        if (fs::exists(kAssets / name)) continue;
        if (withSource.count(name)) {
            ADD_FAILURE() << name << " has a source but no picture: run make art";
        } else {
            ADD_FAILURE() << name << " has neither a source in art/pictures nor a picture";
        }
    }
}

TEST_F(Art, EveryPictureDecodesAtItsSizeWithColoursAndSeeThroughSurroundings) {
    for (const fs::path& file : committed()) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        const auto row = sizes_.find(name);
        ASSERT_NE(row, sizes_.end()) << name << " is a picture the game does not name";
        std::string error;
        const auto image = art_test::decoded(file, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, static_cast<int>(row->second.width));
        EXPECT_EQ(image->height, static_cast<int>(row->second.height));
        EXPECT_GT(art_test::coloursUpTo(*image, kHandfulOfColours + 1), kHandfulOfColours) << "a flat picture";
        // A picture as wide as the window is a room, a veil or a bar: a
        // rectangle. Everything smaller is a thing, with rounded corners at least.
        if (image->width < 1024) {
            EXPECT_TRUE(art_test::hasTransparentPixels(*image)) << "nothing round it is see-through";
        }
    }
}

TEST_F(Art, NoTwoPicturesShareTheirPixelsUnlessTheyAreTheSameByDesign) {
    // Keyed by the size and the pixel bytes together.
    std::map<std::string, std::set<std::string>> byPixels;
    for (const fs::path& file : committed()) {
        std::string error;
        auto image = art_test::decoded(file, error);
        if (!image) continue;
        const std::string key = std::to_string(image->width) + "x" + std::to_string(image->height) + ":" +
                                std::string(image->rgba.begin(), image->rgba.end());
        byPixels[key].insert(file.filename().string());
    }
    const auto allowed = art_test::sameByDesign(kReadme);
    for (const auto& [pixels, names] : byPixels) {
        if (names.size() < 2) continue;
        const bool listed = std::any_of(allowed.begin(), allowed.end(), [&](const std::set<std::string>& group) {
            return std::includes(group.begin(), group.end(), names.begin(), names.end());
        });
        std::string list;
        for (const auto& n : names) list += " " + n;
        EXPECT_TRUE(listed) << "the same pixels under different names:" << list
                            << " (draw them apart, or list them in art/README.md as the same by design)";
    }
}

// Mean HSV saturation of the pixels at least half opaque, 0 to 1.
double meanSaturationOfOpaquePixels(const eng::Image& image) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        if (image.rgba[i + 3] < 128) continue;
        const int hi = std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        const int lo = std::min({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        sum += hi == 0 ? 0.0 : static_cast<double>(hi - lo) / hi;
        ++count;
    }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

// A child must know the dustbin at a glance in every room: a strong colour,
// not a grey pot.
TEST_F(Art, EveryLevelsDustbinIsStronglyColoured) {
    constexpr double kLeastSaturation = 0.35;
    for (const char* bin : {"Level_1_Obj_dust.png", "Level_2_Obj_dust.png", "Level_3_Obj_dust.png",
                            "Level_4_Obj_dust.png", "Level_5_Obj_dust.png"}) {
        std::string error;
        const auto image = art_test::decoded(kAssets / bin, error);
        ASSERT_TRUE(image) << bin << ": " << error;
        EXPECT_GE(meanSaturationOfOpaquePixels(*image), kLeastSaturation) << bin << " is too pale to read as a bin";
    }
}

TEST_F(Art, RenderedFilesStayUnderSixteenMebibytes) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        const auto extension = entry.path().extension();
        if (extension == ".png" || extension == ".mp3" || extension == ".wav") total += entry.file_size();
    }
    EXPECT_LT(total, kLargestRenderedBytes) << total << " bytes of pictures and sounds";
}

// The game's font is Andika under the name the game asks for; the engine's
// check takes it and its rasteriser draws the score's characters from it.
TEST_F(Art, TheGameFontIsTakenAndDrawsTheScore) {
    const fs::path font = kAssets / "fonts" / "SnowForSanta.ttf";
    ASSERT_TRUE(fs::exists(font)) << "run make art";
    EXPECT_TRUE(fs::exists(kAssets / "fonts" / "LICENSE-Andika.txt")) << "the font's licence goes beside it";
    std::vector<std::string> logged;
    eng::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    eng::GlyphAtlas atlas;
    eng::TextLayout layout, fallback;
    atlas.layout(font, 30, "+10 0123456789 00:59", layout);
    atlas.layout({}, 30, "+10 0123456789 00:59", fallback);
    eng::setLogSink({});
    for (const auto& line : logged) ADD_FAILURE() << "the engine said: " << line;
    EXPECT_EQ(layout.quads.size(), 18u) << "one glyph for each character but the spaces";
    EXPECT_NE(layout.size.width, fallback.size.width) << "the text is set in the game's font, not the fallback";
    for (const eng::GlyphQuad& q : layout.quads) EXPECT_GT(q.x1 - q.x0, 0) << "an empty glyph";
}

}  // namespace
