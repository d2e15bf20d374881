// The font rasteriser is compiled here with its rectangle packer, both with
// internal linkage: nothing outside this file calls them, and another part of
// the engine may compile the packer for itself.
// Static, their unused functions would be warned about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
// It asserts on formats it does not read; a damaged font must not stop the
// game, and the checks before it refuse those fonts anyway.
#define STBTT_assert(x) ((void)0)
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "font_face.hpp"
#include "font_check.hpp"

#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/assets.hpp"
#include "engine/services.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/text.hpp"

namespace eng {
namespace fs = std::filesystem;

namespace detail {

struct FontFace::Info {
    stbtt_fontinfo font{};
};

struct GlyphPacker::Context {
    stbtt_pack_context pack{};
    bool ready = false;
};

namespace {

// No font the game could use is larger; a bigger file is refused unread.
constexpr std::size_t kLargestFontFileBytes = 32u << 20;

// A file in the asset folder is read through the catalogue's source (a
// phone's packed files); any other (a font a test chooses, the source
// tree's fallback) from the machine's files.
std::shared_ptr<const FileSource> sourceOf(const fs::path& file) {
    const fs::path& root = assets().root();
    const fs::path inside = file.lexically_relative(root);
    const bool inRoot = !root.empty() && !inside.empty() && *inside.begin() != "..";
    return inRoot ? assets().files() : std::make_shared<const FolderFiles>();
}

bool readFontFile(const fs::path& file, std::string& bytes, std::string& error) {
    SmallFile read = sourceOf(file)->read(file, kLargestFontFileBytes);
    if (!read.read()) {
        error = read.status == SmallFile::Status::Missing ? "not found" : read.reason;
        return false;
    }
    bytes = std::move(read.bytes);
    return true;
}

struct Fallback {
    fs::path chosen;      // set by a test; empty: search
    fs::path searchedIn;  // the asset folder the last search looked in
    fs::path found;
    bool searched = false;
};

// What a file looked like when it was read: a face is read again when it changes.
struct FileStamp {
    bool present = false;
    std::uintmax_t size = 0;
    fs::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const fs::path& file) {
    std::error_code ec;
    FileStamp stamp;
    stamp.size = fs::file_size(file, ec);
    if (ec) return {};
    stamp.written = fs::last_write_time(file, ec);
    stamp.present = !ec;
    return stamp;
}

struct Loaded {
    std::shared_ptr<const FontFace> face;  // null: the file cannot be used
    FileStamp stamp;
};

struct Registry {
    std::mutex lock;
    std::map<fs::path, Loaded> faces;
    std::set<fs::path> warned;
    Fallback fallback;
    std::uint64_t nextSerial = 1;
};

Registry& registry() { return services().part<Registry>(); }

#ifdef ENGINE_SOURCE_FALLBACK_FONT
bool isFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}
#endif

fs::path searchFallback(Fallback& f) {
    if (!f.chosen.empty()) return f.chosen;
    const fs::path& root = assets().root();
    if (f.searched && f.searchedIn == root) return f.found;
    f.searched = true;
    f.searchedIn = root;
    f.found.clear();
    if (assets().files()->holds(root / kFallbackFontFile)) f.found = root / kFallbackFontFile;
#ifdef ENGINE_SOURCE_FALLBACK_FONT
    else if (isFile(ENGINE_SOURCE_FALLBACK_FONT)) f.found = ENGINE_SOURCE_FALLBACK_FONT;
#endif
    return f.found;
}

}  // namespace

FontFace::~FontFace() = default;

std::shared_ptr<const FontFace> FontFace::load(const fs::path& file, std::uint64_t serial, std::string& error) {
    std::shared_ptr<FontFace> face(new FontFace);
    face->serial_ = serial;
    if (!readFontFile(file, face->bytes_, error)) return nullptr;
    const std::size_t size = face->bytes_.size();
    if (!checkFont(face->bytes_, face->tables_, error)) return nullptr;
    face->bytes_.resize(size + kFontReadSlack, '\0');
    const auto* data = reinterpret_cast<const unsigned char*>(face->bytes_.data());
    face->info_ = std::make_unique<Info>();
    stbtt_fontinfo& font = face->info_->font;
    if (!stbtt_InitFont(&font, data, static_cast<int>(face->tables_.start)) ||
        font.numGlyphs != face->tables_.glyphCount) {
        error = "lacks the tables of a TrueType font";
        return nullptr;
    }
    if (!face->tables_.pairPositionsSound) font.gpos = 0;
    VerticalMetrics& v = face->vertical_;
    stbtt_GetFontVMetrics(&font, &v.ascent, &v.descent, &v.lineGap);
    if (v.ascent - v.descent <= 0) {
        error = "has no height";
        return nullptr;
    }
    return face;
}

namespace {

// The face of a file, read when it was not read before, or when `again`
// and the file changed since. Called with the registry's lock held.
std::shared_ptr<const FontFace> open(Registry& r, const fs::path& file, bool again) {
    auto it = r.faces.find(file);
    if (it != r.faces.end() && !again) return it->second.face;
    const FileStamp stamp = stampOf(file);
    if (it != r.faces.end() && it->second.stamp == stamp) return it->second.face;
    std::string error;
    auto face = FontFace::load(file, r.nextSerial++, error);
    r.faces.insert_or_assign(file, Loaded{std::move(face), stamp});
    const Loaded& loaded = r.faces.at(file);
    if (!loaded.face && r.warned.insert(file).second)
        log("warning: font file \"%s\" %s; using the fallback font", file.c_str(), error.c_str());
    return loaded.face;
}

std::shared_ptr<const FontFace> findFace(const fs::path& file, bool again) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    if (!file.empty())
        if (auto face = open(r, file, again)) return face;
    if (again) r.fallback.searched = false;
    const fs::path fallback = searchFallback(r.fallback);
    auto face = fallback.empty() ? nullptr : open(r, fallback, again);
    if (!face && r.warned.insert("").second) log("warning: no fallback font can be read; text is not drawn");
    return face;
}

}  // namespace

