// Text as glyphs: measuring, layout with kerning, the glyph atlas and its
// bounds, and the fallback font.
#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/assets.hpp"
#include "engine/nodes.hpp"
#include "engine/text.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

// The path keeps its ".." parts, so comparing it with another path needs fs::canonical on both
// sides.
const fs::path kShippedFont = fs::path(TEST_DATA_DIR) / ".." / ".." / "assets" / "fonts" / "DejaVuSans.ttf";

// The shipped font's bytes, to damage in known places.
class FontBytes {
public:
    // Each object reads a copy of its own, so damage done to one never shows in the next.
    FontBytes() : bytes_(test_support::readFile(kShippedFont)) {}
    const std::string& bytes() const { return bytes_; }
    // Font files store numbers with the high byte first, so each step shifts what it has and adds
    // the next byte. A count up to 4 fits the result, and at() throws when the place lies outside
    // the file.
    std::uint32_t read(std::size_t at, int count) const {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes_.at(at + static_cast<std::size_t>(i)));
        return v;
    }
    // Works from the last byte back, so the low byte lands at the end: write(at, 0xFFFE, 2) puts
    // FF at `at` and FE after it. Bits above `count` bytes are dropped.
    void write(std::size_t at, std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i, value >>= 8)
            bytes_.at(at + static_cast<std::size_t>(i)) = static_cast<char>(value & 0xFF);
    }
    // The directory record of a table.
    std::size_t record(std::string_view tag) const {
        // The table count is the two bytes at offset 4, and records of 16 bytes follow from offset
        // 12. The result is the place of the record, not of the table: the table's offset is at +8
        // in the record and its length at +12.
        for (std::size_t i = 0; i < read(4, 2); ++i)
            if (bytes_.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
        throw std::runtime_error("no table " + std::string(tag));
    }
    // Where a glyph's outline starts (the font has long glyph offsets).
    std::size_t glyph(int index) const {
        // Adds two offsets: where the glyf table starts, from its record, and the glyph's place
        // within it, from the 4-byte entry in loca.
        return read(record("glyf") + 8, 4) + read(read(record("loca") + 8, 4) + 4 * static_cast<std::size_t>(index), 4);
    }

private:
    std::string bytes_;
};

// The asset folder starts out empty here, so the `{}` given as a font in these tests means the
// shipped font, found through the fallback.
class Text : public test_support::AssetFolderTest {
protected:
    Text() : AssetFolderTest("text-test") {}

    // Counts lines that hold both "warning" and the given text. These tests do not clear `logged`,
    // so the count covers the whole test so far.
    int warningsAbout(const std::string& what) const {
        return static_cast<int>(std::count_if(logged.begin(), logged.end(), [&](const std::string& line) {
            return line.find("warning") != std::string::npos && line.find(what) != std::string::npos;
        }));
    }

    // The coverage under a quad's texels.
    static int inkOf(const eng::GlyphAtlas& atlas, const eng::GlyphQuad& q) {
        // Relies on a layout's quad being as many texels wide and high as its pixels on screen, so
        // the quad's size also bounds the walk over the page.
        const eng::GlyphPage page = atlas.page(q.page);
        int ink = 0;
        for (int y = 0; y < static_cast<int>(q.y1 - q.y0); ++y)
            for (int x = 0; x < static_cast<int>(q.x1 - q.x0); ++x)
                ink += page.coverage[(q.texY + y) * page.width + q.texX + x] > 0;
        return ink;
    }
};

TEST_F(Text, WithoutAFontInTheFolderTheSourceTreesCopyIsTheFallback) {
    ASSERT_TRUE(fs::exists(kShippedFont));
    // The two paths may spell the same file differently, so both are resolved first.
    EXPECT_EQ(fs::canonical(eng::fallbackFont()), fs::canonical(kShippedFont));
    const fs::path carrying = root / "carrying";
    test_support::writeFile(carrying / eng::kFallbackFontFile, test_support::readFile(kShippedFont));
    // TearDown resets the root, so this change ends with the test.
    eng::assets().setRoot(carrying);
    EXPECT_EQ(eng::fallbackFont(), carrying / eng::kFallbackFontFile) << "the asset folder's own copy comes first";
}

