// Fonts built in memory with one fault each: the ones that would make the
// rasteriser read far outside the file, recurse past the stack or expand a
// glyph without end are refused whole, as game font and as fallback alike;
// fonts at the bounds are drawn. And fonts dropped into the asset folder
// after the game started are used by the labels made after.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/nodes.hpp"
#include "engine/text.hpp"
#include "font_builder.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::FontBuilder;

class Fonts : public test_support::AssetFolderTest {
protected:
    Fonts() : AssetFolderTest("font-test") {}

    int warningsAbout(const std::string& what) const {
        return static_cast<int>(std::count_if(logged.begin(), logged.end(), [&](const std::string& line) {
            return line.find("warning") != std::string::npos && line.find(what) != std::string::npos;
        }));
    }
    fs::path write(const std::string& name, const std::string& bytes) const {
        test_support::writeFile(root / name, bytes);
        return root / name;
    }
    static eng::TextLayout laidOut(const fs::path& font, const std::string& text, int pixels = 40) {
        eng::GlyphAtlas atlas;
        eng::TextLayout layout;
        atlas.layout(font, pixels, text, layout);
        return layout;
    }
};

// --- the faults --------------------------------------------------------------

// A chain of `links` composite glyphs, each made of the one before, over a square.
std::string chainOver(int links) {
    FontBuilder font;
    int below = font.addSquare();
    for (int i = 0; i < links; ++i) below = font.addComposite({below});
    return font.build();
}

// The same chain with each glyph made of the one after it, so that the
// first glyph checked is the top of the chain.
std::string chainDownwards(int links) {
    FontBuilder font;
    const int top = font.glyphCount();
    for (int i = 0; i < links; ++i) font.addComposite({top + i + 1});
    font.addSquare();
    font.mapEverythingTo(static_cast<std::uint32_t>(top));
    return font.build();
}

// Levels of glyphs, each of `fan` copies of the level below, over `bottom`.
std::string fanOver(int fan, int levels, bool emptyBottom) {
    FontBuilder font;
    int below = emptyBottom ? font.addEmpty() : font.addSquare();
    for (int level = 0; level < levels; ++level) below = font.addComposite(std::vector<int>(fan, below));
    return font.build();
}

std::string oneGlyphOfSquares(int copies) {
    FontBuilder font;
    const int square = font.addSquare();
    font.addComposite(std::vector<int>(copies, square));
    return font.build();
}

// A directory listing the glyph index twice: the first record (which a
// reader taking the first of a tag would use) puts glyph 1 a gigabyte past
// the glyphs, the second is sound.
std::string repeatedGlyphIndex() {
    FontBuilder font;
    font.addSquare();
    std::string wild;
    for (std::uint32_t offset : {0u, 0x40000000u, 0x40000100u}) test_support::appendU32(wild, offset);
    font.addRecord("loca", wild, true);
    return font.build();
}

struct Fault {
    const char* name;
    std::string (*make)();
};

std::ostream& operator<<(std::ostream& out, const Fault& f) { return out << f.name; }

const Fault kFaults[] = {
    {"repeated-glyph-index", repeatedGlyphIndex},
    {"chain-one-past-the-deepest", [] { return chainOver(eng::kDeepestCompositeGlyph + 1); }},
    {"chain-downwards-past-the-deepest", [] { return chainDownwards(eng::kDeepestCompositeGlyph + 1); }},
    {"long-chain-downwards", [] { return chainDownwards(5000); }},
    {"fan-4-by-30-over-nothing", [] { return fanOver(4, 30, true); }},
    {"fan-4-by-8-over-nothing", [] { return fanOver(4, eng::kDeepestCompositeGlyph, true); }},
    {"fan-2-by-8-over-a-square", [] { return fanOver(2, eng::kDeepestCompositeGlyph, false); }},
    {"one-past-the-most-parts", [] { return oneGlyphOfSquares(eng::kMostGlyphComponents + 1); }},
};

class DamagedFont : public Fonts, public testing::WithParamInterface<Fault> {};

TEST_P(DamagedFont, AsTheGameFontTheFallbackDrawsInstead) {
    const fs::path file = write(std::string(GetParam().name) + ".ttf", GetParam().make());
    const eng::TextLayout fallback = laidOut({}, "+10 02:00");
    const eng::TextLayout got = laidOut(file, "+10 02:00");
    EXPECT_EQ(got.size, fallback.size);
    EXPECT_EQ(got.quads.size(), fallback.quads.size());
    EXPECT_EQ(eng::measureText(file, 30, "Score"), eng::measureText({}, 30, "Score"));
    EXPECT_EQ(warningsAbout(file.filename().string()), 1);
}

TEST_P(DamagedFont, AsTheFallbackNoTextIsDrawn) {
    const fs::path file = write(std::string(GetParam().name) + ".ttf", GetParam().make());
    eng::setFallbackFont(file);
    EXPECT_TRUE(laidOut({}, "+10 02:00").quads.empty());
    EXPECT_TRUE(laidOut("NoSuchFont", "Tidy").quads.empty());
    EXPECT_EQ(eng::measureText({}, 20, "abcd"), (eng::Size{0.55f * 20 * 4, 20})) << "the estimate";
    EXPECT_EQ(warningsAbout(file.filename().string()), 1);
    EXPECT_EQ(warningsAbout("no fallback font"), 1);
}

