// How the game's window sits on a host's surface of another size, and how a
// touch on that surface reaches the game: the host door's fit, and the
// touches and surfaces it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "app/host_api.hpp"
#include "engine/director.hpp"
#include "menus/menu_fixture.hpp"

namespace {

using namespace menutest;

// One fit and the box expected from it, in surface pixels measured from the top left. The bars and
// the box add up to the surface: with an odd gap, top 1 + height 768 + bottom 2 = 771.
struct FitCase {
    const char* what;
    eng::Size window;
    eng::Size surface;
    int left, top, width, height, bottom;
};

// The smaller of the two side ratios sets the scale. For the portrait surface that is 768/1024 =
// 0.75, so the box is 768 x 576 and the 448 rows left over split into 224 above and 224 below. The
// sliver scales by 0.01 to a height of 0.1, which is raised to 1 so that something can be drawn;
// of the 999 rows left, 499 go above and 500 below.
TEST(SurfaceFit, TheWindowIsScaledToFitCentredWithItsShapeKept) {
    const FitCase cases[] = {
        {"the window's own size", {1024, 768}, {1024, 768}, 0, 0, 1024, 768, 0},
        {"portrait: bars above and below", {1024, 768}, {768, 1024}, 0, 224, 768, 576, 224},
        {"wider: bars at the sides", {1024, 768}, {2000, 1200}, 200, 0, 1600, 1200, 0},
        {"the same shape, smaller", {1024, 768}, {800, 600}, 0, 0, 800, 600, 0},
        {"one pixel wider: a bar of one pixel at the right", {1024, 768}, {1025, 768}, 0, 0, 1024, 768, 0},
        {"an odd gap: the extra pixel goes below", {1024, 768}, {1024, 771}, 0, 1, 1024, 768, 2},
        {"a sliver of a box is still one pixel", {1000, 10}, {10, 1000}, 0, 499, 10, 1, 500},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const app::SurfaceFit fit = app::fitWindow(c.window, c.surface);
        EXPECT_EQ(fit.left, c.left);
        EXPECT_EQ(fit.top, c.top);
        EXPECT_EQ(fit.width, c.width);
        EXPECT_EQ(fit.height, c.height);
        EXPECT_EQ(fit.bottom(), c.bottom);
    }
    EXPECT_TRUE(app::fitWindow({1024, 768}, {1024, 768}).identity());
    // Here the box is still 1024 x 768 at left 0 and top 0, so identity() has to look at the
    // surface's size as well as at the box.
    EXPECT_FALSE(app::fitWindow({1024, 768}, {1025, 768}).identity()) << "a bar is no identity";
    EXPECT_FALSE(app::fitWindow({1024, 768}, {800, 600}).identity());
}

// Both spaces have y growing downwards here. On the portrait fit a row maps to (y - 224) * 4 / 3,
// so row 224 is the view's 0 and row 800 its 768. Row 10 gives about -285: points on a bar are not
// clamped to the window's edge, which lets a caller tell that they lie outside.
TEST(SurfaceFit, SurfacePointsMapToTheViewAndBackExactly) {
    const app::SurfaceFit portrait = app::fitWindow({1024, 768}, {768, 1024});
    EXPECT_EQ(portrait.surfaceToView(0, 224), (eng::Vec2{0, 0}));
    EXPECT_EQ(portrait.surfaceToView(768, 800), (eng::Vec2{1024, 768}));
    EXPECT_EQ(portrait.surfaceToView(384, 10), (eng::Vec2{512, (10.0f - 224) * 4 / 3})) << "a bar lies off the window";
    // A host aiming at a point of the game lands on that very point, on any fit.
    std::mt19937 dice(7);
    // The range runs past the window on both sides, so points over the bars are tried too. The
    // fixed seed gives the same points on each run.
    std::uniform_real_distribution<float> along(-50.0f, 1100.0f);
    for (const eng::Size surface : {eng::Size{768, 1024}, eng::Size{2000, 1200}, eng::Size{333, 999}}) {
        const app::SurfaceFit fit = app::fitWindow({1024, 768}, surface);
        for (int i = 0; i < 20000; ++i) {
            const eng::Vec2 view{along(dice), along(dice)};
            // The surface point is held in doubles while the view point is in floats. The spare
            // precision is what lets the way back land on the identical float, as the exact
            // comparison below demands.
            double x = 0, y = 0;
            fit.viewToSurface(view, x, y);
            ASSERT_EQ(fit.surfaceToView(x, y), view) << surface.width << "x" << surface.height;
        }
    }
}

class HostDoor : public MenuFixture {};

// The first surface fixes the window's size; a later one changes only the fit. Touches arrive in
// surface pixels and have to be taken back through that fit before they can hit a button.
TEST_F(HostDoor, TheWindowKeepsItsFirstSizeAndTouchesFollowTheFit) {
    launch({1024, 768});
    // The entrance moves last 0.8 s. Reading the button's position before they end would aim the
    // tap at a place it is about to leave.
    wait(1.2);
    EXPECT_TRUE(app::surfaceSized(768, 1024));
    EXPECT_EQ(eng::director().windowSize(), (eng::Size{1024, 768}));
    // The Play button is drawn at 3/4 of its place, 224 pixels lower than the top bar.
    const eng::Vec2 play = mainMenu().playButton()->position();
    // Node positions count y from the bottom and host touches from the top, hence 768 - play.y.
    // With Play at (902, 295) the touch is at x = 902 * 0.75 = 676.5 and y = 224 + 473 * 0.75 =
    // 578.75.
    const app::HostTouch tap{0, play.x * 0.75, 224 + (768 - play.y) * 0.75};
    EXPECT_TRUE(app::hostTouches(eng::TouchPhase::Began, {&tap, 1}));
    EXPECT_TRUE(app::hostTouches(eng::TouchPhase::Ended, {&tap, 1}));
    EXPECT_GE(framesUntil([this] { return sceneName() == "Select_Levels"; }), 0);
}

TEST_F(HostDoor, ASurfaceWithNoPixelsAndATouchOffTheNumbersChangeNothing) {
    launch({1024, 768});
    wait(1.2);
    for (const auto& [w, h] : {std::pair{0, 768}, std::pair{1024, 0}, std::pair{-1, -1}}) {
        EXPECT_NE(app::surfaceProblem(w, h), "");
        // The result says whether the game is running, not whether this surface was taken. A
        // refused size therefore still returns true once the game has started, and the unchanged
        // fit is what shows the refusal.
        EXPECT_TRUE(app::surfaceSized(w, h)) << "the game runs on";
        EXPECT_TRUE(app::surfaceFit().identity()) << w << "x" << h << " was taken";
    }
    const eng::Vec2 play = mainMenu().playButton()->position();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first touch is a good one on the Play button. If only the bad second touch were dropped,
    // Play would be tapped and the scene would change.
    const app::HostTouch touches[] = {{0, play.x, 768 - play.y}, {1, nan, 10}};
    EXPECT_FALSE(app::hostTouches(eng::TouchPhase::Began, touches));
    EXPECT_FALSE(app::hostTouches(eng::TouchPhase::Ended, touches));
    wait(1);
    EXPECT_EQ(sceneName(), "HelloWorld") << "an event with a touch off the numbers is refused whole";
}

// Numbers a host could hand over that the fit cannot hold: each refused with
// one warning, and nothing else changes.
TEST_F(HostDoor, ASurfaceBeyondTheFitsNumbersIsRefusedWithOneWarning) {
    launch({1024, 768});
    wait(1.2);
    // The last pair is over the limit by a single pixel on one side only, and the check after the
    // loop takes the limit itself, so together they pin the boundary.
    const int most = app::kLargestSurfaceSide, huge = std::numeric_limits<int>::max();
    for (const auto& [w, h] : {std::pair{huge, 768}, std::pair{1024, huge}, std::pair{most + 1, most}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        log_.clear();
        EXPECT_TRUE(app::surfaceSized(w, h)) << "the game runs on";
        EXPECT_TRUE(app::surfaceFit().identity()) << "it was taken";
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_TRUE(log_[0].ends_with("pixels a side; ignored")) << log_[0];
    }
    EXPECT_EQ(app::surfaceProblem(most, most), "") << "the largest side is taken";
}

TEST_F(HostDoor, ATouchBeyondAFloatIsRefusedWithOneWarning) {
    launch({1024, 768});
    wait(1.2);
    const eng::Vec2 play = mainMenu().playButton()->position();
    // The largest float is about 3.4e38, so a test for finiteness made on the double alone would
    // let this value through.
    const double beyond = 1e39;  // finite as a double, beyond every float
    struct Case {
        const char* what;
        int surface;  // the surface's side, square
        app::HostTouch far;
    };
    // The last touch fits in a float as it arrives. A one-pixel surface stretches x by 1024 on the
    // way to the view, which makes 3e38 about 3e41, so the check has to come after the mapping.
    const Case cases[] = {
        {"beyond a float on the window's own surface", 0, {1, beyond, 10}},
        {"beyond a float below", 0, {1, 10, -beyond}},
        {"a float's range stretched past it by a one-pixel surface", 1, {1, 3e38, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A side of 0 leaves the surface at the window's own size.
        if (c.surface > 0) {
            ASSERT_TRUE(app::surfaceSized(c.surface, c.surface));
        }
        log_.clear();
        const app::HostTouch touches[] = {{0, play.x, 768 - play.y}, c.far};
        EXPECT_FALSE(app::hostTouches(eng::TouchPhase::Began, touches));
        EXPECT_FALSE(app::hostTouches(eng::TouchPhase::Ended, touches));
        ASSERT_EQ(log_.size(), 2u) << "one warning an event";
        EXPECT_EQ(log_[0], "touches: touch 1 is not at a finite point of the game's view; ignored");
        // Puts the fit back to one pixel a point, so the next case does not inherit the one-pixel
        // surface.
        ASSERT_TRUE(app::surfaceSized(1024, 768));
    }
    wait(1);
    EXPECT_EQ(sceneName(), "HelloWorld") << "nothing was tapped";
}

TEST_F(HostDoor, IsNotStartedBeforeTheStartNorAfterAReset) {
    app::resetProcess();
    EXPECT_FALSE(app::gameStarted());
    // Before the start, a refused surface returns false because no game is running. The refusal is
    // not final: the smaller surface that follows starts the game.
    EXPECT_FALSE(app::surfaceSized(5000, 3000)) << "a surface too large to start in";
    EXPECT_FALSE(app::gameStarted());
    EXPECT_TRUE(app::surfaceSized(800, 600));
    EXPECT_TRUE(app::gameStarted());
    EXPECT_EQ(app::runningSceneName(), "HelloWorld");
    app::resetProcess();
    EXPECT_FALSE(app::gameStarted());
    EXPECT_EQ(app::runningSceneName(), std::nullopt);
    EXPECT_TRUE(app::surfaceFit().identity());
}

}  // namespace