TEST_F(Text, KerningPullsPairsTogether) {
    const float a = eng::measureText({}, 40, "A").width;
    const float v = eng::measureText({}, 40, "V").width;
    const float av = eng::measureText({}, 40, "AV").width;
    // The margin of a whole pixel keeps a rounding difference from passing as kerning.
    EXPECT_LT(av, a + v - 1) << "A and V kern";
    EXPECT_FLOAT_EQ(eng::measureText({}, 40, "HH").width, 2 * eng::measureText({}, 40, "H").width) << "H and H do not";

    eng::GlyphAtlas atlas;
    eng::TextLayout pair, alone;
    atlas.layout({}, 40, "AV", pair);
    atlas.layout({}, 40, "V", alone);
    ASSERT_EQ(pair.quads.size(), 2u);
    ASSERT_EQ(alone.quads.size(), 1u);
    // Taking away where V stands when alone removes the blank space at V's own left. What remains
    // is how far A moved it, which without kerning would be A's rounded advance.
    EXPECT_LT(pair.quads[1].x0 - alone.quads[0].x0, std::round(a) - 1) << "V's glyph stands left of A's advance";
}

TEST_F(Text, MeasuresAdvancesByLines) {
    const eng::Size one = eng::measureText({}, 20, "Hello");
    EXPECT_GT(one.width, 40);
    EXPECT_LT(one.width, 70);
    EXPECT_GT(one.height, 20) << "ascent to descent is more than the em";
    EXPECT_LT(one.height, 26);
    // Holds only because measuring does not round to whole pixels; that happens in a layout, whose
    // size is rounded up.
    EXPECT_NEAR(eng::measureText({}, 40, "Hello").width, 2 * one.width, 0.01) << "in proportion to the size";

    const eng::Size two = eng::measureText({}, 20, "Hello\nHi");
    EXPECT_FLOAT_EQ(two.width, one.width) << "the widest line";
    // The gap between lines comes on top of two line heights, so the result lies between 2 and 2.2
    // times one line.
    EXPECT_GE(two.height, 2 * one.height) << "two lines and the font's gap between";
    EXPECT_LT(two.height, 2.2 * one.height);

    const eng::Size empty = eng::measureText({}, 20, "");
    EXPECT_EQ(empty.width, 0);
    EXPECT_FLOAT_EQ(empty.height, one.height) << "empty text is one empty line";
    EXPECT_EQ(eng::measureText({}, 0, "Hello"), eng::Size{}) << "a size of nothing";

    eng::GlyphAtlas atlas;
    eng::TextLayout layout;
    atlas.layout({}, 20, "Hello", layout);
    EXPECT_EQ(layout.size, (eng::Size{std::ceil(one.width), std::ceil(one.height)}));
    EXPECT_EQ(layout.pixelSize, 20);
    // The same layout object is used again, so this also shows that the quads of "Hello" are
    // cleared and not added to.
    atlas.layout({}, 20, "", layout);
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_EQ(layout.size.width, 0);
}

TEST_F(Text, ALabelsBoxIsItsMeasuredText) {
    auto label = eng::Label::create("Score 10", "NoSuchFont", 30);
    EXPECT_EQ(label->contentSize(), eng::measureText({}, 30, "Score 10"));
    label->setText("7");
    EXPECT_EQ(label->contentSize(), eng::measureText({}, 30, "7"));
    // The label was measured for two texts, yet the warning for its font name is not repeated.
    EXPECT_EQ(warningsAbout("NoSuchFont"), 1) << "the missing font is named once";
}

