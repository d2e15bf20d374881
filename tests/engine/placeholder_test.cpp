// How a missing picture looks, as pixels.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets.hpp"
#include "engine/placeholder.hpp"
#include "engine/text.hpp"
#include "test_support.hpp"

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
    eng::Color3 colour() const { return {r, g, b}; }
};

// Pixels are stored row by row, 4 bytes each: in a 120-wide image the pixel (60, 5) starts at byte
// (5 * 120 + 60) * 4 = 2640. Nothing checks the bounds, so x and y must lie inside the image.
Rgba at(const eng::Image& image, int x, int y) {
    const std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Ink is an opaque pixel whose channels sum to less than 300. The style test holds each channel of
// a fill at 150 or more, so plain fill is not counted as lettering.
bool isInk(Rgba p) { return p.a == 255 && p.r + p.g + p.b < 300; }

// Counts over a half-open rectangle: x1 and y1 are excluded, so the image's own width and height
// may be passed as the far corner, but nothing larger.
int inkIn(const eng::Image& image, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink += isInk(at(image, x, y));
    return ink;
}

class Placeholder : public test_support::AssetFolderTest {
protected:
    Placeholder() : AssetFolderTest("placeholder-test") {}
};

TEST(PlaceholderStyle, NamesAreShortAndColoursSoft) {
    // The folder, the .png ending in either case and a "Level_<number>_Obj_" prefix are dropped.
    // Level_1_Bg and Level_X_Obj_A lack part of that prefix and keep their whole stem, and an
    // ending other than .png stays.
    const std::pair<const char*, const char*> labels[] = {
        {"Level_1_Obj_Ball.png", "Ball"}, {"Level_12_Obj_Toy_Car.PNG", "Toy_Car"},
        {"main_play.png", "main_play"},   {"rooms/Sofa.png", "Sofa"},
        {"Level_1_Bg.png", "Level_1_Bg"}, {"Level_X_Obj_A.png", "Level_X_Obj_A"},
        {"Stars.plist", "Stars.plist"},
    };
    for (auto [name, label] : labels) EXPECT_EQ(eng::placeholderLabel(name), label) << name;

    for (const char* name : {"a.png", "b.png", "main_play.png", "Level_3_Obj_Can.png"}) {
        eng::Color3 c = eng::placeholderColor(name);
        auto [low, high] = std::minmax({c.r, c.g, c.b});
        // With the lowest channel at 150 and the highest at least 30 above it, a fill sums to 480
        // or more, well clear of the limit of 300 in isInk.
        EXPECT_GE(low, 150) << name << " is light";
        EXPECT_GE(high - low, 30) << name << " is a colour, not a grey";
    }
    EXPECT_NE(eng::placeholderColor("a.png"), eng::placeholderColor("b.png"));
}

TEST_F(Placeholder, IsARoundedBoxWithABorderAndItsName) {
    const std::string name = "Level_1_Obj_Ball.png";
    const eng::Image image = eng::placeholderImage(name, 120, 80);
    ASSERT_EQ(image.width, 120);
    ASSERT_EQ(image.height, 80);
    ASSERT_EQ(image.rgba.size(), 120u * 80 * 4);
    const eng::Color3 fill = eng::placeholderColor(name);

    // (1, 1) is tested besides the four outermost pixels, so cutting off a single pixel per corner
    // would not pass as round.
    for (auto [x, y] : {std::pair{0, 0}, {119, 0}, {0, 79}, {119, 79}, {1, 1}})
        EXPECT_EQ(at(image, x, y).a, 0) << "the corners are round: " << x << "," << y;
    // Four of these points lie 5 or 6 pixels in from the middle of an edge, so the border must be
    // thinner than that. They also have to stay clear of the name.
    for (auto [x, y] : {std::pair{6, 40}, {60, 5}, {113, 40}, {60, 74}, {20, 20}}) {
        EXPECT_EQ(at(image, x, y).colour(), fill) << x << "," << y;
        EXPECT_EQ(at(image, x, y).a, 255);
    }
    // The border: darker than the fill, along every edge.
    for (auto [x, y] : {std::pair{0, 40}, {119, 40}, {60, 0}, {60, 79}}) {
        const Rgba edge = at(image, x, y);
        EXPECT_EQ(edge.a, 255) << x << "," << y;
        // The margin of 60 is on the sum of three channels, about 20 per channel.
        EXPECT_LT(edge.r + edge.g + edge.b, fill.r + fill.g + fill.b - 60) << x << "," << y;
    }
    EXPECT_GT(inkIn(image, 20, 20, 100, 60), 40) << "the short name is written across the middle";
    EXPECT_EQ(inkIn(image, 0, 0, 120, 18), 0) << "and nowhere near the top";
}

TEST_F(Placeholder, LooksTheSameEveryTimeAndDiffersByName) {
    const eng::Image first = eng::placeholderImage("cup.png", 90, 60);
    // The buffers are compared byte for byte, so anything that varies between calls, in colour,
    // border or lettering, fails here.
    EXPECT_EQ(first.rgba, eng::placeholderImage("cup.png", 90, 60).rgba);
    EXPECT_NE(first.rgba, eng::placeholderImage("mug.png", 90, 60).rgba);
    // The same name in another box: the same colour, the name in the middle.
    const eng::Image wide = eng::placeholderImage("cup.png", 300, 60);
    EXPECT_EQ(at(wide, 20, 30).colour(), at(first, 20, 30).colour());
    // The centre of a 300-wide box is x = 150. The name has to fall around it, within 120 to 180,
    // and leave the first 100 columns empty.
    EXPECT_EQ(inkIn(wide, 0, 0, 100, 60), 0);
    EXPECT_GT(inkIn(wide, 120, 10, 180, 50), 20);
}

TEST_F(Placeholder, TheNameShrinksToFitANarrowBoxAndGrowsWithTheDensity) {
    const std::string name = "Long_picture_name.png";
    const eng::Image narrow = eng::placeholderImage(name, 100, 40);
    EXPECT_GT(inkIn(narrow, 0, 0, 100, 40), 30);
    // 90% of 100 columns leaves 5 free on each side: 0 to 4 and 95 to 99.
    EXPECT_EQ(inkIn(narrow, 0, 0, 5, 40) + inkIn(narrow, 95, 0, 100, 40), 0) << "kept inside 90% of the width";
    EXPECT_EQ(inkIn(eng::placeholderImage(name, 30, 40), 0, 0, 30, 40), 0) << "too small to read: left out";

    const eng::Image dense = eng::placeholderImage("Sofa.png", 400, 200, 2);
    const eng::Image plain = eng::placeholderImage("Sofa.png", 400, 200, 1);
    // Doubling both the height and width of the letters gives about four times the area. The test
    // asks for more than three times, because blended pixels at the letters' edges may not count
    // as ink.
    EXPECT_GT(inkIn(dense, 0, 0, 400, 200), 3 * inkIn(plain, 0, 0, 400, 200)) << "twice the size, four times the ink";
    // The same pixel lies outside the rounded corner at density 2 and inside the box at density 1.
    EXPECT_EQ(at(dense, 6, 6).a, 0) << "a larger corner radius";
    EXPECT_EQ(at(plain, 6, 6).a, 255);
}

TEST_F(Placeholder, SizesAreBounded) {
    // A side of zero or less empties the whole image, so 0 x 10 gives 0 x 0. A side that is too
    // long is cut on its own and the other is kept, so the proportions may change.
    const struct {
        int width, height;
        int expectedW, expectedH;
    } sizes[] = {
        {0, 10, 0, 0}, {10, -5, 0, 0}, {-1, -1, 0, 0},
        {1, 1, 1, 1},  {3, 2, 3, 2},   {100000, 5, eng::kLargestPlaceholderSide, 5},
        {5, 2147483647, 5, eng::kLargestPlaceholderSide},
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        const eng::Image image = eng::placeholderImage("x.png", s.width, s.height);
        EXPECT_EQ(image.width, s.expectedW);
        EXPECT_EQ(image.height, s.expectedH);
        EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(s.expectedW) * s.expectedH * 4);
    }
    const eng::Image tiny = eng::placeholderImage("x.png", 3, 3);
    EXPECT_GT(at(tiny, 1, 1).a, 0) << "even a tiny box shows";
    // NaN is false in every ordered comparison, so a range check written as one comparison can let
    // it through. Only the buffer's size is tested here, as the density must not affect it.
    for (float density : {0.0f, -1.0f, std::nanf(""), 1e30f}) {
        const eng::Image odd = eng::placeholderImage("x.png", 40, 40, density);
        EXPECT_EQ(odd.rgba.size(), 40u * 40 * 4) << density;
    }
}

TEST_F(Placeholder, WithNoFontTheBoxStaysAndTheNameIsLeftOut) {
    eng::setFallbackFont(root / "nowhere.ttf");
    const eng::Image image = eng::placeholderImage("Level_1_Obj_Ball.png", 120, 80);
    // The count takes in the border too, so this also shows that the border is too light to pass
    // for ink in the other tests.
    EXPECT_EQ(inkIn(image, 0, 0, 120, 80), 0);
    EXPECT_EQ(at(image, 60, 40).colour(), eng::placeholderColor("Level_1_Obj_Ball.png"));
}

}  // namespace
