// The two sets of pictures: which set a window draws, when our 2x file
// stands beside a 1x one (and never beside a studio's own), and what the
// catalogue decodes and hands over in each set.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/director.hpp"
#include "engine/draw_sources.hpp"
#include "engine/picture.hpp"
#include "picture_files.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;
using eng::PictureSet;

// A renderer whose output has a given number of pixels per window point.
class PixelsPerPoint final : public eng::Renderer {
public:
    explicit PixelsPerPoint(float perPoint) : perPoint_(perPoint) {}
    void draw(const eng::Frame&) override {}
    // The same density on both axes and for any size, so each case below is fixed by its window
    // size and this one number.
    eng::Vec2 pixelsPerPoint(eng::Size) const override { return {perPoint_, perPoint_}; }

private:
    float perPoint_;
};

TEST(PictureSetChoice, ByWindowSizeAndPixelsPerPoint) {
    struct Case {
        float width, height, perPoint;
        PictureSet expected;
    };
    // The number that decides is the larger of width / 1024 and height / 768, times the pixels per
    // point. For 1280 x 720 that is max(1.25, 0.94) = 1.25, so 2x; for 2048 x 1536 at 0.5 it is 2
    // * 0.5 = 1, so 1x. The cases close in on the limit from both sides: 1.17 stays 1x and 1.25 is
    // 2x.
    const Case cases[] = {
        {1024, 768, 1, PictureSet::OneX},    // the design space itself
        {1200, 900, 1, PictureSet::OneX},    // 1.17 per unit
        {1280, 960, 1, PictureSet::TwoX},    // 1.25: from here on
        {1280, 720, 1, PictureSet::TwoX},    // a wide window: its larger scale, 1.25 across
        {1440, 1080, 1, PictureSet::TwoX},   // a kept 4:3 window on a 2400 x 1080 phone
        {2048, 1536, 1, PictureSet::TwoX},   // a tablet
        {1024, 768, 2, PictureSet::TwoX},    // a page at pixel ratio 2
        {640, 480, 2, PictureSet::TwoX},     // 0.625 x 2
        {600, 450, 2, PictureSet::OneX},     // 0.59 x 2
        {2048, 1536, 0.5f, PictureSet::OneX},  // a large window shown on half its pixels
        {800, 600, 1, PictureSet::OneX},
    };
    eng::Director& director = eng::director();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.perPoint));
        eng::View view;
        view.setFrameSize({c.width, c.height});
        PixelsPerPoint renderer(c.perPoint);
        director.setView(&view);
        director.setRenderer(&renderer);
        director.setDesignSize({1024, 768});
        // Asked before a frame is built: setting the view, renderer and design size must be
        // enough, or pictures looked up before the first frame would be decoded in the wrong set.
        EXPECT_EQ(eng::assets().decodeSet(), c.expected) << "the catalogue decodes the set the window draws";
        eng::Frame frame;
        director.buildFrame(frame);
        EXPECT_EQ(eng::pictureSetFor(frame, frame.pixelsPerPoint), c.expected) << "and the frame is drawn in it";
        // The director holds the addresses of this pass's view and renderer, so it must let go of
        // them before they are destroyed at the closing brace.
        director.reset();
    }
    EXPECT_EQ(eng::assets().decodeSet(), PictureSet::OneX) << "a fresh director leaves 1x";
}

TEST(PictureSetChoice, WithoutADesignSizeTheWindowIsTheDesignSpace) {
    eng::View view;
    view.setFrameSize({2048, 1536});
    eng::director().setView(&view);
    // With the 1024 x 768 design space of the test above, this window would have a scale of 2.
    EXPECT_EQ(eng::director().windowScale(), 1.0f);
    eng::director().reset();
}

