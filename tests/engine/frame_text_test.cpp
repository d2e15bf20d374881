// A label in a frame is its glyphs: laid out by the frame builder in the
// frame's glyph atlas at the frame's pixels per point, so no backend needs
// the label, and text shown larger is rasterised larger rather than stretched.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/frame_builder.hpp"
#include "engine/nodes.hpp"

namespace {

// The frame of one label (its font the fallback, 20 points) at (100, 80) of a 200 x 160 window.
struct LabelFrame {
    eng::GlyphAtlas atlas;
    eng::Frame frame{{200, 160}, {}};
    std::unique_ptr<eng::Label> label = eng::Label::create("Tidy", "", 20);

    explicit LabelFrame(eng::Vec2 pixelsPerPoint, eng::SceneTransform transform = {}, bool withAtlas = true) {
        label->setPosition(100, 80);
        frame.pixelsPerPoint = pixelsPerPoint;
        if (withAtlas) frame.glyphAtlas = &atlas;
        eng::FrameBuilder(frame, transform).addTree(*label);
    }
    // The glyphs' extent across, in the output pixels they were placed on.
    float width() const {
        float left = 1e9f, right = -1e9f;
        for (const auto& g : frame.glyphs) {
            for (const auto& c : g.corners) {
                left = std::min(left, c.x);
                right = std::max(right, c.x);
            }
        }
        return right - left;
    }
    // The texels of the first glyph, across.
    float texelsAcross() const { return (frame.glyphs.at(0).u1 - frame.glyphs.at(0).u0) * eng::kGlyphPageSide; }
};

TEST(FrameText, ALabelIsATextItemWithItsGlyphsPlacedOnTheOutput) {
    const LabelFrame one({1, 1});
    ASSERT_EQ(one.frame.items.size(), 1u);
    const eng::DrawItem& text = one.frame.items[0];
    EXPECT_EQ(text.kind, eng::DrawItem::Kind::Text);
    EXPECT_EQ(text.glyphCount, 4u);
    EXPECT_EQ(one.frame.glyphs.size(), 4u);
    // Centred on the label, in output pixels with y down from the window's top.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const auto& g : one.frame.glyphs) {
        for (const auto& c : g.corners) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            top = std::min(top, c.y);
            bottom = std::max(bottom, c.y);
        }
    }
    EXPECT_NEAR((left + right) / 2, 100, 3);
    EXPECT_NEAR((top + bottom) / 2, 160 - 80, 4);
}

TEST(FrameText, TextForADenserOutputIsRasterisedLargerNotStretched) {
    const LabelFrame one({1, 1}), two({2, 2});
    ASSERT_FALSE(one.frame.glyphs.empty());
    ASSERT_EQ(two.frame.glyphs.size(), one.frame.glyphs.size());
    EXPECT_NEAR(two.width(), 2 * one.width(), 2);
    // (A glyph's box is rounded to whole pixels at each size.)
    EXPECT_NEAR(two.texelsAcross() / one.texelsAcross(), 2, 0.2) << "twice the texels, not the same ones stretched";
    // Centred on the label at the output's scale.
    const eng::PlacedGlyph& first = two.frame.glyphs[0];
    EXPECT_GT(first.corners[0].x, 100);
    EXPECT_LT(first.corners[0].x, 200);
}

TEST(FrameText, TheSceneTransformScalesAndTurnsTheText) {
    const LabelFrame plain({1, 1}), zoomed({1, 1}, {{}, 0.5f, 0});
    EXPECT_NEAR(zoomed.width(), plain.width() / 2, 2);
    EXPECT_NEAR(zoomed.texelsAcross() / plain.texelsAcross(), 0.5, 0.1);
    const LabelFrame turned({1, 1}, {{}, 1, 90});
    const auto& g = turned.frame.glyphs.at(0);
    EXPECT_NEAR(std::fabs(g.corners[1].x - g.corners[0].x), 0, 0.01) << "a glyph's top edge runs up the output";
}

TEST(FrameText, WithoutAGlyphAtlasALabelDrawsNothing) {
    LabelFrame none({1, 1}, {}, false);
    EXPECT_TRUE(none.frame.items.empty());
    EXPECT_TRUE(none.frame.glyphs.empty());
}

}  // namespace
