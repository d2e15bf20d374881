// Fonts: any file, as the fallback font (what every placeholder's name and
// every label falls back to) and as a label's own font, is refused with a
// warning or measured, laid out and rasterised for every string the game
// draws, within bounds: every glyph inside its page, every size finite, no
// more glyphs than code points, and a refused font measured by the estimate.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/text.hpp"
#include "fuzz_check.hpp"
#include "fuzz_files.hpp"

namespace {

// The clock, the score and its pop-up, the hint count, the empty score
// label, and picture names as placeholders write them.
constexpr const char* kGameStrings[] = {"+10",          "02:00:00",        "03:00",         "0123456789",
                                        " ",            "150",             "Main_Bg2.png",  "Level_1_Bg.png",
                                        "Comp_Time.png"};
// The labels' sizes at the window sizes the game meets, and a placeholder name's smallest.
constexpr int kPixelSizes[] = {4, 30, 70};

// Warnings about fonts (not, say, a glyph atlas filled by huge glyphs).
int warnings = 0;

void checkLayout(const eng::GlyphAtlas& atlas, const eng::TextLayout& layout, std::string_view text) {
    FUZZ_CHECK(layout.quads.size() <= text.size());
    FUZZ_CHECK(std::isfinite(layout.size.width) && std::isfinite(layout.size.height));
    FUZZ_CHECK(layout.size.width >= 0 && layout.size.height >= 0);
    for (const eng::GlyphQuad& q : layout.quads) {
        FUZZ_CHECK(q.page >= 0 && q.page < atlas.pageCount());
        const eng::GlyphPage page = atlas.page(q.page);
        FUZZ_CHECK(q.texX >= 0 && q.texY >= 0);
        FUZZ_CHECK(q.texX + (q.x1 - q.x0) <= page.width && q.texY + (q.y1 - q.y0) <= page.height);
        FUZZ_CHECK(q.x1 >= q.x0 && q.y1 >= q.y0);
    }
}

// Draws every string at every size, as the game's frames would.
bool drawsAnything(const std::filesystem::path& font) {
    eng::GlyphAtlas atlas;
    eng::TextLayout layout;
    std::vector<eng::PlacedGlyph> placed;
    bool drew = false;
    for (int pixels : kPixelSizes) {
        for (std::string_view text : kGameStrings) {
            atlas.layout(font, pixels, text, layout);
            checkLayout(atlas, layout, text);
            eng::placeText(layout, static_cast<float>(pixels), {100, 100}, 1, 1, 0, placed);
            FUZZ_CHECK(placed.size() == layout.quads.size());
            drew = drew || !layout.quads.empty();
            const eng::Size size = eng::measureText(font, static_cast<float>(pixels), text);
            FUZZ_CHECK(std::isfinite(size.width) && std::isfinite(size.height));
        }
    }
    return drew;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](std::string_view line) {
        warnings += line.find("warning") != std::string_view::npos && line.find("font") != std::string_view::npos;
    });
    eng::assets().setRoot(fuzz::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratchFolder() / "font.ttf";
    fuzz::writeBytes(file, data, size);
    // Chosen as the fallback, the file is read afresh for this input.
    eng::setFallbackFont(file);
    warnings = 0;

    const bool drew = drawsAnything({});
    const bool refused = warnings > 0;
    // A font is either refused, once, or used with no word at all.
    FUZZ_CHECK(warnings <= 2);  // the file, then that there is no fallback
    if (refused) {
        FUZZ_CHECK(!drew);
        FUZZ_CHECK(eng::measureText({}, 20, "abcd") == (eng::Size{0.55f * 20 * 4, 20}));
    }
    // The same file named as a label's font is the same face, or the same refusal.
    const int before = warnings;
    FUZZ_CHECK(drawsAnything(file) == drew);
    FUZZ_CHECK(warnings == before);
    return 0;
}