TEST_F(Text, GlyphsSitInTheirBoxAndAreRasterisedOnce) {
    eng::GlyphAtlas atlas;
    eng::TextLayout layout;
    atlas.layout({}, 30, "Hi there", layout);
    // "Hi there" has eight characters, and the space moves the pen without giving a quad.
    ASSERT_EQ(layout.quads.size(), 7u) << "the space has no glyph";
    for (const eng::GlyphQuad& q : layout.quads) {
        EXPECT_GE(q.x0, 0);
        EXPECT_LE(q.x1, layout.size.width);
        EXPECT_GE(q.y0, 0);
        EXPECT_LE(q.y1, layout.size.height);
        EXPECT_EQ(q.x0, std::round(q.x0)) << "whole pixels";
        // u runs from 0 to 1 across a page, so multiplying by the page's side gives back the texel
        // column.
        EXPECT_FLOAT_EQ(q.u0 * eng::kGlyphPageSide, static_cast<float>(q.texX));
        EXPECT_FLOAT_EQ((q.u1 - q.u0) * eng::kGlyphPageSide, q.x1 - q.x0);
        EXPECT_GT(inkOf(atlas, q), 0);
    }
    // Quads 4 and 6 are the two e's: H, i, t, h, e, r, e, with the space left out of the count.
    EXPECT_EQ(layout.quads[4].texX, layout.quads[6].texX) << "both e's are one glyph";
    EXPECT_LT(layout.quads[0].x0, layout.quads[1].x0);

    // The revision changes when a page is written to, which makes it the witness for whether a
    // glyph was drawn again.
    const std::uint64_t revision = atlas.page(0).revision;
    eng::TextLayout again;
    // The same letters in another order, so everything needed is already on the page. Only the "!"
    // in the next text is new.
    atlas.layout({}, 30, "there Hi", again);
    EXPECT_EQ(atlas.page(0).revision, revision) << "nothing new was written";
    atlas.layout({}, 30, "Hi there!", again);
    EXPECT_NE(atlas.page(0).revision, revision) << "the new glyph was";
}

TEST_F(Text, TheAtlasGrowsPagesThenStartsOverBetweenFrames) {
    eng::GlyphAtlas atlas;
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
    eng::TextLayout layout;
    atlas.layout({}, eng::kLargestGlyphPixels, letters, layout);
    ASSERT_GT(atlas.pageCount(), 1) << "52 large letters take more than one page";
    std::set<int> pagesUsed;
    for (const auto& q : layout.quads) pagesUsed.insert(q.page);
    // Every page is used by some quad, so none was opened in vain.
    EXPECT_EQ(static_cast<int>(pagesUsed.size()), atlas.pageCount());
    EXPECT_EQ(layout.quads.size(), letters.size());
    for (const auto& q : layout.quads) EXPECT_GT(inkOf(atlas, q), 0);
    EXPECT_NE(atlas.page(0).revision, atlas.page(1).revision);

    // Every size is a set of glyphs of its own, until no page is left.
    for (int size = 60; size <= eng::kLargestGlyphPixels && warningsAbout("atlas is full") == 0; ++size)
        atlas.layout({}, size, letters, layout);
    // The loop above stops at the first warning that the atlas is full, so `layout` still holds
    // the text that ran out of room.
    EXPECT_EQ(atlas.pageCount(), eng::kMaxGlyphPages);
    // One byte of coverage for each texel, with pages counted at their full size.
    EXPECT_EQ(atlas.bytes(), static_cast<std::size_t>(eng::kMaxGlyphPages) * eng::kGlyphPageSide * eng::kGlyphPageSide);
    EXPECT_LT(layout.quads.size(), letters.size()) << "what found no room is left out";
    // Size 33 has not been used before, so its letters need new room. They get none, and the
    // warning is not given a second time.
    atlas.layout({}, 33, letters, layout);
    EXPECT_EQ(warningsAbout("atlas is full"), 1);
    EXPECT_EQ(atlas.pageCount(), eng::kMaxGlyphPages) << "not in the middle of a frame";

    // Quads name a page and a place on it, so emptying the atlas within a frame would leave
    // earlier quads pointing at other glyphs. The start of a frame is where a full atlas is
    // emptied.
    atlas.startFrame();
    EXPECT_EQ(atlas.pageCount(), 0);
    atlas.layout({}, 30, letters, layout);
    EXPECT_EQ(layout.quads.size(), letters.size());
    EXPECT_EQ(atlas.pageCount(), 1);
    // Only an atlas that ran out of room is emptied; otherwise glyphs would be drawn anew for each
    // frame.
    atlas.startFrame();
    EXPECT_EQ(atlas.pageCount(), 1) << "an atlas with room keeps its glyphs";
}

