// The tips before level 1: the level 1 button shows page 1 after 0.3 s, each
// skip touch slides the next page in while the last slides out, and the
// fourth starts level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "menus/menu_fixture.hpp"

namespace {

using namespace menutest;

constexpr eng::Vec2 kLevel1Button{210, 395};
constexpr eng::Vec2 kSkip{516, 143};
// Not passed through design(), so the point is the same in every window.
constexpr eng::Vec2 kOffScreen{10000, 10000};  // a raw window point
// Nodes of the level selection before any tip; the tips are appended after them, and a larger
// count is how the tests see that Step1 has run.
constexpr std::size_t kLayoutNodes = 8;
constexpr std::size_t kStep1Nodes = 6;

struct TipNode {
    const char* shows;
    std::optional<eng::Vec2> at;  // a design position; none: the window centre
};

const TipNode kStep1[] = {
    {"Level_1_Bg.png", std::nullopt},          {"level complete_bg.png", std::nullopt},
    {"Tips_1_frame.png", std::nullopt},        {"Tips_1_bg.png", eng::Vec2{512, 420}},
    {"Tips_1_title.png", eng::Vec2{516, 620}}, {"Tips_1_skip.png", eng::Vec2{516, 143}},
};

// Must match the text that the fixture's audio listener writes to the timeline.
const std::string kClick = "audio effect-play Button.mp3";

class Tips : public MenuFixture, public ::testing::WithParamInterface<Window> {
protected:
    eng::Vec2 at(eng::Vec2 p) const { return design(p.x, p.y); }
    eng::Vec2 skip() const { return at(kSkip); }

