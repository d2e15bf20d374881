// The bound on a screen's decoded pictures: which of a frame's pictures get
// their pixels, in what order, and when a picture left out is told and let in.
#include "engine/screen_pictures.hpp"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace {

// A picture of w x h pixels, 4 bytes each.
eng::CataloguePicture pictureOf(const std::string& name, int w, int h) {
    return {name, "/pictures/" + name, w, h, false, {}};
}

// The same with our 2x file beside it (4 x w x h x 4 bytes).
eng::CataloguePicture denserPictureOf(const std::string& name, int w, int h) {
    return {name, "/pictures/" + name, w, h, false, nullptr, "/pictures/2x/" + name};
}

// The item keeps the address of the picture, so the picture must outlive every frame built from
// the item. Passing a temporary would leave the pointer dangling.
eng::DrawItem drawn(const eng::CataloguePicture& picture, std::uint8_t alpha = 255) {
    eng::DrawItem item;
    item.kind = eng::DrawItem::Kind::Picture;
    item.picture = &picture;
    item.alpha = alpha;
    return item;
}

eng::Frame frameOf(std::vector<eng::DrawItem> items) { return {{1024, 768}, std::move(items)}; }

class ScreenBound : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so TearDown has to replace it before the
        // fixture is destroyed. Each line is copied into a string because a view need not outlast
        // the call.
        eng::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { eng::setLogSink({}); }

    // Room for two 10 x 10 pictures (400 bytes each), not three.
    eng::ScreenPictures screen{1000};
    // 10 * 10 * 4 = 400 bytes each: two take 800 of the 1000, and a third would make 1200.
    const eng::CataloguePicture a = pictureOf("a.png", 10, 10), b = pictureOf("b.png", 10, 10),
                                c = pictureOf("c.png", 10, 10);
    std::vector<std::string> lines;
};

TEST_F(ScreenBound, PicturesAreLetInInPaintingOrderWhileTheyFitAndTheRestToldOnce) {
    const eng::Frame frame = frameOf({drawn(a), drawn(b), drawn(c), drawn(a)});
    screen.startFrame(frame);
    // The same frame starts twice so that a warning repeated per frame would show up as a second
    // line.
    screen.startFrame(frame);
    EXPECT_TRUE(screen.admitted(a));
    EXPECT_TRUE(screen.admitted(b));
    EXPECT_FALSE(screen.admitted(c));
    EXPECT_EQ(screen.heldBytes(), 800u) << "a picture drawn twice is held once";
    ASSERT_EQ(lines.size(), 1u) << "one warning for the picture left out, however many frames";
    EXPECT_NE(lines[0].find("c.png"), std::string::npos) << lines[0];
}

TEST_F(ScreenBound, APictureHeldKeepsItsPlaceWhenAnotherArrivesBeforeIt) {
    screen.startFrame(frameOf({drawn(a), drawn(b)}));
    // In plain painting order c and a would fill the bound and push b out. Pictures already held
    // are counted first, so c finds 800 bytes taken and does not fit.
    screen.startFrame(frameOf({drawn(c), drawn(a), drawn(b)}));
    EXPECT_TRUE(screen.admitted(a));
    EXPECT_TRUE(screen.admitted(b));
    EXPECT_FALSE(screen.admitted(c)) << "the screen in view does not lose a picture to a newcomer";
}

TEST_F(ScreenBound, APictureLeftOutIsLetInOnceThoseBeforeItAreLetGo) {
    screen.startFrame(frameOf({drawn(a), drawn(b), drawn(c)}));
    ASSERT_FALSE(screen.admitted(c));
    // The pictures this frame no longer draws must be released before c is weighed, or their 800
    // bytes would still keep it out.
    screen.startFrame(frameOf({drawn(c)}));
    EXPECT_TRUE(screen.admitted(c));
    EXPECT_FALSE(screen.admitted(a)) << "not drawn by the frame: let go";
    EXPECT_EQ(screen.heldBytes(), 400u);
}

TEST_F(ScreenBound, PlaceholdersUnseenItemsAndOneTooLargeAloneTakeNothing) {
    const eng::CataloguePicture stand{"box.png", {}, 4000, 4000, true, {}};
    const eng::CataloguePicture huge = pictureOf("huge.png", 20, 20);
    screen.startFrame(frameOf({drawn(stand), drawn(a, 0), drawn(huge), drawn(b)}));
    EXPECT_FALSE(screen.admitted(stand));
    EXPECT_FALSE(screen.admitted(a)) << "an item of no opacity is not drawn";
    EXPECT_FALSE(screen.admitted(huge)) << "1,600 bytes: more than the whole bound";
    EXPECT_TRUE(screen.admitted(b));
    EXPECT_EQ(screen.heldBytes(), 400u);
}

