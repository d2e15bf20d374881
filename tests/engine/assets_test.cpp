/*
 * Runs an asset catalogue against real files in a temporary folder and checks both what each
 * lookup returns and what it logs. A test typically writes its files, calls setRoot on that
 * folder, looks names up and then compares the collected warnings in logged. Repeated lookups
 * matter as much as first ones, since results are kept and a problem is reported once until the
 * root is set again. The later tests follow decoded pixels from lookup to hand-over, including
 * their memory bound. The placeholder table parser and the picture header reader are also called
 * directly, without a catalogue.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/picture.hpp"
#include "engine/log.hpp"
#include "picture_files.hpp"
#include "test_support.hpp"
#include "support/platform_skip.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

// GoogleTest builds a new fixture for each test, so no cached lookup or warning carries over from
// one test to the next. The folder path root and the captured lines in logged are inherited from
// the base, which is constructed before the catalogue and destroyed after it.
struct AssetFolder : test_support::TempFolderTest {
    AssetFolder() : TempFolderTest("engine-assets") {}

    // The path is joined to root, so it must be relative: joining an absolute path would replace
    // root altogether. The font test passes fonts/Round.otf without making the folder first and so
    // counts on writeFile to create it.
    void write(const fs::path& relative, const std::string& bytes) { writeFile(root / relative, bytes); }
    // A picture of the given size, written by a real encoder.
    void writePicture(const std::string& name, int width, int height) {
        // The format is taken from the name: "Wide.bmp" has the extension ".bmp", and substr(1)
        // drops the dot to give "bmp". A name without an extension would make substr throw,
        // because position 1 lies past the end of an empty string.
        write(name, test_support::encodedPicture(fs::path(name).extension().string().substr(1), width, height));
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
    // Width and height differ in every case, so swapping the two would show. The first name also
    // holds spaces and an ampersand, which have to survive the lookup unchanged.
    const Case cases[] = {{"Toy Box & Lid.png", 3, 2}, {"Wide.bmp", 17, 5}, {"Photo.jpg", 9, 31}};
    for (const Case& c : cases) writePicture(c.name, c.width, c.height);
    catalogue.setRoot(root);
    for (const Case& c : cases) {
        // The handle returned here is a temporary that is gone at the end of the statement. The
        // reference stays valid only because the catalogue keeps the object itself, which the
        // pointer comparison below relies on too.
        const eng::CataloguePicture& picture = *catalogue.picture(c.name);
        EXPECT_EQ(picture.name, c.name);
        EXPECT_EQ(picture.path, root / c.name);
        EXPECT_EQ(picture.width, c.width) << c.name;
        EXPECT_EQ(picture.height, c.height) << c.name;
        EXPECT_FALSE(picture.placeholder);
        EXPECT_EQ(catalogue.picture(c.name).get(), &picture) << "loaded once, then the same object";
    }
    // Two lookups of each of the three names still leave three entries.
    EXPECT_EQ(catalogue.pictures().size(), 3u);
    EXPECT_TRUE(logged.empty());
}

TEST_F(AssetFolder, MissingPictureIsAPlaceholderOfTheListedSizeWithOneWarning) {
    write("placeholders.tsv", "# name\twidth\theight\nListed.png\t120\t80\n");
    catalogue.setRoot(root);
    // Three rounds over two names make six lookups, yet only the first round may log. The check
    // after the loop therefore expects two lines, in the order in which the names were first asked
    // for.
    for (int i = 0; i < 3; ++i) {
        const eng::CataloguePicture& listed = *catalogue.picture("Listed.png");
        EXPECT_TRUE(listed.placeholder);
        EXPECT_TRUE(listed.path.empty());
        EXPECT_EQ(listed.width, 120);
        EXPECT_EQ(listed.height, 80);
        const eng::CataloguePicture& unlisted = *catalogue.picture("Unlisted.png");
        EXPECT_TRUE(unlisted.placeholder);
        // A picture that the table does not list falls back to 64x64.
        EXPECT_EQ(unlisted.width, 64);
        EXPECT_EQ(unlisted.height, 64);
    }
    EXPECT_EQ(logged, (std::vector<std::string>{
                          R"(warning: picture "Listed.png" not found; drawing a 120x80 placeholder)",
                          R"(warning: picture "Unlisted.png" not found; drawing a 64x64 placeholder)",
                      }));
}

TEST_F(AssetFolder, DamagedPictureIsAPlaceholderWithOneWarningThatSaysWhy) {
    writePicture("Good.png", 4, 4);
    // Starting from the bytes of a valid PNG lets the truncated case differ from a good file only
    // in its length.
    const std::string good = readBack("Good.png");
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The reasons separate an unknown format from a damaged one. Twelve bytes of a PNG are its
    // eight-byte signature and the length of the first chunk, so the format is recognised but no
    // size can be read. An empty file has no signature and is reported like garbage.
    const Case cases[] = {
        {"Garbage.png", "this is not a picture at all", "not a PNG, JPEG, BMP or QOI picture"},
        {"Truncated.png", good.substr(0, 12), "the PNG header is damaged"},  // the signature and half a header
        {"Empty.png", "", "not a PNG, JPEG, BMP or QOI picture"},
    };
    for (const Case& c : cases) write(c.name, c.bytes);
    catalogue.setRoot(root);
    for (const Case& c : cases) {
        // Clearing the log for each case makes the count below cover just this picture's two
        // lookups, of which the second must be silent.
        logged.clear();
        catalogue.picture(c.name);
        const eng::CataloguePicture& picture = *catalogue.picture(c.name);
        EXPECT_TRUE(picture.placeholder) << c.name;
        EXPECT_TRUE(picture.path.empty()) << c.name;
        EXPECT_EQ(picture.width, 64) << c.name;
        // This has to be an ASSERT, because the next line indexes logged[0] and that needs an
        // element to be there.
        ASSERT_EQ(logged.size(), 1u) << c.name;
        EXPECT_EQ(logged[0], "warning: picture \"" + std::string(c.name) + "\" cannot be read (" + c.reason +
                                 "); drawing a 64x64 placeholder");
    }
}

TEST_F(AssetFolder, SetRootForgetsWhatWasLoadedAndWarnedBefore) {
    catalogue.setRoot(root);
    // Both names are looked up before their files exist, so that the failed results are what the
    // catalogue remembers when the files appear.
    EXPECT_TRUE(catalogue.picture("Later.png")->placeholder);
    EXPECT_TRUE(catalogue.sound("Later.wav").empty());
    writePicture("Later.png", 6, 7);
    // Four bytes are enough here, since the sound lookup is only expected to return the path of
    // the file.
    write("Later.wav", "RIFF");
    EXPECT_TRUE(catalogue.picture("Later.png")->placeholder) << "kept until the root is set again";

    catalogue.setRoot(root);
    EXPECT_EQ(catalogue.picture("Later.png")->width, 6);
    EXPECT_EQ(catalogue.sound("Later.wav"), root / "Later.wav");
    // Drops the warnings about Later.png and Later.wav, so that the counts below start from zero.
    logged.clear();
    catalogue.picture("StillMissing.png");
    EXPECT_EQ(logged.size(), 1u);
    catalogue.setRoot(root);
    catalogue.picture("StillMissing.png");
    EXPECT_EQ(logged.size(), 2u) << "a new root warns afresh";
}

TEST_F(AssetFolder, FontsAreFoundInTheFolderOrItsFontsFolder) {
    // The three files cover a font directly in the folder and both extensions in its fonts
    // subfolder. Two are asked for by bare name and one with its extension, and all three forms
    // must resolve without a warning.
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
    // The empty path is the signal for a sound that is not there; asking again returns it again
    // but adds no second line to the log.
    EXPECT_TRUE(catalogue.sound("Gone.wav").empty());
    EXPECT_TRUE(catalogue.sound("Gone.wav").empty());
    EXPECT_EQ(logged, std::vector<std::string>{R"(warning: sound "Gone.wav" not found; playing nothing)"});
}

TEST_F(AssetFolder, ParticleDefinitionIsReadOrTheDefaultWithOneWarning) {
    write("Stars.plist", "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>300</integer></dict></plist>");
    // This file is well-formed XML, but the value is a string where a number is expected. It
    // exercises the rejection of content, as opposed to an absent file.
    write("Brush Clean.plist", "<plist version=\"1.0\"><dict><key>maxParticles</key><string>many</string></dict></plist>");
    catalogue.setRoot(root);
    EXPECT_EQ(catalogue.particle("Stars.plist")->maxParticles, 300);
    // Compares the returned handles and not the definitions' contents: both lookups must lead to
    // the same object.
    EXPECT_EQ(catalogue.particle("Stars.plist"), catalogue.particle("Stars.plist"));
    EXPECT_TRUE(logged.empty());

    // The expected value comes from a default-constructed definition, so changing the built-in
    // default does not break this test.
    const int builtIn = eng::ParticleDefinition{}.maxParticles;
    for (const char* name : {"Brush Clean.plist", "Missing.plist"}) {
        logged.clear();
        EXPECT_EQ(catalogue.particle(name)->maxParticles, builtIn) << name;
        EXPECT_EQ(catalogue.particle(name)->maxParticles, builtIn) << name;
        ASSERT_EQ(logged.size(), 1u) << name;
        EXPECT_NE(logged[0].find(name), std::string::npos) << logged[0];
    }
    // The log still holds the line from the last pass of the loop, so "Missing.plist" has to stay
    // last in the list for this check to mean anything.
    EXPECT_NE(logged[0].find("not found"), std::string::npos) << logged[0];
}

TEST(PlaceholderTable, GoodLinesAreReadAndCommentsAndBlankLinesSkipped) {
    std::vector<std::string> logged;
    // These table tests have no fixture to collect the log, so they install their own sink. It
    // captures a local vector by reference and must be replaced before that vector goes out of
    // scope, hence the empty sink set straight after the call.
    eng::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    // The input mixes a Windows line ending, a line of nothing but spaces, and padding around a
    // number. " 12 " must be read as 12, and the carriage return must not spoil the height 200.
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
    // Each line breaks one rule. The cases cover the field count, an empty name, text or a
    // fraction in place of a whole number, zero and negative sizes, a number too large for a
    // 32-bit int, and a name listed twice. Some complaints are only fragments, so their full
    // wording is not fixed here.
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
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with this prefix.
        EXPECT_EQ(logged[0].rfind("dir/table.tsv:2: ", 0), 0u) << logged[0];
        EXPECT_NE(logged[0].find(c.complaint), std::string::npos) << logged[0];
        EXPECT_EQ(sizes.size(), 1u) << c.line;
        // The good line survives whatever follows it. For the duplicate this also shows that the
        // first entry wins: First.png stays 1x2 and does not become 5x5.
        EXPECT_EQ(sizes.at("First.png"), (eng::Size{1, 2})) << c.line;
    }
}

TEST(PictureSize, UnreadableFileLeavesTheOutputsAlone) {
    // Negative starting values cannot be mistaken for a size read from a file, so any write to the
    // outputs on failure would show.
    int width = -7;
    int height = -8;
    std::string error;
    EXPECT_FALSE(eng::readPictureHeader("/nonexistent/picture.png", width, height, error));
    EXPECT_EQ(error, "not found");
    EXPECT_EQ(width, -7);
    EXPECT_EQ(height, -8);
}

TEST_F(AssetFolder, PictureWhosePixelsDoNotDecodeIsAPlaceholderOfItsListedSizeNotItsHeaders) {
    const std::string png = test_support::encodedPicture("png", 64, 48);
    // Half of the file still contains the PNG header, so the size 64x48 can be read while the
    // pixel data breaks off.
    write("Cut.png", png.substr(0, png.size() / 2));
    // The listed 120x80 differs from both the header's 64x48 and the default 64x64, so the result
    // shows which of the three was used.
    write("placeholders.tsv", "Cut.png\t120\t80\n");
    catalogue.setRoot(root);
    const auto picture = catalogue.picture("Cut.png");
    EXPECT_TRUE(picture->placeholder);
    EXPECT_EQ(picture->width, 120);
    EXPECT_EQ(picture->height, 80);
    ASSERT_EQ(logged.size(), 1u);
    // The text of the reason is left open. Only the start and the end of the warning are compared,
    // and the length check then requires something between them.
    const std::string start = "warning: picture \"Cut.png\" cannot be read (";
    EXPECT_EQ(logged[0].rfind(start, 0), 0u) << logged[0];
    EXPECT_TRUE(logged[0].ends_with("); drawing a 120x80 placeholder")) << logged[0];
    EXPECT_GT(logged[0].size(), start.size() + std::string("); drawing a 120x80 placeholder").size()) << "a reason";
    eng::Image image;
    std::string error;
    // A placeholder can never supply pixels, even though a file of that name exists: the call must
    // fail and give a reason.
    EXPECT_FALSE(catalogue.takePixels(*picture, image, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AssetFolder, PicturesAreDecodedOnceAndTheirPixelsWaitForTheRenderer) {
    writePicture("Room.png", 40, 30);
    catalogue.setRoot(root);
    const auto room = catalogue.picture("Room.png");
    // Four bytes for each pixel: 40 x 30 x 4 = 4800 bytes are waiting after a single lookup.
    EXPECT_EQ(catalogue.waitingPixelBytes(), 40u * 30u * 4u);
    // Removing the file shows that what the renderer takes was decoded at look-up.
    fs::remove(root / "Room.png");
    eng::Image image;
    ASSERT_TRUE(catalogue.takeWaitingPixels(*room, image));
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.rgba, test_support::patternPixels(40, 30));
    EXPECT_EQ(catalogue.waitingPixelBytes(), 0u);
    EXPECT_FALSE(catalogue.takeWaitingPixels(*room, image)) << "handed over once";

    // Taken again, they are decoded from the file again.
    std::string error;
    // The waiting pixels were handed over above, so this call has to go back to the file, which
    // has been removed.
    EXPECT_FALSE(catalogue.takePixels(*room, image, error));
    EXPECT_EQ(error, "not found");
    writePicture("Room.png", 40, 30);
    // The image still holds the same pattern from the first hand-over. Without this reset the
    // comparison below could pass on those old pixels.
    image = {};
    EXPECT_TRUE(catalogue.takePixels(*room, image, error)) << error;
    EXPECT_EQ(image.rgba, test_support::patternPixels(40, 30));

    const auto missing = catalogue.picture("Missing.png");
    EXPECT_FALSE(catalogue.takePixels(*missing, image, error));
    EXPECT_EQ(error, "a placeholder has no pixels");
}

// A screen's pictures decoded side by side ahead of its lookups: each lookup
// gives what it would have given, and says what it would have said, in the
// order of the lookups; the files are read when decoded ahead (removing them
// after shows it), and what no lookup took is dropped.
TEST_F(AssetFolder, PicturesDecodedAheadAreWhatTheLookUpsWouldHaveFound) {
    writePicture("Sky.png", 40, 30);
    writePicture("Hill.bmp", 20, 10);
    writePicture("Unused.png", 8, 8);
    write("Broken.png", "not a picture");
    writePicture("Early.png", 6, 6);
    catalogue.setRoot(root);
    const auto early = catalogue.picture("Early.png");
    // The list also contains a name given twice, one that was already looked up, one that nothing
    // will ask for, and an empty name. None of them may cause a warning or disturb the others.
    catalogue.decodeAhead({"Sky.png", "Broken.png", "Missing.png", "Hill.bmp", "Sky.png", "Early.png", "Unused.png", ""});
    EXPECT_TRUE(logged.empty()) << "nothing is said before the lookups";
    // With the files gone, a lookup that still yields a real picture can only have taken it from
    // what was decoded ahead or looked up earlier.
    for (const char* name : {"Sky.png", "Hill.bmp", "Unused.png", "Early.png"}) fs::remove(root / name);

    EXPECT_EQ(catalogue.picture("Broken.png")->placeholder, true);
    const auto sky = catalogue.picture("Sky.png");
    const auto hill = catalogue.picture("Hill.bmp");
    EXPECT_EQ(catalogue.picture("Missing.png")->placeholder, true);
    ASSERT_FALSE(sky->placeholder);
    ASSERT_FALSE(hill->placeholder);
    EXPECT_EQ(sky->width, 40);
    EXPECT_EQ(hill->height, 10);
    EXPECT_EQ(catalogue.picture("Early.png").get(), early.get()) << "one looked up before is left as it was";
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("\"Broken.png\" cannot be read"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("\"Missing.png\" not found"), std::string::npos) << logged[1];
    eng::Image image;
    ASSERT_TRUE(catalogue.takeWaitingPixels(*sky, image));
    EXPECT_EQ(image.rgba, test_support::patternPixels(40, 30));

    // What was decoded ahead and not looked up is gone: the lookup reads the (now missing) file.
    catalogue.forgetDecodedAhead();
    EXPECT_TRUE(catalogue.picture("Unused.png")->placeholder);
}

TEST_F(AssetFolder, WaitingPixelsAreBoundedAndThoseNoNodeShowsGoFirst) {
    // 4 MiB of pixels each: seven of them are past the bound.
    constexpr int kSide = 1024;
    // 1024 x 1024 x 4 is 4,194,304 bytes. The assertion below stops the build if the bound is ever
    // raised so far that seven pictures fit, as the test would then evict nothing.
    constexpr std::size_t kEach = std::size_t{kSide} * kSide * 4;
    static_assert(7 * kEach > eng::kWaitingPixelBytes);
    const std::string bytes = test_support::encodedPicture("bmp", kSide, kSide);
    for (int i = 0; i < 8; ++i) write("Picture" + std::to_string(i) + ".bmp", bytes);
    catalogue.setRoot(root);

    // Two are shown by nodes (here, handles kept as a node keeps them); the others are not.
    std::vector<std::shared_ptr<const eng::CataloguePicture>> shown{catalogue.picture("Picture0.bmp"),
                                                           catalogue.picture("Picture1.bmp")};
    for (int i = 2; i < 8; ++i) catalogue.picture("Picture" + std::to_string(i) + ".bmp");
    EXPECT_LE(catalogue.waitingPixelBytes(), eng::kWaitingPixelBytes);
    eng::Image image;
    for (const auto& picture : shown) EXPECT_TRUE(catalogue.takeWaitingPixels(*picture, image)) << picture->name;
    EXPECT_TRUE(catalogue.takeWaitingPixels(*catalogue.picture("Picture7.bmp"), image)) << "the newest";
    // Picture2 was the first one looked up without a kept handle, so its pixels are given up
    // before those of the two older pictures that are shown.
    EXPECT_FALSE(catalogue.takeWaitingPixels(*catalogue.picture("Picture2.bmp"), image)) << "shown by no node";

    // When every one is shown, the oldest go.
    catalogue.setRoot(root);
    // Releases the handles from the first half, so that only the eight taken next count as shown.
    shown.clear();
    for (int i = 0; i < 8; ++i) shown.push_back(catalogue.picture("Picture" + std::to_string(i) + ".bmp"));
    EXPECT_LE(catalogue.waitingPixelBytes(), eng::kWaitingPixelBytes);
    // Ownership no longer separates the pictures, so age decides: the first looked up has lost its
    // pixels and the last still has them.
    EXPECT_FALSE(catalogue.takeWaitingPixels(*shown[0], image));
    EXPECT_TRUE(catalogue.takeWaitingPixels(*shown[7], image));
}

TEST_F(AssetFolder, ParticleFileTooLargeOrNotAFileIsDamagedAndNotReadThrough) {
    SKIP_IN_WEB_BUILD("makes a named pipe");
    const std::string good = "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>300</integer></dict></plist>";
    // A good definition padded to exactly the bound is read; one byte more is not.
    write("AtTheBound.plist", good + std::string(eng::kLargestParticleFileBytes - good.size(), ' '));
    write("OverTheBound.plist", good + std::string(eng::kLargestParticleFileBytes - good.size() + 1, ' '));
    write("Huge.plist", good);
    // 300 shifted left by 20 is 314,572,800 bytes. The file begins with a valid definition, so its
    // size is the only reason to reject it.
    fs::resize_file(root / "Huge.plist", std::uintmax_t{300} << 20);  // sparse: 300 MB that take no disk
    // A folder with a matching name does exist, so it must be reported as damaged and not as
    // absent.
    fs::create_directories(root / "Folder.plist");
    // Reading a pipe with no writer would wait for ever.
    ASSERT_EQ(mkfifo((root / "Pipe.plist").c_str(), 0600), 0);
    catalogue.setRoot(root);
    EXPECT_EQ(catalogue.particle("AtTheBound.plist")->maxParticles, 300);
    EXPECT_TRUE(logged.empty());

    struct Case {
        const char* file;
        const char* problem;
    };
    // The expected texts spell out 1 MiB, while the files above are sized from the constant.
    // Whoever changes the constant has to look at these strings as well.
    const Case cases[] = {{"OverTheBound.plist", "larger than 1 MiB"},
                          {"Huge.plist", "larger than 1 MiB"},
                          {"Folder.plist", "not a regular file"},
                          {"Pipe.plist", "not a regular file"}};
    for (const Case& c : cases) {
        logged.clear();
        EXPECT_EQ(catalogue.particle(c.file)->maxParticles, eng::ParticleDefinition{}.maxParticles) << c.file;
        // The second lookup must stay silent, because the next line compares the whole log with a
        // single message.
        catalogue.particle(c.file);
        EXPECT_EQ(logged, std::vector<std::string>{"warning: particle definition \"" + std::string(c.file) +
                                                   "\" is damaged (" + c.problem + "); using the built-in sparkle"});
    }
}

// An asset folder may be put together from links to files kept elsewhere:
// every kind of file the catalogue reads is read through its link, while a
// link to a device is as damaged as the device itself would be.
TEST_F(AssetFolder, FilesReachedThroughLinksAreReadAndALinkToADeviceIsDamaged) {
    // The real files lie beside the asset folder and not inside it, so the catalogue can reach
    // them only through the links.
    const fs::path shared = root / "shared", folder = root / "assets";
    writeFile(shared / "Room.png", test_support::encodedPicture("png", 12, 7));
    writeFile(shared / "Sparkle.plist",
              "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>300</integer></dict></plist>");
    writeFile(shared / "placeholders.tsv", "Listed.png\t120\t80\n");
    fs::create_directories(folder);
    for (const char* name : {"Room.png", "Sparkle.plist", "placeholders.tsv"}) {
        // The target is a full path built from root. A relative target would be resolved against
        // the folder that holds the link.
        fs::create_symlink(shared / name, folder / name);
    }
    // Reading /dev/zero never reaches an end, so the type of the target has to be checked before
    // its contents are read.
    fs::create_symlink("/dev/zero", folder / "Endless.png");
    catalogue.setRoot(folder);

    const eng::CataloguePicture& room = *catalogue.picture("Room.png");
    EXPECT_FALSE(room.placeholder);
    EXPECT_EQ(room.width, 12);
    EXPECT_EQ(room.height, 7);
    EXPECT_EQ(catalogue.particle("Sparkle.plist")->maxParticles, 300);
    EXPECT_EQ(catalogue.placeholderSize("Listed.png"), (eng::Size{120, 80}));
    EXPECT_TRUE(logged.empty());

    EXPECT_TRUE(catalogue.picture("Endless.png")->placeholder);
    EXPECT_EQ(logged, std::vector<std::string>{"warning: picture \"Endless.png\" cannot be read (not a regular file); "
                                               "drawing a 64x64 placeholder"});
}

TEST_F(AssetFolder, PlaceholderTableTooLargeIsIgnoredWithAWarning) {
    // The first line is valid and the filler is one long comment, so nothing but the size is
    // wrong. The file exceeds the bound by the 18 bytes of that first line.
    write("placeholders.tsv", "Listed.png\t120\t80\n" + std::string(eng::kLargestPlaceholderTableBytes, '#'));
    catalogue.setRoot(root);
    // The warning is already there before any lookup, so the table is examined while the root is
    // being set.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "warning: placeholder table \"" + (root / "placeholders.tsv").string() +
                             "\" is larger than 1 MiB; every missing picture is drawn 64x64");
    // The table is dropped as a whole: even its valid first line has no effect, and Listed.png
    // gets the default size.
    EXPECT_EQ(catalogue.placeholderSize("Listed.png"), eng::kDefaultPlaceholderSize);
}