TEST_F(Text, ABadFontFileFallsBackWithOneWarning) {
    const std::string shipped = test_support::readFile(kShippedFont);
    FontBytes pastTheEnd, postScript, noGlyphs;
    // Offset 12 in a record is the table's length, so glyf now claims to reach far beyond the end
    // of the file.
    pastTheEnd.write(pastTheEnd.record("glyf") + 12, 0x7FFFFFFF, 4);
    // The first four bytes say which kind of font this is. With this tag the file announces
    // PostScript outlines.
    postScript.write(0, 0x4F54544F, 4);  // "OTTO"
    // The glyph count is the two bytes at offset 4 in the maxp table, whose start is read from its
    // record.
    noGlyphs.write(noGlyphs.read(noGlyphs.record("maxp") + 8, 4) + 4, 0, 2);
    const struct {
        const char* name;
        std::string bytes;
    } faults[] = {
        {"words.ttf", "this is not a font"},
        {"truncated.ttf", shipped.substr(0, 4000)},
        {"empty.ttf", ""},
        {"table-past-the-end.ttf", pastTheEnd.bytes()},
        {"postscript.ttf", postScript.bytes()},
        {"no-glyphs.ttf", noGlyphs.bytes()},
    };
    // What the fallback font gives. Any bad file must measure the same as naming no font at all.
    const eng::Size expected = eng::measureText({}, 25, "Tidy");
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        const fs::path file = root / fault.name;
        test_support::writeFile(file, fault.bytes);
        EXPECT_EQ(eng::measureText(file, 25, "Tidy"), expected);
        eng::GlyphAtlas atlas;
        eng::TextLayout layout;
        // Measuring has already met the bad file, so the single warning below also shows that
        // laying out does not repeat it.
        atlas.layout(file, 25, "Tidy", layout);
        EXPECT_EQ(layout.quads.size(), 4u);
        EXPECT_EQ(warningsAbout(fault.name), 1);
    }
    const fs::path missing = root / "missing.ttf";
    EXPECT_EQ(eng::measureText(missing, 25, "Tidy"), expected);
    EXPECT_EQ(warningsAbout("missing.ttf"), 1);

    // The same bytes under a new name: being outside the asset folder's own fonts is no reason for
    // a warning.
    test_support::writeFile(root / "Mine.ttf", shipped);
    eng::measureText(root / "Mine.ttf", 25, "Tidy");
    EXPECT_EQ(warningsAbout("Mine.ttf"), 0) << "a good font is used as it is";
}

