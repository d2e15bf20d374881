// The window's shape and the surface's safe area: which window a start
// makes of a surface, where it lies on it, and which touches reach it.
#include <gtest/gtest.h>

#include "app/host_api.hpp"
#include "engine/director.hpp"
#include "menus/menu_fixture.hpp"

namespace {

using namespace menutest;
using app::SurfaceRect;
using app::WindowShape;

// One placement: the surface, its safe area and the shape asked for, with the window rectangle
// expected on the surface. An empty safe area, {}, stands for the whole surface.
struct PlaceCase {
    const char* what;
    eng::Size surface;
    SurfaceRect safe;
    WindowShape shape;
    SurfaceRect window;
};

// Keep takes the side that binds and derives the other. At 2400 x 1080 the height binds: 1080 * 4
// / 3 = 1440 wide, with (2400 - 1440) / 2 = 480 at the left. A safe area's offset is added after
// centring, so the cutout gives 100 + (2300 - 1440) / 2 = 530. At 1001 x 700 the width is 933.33,
// rounded to 933, and the 68 columns left over put it at 34.
TEST(WindowPlace, KeepIsTheLargestFourByThreeBoxOfTheSafeAreaCentredAndFillIsTheSafeArea) {
    const PlaceCase cases[] = {
        {"a wide phone, kept: bars of the surround at the sides", {2400, 1080}, {}, WindowShape::Keep, {480, 0, 1440, 1080}},
        {"a wide phone, filled", {2400, 1080}, {}, WindowShape::Fill, {0, 0, 2400, 1080}},
        {"upright, kept: the surround above and below", {1080, 2400}, {}, WindowShape::Keep, {0, 795, 1080, 810}},
        {"upright, filled", {1080, 2400}, {}, WindowShape::Fill, {0, 0, 1080, 2400}},
        {"4:3, where keep and fill agree", {2048, 1536}, {}, WindowShape::Keep, {0, 0, 2048, 1536}},
        {"4:3, filled", {2048, 1536}, {}, WindowShape::Fill, {0, 0, 2048, 1536}},
        {"a cutout at the left, kept within what is left", {2400, 1080}, {100, 0, 2300, 1080}, WindowShape::Keep,
         {530, 0, 1440, 1080}},
        {"a cutout at the left, filled: the safe area", {2400, 1080}, {100, 0, 2300, 1080}, WindowShape::Fill,
         {100, 0, 2300, 1080}},
        {"a safe area narrower than 4:3: the width binds", {1000, 1000}, {0, 100, 800, 900}, WindowShape::Keep,
         {0, 250, 800, 600}},
        {"a side that does not divide: rounded to the nearest pixel", {1001, 700}, {}, WindowShape::Keep,
         {34, 0, 933, 700}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::windowPlace(c.surface, c.safe, c.shape), c.window);
    }
}

// The height binds: 1040 * 4 / 3 = 1386.67, rounded to 1387. The 913 columns left over put 456
// before the box, so left is 556. The bottom bar is measured to the surface's edge, not the safe
// area's: 1080 - 20 - 1040 = 20.
TEST(WindowPlace, ABoxInASafeAreaIsFittedInItAndKeepsItsOffsets) {
    const app::SurfaceFit fit = app::fitWindowIn({1024, 768}, {2400, 1080}, {100, 20, 2300, 1040});
    EXPECT_EQ(fit.width, 1387);
    EXPECT_EQ(fit.height, 1040);
    EXPECT_EQ(fit.left, 100 + (2300 - 1387) / 2);
    EXPECT_EQ(fit.top, 20);
    EXPECT_EQ(fit.bottom(), 20);
}

// Drives the game through the host's entries, with touches given in surface pixels, so that the
// shape, the safe area and the fit are exercised together.
class WindowShapes : public MenuFixture {
protected:
    // The shape and the safe area belong to the process, not to a scene. Without the reset, a
    // test's choice would carry over into the next one.
    void TearDown() override {
        app::resetProcess();
        MenuFixture::TearDown();
    }
    // The Play button's point on the surface, through the fit.
    app::HostTouch onPlay() const {
        const eng::Vec2 play = const_cast<WindowShapes*>(this)->mainMenu().playButton()->position();
        app::HostTouch t{0, 0, 0};
        // The fit maps points counted from the top, so the node's y is turned over first. Call
        // this only once the entrance moves have ended, and again after a change of surface, since
        // the point holds for the current fit alone.
        app::surfaceFit().viewToSurface({play.x, eng::director().windowSize().height - play.y}, t.x, t.y);
        return t;
    }
    // Hides the fixture's own tap, which takes a game position; this one takes a surface point and
    // goes in by the host's door. The results are dropped, so callers look for the scene change
    // instead.
    void tap(app::HostTouch t) {
        app::hostTouches(eng::TouchPhase::Began, {&t, 1});
        app::hostTouches(eng::TouchPhase::Ended, {&t, 1});
    }
};

// A first surface and shape, with the window the game should get and that window's corner on the
// surface.
struct StartCase {
    int width, height;
    WindowShape shape;
    eng::Size window;
    int left, top;
};

TEST_F(WindowShapes, AKeptShapeStartsTheGameInItsBoxAndTouchesMapExactly) {
    const StartCase cases[] = {
        {2400, 1080, WindowShape::Keep, {1440, 1080}, 480, 0},
        {1080, 2400, WindowShape::Keep, {1080, 810}, 0, 795},
        {1024, 768, WindowShape::Keep, {1024, 768}, 0, 0},
        {2400, 1080, WindowShape::Fill, {2400, 1080}, 0, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The order matters. A running game keeps both its window size and its shape, so each case
        // needs a reset first, then the shape, and only then the surface that starts the game.
        app::resetProcess();
        app::useWindowShape(c.shape);
        ASSERT_TRUE(app::surfaceSized(c.width, c.height));
        EXPECT_EQ(eng::director().windowSize(), c.window) << "the game lays itself out in its window";
        const app::SurfaceFit& fit = app::surfaceFit();
        EXPECT_EQ(fit.left, c.left);
        EXPECT_EQ(fit.top, c.top);
        // The window is made in the size of its box, so the scale is 1 and only the offset moves a
        // touch: on the wide phone, a game x of 100 lies at surface x 580.
        EXPECT_EQ(static_cast<float>(fit.width), c.window.width) << "one pixel a point";
        EXPECT_EQ(fit.surface, (eng::Size{static_cast<float>(c.width), static_cast<float>(c.height)}));
        wait(1.2);
        tap(onPlay());
        EXPECT_GE(framesUntil([this] { return sceneName() == "Select_Levels"; }), 0) << "a tap on the drawn Play";
    }
}

TEST_F(WindowShapes, ATouchThatBeginsOnTheSurroundReachesNothingToItsEnd) {
    app::useWindowShape(WindowShape::Keep);
    ASSERT_TRUE(app::surfaceSized(2400, 1080));
    wait(1.2);
    // Down beside the window, then slid onto the Play button and lifted there.
    const app::HostTouch beside{0, 200, 540};
    const app::HostTouch play = onPlay();
    EXPECT_FALSE(app::hostTouches(eng::TouchPhase::Began, {&beside, 1}));
    // This point is on the Play button, yet it is refused because touch 0 began outside. Where a
    // touch begins decides for its whole life, so a finger sliding in from the surround cannot
    // press a button.
    EXPECT_FALSE(app::hostTouches(eng::TouchPhase::Moved, {&play, 1}));
    EXPECT_FALSE(app::hostTouches(eng::TouchPhase::Ended, {&play, 1}));
    wait(1.5);
    EXPECT_EQ(sceneName(), "HelloWorld");
    // Of an event of two, the finger on the window goes on alone; the same id begun inside is the game's again.
    const app::HostTouch two[] = {{1, 2300, 100}, {2, play.x, play.y}};
    // Touch 1 at x = 2300 is past the window's right edge at 1920 and is left out, while touch 2
    // on Play is passed on. The result is true as soon as one touch of the event reaches the game.
    EXPECT_TRUE(app::hostTouches(eng::TouchPhase::Began, two));
    EXPECT_TRUE(app::hostTouches(eng::TouchPhase::Ended, two));
    EXPECT_GE(framesUntil([this] { return sceneName() == "Select_Levels"; }), 0);
}

TEST_F(WindowShapes, ASafeAreaGivenBeforeTheSurfacePlacesTheWindowInIt) {
    // No surface exists yet, so the area is held and used when the first one arrives. It ends
    // exactly at the surface's edge: 120 + 2280 = 2400.
    EXPECT_TRUE(app::surfaceSafeArea({120, 0, 2280, 1080}));
    app::useWindowShape(WindowShape::Fill);
    ASSERT_TRUE(app::surfaceSized(2400, 1080));
    EXPECT_EQ(eng::director().windowSize(), (eng::Size{2280, 1080}));
    EXPECT_EQ(app::surfaceFit().left, 120);
    EXPECT_EQ(app::safeArea(), (SurfaceRect{120, 0, 2280, 1080}));
    wait(1.2);
    tap(onPlay());
    EXPECT_GE(framesUntil([this] { return sceneName() == "Select_Levels"; }), 0);
}

TEST_F(WindowShapes, ASafeAreaThatIsEmptyOrReachesOutIsRefusedAndChangesNothing) {
    app::useWindowShape(WindowShape::Keep);
    ASSERT_TRUE(app::surfaceSized(2400, 1080));
    const app::SurfaceFit before = app::surfaceFit();
    // In turn: no width, a negative height, a start left of the surface, one column too wide, a
    // right edge at 2000 + 500 = 2500, and a bottom edge at 1 + 1080 = 1081.
    const SurfaceRect bad[] = {{0, 0, 0, 1080}, {0, 0, 2400, -5}, {-1, 0, 2400, 1080}, {0, 0, 2401, 1080},
                               {2000, 0, 500, 1080}, {0, 1, 2400, 1080}};
    for (const SurfaceRect& r : bad) {
        EXPECT_FALSE(app::surfaceSafeArea(r)) << r.left << "," << r.top << " " << r.width << "x" << r.height;
        // With no area accepted, safeArea() reports the whole surface rather than an empty
        // rectangle.
        EXPECT_EQ(app::safeArea(), (SurfaceRect{0, 0, 2400, 1080}));
        EXPECT_EQ(app::surfaceFit().left, before.left);
        EXPECT_EQ(app::surfaceFit().width, before.width);
    }
}

TEST_F(WindowShapes, ALaterSafeAreaRefitsTheRunningWindowAndALaterSurfaceKeepsItOnlyWhileItFits) {
    app::useWindowShape(WindowShape::Keep);
    ASSERT_TRUE(app::surfaceSized(2400, 1080));
    // A rounded corner at the top: the window (1440 x 1080) is shown at 1000 rows, within the safe area.
    ASSERT_TRUE(app::surfaceSafeArea({0, 80, 2400, 1000}));
    EXPECT_EQ(eng::director().windowSize(), (eng::Size{1440, 1080})) << "the window keeps its first size";
    EXPECT_EQ(app::surfaceFit().top, 80);
    EXPECT_EQ(app::surfaceFit().height, 1000);
    EXPECT_EQ(app::surfaceFit().width, 1333);
    // The same surface again keeps it; a smaller one it no longer fits in forgets it.
    ASSERT_TRUE(app::surfaceSized(2400, 1080));
    EXPECT_EQ(app::surfaceFit().top, 80);
    // The held area is 2400 wide and this surface only 1080, so the whole surface takes its place.
    // The 1440 x 1080 window then shrinks by 0.75 to 1080 x 810, with (2400 - 810) / 2 = 795 rows
    // above it.
    ASSERT_TRUE(app::surfaceSized(1080, 2400));
    EXPECT_EQ(app::safeArea(), (SurfaceRect{0, 0, 1080, 2400}));
    EXPECT_EQ(app::surfaceFit().top, 795);
    // A shape asked for once the game runs changes nothing.
    app::useWindowShape(WindowShape::Fill);
    EXPECT_EQ(app::windowShape(), WindowShape::Keep);
}

TEST_F(WindowShapes, ASafeAreaOutsideTheFirstSurfaceIsForgottenAndAResetForgetsShapeAndSafeArea) {
    EXPECT_TRUE(app::surfaceSafeArea({0, 0, 3000, 1080})) << "no surface to check it against yet";
    app::useWindowShape(WindowShape::Keep);
    // The check put off earlier happens here: an area 3000 wide does not fit in 2400 columns, so
    // the window is placed as if none had been given.
    ASSERT_TRUE(app::surfaceSized(2400, 1080));
    EXPECT_EQ(app::safeArea(), (SurfaceRect{0, 0, 2400, 1080}));
    EXPECT_EQ(eng::director().windowSize(), (eng::Size{1440, 1080}));
    app::resetProcess();
    EXPECT_EQ(app::windowShape(), WindowShape::Fill);
    // No shape is chosen after the reset, so this start uses Fill and the window becomes the whole
    // surface instead of the 1440 x 1080 box.
    ASSERT_TRUE(app::surfaceSized(2400, 1080));
    EXPECT_EQ(eng::director().windowSize(), (eng::Size{2400, 1080}));
}

}  // namespace