// A frame drawn with the 2x set: each picture's 2x pixels while they fit,
// then 1x where 2x would pass the bound, and a placeholder only where not
// even 1x fits.
TEST(ScreenBoundTwoX, PicturesBeyondTheBoundAtTwoXFallBackToOneXBeforeTheirPlaceholders) {
    struct Case {
        const char* what;
        std::size_t bound;
        std::vector<std::optional<eng::PictureSet>> expected;  // for a, b, c in painting order
        std::size_t held;
    };
    using eng::PictureSet;
    const Case cases[] = {
        {"room for all three at 2x", 3 * 1600, {PictureSet::TwoX, PictureSet::TwoX, PictureSet::TwoX}, 4800},
        {"room for two at 2x: the third at 1x", 2 * 1600 + 400, {PictureSet::TwoX, PictureSet::TwoX, PictureSet::OneX},
         3600},
        {"room for one at 2x and two at 1x", 1600 + 800, {PictureSet::TwoX, PictureSet::OneX, PictureSet::OneX}, 2400},
        {"room for one at 2x only", 1600 + 399, {PictureSet::TwoX, std::nullopt, std::nullopt}, 1600},
        {"room for 1x alone", 1000, {PictureSet::OneX, PictureSet::OneX, std::nullopt}, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::setLogSink([](std::string_view) {});
        eng::ScreenPictures screen{c.bound};
        const eng::CataloguePicture a = denserPictureOf("a.png", 10, 10), b = denserPictureOf("b.png", 10, 10),
                                    d = denserPictureOf("c.png", 10, 10);
        screen.startFrame(frameOf({drawn(a), drawn(b), drawn(d)}), PictureSet::TwoX);
        eng::setLogSink({});
        EXPECT_EQ(screen.admittedIn(a), c.expected[0]);
        EXPECT_EQ(screen.admittedIn(b), c.expected[1]);
        EXPECT_EQ(screen.admittedIn(d), c.expected[2]);
        EXPECT_EQ(screen.heldBytes(), c.held);
    }
}

TEST(ScreenBoundTwoX, APictureWithoutATwoXFileIsHeldAtOneXAndAnotherSetAdmitsAllAgain) {
    eng::ScreenPictures screen{3000};
    const eng::CataloguePicture studio = pictureOf("studio.png", 10, 10);
    const eng::CataloguePicture ours = denserPictureOf("ours.png", 10, 10);
    const eng::Frame frame = frameOf({drawn(studio), drawn(ours)});
    screen.startFrame(frame, eng::PictureSet::TwoX);
    EXPECT_EQ(screen.admittedIn(studio), eng::PictureSet::OneX) << "a studio's own file has no 2x";
    EXPECT_EQ(screen.admittedIn(ours), eng::PictureSet::TwoX);
    EXPECT_EQ(screen.heldBytes(), 400u + 1600u);
    screen.startFrame(frame, eng::PictureSet::OneX);
    EXPECT_EQ(screen.admittedIn(ours), eng::PictureSet::OneX) << "a smaller output takes the 1x set again";
    EXPECT_EQ(screen.heldBytes(), 800u);
}

// The game's screens draw at most 15 MiB of pictures at their placeholder
// sizes (a few full-window backgrounds each); the bound takes 21 of those.
TEST(ScreenBoundSize, HoldsTwentyOneFullWindowPictures) {
    // The default bound is under test: a 1024 x 768 picture takes 3 MiB, so it must hold 63 MiB
    // but not 66.
    eng::ScreenPictures screen;
    std::vector<eng::CataloguePicture> pictures;
    pictures.reserve(22);
    for (int i = 0; i < 22; ++i) pictures.push_back(pictureOf("full" + std::to_string(i) + ".png", 1024, 768));
    // The items are made only once the vector is full, since they store addresses of its elements
    // and a reallocation would invalidate them.
    std::vector<eng::DrawItem> items;
    for (const auto& p : pictures) items.push_back(drawn(p));
    // Swallows the warning expected for the 22nd picture, the last in painting order.
    eng::setLogSink([](std::string_view) {});
    screen.startFrame(frameOf(items));
    eng::setLogSink({});
    for (std::size_t i = 0; i < 21; ++i) EXPECT_TRUE(screen.admitted(pictures[i])) << pictures[i].name;
    EXPECT_FALSE(screen.admitted(pictures[21]));
}

}  // namespace