std::shared_ptr<const FontFace> FontFace::find(const fs::path& file) { return findFace(file, false); }

void FontFace::lookUpAgain(const fs::path& file) { findFace(file, true); }

float FontFace::scaleForEm(float emPixels) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, emPixels); }

int FontFace::glyphIndex(char32_t codePoint) const {
    // The map's glyph numbers are 32 bits wide: the largest read as negative ones.
    const int glyph = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codePoint));
    return glyph >= 0 && glyph < tables_.glyphCount ? glyph : 0;
}

bool FontFace::drawable(char32_t codePoint) const {
    return usableGlyph(tables_, stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codePoint)));
}

int FontFace::advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
    return advance;
}

int FontFace::kerning(int left, int right) const { return stbtt_GetGlyphKernAdvance(&info_->font, left, right); }

GlyphPacker::GlyphPacker(int side)
    : side_(side),
      coverage_(static_cast<std::size_t>(side) * static_cast<std::size_t>(side)),
      context_(std::make_unique<Context>()) {
    // One texel of padding keeps a neighbour out of a glyph sampled with filtering.
    context_->ready = stbtt_PackBegin(&context_->pack, coverage_.data(), side, side, 0, 1, nullptr) != 0;
    if (context_->ready) stbtt_PackSetOversampling(&context_->pack, 1, 1);
}

GlyphPacker::~GlyphPacker() {
    if (context_->ready) stbtt_PackEnd(&context_->pack);
}

void GlyphPacker::pack(const FontFace& face, float emPixels, std::span<const int> codePoints,
                       std::span<PackedGlyph> out) {
    for (PackedGlyph& g : out) g = {};
    if (!context_->ready || codePoints.empty()) return;
    // An advance no glyph has marks the ones the packer found no room for.
    constexpr float kUnpacked = -1e30f;
    std::vector<stbtt_packedchar> chars(codePoints.size());
    for (auto& c : chars) c.xadvance = kUnpacked;
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(emPixels);
    range.array_of_unicode_codepoints = const_cast<int*>(codePoints.data());
    range.num_chars = static_cast<int>(codePoints.size());
    range.chardata_for_range = chars.data();
    const auto* data = reinterpret_cast<const unsigned char*>(face.bytes().data());
    stbtt_PackFontRanges(&context_->pack, data, 0, &range, 1);
    for (std::size_t i = 0; i < chars.size() && i < out.size(); ++i) {
        const stbtt_packedchar& c = chars[i];
        if (c.xadvance == kUnpacked) continue;
        // With no oversampling the offsets are whole pixels.
        out[i] = {true, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0, static_cast<int>(std::lround(c.xoff)),
                  static_cast<int>(std::lround(c.yoff))};
    }
}

}  // namespace detail

void setFallbackFont(std::filesystem::path file) {
    detail::Registry& r = detail::registry();
    std::lock_guard guard(r.lock);
    r.faces.erase(file);
    r.warned.erase(file);
    r.warned.erase("");
    r.fallback = {};
    r.fallback.chosen = std::move(file);
}

void lookUpFontFileAgain(const std::filesystem::path& file) { detail::FontFace::lookUpAgain(file); }

std::filesystem::path fallbackFont() {
    detail::Registry& r = detail::registry();
    std::lock_guard guard(r.lock);
    return detail::searchFallback(r.fallback);
}

}  // namespace eng