TEST(MadeBesideRecord, HashIsFnv1a64OfTheBytes) {
    // With no bytes to mix in, the hash is the algorithm's starting value.
    EXPECT_EQ(eng::fileHash(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(eng::fileHash("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(eng::fileHash("foobar"), 0x85944171f73967e8ull);
}

TEST(MadeBesideRecord, GoodLinesAreReadAndBadOnesNamedAndSkipped) {
    std::vector<std::string> said;
    eng::setLogSink([&](std::string_view line) { said.emplace_back(line); });
    const auto table = eng::parseMadeBesideTable("# heading\n"
                                                 "Room.png\t40\t30\t1234\t00000000deadbeef\n"
                                                 "Short.png\t40\t30\t1234\n"
                                                 "Hash.png\t40\t30\t1234\tdeadbeef\n"
                                                 "Bytes.png\t40\t30\tmany\t00000000deadbeef\n"
                                                 "Wide.png\t0\t30\t1\t00000000deadbeef\n"
                                                 "Room.png\t1\t1\t1\t0000000000000001\r\n",
                                                 "made_beside.tsv");
    // The sink writes to a local vector, so it is taken out before the first ASSERT, which could
    // leave the test early and let later log lines reach a dead object.
    eng::setLogSink({});
    ASSERT_EQ(table.size(), 1u);
    const eng::MadeBeside& room = table.at("Room.png");
    // The first line for a name wins: the duplicate's 1 x 1 must not replace 40 x 30.
    EXPECT_EQ(room.width, 40);
    EXPECT_EQ(room.height, 30);
    EXPECT_EQ(room.bytes, 1234u);
    EXPECT_EQ(room.hash, 0xdeadbeefull);
    ASSERT_EQ(said.size(), 5u);
    // Line numbers in the messages start at 1 and count the heading, so the third line of the text
    // is told as 3.
    EXPECT_NE(said[0].find("made_beside.tsv:3: expected 5"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find(":4: hash"), std::string::npos) << said[1];
    EXPECT_NE(said[2].find(":5: byte count"), std::string::npos) << said[2];
    EXPECT_NE(said[3].find(":6: width"), std::string::npos) << said[3];
    EXPECT_NE(said[4].find(":7: \"Room.png\" is listed twice"), std::string::npos) << said[4];
}

// The machine's files, counting the reads of each.
class CountedFiles final : public eng::FileSource {
public:
    eng::SmallFile read(const fs::path& file, std::size_t limit) const override {
        {
            // The lock covers the count alone and is released before the file is read, so reads on
            // several threads do not wait for each other.
            std::lock_guard lock(mutex_);
            ++reads_[file];
        }
        return files_.read(file, limit);
    }
    bool holds(const fs::path& file) const override { return files_.holds(file); }
    int readsOf(const fs::path& file) const {
        std::lock_guard lock(mutex_);
        // Looked up with find, so that asking about a file that was not read gives 0 without
        // adding an entry.
        const auto found = reads_.find(file);
        return found == reads_.end() ? 0 : found->second;
    }

private:
    eng::FolderFiles files_;
    mutable std::mutex mutex_;
    // Mutable, as is the mutex, because read() is const in the interface and still has to count.
    mutable std::map<fs::path, int> reads_;
};

// An asset folder with our 1x and 2x files of a picture and the record.
struct TwoXFolder : test_support::TempFolderTest {
    TwoXFolder() : TempFolderTest("engine-picture-sets") {}

    // Our picture at w x h and at twice it, and its line in the record.
    void writeOurs(const std::string& name, int w, int h) {
        const std::string oneX = test_support::encodedPicture("png", w, h);
        test_support::writeFile(root / name, oneX);
        // The pattern is drawn anew at twice the size, not enlarged from the 1x one, so a test can
        // compare the decoded pixels with patternPixels(2 * w, 2 * h).
        test_support::writeFile(root / eng::twoXFileOf(name), test_support::encodedPicture("qoi", 2 * w, 2 * h));
        record(name, w, h, oneX);
    }
    void record(const std::string& name, int w, int h, const std::string& oneXBytes) {
        // Sixteen hex digits and the closing zero. The padding matters: the parser refuses a hash
        // with fewer digits.
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(eng::fileHash(oneXBytes)));
        lines += name + "\t" + std::to_string(w) + "\t" + std::to_string(h) + "\t" + std::to_string(oneXBytes.size()) +
                 "\t" + hash + "\n";
        // The whole record is written again from the lines gathered so far, so several calls leave
        // one file that lists them all. A name recorded twice would be listed twice, which is why
        // tests that loop over one name start the lines afresh.
        test_support::writeFile(root / "2x" / "made_beside.tsv", lines);
    }
    void open(PictureSet set) {
        // The set is chosen before the folder is given, so that the first lookup already decodes
        // in it.
        catalogue.decodeFor(set);
        catalogue.setRoot(root);
    }

    std::string lines = "# name, width, height, bytes, hash\n";
    eng::Assets catalogue;
};

TEST_F(TwoXFolder, OurTwoXIsDecodedForATwoXWindowAtTheOneXSize) {
    writeOurs("Room.png", 20, 10);
    open(PictureSet::TwoX);
    const auto room = catalogue.picture("Room.png");
    EXPECT_EQ(room->width, 20) << "a node's size is its 1x size";
    EXPECT_EQ(room->height, 10);
    EXPECT_EQ(room->path, root / "Room.png");
    EXPECT_EQ(room->twoXPath, root / "2x" / "Room.qoi");
    EXPECT_EQ(catalogue.waitingPixelBytes(), 40u * 20u * 4u) << "the 2x pixels were decoded, not the 1x";
    eng::Image image;
    // A refused take must leave the pixels where they are, since the next line takes them.
    EXPECT_FALSE(catalogue.takeWaitingPixels(*room, image, PictureSet::OneX)) << "the pixels waiting are not 1x";
    ASSERT_TRUE(catalogue.takeWaitingPixels(*room, image, PictureSet::TwoX));
    EXPECT_EQ(image.width, 40);
    // QOI is lossless, so the pixels can be compared exactly.
    EXPECT_EQ(image.rgba, test_support::patternPixels(40, 20));
    std::string error;
    ASSERT_TRUE(catalogue.takePixels(*room, image, error, PictureSet::OneX)) << error;
    EXPECT_EQ(image.width, 20) << "a 1x output takes the 1x file";
    EXPECT_TRUE(logged.empty());
}

TEST_F(TwoXFolder, AOneXWindowDecodesTheOneXAndStillKnowsTheTwoXForALaterSurface) {
    writeOurs("Room.png", 20, 10);
    open(PictureSet::OneX);
    const auto room = catalogue.picture("Room.png");
    EXPECT_EQ(catalogue.waitingPixelBytes(), 20u * 10u * 4u);
    EXPECT_EQ(room->twoXPath, root / "2x" / "Room.qoi");
    std::vector<std::string> errors;
    // The function gets the picture and not the catalogue, so the 2x path kept in the picture has
    // to be enough to load it.
    const auto images = eng::takePictures({{room.get(), PictureSet::TwoX}}, errors);
    EXPECT_EQ(images[0].width, 40) << "a surface of more pixels takes the 2x file";
}

// A studio's own 1x file wins at every density: our 2x is never drawn beside it.
TEST_F(TwoXFolder, AStudiosOwnOneXFileHasNoTwoX) {
    struct Case {
        const char* what;
        std::string studioFile;
    };
    const std::string ours = test_support::encodedPicture("png", 20, 10);
    std::string sameLength = ours;
    // Flipping one bit keeps the length, so only the hash in the record can tell this file from
    // ours.
    sameLength[sameLength.size() / 2] ^= 0x01;  // same byte count, other bytes
    const Case cases[] = {
        {"another size", test_support::encodedPicture("png", 30, 12)},
        {"the same size, another format", test_support::encodedPicture("bmp", 20, 10)},
        {"the same byte count, other bytes", sameLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines = "# name, width, height, bytes, hash\n";
        writeOurs("Room.png", 20, 10);
        // Written over ours after the record was made, so the record still describes our file and
        // no longer matches the one in the folder.
        test_support::writeFile(root / "Room.png", c.studioFile);
        open(PictureSet::TwoX);
        const auto room = catalogue.picture("Room.png");
        EXPECT_TRUE(room->twoXPath.empty());
        EXPECT_EQ(room->file(PictureSet::TwoX), root / "Room.png");
        EXPECT_EQ(room->setDrawn(PictureSet::TwoX), PictureSet::OneX);
        eng::Image image;
        std::string error;
        // The file with the flipped bit may not decode at all, so a failed take is accepted; what
        // counts is that no 40-pixel-wide picture comes out.
        if (catalogue.takePixels(*room, image, error, PictureSet::TwoX)) {
            EXPECT_NE(image.width, 40) << "never our 2x";
        }
    }
    catalogue.setRoot(root);
    fs::remove(root / "Room.png");
    test_support::writeFile(root / "Room.png", ours);
    // The folder is set again so that the lookup below sees the file just put back and not what
    // the last pass found. These bytes match the record because writeOurs encodes the same pattern
    // at the same size.
    catalogue.setRoot(root);
    EXPECT_FALSE(catalogue.picture("Room.png")->twoXPath.empty()) << "our own file back: our 2x with it";
}

TEST_F(TwoXFolder, WithoutAOneXFileTheTwoXStandsForItAtTheRecordedSize) {
    writeOurs("Room.png", 20, 10);
    // With the 1x file gone, a lookup has to give 20 x 10 although the one file left holds 40 x 20
    // pixels.
    fs::remove(root / "Room.png");
    for (PictureSet set : {PictureSet::OneX, PictureSet::TwoX}) {
        open(set);
        const auto room = catalogue.picture("Room.png");
        ASSERT_FALSE(room->placeholder);
        EXPECT_EQ(room->width, 20);
        EXPECT_EQ(room->height, 10);
        EXPECT_EQ(room->path, root / "2x" / "Room.qoi");
        // Even when asked for 1x, 40 file pixels stand for a width of 20, hence 2.
        EXPECT_EQ(room->scaleIn(PictureSet::OneX), 2) << "its one file has twice the pixels";
        eng::Image image;
        std::string error;
        ASSERT_TRUE(catalogue.takePixels(*room, image, error, PictureSet::OneX)) << error;
        EXPECT_EQ(image.width, 40);
    }
}

TEST_F(TwoXFolder, ATwoXFileThatIsDamagedOrNotTwiceTheSizeIsToldOnceAndTheOneXDrawn) {
    struct Case {
        const char* what;
        std::string twoXFile;
        const char* said;
    };
    // The second case has the right height and only the width wrong: twice 20 x 10 is 40 x 20, not
    // 30 x 20.
    const Case cases[] = {
        {"damaged", "not a picture", "2x file not a PNG, JPEG, BMP or QOI picture"},
        {"not twice the size", test_support::encodedPicture("qoi", 30, 20), "2x file is 30x20, not twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        lines = "# name, width, height, bytes, hash\n";
        writeOurs("Room.png", 20, 10);
        // Only the 2x file is replaced; the 1x file still matches the record, so the 2x file is
        // accepted as ours until its content is looked at.
        test_support::writeFile(root / "2x" / "Room.qoi", c.twoXFile);
        open(PictureSet::TwoX);
        const auto room = catalogue.picture("Room.png");
        EXPECT_FALSE(room->placeholder);
        EXPECT_EQ(room->width, 20);
        EXPECT_TRUE(room->twoXPath.empty());
        EXPECT_EQ(catalogue.waitingPixelBytes(), 20u * 10u * 4u) << "its 1x pixels";
        // A second lookup of the same picture must not add a second message.
        catalogue.picture("Room.png");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(c.said), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find("drawing its 1x file"), std::string::npos) << logged[0];
    }
}

// A tablet's main menu: three full-window pictures, whose 2x pixels (36 MiB)
// are past the 1x set's waiting bound. Decoded ahead at the screen's build,
// they wait for its first frame: each 2x file is read once, not again at its
// lookup and a third time at the draw.
TEST_F(TwoXFolder, AScreensTwoXPicturesDecodedAheadWaitForItsFirstFrame) {
    const std::vector<std::string> names{"Rear.png", "Sky.png", "Front.png"};
    for (const std::string& name : names) writeOurs(name, 1024, 768);
    // The test keeps its own share of the file source, to ask for the counts after the catalogue
    // has used it.
    const auto files = std::make_shared<CountedFiles>();
    catalogue.decodeFor(PictureSet::TwoX);
    catalogue.setRoot(root, files);
    // Each picture takes 2048 * 1536 * 4 bytes, 12 MiB. Should the 1x bound ever grow past the
    // three together, the build stops here, because the test would no longer show that the 2x set
    // has a larger one.
    static_assert(3 * std::size_t{2048} * 1536 * 4 > eng::kWaitingPixelBytes);
    catalogue.decodeAhead(names);
    std::vector<std::shared_ptr<const eng::CataloguePicture>> shown;
    for (const std::string& name : names) shown.push_back(catalogue.picture(name));
    // Called after the lookups: it must not drop the pixels of pictures already looked up, which
    // the next check still finds waiting.
    catalogue.forgetDecodedAhead();
    EXPECT_EQ(catalogue.waitingPixelBytes(), 3 * std::size_t{2048} * 1536 * 4);
    EXPECT_LE(catalogue.waitingPixelBytes(), catalogue.waitingPixelBound());
    for (const auto& picture : shown) {
        SCOPED_TRACE(picture->name);
        eng::Image image;
        std::string error;
        ASSERT_TRUE(catalogue.takePixels(*picture, image, error, PictureSet::TwoX)) << error;
        EXPECT_EQ(image.width, 2048);
        // One read covers the decoding ahead, the lookup and the take together. Had the pixels
        // been dropped in between, the take would have had to read the file again.
        EXPECT_EQ(files->readsOf(root / eng::twoXFileOf(picture->name)), 1);
    }
    catalogue.decodeFor(PictureSet::OneX);
    EXPECT_EQ(catalogue.waitingPixelBound(), eng::kWaitingPixelBytes) << "the 1x set's bound is its own";
}

TEST_F(TwoXFolder, PicturesDecodedAheadAreInTheSetAsked) {
    writeOurs("Room.png", 20, 10);
    writeOurs("Sky.png", 8, 4);
    open(PictureSet::TwoX);
    catalogue.decodeAhead({"Room.png", "Sky.png"});
    // With the 2x file gone after the decoding, pixels 40 wide can only be those decoded ahead.
    fs::remove(root / "2x" / "Room.qoi");
    const auto room = catalogue.picture("Room.png");
    EXPECT_EQ(room->width, 20);
    eng::Image image;
    ASSERT_TRUE(catalogue.takeWaitingPixels(*room, image, PictureSet::TwoX)) << "decoded ahead, at 2x";
    EXPECT_EQ(image.width, 40);
    catalogue.forgetDecodedAhead();
}

}  // namespace