    // From the level selection: the level 1 button, then frames until Step1 has run.
    void showFirstPage() {
        downNow(at(kLevel1Button));
        frames(1);
        // 0.3 s is 18 frames; the touch's own frame has run, which leaves 17.
        ASSERT_EQ(framesUntil([this] { return layerChildren().size() > kLayoutNodes; }), framesFor(0.3) - 1);
    }
    // Tip picture and title of page N, which are the last two nodes made for it.
    const eng::Node& tipPicture(int page) const { return *layerChildren().at(pictureIndex(page)); }
    const eng::Node& tipTitle(int page) const { return *layerChildren().at(pictureIndex(page) + 1); }
    // Tip nodes are only appended, so indices stay valid. Page 1 has three backgrounds before its
    // picture and the skip button after its title, giving 8 + 3 = 11; later pages add just a
    // picture and a title, giving 14, 16 and 18.
    static std::size_t pictureIndex(int page) {
        return page == 1 ? kLayoutNodes + 3 : kLayoutNodes + kStep1Nodes + 2 * static_cast<std::size_t>(page - 2);
    }
    void expectLayoutOffScreen() const {
        const auto nodes = layerChildren();
        for (std::size_t i = 0; i < kLayoutNodes; ++i) expectAt(*nodes[i], kOffScreen);
    }
    // The shown page in place, every earlier one gone to the left.
    void expectPageShown(int page) const {
        SCOPED_TRACE("page " + std::to_string(page) + " shown");
        for (int earlier = 1; earlier < page; ++earlier) {
            expectAt(tipPicture(earlier), design(-1000, 420));
            expectAt(tipTitle(earlier), design(-1000, 620));
        }
        expectAt(tipPicture(page), design(512, 420));
        expectAt(tipTitle(page), design(516, 620));
    }
};

// Goes through all the pages with each slide finished before the next touch, then checks that the
// fourth skip asks for the level just once.
TEST_P(Tips, FourPagesEachPagedByASkipTouchThenLevelOne) {
    openLevelSelection(GetParam());
    clearRecords();

    downNow(at(kLevel1Button));
    // Checked before any frame runs: the flag and the click belong to the touch itself, while the
    // page comes later.
    EXPECT_EQ(levelSelection().tipsFlag(), 1) << "the flag is set at the touch";
    EXPECT_EQ(timeline_, std::vector<std::string>{kClick});
    frames(1);
    EXPECT_EQ(framesUntil([this] { return layerChildren().size() > kLayoutNodes; }), framesFor(0.3) - 1);

    // Page 1: the layout leaves for the off-screen point, six nodes come.
    expectLayoutOffScreen();
    auto nodes = layerChildren();
    ASSERT_EQ(nodes.size(), kLayoutNodes + kStep1Nodes);
    for (std::size_t i = 0; i < kStep1Nodes; ++i) {
        const eng::Node& n = *nodes[kLayoutNodes + i];
        SCOPED_TRACE(kStep1[i].shows);
        EXPECT_EQ(*n.picture(), kStep1[i].shows);
        EXPECT_EQ(n.zOrder(), 0);
        expectAt(n, kStep1[i].at ? at(*kStep1[i].at) : windowCentre());
        expectScale(n, sx(), sy());
    }
    // Taken now, while the skip button is the last node; later pages are appended behind it.
    const eng::Node& skipButton = *nodes.back();
    EXPECT_EQ(levelSelection().tipsPage(), 1);

    for (int page = 2; page <= 4; ++page) {
        SCOPED_TRACE("skip to page " + std::to_string(page));
        clearRecords();
        downNow(skip());
        EXPECT_EQ(levelSelection().tipsPage(), page);
        EXPECT_TRUE(timeline_.empty()) << "the skip button plays no click";
        // Nothing is removed on paging: the count goes from 14 to 16, 18 and 20. It stops the test
        // because the lookups below need the new nodes.
        ASSERT_EQ(layerChildren().size(), pictureIndex(page) + 2);
        EXPECT_EQ(*tipPicture(page).picture(), "Tips_" + std::to_string(page) + "_bg.png");
        EXPECT_EQ(*tipTitle(page).picture(), "Tips_" + std::to_string(page) + "_title.png");
        // No frame has run since the touch, so the new page is still at its starting place beyond
        // the right edge.
        expectAt(tipPicture(page), design(2024, 420));
        expectAt(tipTitle(page), design(2024, 620));
        expectScale(tipPicture(page), sx(), sy());
        expectScale(tipTitle(page), sx(), sy());
        // Every earlier page is sent left again, also those long gone.
        for (int earlier = 1; earlier < page; ++earlier) {
            EXPECT_EQ(tipPicture(earlier).runningActionCount(), 1u) << "page " << earlier;
        }

        // expectPressPulse expects the touch's own frame to have run; with its 11 + 12 + 30 frames
        // that makes 54.
        frames(1);
        expectPressPulse(skipButton);  // 0.9 s in all, past the 0.8 s slides
        expectPageShown(page);
        // Only pictures are counted, as the titles have a pulse of their own.
        for (int shown = 1; shown <= page; ++shown) EXPECT_EQ(tipPicture(shown).runningActionCount(), 0u);
        expectLayoutOffScreen();
        for (std::size_t i = 0; i < 3; ++i) expectAt(*layerChildren()[kLayoutNodes + i], windowCentre());
        expectAt(skipButton, skip());
        // Releases the button before the next round touches it again.
        up(skip());
    }

    // The fourth skip starts level 1; a touch before it takes over only pulses.
    clearRecords();
    // The counter goes to 5 though there is no fifth page: no nodes are made for it, and it stays
    // at 5 on the second touch.
    downNow(skip());
    EXPECT_EQ(levelSelection().tipsPage(), 5);
    const auto madeBefore = layerChildren().size();
    downNow(skip());
    EXPECT_EQ(levelSelection().tipsPage(), 5);
    EXPECT_EQ(layerChildren().size(), madeBefore);
    frames(kSceneTakesOver);
    EXPECT_EQ(sceneName(), "Level_Screen_1");
    ASSERT_NE(eng::director().transition(), nullptr);
    EXPECT_EQ(eng::director().transition()->kind, eng::Transition::Kind::SlideInFromRight);
    EXPECT_FLOAT_EQ(eng::director().transition()->seconds, 1.0f);
    EXPECT_EQ(transitionFrames(), framesFor(1.0));
    // A single entry shows that the second touch did not ask for the level again.
    EXPECT_EQ(scenes_, std::vector<std::string>{"Level_Screen_1"});
    // Counts clicks instead of expecting an empty timeline, which by now holds at least the scene
    // change.
    EXPECT_EQ(std::count(timeline_.begin(), timeline_.end(), kClick), 0);
}

TEST_P(Tips, TipTitlesPulseBetweenTheAbsoluteScalesOnePointOneAndOne) {
    openLevelSelection(GetParam());
    showFirstPage();
    expectTitlePulse({&tipTitle(1)});
    // Page 2's title exists only after this touch, and its pulse starts with it, so its frames are
    // counted from 0 again.
    downNow(skip());
    expectTitlePulse({&tipTitle(2)});
}

// A touch where the skip button will be must not count as a skip while that button does not exist,
// nor be remembered for later.
TEST_P(Tips, ASkipTouchBeforeStep1HasRunDoesNothing) {
    openLevelSelection(GetParam());
    down(at(kLevel1Button));
    clearRecords();
    tap(skip());
    // The touch is logged as a plain point in the window; at the design size the line is
    // "X==>516.000000,Y==143.000000".
    EXPECT_EQ(timeline_, std::vector<std::string>{"log " + formatted("X==>%f", skip().x) + formatted(",Y==%f", skip().y)});
    EXPECT_EQ(levelSelection().tipsPage(), 1);
    EXPECT_EQ(levelSelection().skipButton(), nullptr);
    EXPECT_EQ(layerChildren().size(), kLayoutNodes);

    // Step1 comes on time and shows page 1, not page 2.
    EXPECT_EQ(framesUntil([this] { return layerChildren().size() > kLayoutNodes; }), framesFor(0.3) - 3);
    EXPECT_EQ(levelSelection().tipsPage(), 1);
    EXPECT_EQ(layerChildren().size(), kLayoutNodes + kStep1Nodes);
    wait(1.0);
    // A second later there is still just page 1, so the early touch had no delayed effect.
    EXPECT_EQ(layerChildren().size(), kLayoutNodes + kStep1Nodes);
    expectAt(tipPicture(1), design(512, 420));
}

// Touches 12 and then 6 frames apart cut into slides of 48 frames; each must add its page at once,
// and all the pages must still end in the right places.
TEST_P(Tips, SkipsDuringASlideStartTheNextPageAtOnce) {
    openLevelSelection(GetParam());
    showFirstPage();
    downNow(skip());
    frames(framesFor(0.2));
    const float page2MidSlide = tipPicture(2).position().x;
    // Strictly between both ends, so the slide is known to be under way when the next touch comes.
    EXPECT_GT(page2MidSlide, design(512, 420).x);
    EXPECT_LT(page2MidSlide, design(2024, 420).x);

    downNow(skip());
    EXPECT_EQ(levelSelection().tipsPage(), 3);
    EXPECT_EQ(layerChildren().size(), pictureIndex(3) + 2);
    expectAt(tipPicture(3), design(2024, 420));
    frames(framesFor(0.1));
    downNow(skip());
    EXPECT_EQ(levelSelection().tipsPage(), 4);
    EXPECT_EQ(layerChildren().size(), pictureIndex(4) + 2);

    // 48 frames from the last touch are enough for every page, since that touch sends the earlier
    // ones left again.
    frames(framesFor(0.8));
    expectPageShown(4);
    // Reaching page 4 does not start the level; that takes one more skip.
    EXPECT_EQ(sceneName(), "Select_Levels");

    downNow(skip());
    frames(kSceneTakesOver);
    EXPECT_EQ(sceneName(), "Level_Screen_1");
}

INSTANTIATE_TEST_SUITE_P(Windows, Tips, ::testing::ValuesIn(kWindows), windowName);

}  // namespace
