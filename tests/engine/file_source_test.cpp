// The asset catalogue reads through its file source and nothing else: a
// phone's packed files are never on the disk, so a source that is not a
// folder (a fake here, over a map of names to bytes) must serve every kind of
// asset, with the engine's size caps asked of it.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../../engine/src/asset_file.hpp"
#include "engine/assets.hpp"
#include "engine/file_source.hpp"
#include "engine/log.hpp"
#include "engine/picture.hpp"
#include "engine/text.hpp"
#include "picture_files.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

// Files that live nowhere on the disk. Records each read with the limit the
// reader asked for. `claimedExtra` makes it hand back more bytes than the
// limit allows, as a faulty source might.
class FakeFiles final : public eng::FileSource {
public:
    void add(const fs::path& name, std::string bytes) { files_[name] = std::move(bytes); }

    eng::SmallFile read(const fs::path& file, std::size_t limit) const override {
        std::lock_guard lock(mutex_);
        reads_.push_back({file, limit});
        eng::SmallFile result;
        const auto found = files_.find(file);
        if (found == files_.end()) return result;
        if (found->second.size() > limit && !overReads_) {
            result.status = eng::SmallFile::Status::TooLarge;
            result.reason = "too large";
            return result;
        }
        result.status = eng::SmallFile::Status::Read;
        result.bytes = found->second;
        return result;
    }

    bool holds(const fs::path& file) const override { return files_.count(file) > 0; }

    struct Read {
        fs::path file;
        std::size_t limit;
    };
    std::vector<Read> reads() const {
        std::lock_guard lock(mutex_);
        return reads_;
    }
    // The limit asked for a file, or 0 when it was never read.
    std::size_t limitAskedFor(const fs::path& file) const {
        for (const Read& read : reads())
            if (read.file == file) return read.limit;
        return 0;
    }
    void overRead() { overReads_ = true; }

private:
    std::map<fs::path, std::string> files_;
    mutable std::mutex mutex_;
    mutable std::vector<Read> reads_;
    bool overReads_ = false;
};

const fs::path kShippedFont = fs::path(TEST_DATA_DIR) / ".." / ".." / "assets" / "fonts" / "DejaVuSans.ttf";

std::string sparkle() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>42</integer><key>lifespan</key><real>2.5</real>"
           "</dict></plist>";
}

// The packed folder as the phone names it: a relative path that is no folder here.
const fs::path kPacked = "packed-assets-nowhere-on-disk";

struct PackedCatalogue : ::testing::Test {
    void SetUp() override {
        ASSERT_FALSE(fs::exists(kPacked));
        eng::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
        files = std::make_shared<FakeFiles>();
    }
    void TearDown() override { eng::setLogSink({}); }

    std::shared_ptr<FakeFiles> files;
    eng::Assets catalogue;
    std::vector<std::string> logged;
};

}  // namespace

TEST_F(PackedCatalogue, EveryKindOfAssetIsReadThroughTheSourceWithItsCap) {
    files->add(kPacked / "placeholders.tsv", "Missing.png\t30\t20\n");
    files->add(kPacked / "Toy.png", test_support::encodedPicture("png", 7, 5));
    files->add(kPacked / "Sparkle.plist", sparkle());
    files->add(kPacked / "Recycle.wav", "RIFF");
    files->add(kPacked / "fonts" / "Round.ttf", "not read until text is measured");
    catalogue.setRoot(kPacked, files);

    const auto toy = catalogue.picture("Toy.png");
    EXPECT_FALSE(toy->placeholder);
    EXPECT_EQ(toy->width, 7);
    EXPECT_EQ(toy->height, 5);
    EXPECT_EQ(toy->path, kPacked / "Toy.png");
    const auto missing = catalogue.picture("Missing.png");
    EXPECT_TRUE(missing->placeholder);
    EXPECT_EQ(missing->width, 30) << "the placeholder table came from the source";
    EXPECT_EQ(catalogue.particle("Sparkle.plist")->maxParticles, 42);
    EXPECT_EQ(catalogue.sound("Recycle.wav"), kPacked / "Recycle.wav") << "the path the host opens in its package";
    EXPECT_EQ(catalogue.sound("Absent.wav"), fs::path());
    EXPECT_EQ(catalogue.font("Round"), kPacked / "fonts" / "Round.ttf");

    EXPECT_EQ(files->limitAskedFor(kPacked / "placeholders.tsv"), eng::kLargestPlaceholderTableBytes);
    EXPECT_EQ(files->limitAskedFor(kPacked / "Toy.png"), eng::kLargestPictureFileBytes);
    EXPECT_EQ(files->limitAskedFor(kPacked / "Sparkle.plist"), eng::kLargestParticleFileBytes);
    EXPECT_EQ(logged, (std::vector<std::string>{"warning: picture \"Missing.png\" not found; drawing a 30x20 placeholder",
                                                "warning: sound \"Absent.wav\" not found; playing nothing"}));
}

TEST_F(PackedCatalogue, PixelsTakenLaterComeFromThePicturesOwnSource) {
    files->add(kPacked / "Toy.png", test_support::encodedPicture("png", 4, 3));
    catalogue.setRoot(kPacked, files);
    const auto toy = catalogue.picture("Toy.png");
    eng::Image waiting;
    ASSERT_TRUE(catalogue.takeWaitingPixels(*toy, waiting));
    // The folder changes (a host re-made on the disk's files); the picture a
    // node still shows decodes again from where it was read.
    catalogue.setRoot("no-such-asset-folder-here");
    eng::Image again;
    std::string error;
    ASSERT_TRUE(catalogue.takePixels(*toy, again, error)) << error;
    EXPECT_EQ(again.width, 4);
    EXPECT_EQ(again.rgba, waiting.rgba);
}

TEST_F(PackedCatalogue, ASourceThatHandsBackMoreThanTheCapIsRefused) {
    files->overRead();
    files->add(kPacked / "Big.plist", std::string(eng::kLargestParticleFileBytes + 1, ' '));
    catalogue.setRoot(kPacked, files);
    EXPECT_EQ(catalogue.particle("Big.plist")->maxParticles, eng::ParticleDefinition{}.maxParticles);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "warning: particle definition \"Big.plist\" is damaged (larger than 1 MiB); using the built-in "
                         "sparkle");
    const eng::SmallFile read = eng::detail::readAssetFile(*files, kPacked / "Big.plist", 1024);
    EXPECT_EQ(read.status, eng::SmallFile::Status::TooLarge);
    EXPECT_TRUE(read.bytes.empty());
}

TEST_F(PackedCatalogue, FontsAndTheFallbackAreReadThroughTheSource) {
    const std::string font = test_support::readFile(kShippedFont);
    ASSERT_FALSE(font.empty());
    files->add(kPacked / "fonts" / "Round.ttf", font);
    files->add(kPacked / eng::kFallbackFontFile, font);
    eng::assets().setRoot(kPacked, files);
    eng::setFallbackFont({});
    EXPECT_EQ(eng::fallbackFont(), kPacked / eng::kFallbackFontFile) << "found in the source, not on the disk";

    const fs::path round = eng::assets().font("Round");
    ASSERT_EQ(round, kPacked / "fonts" / "Round.ttf");
    const eng::Size measured = eng::measureText(round, 40, "Tidy");
    // The estimate without any font is 0.55 of the size per code point.
    EXPECT_GT(measured.width, 0);
    EXPECT_NE(measured.width, 0.55f * 40 * 4) << "measured with the font's own advances";
    EXPECT_EQ(files->limitAskedFor(round), std::size_t{32} << 20);
    eng::assets().setRoot({});
    eng::setFallbackFont({});
}