TEST_F(Text, ADamagedGlyphIsLeftOutAndTheRestOfItsFontIsUsed) {
    // In the shipped font glyph 36 is "A", an outline of two contours.
    constexpr int kA = 36;
    // A glyph starts with its contour count and four box values, two bytes each, so its data
    // begins at +10. For a simple glyph like A that data is the last point of each contour: +10
    // for the first, +12 for the second. 0xFFFE at +12 therefore claims 65535 points, 0xFFF0 at
    // +10 ends the first contour after the second, and 0x7FFF at +2 puts the box's left edge at
    // 32767, beyond its right.
    const struct {
        const char* fault;
        void (*damage)(FontBytes&, std::size_t at);
    } faults[] = {
        {"made of itself", [](FontBytes& f, std::size_t at) {
             // Read as a signed number 0xFFFF is -1, and a negative contour count marks a glyph
             // built from others.
             f.write(at, 0xFFFF, 2);           // a composite glyph ...
             f.write(at + 10, 0x0002, 2);      // ... of one part placed by x and y ...
             // Following the parts without a limit would never end, since glyph 36 leads back to
             // glyph 36.
             f.write(at + 12, kA, 2);          // ... which is itself
         }},
        {"more points than bytes", [](FontBytes& f, std::size_t at) { f.write(at + 12, 0xFFFE, 2); }},
        {"contours out of order", [](FontBytes& f, std::size_t at) { f.write(at + 10, 0xFFF0, 2); }},
        {"box inside out", [](FontBytes& f, std::size_t at) { f.write(at + 2, 0x7FFF, 2); }},
    };
    const eng::Size intact = eng::measureText(kShippedFont, 30, "AB");
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        FontBytes font;
        // The offsets written below make sense only for a simple outline of two contours, so a
        // changed font file stops the test here.
        ASSERT_EQ(font.read(font.glyph(kA), 2), 2u) << "glyph 36 is still the two-contour A";
        f.damage(font, font.glyph(kA));
        const fs::path file = root / (std::string(f.fault) + ".ttf");
        test_support::writeFile(file, font.bytes());
        eng::GlyphAtlas atlas;
        eng::TextLayout layout;
        atlas.layout(file, 30, "AB", layout);
        ASSERT_EQ(layout.quads.size(), 1u) << "B alone";
        // Guards against B being kept as an empty or nearly empty quad.
        EXPECT_GT(inkOf(atlas, layout.quads[0]), 50);
        // Advances are stored apart from the outlines, so a glyph that cannot be drawn still takes
        // up its usual width.
        EXPECT_EQ(eng::measureText(file, 30, "AB"), intact) << "the advances are whole";
        EXPECT_EQ(warningsAbout(file.filename().string()), 0) << "the font itself is used";
    }
}

// Fonts damaged at random places, some in the headers and directory, the
// rest anywhere: each is refused or laid out, and whatever is laid out stays
// inside its box and its page (run under the sanitizers, any read past a
// font's bytes fails the suite).
TEST_F(Text, RandomlyDamagedFontsAreRefusedOrDrawnWithinBounds) {
    const std::string shipped = test_support::readFile(kShippedFont);
    // With a fixed seed the generator gives the same sequence on every run, so a failing font can
    // be made again.
    std::minstd_rand random(20261224);
    int refused = 0;
    constexpr int kFonts = 150;
    for (int n = 0; n < kFonts; ++n) {
        std::string bytes = shipped;
        const int changes = 1 + static_cast<int>(random() % 20);
        for (int c = 0; c < changes; ++c) {
            // About one change in three falls in the first 2000 bytes, where the directory is.
            // Spread evenly over the file, few changes would hit it.
            const std::size_t at = random() % 3 == 0 ? random() % 2000 : random() % bytes.size();
            bytes[at] = static_cast<char>(random());
        }
        const fs::path file = root / ("damaged-" + std::to_string(n) + ".ttf");
        test_support::writeFile(file, bytes);
        eng::GlyphAtlas atlas;
        eng::TextLayout layout;
        // The text brings in letters, digits, the kerning pair AV and a letter of two bytes, so
        // that damage in several tables can be met.
        atlas.layout(file, 40, "Tidy Rooms AV 0123 \xc3\xa9", layout);
        // A refused font is warned about once, so the sum counts fonts. The number in the name is
        // closed off by ".ttf", so damaged-1 does not match damaged-11.
        refused += warningsAbout(file.filename().string());
        for (const eng::GlyphQuad& q : layout.quads) {
            // An ASSERT, because the page is looked up with this number on the next line.
            ASSERT_LT(q.page, atlas.pageCount());
            const eng::GlyphPage page = atlas.page(q.page);
            ASSERT_LE(q.texX + (q.x1 - q.x0), page.width);
            ASSERT_LE(q.texY + (q.y1 - q.y0), page.height);
        }
        const eng::Size size = eng::measureText(file, 20, "Tidy");
        // Damaged metrics may give an odd size, but never an infinite one or a NaN, which would
        // spread into whatever is computed from it.
        EXPECT_TRUE(std::isfinite(size.width) && std::isfinite(size.height));
    }
    // Both outcomes must occur, or the test would have tried only one of the two paths it is meant
    // for.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, kFonts) << "most damage is in glyphs, which spoils only them";
}