INSTANTIATE_TEST_SUITE_P(Built, DamagedFont, testing::ValuesIn(kFaults),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// --- fonts at the bounds -------------------------------------------------------

TEST_F(Fonts, FontsAtTheBoundsAreDrawn) {
    const struct {
        const char* name;
        std::string bytes;
    } fonts[] = {
        {"square", chainOver(0)},
        {"deepest-chain", chainOver(eng::kDeepestCompositeGlyph)},
        {"deepest-chain-downwards", chainDownwards(eng::kDeepestCompositeGlyph)},
        {"most-parts", oneGlyphOfSquares(eng::kMostGlyphComponents)},
        // 2 + 4 + ... + 128 = 254 parts in all, seven deep.
        {"fan-2-by-7", fanOver(2, 7, false)},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.name);
        const fs::path file = write(std::string(f.name) + ".ttf", f.bytes);
        const eng::TextLayout layout = laidOut(file, "+10");
        ASSERT_EQ(layout.quads.size(), 3u);
        for (const eng::GlyphQuad& q : layout.quads) {
            EXPECT_EQ(q.x1 - q.x0, 20) << "half an em of 40 pixels";
            EXPECT_EQ(q.y1 - q.y0, 20);
        }
        EXPECT_FLOAT_EQ(eng::measureText(file, 40, "+10").width, 3 * 0.6f * 40) << "its own advances";
        EXPECT_EQ(warningsAbout(file.filename().string()), 0);
    }
}

// A character map may name any glyph number, up to 2^32 - 1: one past the
// glyphs, however far, is the missing glyph, measured by its advance (0.6
// of an em in a built font) and drawn as nothing.
TEST_F(Fonts, ACharacterMapNamingGlyphsPastTheEndGivesTheMissingGlyph) {
    for (std::uint32_t glyph : {2u, 0x7FFFFFFFu, 0xDD52213Fu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(glyph);
        FontBuilder font;
        font.addSquare();
        font.mapEverythingTo(glyph);
        const fs::path file = write("past-" + std::to_string(glyph) + ".ttf", font.build());
        EXPECT_FLOAT_EQ(eng::measureText(file, 40, "abc").width, 3 * 0.6f * 40);
        EXPECT_TRUE(laidOut(file, "abc").quads.empty());
        EXPECT_EQ(warningsAbout(file.filename().string()), 0);
    }
}

// Every character the game draws (digits, signs, the clock's colons, the
// labels' letters) is drawn from the shipped font: the bounds leave a real
// font whole.
TEST_F(Fonts, TheShippedFontDrawsEveryCharacterTheGameUses) {
    const fs::path shipped = eng::fallbackFont();
    ASSERT_FALSE(shipped.empty());
    std::string printable(95, ' ');
    std::iota(printable.begin(), printable.end(), ' ');
    const eng::TextLayout layout = laidOut(shipped, printable, 30);
    EXPECT_EQ(layout.quads.size(), printable.size() - 1) << "a glyph for each but the space";
    EXPECT_EQ(warningsAbout("font"), 0);
}

// --- fonts dropped in later ------------------------------------------------------

TEST_F(Fonts, AFontDroppedInIsUsedByTheLabelsMadeAfter) {
    const eng::Size fallback = eng::measureText({}, 40, "abc");
    auto before = eng::Label::create("abc", "Later", 40);
    EXPECT_EQ(before->contentSize(), fallback);

    write("fonts/Later.ttf", chainOver(0));
    auto after = eng::Label::create("abc", "Later", 40);
    EXPECT_FLOAT_EQ(after->contentSize().width, 3 * 0.6f * 40) << "the new font's advances";
    EXPECT_EQ(before->contentSize(), fallback) << "a label keeps the box it was made with";
    const eng::TextLayout drawn = laidOut(eng::assets().font("Later"), "abc");
    ASSERT_EQ(drawn.quads.size(), 3u);
    EXPECT_EQ(drawn.quads[0].x1 - drawn.quads[0].x0, 20) << "what draws labels by their font's name draws the new font";
    EXPECT_EQ(warningsAbout("Later"), 1) << "the missing font was named once";
}

TEST_F(Fonts, ADamagedFontReplacedBySoundOneIsUsedByTheLabelsMadeAfter) {
    const fs::path file = write("Game.ttf", repeatedGlyphIndex());
    EXPECT_EQ(eng::Label::create("abc", "Game", 40)->contentSize(), eng::measureText({}, 40, "abc"));
    EXPECT_EQ(warningsAbout("Game.ttf"), 1);

    write("Game.ttf", oneGlyphOfSquares(3));
    EXPECT_FLOAT_EQ(eng::Label::create("abc", "Game", 40)->contentSize().width, 3 * 0.6f * 40);

    write("Game.ttf", repeatedGlyphIndex() + std::string(8, '\0'));
    EXPECT_EQ(eng::Label::create("abc", "Game", 40)->contentSize(), eng::measureText({}, 40, "abc"))
        << "damaged again";
    EXPECT_EQ(warningsAbout("Game.ttf"), 1) << "one warning for the file";
}

TEST_F(Fonts, AFallbackDroppedInIsUsedByTheLabelsMadeAfter) {
    eng::setFallbackFont({});
    const eng::Size shipped = eng::measureText({}, 40, "abc");
    write(eng::kFallbackFontFile, chainOver(0));
    ASSERT_GT(shipped.width, 0);
    EXPECT_FLOAT_EQ(eng::Label::create("abc", "Missing", 40)->contentSize().width, 3 * 0.6f * 40);
}

}  // namespace