TEST_F(Text, WithNoFontAtAllTextIsEstimatedAndNotDrawn) {
    eng::setFallbackFont(root / "nowhere.ttf");
    // The estimate is 0.55 of the size for each character of the widest line and one size for each
    // line: 0.55 * 20 * 4 = 44 wide and 2 * 20 = 40 high.
    EXPECT_EQ(eng::measureText({}, 20, "abcd\nef"), (eng::Size{0.55f * 20 * 4, 40}));
    eng::GlyphAtlas atlas;
    eng::TextLayout layout;
    atlas.layout({}, 20, "abcd", layout);
    EXPECT_TRUE(layout.quads.empty());
    EXPECT_EQ(atlas.pageCount(), 0);
    // Measuring and laying out both lacked a font, but the lack is reported once.
    EXPECT_EQ(warningsAbout("no fallback font"), 1);
}

TEST_F(Text, ReadsUtf8AndReplacesWhatIsNot) {
    EXPECT_EQ(eng::measureText({}, 20, "\xc3\xa9"), eng::measureText({}, 20, "\xc3\xa9")) << "stable";
    EXPECT_LT(eng::measureText({}, 20, "\xc3\xa9").width, eng::measureText({}, 20, "ee").width)
        << "one code point, not two";
    // U+FFFD, the character that stands in for bytes that are not UTF-8.
    const eng::Size replacement = eng::measureText({}, 20, "\xef\xbf\xbd");
    // In order: a byte that UTF-8 never uses, a first byte with nothing after it, a three-byte
    // character cut short, a '/' written in two bytes where one is due, and half of a surrogate
    // pair. The longest is three bytes, so one to three replacements are accepted, however the
    // bytes are grouped.
    for (const char* bad : {"\xff", "\xc3", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(bad)));
        const std::string text = bad;
        EXPECT_GE(eng::measureText({}, 20, text).width, replacement.width);
        EXPECT_LE(eng::measureText({}, 20, text).width, replacement.width * 3);
    }
    // For a single bad byte there is no choice of grouping, so the size must match exactly.
    EXPECT_EQ(eng::measureText({}, 20, "\xff"), replacement);
}

TEST_F(Text, AHugeTextIsCutAtTheLongestLaidOut) {
    const std::string huge(1'000'000, 'x');
    const std::string longest(eng::kLongestText, 'x');
    EXPECT_EQ(eng::measureText({}, 20, huge), eng::measureText({}, 20, longest));
    eng::GlyphAtlas atlas;
    eng::TextLayout layout;
    atlas.layout({}, 20, huge, layout);
    // x is visible, so there is one quad for each character kept, and the count shows where the
    // text was cut.
    EXPECT_EQ(layout.quads.size(), eng::kLongestText);
    // However long the text, it needs the one glyph, so it cannot fill the atlas.
    EXPECT_EQ(atlas.pageCount(), 1);

    atlas.layout({}, 100000, "x", layout);
    EXPECT_EQ(layout.pixelSize, eng::kLargestGlyphPixels) << "sizes are bounded";
    // The size times the scale: 20 * 1.5 = 30. A mirroring scale counts by its magnitude, and the
    // result stays between 1 and the largest glyph size, with a NaN ending up at 1.
    EXPECT_EQ(eng::glyphPixelsFor(20, 1.5f), 30);
    EXPECT_EQ(eng::glyphPixelsFor(20, -1.5f), 30);
    EXPECT_EQ(eng::glyphPixelsFor(20, 0), 1);
    EXPECT_EQ(eng::glyphPixelsFor(20, std::nanf("")), 1);
    EXPECT_EQ(eng::glyphPixelsFor(20, 1e9f), eng::kLargestGlyphPixels);
}

// --- placing a layout ----------------------------------------------------------

class Placing : public Text {
protected:
    // The base must go first, because it sets the asset folder that the layout's font lookup
    // depends on. Checking for two quads here lets the tests below index them freely.
    void SetUp() override {
        Text::SetUp();
        atlas_.layout({}, 20, "Hi", layout_);
        ASSERT_EQ(layout_.quads.size(), 2u);
    }
    // Finds the text box's top left corner by taking the first glyph's offset back off. That holds
    // only for text at scale 1 and not turned.
    eng::Vec2 boxCornerOf(const std::vector<eng::PlacedGlyph>& placed) const {
        const eng::GlyphQuad& q = layout_.quads[0];
        return placed[0].corners[0] - eng::Vec2{q.x0, q.y0};
    }
    eng::GlyphAtlas atlas_;
    eng::TextLayout layout_;
};

TEST_F(Placing, UnturnedTextAtItsSizeLandsOnWholePixels) {
    std::vector<eng::PlacedGlyph> placed;
    // The centre is given in fractions on purpose, so that the corner lands on whole pixels only
    // if placeText rounds it.
    eng::placeText(layout_, 20, {50.3f, 40.6f}, 1, 1, 0, placed);
    ASSERT_EQ(placed.size(), 2u);
    const eng::Vec2 corner = boxCornerOf(placed);
    EXPECT_EQ(corner,
              (eng::Vec2{std::round(50.3f - layout_.size.width / 2), std::round(40.6f - layout_.size.height / 2)}));
    for (const auto& g : placed) {
        // Corner 2 lies diagonally across from corner 0, so the difference in x is the glyph's
        // width, compared here with its width in texels.
        EXPECT_EQ(g.corners[2].x - g.corners[0].x, g.u1 * eng::kGlyphPageSide - g.u0 * eng::kGlyphPageSide)
            << "a texel a pixel";
        for (const eng::Vec2 p : g.corners) EXPECT_EQ(p, (eng::Vec2{std::round(p.x), std::round(p.y)}));
    }

    // A scale the size was rounded to is still drawn a texel a pixel.
    eng::placeText(layout_, 20, {50, 40}, 1.01f, 1.01f, 0, placed);
    // 20 * 1.01 is 20.2, which is 20 in whole pixels, so the glyph keeps its quad's own width and
    // is not stretched by one part in a hundred.
    EXPECT_FLOAT_EQ(placed[0].corners[1].x - placed[0].corners[0].x, layout_.quads[0].x1 - layout_.quads[0].x0);
}

TEST_F(Placing, ScalesMirrorsAndTurnsAboutTheCentre) {
    // A centre that puts the unturned box's corner on a whole pixel, so that no rounding shifts it.
    const eng::Vec2 centre{100 + std::fmod(layout_.size.width / 2, 1.0f),
                           100 + std::fmod(layout_.size.height / 2, 1.0f)};
    const eng::GlyphQuad& h = layout_.quads[0];
    const float left = h.x0 - layout_.size.width / 2;  // from the centre
    std::vector<eng::PlacedGlyph> placed;
    // With y pointing down, a quarter turn counter-clockwise takes (x, y) to (y, -x). `left` is
    // negative, so -left is positive and lies below the centre. A scale of -1 flips x alone, which
    // puts the glyph's first corner on the right.
    const struct {
        float sx, sy, angle;
        eng::Vec2 topLeftFromCentre;
    } cases[] = {
        {2, 2, 0, {2 * left, 2 * (h.y0 - layout_.size.height / 2)}},
        {-1, 1, 0, {-left, h.y0 - layout_.size.height / 2}},
        // Turned a quarter counter-clockwise, the text's left end points down the screen.
        {1, 1, 90, {h.y0 - layout_.size.height / 2, -left}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " " << c.angle);
        eng::placeText(layout_, 20, centre, c.sx, c.sy, c.angle, placed);
        ASSERT_EQ(placed.size(), 2u);
        const eng::Vec2 got = placed[0].corners[0] - centre;
        // The turn goes through floating-point arithmetic, so the corners are compared with a
        // small tolerance.
        EXPECT_NEAR(got.x, c.topLeftFromCentre.x, 1e-3);
        EXPECT_NEAR(got.y, c.topLeftFromCentre.y, 1e-3);
    }
    // `placed` still holds two glyphs from the loop, so finding it empty shows that the call
    // clears old results even when it has nothing to place.
    eng::placeText(layout_, 20, centre, 0, 1, 0, placed);
    EXPECT_TRUE(placed.empty()) << "scaled to nothing";
}

}  // namespace
