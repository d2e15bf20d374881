/*
 * Looks up pictures, fonts, particle definitions and sounds by name below one root folder and
 * remembers each answer, failures included, until setRoot starts afresh. A picture goes from
 * picture() through loadPicture and decodeForLookUp to find(), which picks the 1x or the 2x file;
 * its decoded pixels then wait in waiting_ until takePixels hands them over or makeRoomFor drops
 * them. decodeAhead does the decoding early, and the lookup that follows takes its result. What is
 * not found gives a placeholder, an empty path or a default definition, and one warning.
 * waitingLock_ guards waiting_ and waitingBytes_.
 */
#include "engine/assets.hpp"

#include "engine/services.hpp"

#include "asset_file.hpp"
#include "side_by_side.hpp"

#include <algorithm>
#include <functional>
#include <charconv>
#include <cstddef>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "engine/picture.hpp"

namespace eng {

namespace {

namespace fs = std::filesystem;

// Larger placeholders than this are surely a typing error in the table.
constexpr int kLargestPlaceholder = 16384;

// The result is a view into `s`, so it must not outlive that text. Text of nothing but spaces,
// tabs and carriage returns gives an empty view.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Empty fields count: an empty line gives one field, two tabs in a row have an empty field between
// them, and a tab at the end adds one more. The callers' field counts rest on that.
std::vector<std::string_view> splitOnTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// A size field of the placeholder table; an empty string when it is good,
// else what is wrong with it.
std::string readSizeField(std::string_view field, const char* what, int& value) {
    const std::string_view digits = trimmed(field);
    const char* end = digits.data() + digits.size();
    const auto [stop, ec] = std::from_chars(digits.data(), end, value);
    // Checked before the range: from_chars reports a number too big for int with `stop` after its
    // last digit, so "99999999999" passes here and is called too large below, while "12px" stops
    // at the p and fails here.
    if (digits.empty() || ec == std::errc::invalid_argument || stop != end) {
        return std::string(what) + " \"" + std::string(field) + "\" is not a whole number";
    }
    if (ec == std::errc::result_out_of_range || value > kLargestPlaceholder) {
        return std::string(what) + " " + std::string(digits) + " is larger than " + std::to_string(kLargestPlaceholder);
    }
    // A minus sign is parsed, so "-5" gets as far as this and is refused along with 0.
    if (value <= 0) return std::string(what) + " " + std::string(digits) + " is not a positive size";
    return {};
}

// Reads one table line into name and size; returns what is wrong, or nothing.
std::string readPlaceholderLine(std::string_view line, std::string& name, Size& size) {
    const auto fields = splitOnTabs(line);
    if (fields.size() != 3) {
        return "expected 3 tab-separated fields (name, width, height), found " + std::to_string(fields.size());
    }
    name = std::string(trimmed(fields[0]));
    if (name.empty()) return "the picture name is empty";
    int width = 0;
    int height = 0;
    // Both numbers are read into locals first, so `size` is written only when the whole line is
    // good.
    if (auto problem = readSizeField(fields[1], "width", width); !problem.empty()) return problem;
    if (auto problem = readSizeField(fields[2], "height", height); !problem.empty()) return problem;
    size = {static_cast<float>(width), static_cast<float>(height)};
    return {};
}

// "Name" may be Name.ttf or Name.otf; a name that already ends in one of them
// is looked for as it stands first.
std::vector<std::string> fontFileNames(const std::string& name) {
    std::vector<std::string> names{name + ".ttf", name + ".otf"};
    const fs::path extension = fs::path(name).extension();
    // "Title.ttf" gives Title.ttf, Title.ttf.ttf and Title.ttf.otf, in that order. The comparison
    // is by exact letters, so ".TTF" counts as part of the name.
    if (extension == ".ttf" || extension == ".otf") names.insert(names.begin(), name);
    return names;
}

// The folder is the outer loop, so a match in the root wins over one in fonts: with Title.otf in
// the root and Title.ttf in fonts, the former is taken. An empty path means that neither folder
// has it.
fs::path findFont(const FileSource& files, const fs::path& root, const std::string& name) {
    for (const fs::path& folder : {root, root / "fonts"}) {
        for (const std::string& fileName : fontFileNames(name)) {
            if (files.holds(folder / fileName)) return folder / fileName;
        }
    }
    return {};
}

bool isCommentOrBlank(std::string_view line) {
    const std::string_view content = trimmed(line);
    return content.empty() || content.front() == '#';
}

// One line of the 2x set's record: name, width, height, bytes, hash (16 hex digits).
std::string readMadeBesideLine(std::string_view line, std::string& name, MadeBeside& made) {
    // `made` is filled field by field and may be half written when a problem is returned, so a
    // caller may use it only when the answer is empty.
    const auto fields = splitOnTabs(line);
    if (fields.size() != 5) return "expected 5 tab-separated fields, found " + std::to_string(fields.size());
    name = std::string(trimmed(fields[0]));
    if (name.empty()) return "the picture name is empty";
    if (auto problem = readSizeField(fields[1], "width", made.width); !problem.empty()) return problem;
    if (auto problem = readSizeField(fields[2], "height", made.height); !problem.empty()) return problem;
    const std::string_view bytes = trimmed(fields[3]), hash = trimmed(fields[4]);
    const auto [bytesEnd, bytesError] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), made.bytes);
    if (bytes.empty() || bytesError != std::errc{} || bytesEnd != bytes.data() + bytes.size())
        return "byte count \"" + std::string(fields[3]) + "\" is not a whole number";
    const auto [hashEnd, hashError] = std::from_chars(hash.data(), hash.data() + hash.size(), made.hash, 16);
    // The length is checked as well as the parse: "1f" is valid hexadecimal but is refused, so
    // leading zeros must be written out. from_chars takes no "0x" in front.
    if (hash.size() != 16 || hashError != std::errc{} || hashEnd != hash.data() + hash.size())
        return "hash \"" + std::string(fields[4]) + "\" is not 16 hexadecimal digits";
    return {};
}

}  // namespace

// The threshold itself already counts as 2x.
PictureSet pictureSetFor(float pixelsPerDesignUnit) {
    return pixelsPerDesignUnit >= kTwoXFromPixelsPerUnit ? PictureSet::TwoX : PictureSet::OneX;
}

// Folders in the name are kept and only the extension changes: "ui/button.png" is looked for as
// ui/button.qoi inside the 2x folder.
fs::path twoXFileOf(const std::string& name) { return fs::path(kTwoXFolder) / fs::path(name).replace_extension(".qoi"); }

// 64-bit FNV-1a over the bytes. twoXBeside compares the result with the hashes in the record, so a
// change here makes existing records stop matching their 1x files.
std::uint64_t fileHash(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The cast matters: a plain char may be signed, and a byte of 128 or more would then be
    // widened with ones and flip the upper bits of the hash too.
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return hash;
}

namespace {

// Each line of a table file that is not blank or a comment, with its number
// from 1 (a line's Windows ending dropped).
void forEachTableLine(const std::string& text, const std::function<void(const std::string& line, int number)>& take) {
    std::istringstream lines(text);
    std::string line;
    // The number goes up for skipped lines as well, so that a message names the line an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!isCommentOrBlank(line)) take(line, number);
    }
}

}  // namespace

std::map<std::string, MadeBeside, std::less<>> parseMadeBesideTable(const std::string& text,
                                                                    const std::string& fileName) {
    std::map<std::string, MadeBeside, std::less<>> table;
    forEachTableLine(text, [&](const std::string& line, int number) {
        std::string name;
        MadeBeside made;
        const std::string problem = readMadeBesideLine(line, name, made);
        // emplace leaves an existing entry alone, so the first of two lines with one name counts.
        // Getting past this line means a bad line or a repeated name.
        if (problem.empty() && table.emplace(name, made).second) return;
        log("%s:%d: %s", fileName.c_str(), number, problem.empty() ? ("\"" + name + "\" is listed twice").c_str()
                                                                   : problem.c_str());
    });
    return table;
}

std::map<std::string, Size, std::less<>> parsePlaceholderTable(const std::string& text, const std::string& fileName) {
    std::map<std::string, Size, std::less<>> sizes;
    std::map<std::string, int, std::less<>> lineOfName;
    forEachTableLine(text, [&](const std::string& line, int number) {
        std::string name;
        Size size;
        std::string problem = readPlaceholderLine(line, name, size);
        // The first listing wins here too. A refused line is not remembered, so a good line for
        // the same name further down is still taken.
        if (problem.empty() && lineOfName.count(name)) {
            problem = "\"" + name + "\" is already listed on line " + std::to_string(lineOfName[name]);
        }
        if (!problem.empty()) {
            log("%s:%d: %s", fileName.c_str(), number, problem.c_str());
            return;
        }
        sizes.emplace(name, size);
        lineOfName.emplace(name, number);
    });
    return sizes;
}

void Assets::setRoot(std::filesystem::path root) { setRoot(std::move(root), nullptr); }

std::shared_ptr<const FileSource> Assets::files() const { return files_; }

// Everything remembered belongs to the old root and is dropped, warned_ included, so that a file
// missing under the new root is reported again. Handles a caller still holds stay alive, but
// handleOf no longer knows them.
void Assets::setRoot(std::filesystem::path root, std::shared_ptr<const FileSource> files) {
    root_ = std::move(root);
    // Without a source the machine's own folders are read. files_ is therefore not null from here
    // on, and the lookups use it unchecked.
    files_ = files ? std::move(files) : std::make_shared<const FolderFiles>();
    placeholderSizes_.clear();
    pictures_.clear();
    fonts_.clear();
    particles_.clear();
    sounds_.clear();
    warned_.clear();
    decodedAhead_.clear();
    {
        // The entries name their pictures by bare pointer, so the list must be emptied together
        // with the catalogue. List and byte count change under one lock, as they have to agree.
        std::lock_guard lock(waitingLock_);
        waiting_.clear();
        waitingBytes_ = 0;
    }
    const fs::path table = root_ / "placeholders.tsv";
    const SmallFile read = detail::readAssetFile(*files_, table, kLargestPlaceholderTableBytes);
    if (read.read()) {
        placeholderSizes_ = parsePlaceholderTable(read.bytes, table.string());
    } else if (read.refused()) {
        log("warning: placeholder table \"%s\" is %s; every missing picture is drawn %dx%d", table.c_str(),
            read.reason.c_str(), static_cast<int>(kDefaultPlaceholderSize.width),
            static_cast<int>(kDefaultPlaceholderSize.height));
    }
    // Needs root_ and files_ as set above; it clears the old record itself.
    readMadeBeside();
}

Size Assets::placeholderSize(const std::string& name) const {
    const auto found = placeholderSizes_.find(name);
    return found == placeholderSizes_.end() ? kDefaultPlaceholderSize : found->second;
}

// Two lookups of one name give the same object, which handleOf, shownByANode and the waiting list
// rely on, as they compare addresses. A placeholder is kept too, so a file added later is not
// noticed until setRoot.
std::shared_ptr<const CataloguePicture> Assets::picture(const std::string& name) {
    if (const auto found = pictures_.find(name); found != pictures_.end()) return found->second;
    return pictures_.emplace(name, loadPicture(name)).first->second;
}

// What an earlier call left over is dropped first. Names that are empty, already in the catalogue
// or repeated are passed over, since decoding them would be wasted work.
void Assets::decodeAhead(const std::vector<std::string>& names) {
    decodedAhead_.clear();
    std::vector<std::string> wanted;
    for (const std::string& name : names) {
        if (name.empty() || pictures_.count(name) || std::find(wanted.begin(), wanted.end(), name) != wanted.end())
            continue;
        wanted.push_back(name);
    }
    // Sized before the work starts, so that each call writes to its own slot and the vector does
    // not grow underneath them.
    std::vector<Decoded> decoded(wanted.size());
    detail::sideBySide(wanted.size(), [&](std::size_t i) { decoded[i] = find(wanted[i]); });
    // Kept within the waiting pixels' bound; past it, the lookup decodes as it would have.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        kept += decoded[i].image.rgba.size();
        // Stops at the first result that goes over, even if a later one would fit: with a bound of
        // 100 and sizes 60, 30, 20 and 5, only the first two are kept.
        if (kept > waitingPixelBound()) break;
        decodedAhead_.emplace(wanted[i], std::move(decoded[i]));
    }
}

void Assets::forgetDecodedAhead() { decodedAhead_.clear(); }

// The picture's files and pixels: decoded ahead, or now.
Assets::Decoded Assets::decodeForLookUp(const std::string& name) {
    if (name.empty()) return {};
    // Taken out of the map, so a result serves one lookup. The move is needed because mapped() is
    // a reference into the node, and returning it plainly would copy the pixels.
    if (auto ahead = decodedAhead_.extract(name)) return std::move(ahead.mapped());
    return find(name);
}

// Reads only what setRoot wrote (the folder, the record, the set), so it may
// run on several threads at once. The 1x file is read once, for its hash
// and for its pixels.
Assets::Decoded Assets::find(const std::string& name) const {
    Decoded found;
    if (name.empty()) return found;
    const fs::path oneX = root_ / name;
    const bool oneXPresent = files_->holds(oneX);
    std::string oneXBytes, oneXError;
    const bool oneXRead = readPictureFile(*files_, oneX, oneXBytes, oneXError);
    // Three cases: with no 1x file the 2x needs only its record and its file; a 1x that was read
    // must match the record; and with a 1x that is there but cannot be read, the match cannot be
    // checked, so no 2x is used.
    if (oneXPresent) found.oneX = oneX;
    if (!oneXPresent) found.twoX = twoXBeside(name, nullptr);
    else if (oneXRead) found.twoX = twoXBeside(name, &oneXBytes);
    // With the 1x set in use and a 1x file present, the 2x is not decoded here, but its path stays
    // in the result for a later takePixels.
    if (!found.twoX.empty() && (decodeSet_ == PictureSet::TwoX || !oneXPresent)) {
        // This cannot miss: twoXBeside gives a path only for names in the record.
        const MadeBeside& made = madeBeside_.find(name)->second;
        found.ok = decodePicture(*files_, found.twoX, found.image, found.error);
        // A record of 100x50 asks for a 2x image of 200x100. loadPicture halves these numbers and
        // relies on getting the 1x size back exactly.
        if (found.ok && found.image.width == 2 * made.width && found.image.height == 2 * made.height) {
            found.twoXDecoded = true;
            return found;
        }
        found.twoXProblem = found.ok ? "is " + std::to_string(found.image.width) + "x" +
                                           std::to_string(found.image.height) + ", not twice its 1x file's " +
                                           std::to_string(made.width) + "x" + std::to_string(made.height)
                                     : found.error;
        // A 2x file that does not decode at its size is not drawn; the 1x is.
        found.twoX.clear();
        // The rejected pixels go before the 1x is tried, and the cleared path keeps the picture
        // from offering this 2x file later.
        found.image = {};
        found.ok = false;
    }
    if (!oneXRead) {
        // Without a 1x file, a 2x file that would not decode says why.
        if (found.error.empty()) found.error = oneXError;
        return found;
    }
    found.ok = decodePictureBytes(oneXBytes, found.image, found.error);
    return found;
}

// Our 2x picture of the name, when the record has it, its file is there and
// the 1x file in the folder is the one it was made beside (`oneXBytes`, its
// bytes; null when there is no 1x file at all); else an empty path.
fs::path Assets::twoXBeside(const std::string& name, const std::string* oneXBytes) const {
    const auto made = madeBeside_.find(name);
    if (made == madeBeside_.end()) return {};
    const fs::path twoX = root_ / twoXFileOf(name);
    if (!files_->holds(twoX)) return {};
    if (!oneXBytes) return twoX;
    // The byte count is compared first, which spares hashing a file whose size already differs.
    if (oneXBytes->size() != made->second.bytes || fileHash(*oneXBytes) != made->second.hash) return {};
    return twoX;
}

void Assets::readMadeBeside() {
    // Cleared before reading, so that a root without a usable record does not go on with the
    // previous root's.
    madeBeside_.clear();
    const fs::path table = root_ / kTwoXFolder / kMadeBesideTable;
    const SmallFile read = detail::readAssetFile(*files_, table, kLargestMadeBesideTableBytes);
    if (read.read()) {
        madeBeside_ = parseMadeBesideTable(read.bytes, table.string());
    } else if (read.refused()) {
        log("warning: the 2x set's record \"%s\" is %s; drawing the 1x pictures", table.c_str(), read.reason.c_str());
    }
}

// Makes a picture from find()'s result, or a placeholder of the size placeholderSize gives. The
// pixels go to the waiting list and are not part of the picture itself.
std::shared_ptr<const CataloguePicture> Assets::loadPicture(const std::string& name) {
    Decoded found = decodeForLookUp(name);
    if (!found.twoXProblem.empty()) {
        warnOnce("picture-2x:" + name, "warning: picture \"" + name + "\"'s 2x file " + found.twoXProblem +
                                           "; drawing its 1x file");
    }
    if (found.ok) {
        // A picture's size is in 1x pixels whichever file was decoded: a 200x100 image from the 2x
        // file makes a 100x50 picture.
        const int scale = found.twoXDecoded ? 2 : 1;
        // Without a 1x file the 2x path serves as the picture's path, because takePixels treats a
        // picture with an empty one as a placeholder.
        const fs::path& path = found.oneX.empty() ? found.twoX : found.oneX;
        auto picture = std::make_shared<const CataloguePicture>(
            CataloguePicture{name, path, found.image.width / scale, found.image.height / scale, false, files_, found.twoX});
        // The pixels are filed under the file they came from, so that a request for the other set
        // is not answered with them.
        keepWaiting(*picture, found.twoXDecoded ? found.twoX : path, std::move(found.image));
        return picture;
    }
    const std::string error = found.error;
    const Size size = placeholderSize(name);
    auto picture = std::make_shared<const CataloguePicture>(
        CataloguePicture{name, {}, static_cast<int>(size.width), static_cast<int>(size.height), true, nullptr});
    // An absent file is told from a damaged one by the text of the reason, so this depends on the
    // exact wording of kNotFound.
    const bool missing = name.empty() || error == detail::kNotFound;
    const std::string what = missing ? "not found" : "cannot be read (" + error + ")";
    warnOnce("picture:" + name, "warning: picture \"" + name + "\" " + what + "; drawing a " +
                                    std::to_string(picture->width) + "x" + std::to_string(picture->height) +
                                    " placeholder");
    return picture;
}

// Gives the shared handle for a picture known only by reference. The address is compared because
// another picture may bear the same name, such as one kept from before a setRoot; that one gets
// null.
std::shared_ptr<const CataloguePicture> Assets::handleOf(const CataloguePicture& picture) const {
    const auto found = pictures_.find(picture.name);
    if (found == pictures_.end() || found->second.get() != &picture) return nullptr;
    return found->second;
}

// --- pixels waiting for a renderer -----------------------------------------

void Assets::keepWaiting(const CataloguePicture& picture, const fs::path& file, Image image) {
    const std::size_t bytes = image.rgba.size();
    // An image larger than the bound would push out all the others and still not fit. Its pixels
    // are let go, and takePixels decodes the file again when asked.
    if (bytes > waitingPixelBound()) return;
    std::lock_guard lock(waitingLock_);
    makeRoomFor(bytes);
    // Only the address is stored; a handle here would raise the use_count that shownByANode goes
    // by.
    waiting_.push_back({&picture, file, std::move(image)});
    waitingBytes_ += bytes;
}

// Called with the lock held, on the thread that looks pictures up (the only
// one that changes which nodes hold which picture).
void Assets::makeRoomFor(std::size_t bytes) {
    const std::size_t bound = waitingPixelBound();
    // With a bound of 100, 90 bytes waiting and 20 to come, at least 10 have to go.
    const auto full = [&] { return waitingBytes_ + bytes > bound; };
    const auto drop = [&](std::size_t i) {
        waitingBytes_ -= waiting_[i].image.rgba.size();
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    };
    // First what no node can ask to draw, then the oldest.
    for (std::size_t i = 0; i < waiting_.size() && full();) {
        // The index moves on only when nothing was dropped, as erase brings the next entry to the
        // same place.
        if (shownByANode(*waiting_[i].picture)) ++i;
        else drop(i);
    }
    while (!waiting_.empty() && full()) drop(0);
}

bool Assets::shownByANode(const CataloguePicture& picture) const {
    const auto found = pictures_.find(picture.name);
    // The catalogue's own handle is one; any other is a node's.
    return found != pictures_.end() && found->second.get() == &picture && found->second.use_count() > 1;
}

// Hands waiting pixels over once; a second request for them finds nothing, and takePixels then
// decodes the file.
bool Assets::takeWaitingPixels(const CataloguePicture& picture, Image& image, PictureSet set) {
    std::lock_guard lock(waitingLock_);
    const fs::path& file = picture.file(set);
    const auto found = std::find_if(waiting_.begin(), waiting_.end(),
                                    [&](const Waiting& w) { return w.picture == &picture && w.file == file; });
    if (found == waiting_.end()) return false;
    image = std::move(found->image);
    // Counted from `image`, because the pixels have just been moved out of the entry.
    waitingBytes_ -= image.rgba.size();
    waiting_.erase(found);
    return true;
}

// Tries the waiting pixels first, then the file. A picture carries the source it was found
// through, so it is still read from there after setRoot has changed files_.
bool Assets::takePixels(const CataloguePicture& picture, Image& image, std::string& error, PictureSet set) {
    if (picture.placeholder || picture.path.empty()) {
        error = "a placeholder has no pixels";
        return false;
    }
    if (takeWaitingPixels(picture, image, set)) return true;
    if (!picture.files) return decodePicture(picture.file(set), image, error);
    return decodePicture(*picture.files, picture.file(set), image, error);
}

// Limits the waiting pixels and also those decodeAhead keeps, each counted by itself.
std::size_t Assets::waitingPixelBound() const {
    return decodeSet_ == PictureSet::TwoX ? kTwoXWaitingPixelBytes : kWaitingPixelBytes;
}

std::size_t Assets::waitingPixelBytes() const {
    std::lock_guard lock(waitingLock_);
    return waitingBytes_;
}

// An empty path stands for the built-in font. It is remembered as well, so a missing font is not
// searched for at every call.
std::filesystem::path Assets::font(const std::string& name) {
    if (const auto found = fonts_.find(name); found != fonts_.end()) return found->second;
    const fs::path file = name.empty() ? fs::path{} : findFont(*files_, root_, name);
    if (file.empty()) warnOnce("font:" + name, "warning: font \"" + name + "\" not found; using the built-in font");
    return fonts_.emplace(name, file).first->second;
}

// Forgets the remembered answer and searches again, which notices a font file that has come or
// gone since. A warning already given is not repeated, as warned_ keeps its entry.
std::filesystem::path Assets::lookUpFontAgain(const std::string& name) {
    fonts_.erase(name);
    return font(name);
}

// The caller gets a definition even when the file cannot be read: a default-constructed one,
// remembered under the same name, so the file is not tried again until setRoot.
std::shared_ptr<const ParticleDefinition> Assets::particle(const std::string& file) {
    if (const auto found = particles_.find(file); found != particles_.end()) return found->second;
    ParticleDefinition definition;
    std::string error;
    const SmallFile read = file.empty() ? SmallFile{} : detail::readAssetFile(*files_, root_ / file, kLargestParticleFileBytes);
    const std::string quoted = "warning: particle definition \"" + file + "\"";
    const std::string fallBack = "; using the built-in sparkle";
    if (read.status == SmallFile::Status::Missing) {
        warnOnce("particle:" + file, quoted + " not found" + fallBack);
    } else if (!read.read()) {
        warnOnce("particle:" + file, quoted + " is damaged (" + read.reason + ")" + fallBack);
    } else if (!parseParticleDefinition(read.bytes, definition, error)) {
        warnOnce("particle:" + file, quoted + " is damaged (" + error + ")" + fallBack);
    }
    return particles_.emplace(file, std::make_shared<const ParticleDefinition>(definition)).first->second;
}

std::filesystem::path Assets::sound(const std::string& file) {
    if (const auto found = sounds_.find(file); found != sounds_.end()) return found->second;
    fs::path path = root_ / file;
    // The empty name is tested by itself, since root_ with nothing added leads to the folder and
    // not to a sound.
    if (file.empty() || !files_->holds(path)) {
        path.clear();
        warnOnce("sound:" + file, "warning: sound \"" + file + "\" not found; playing nothing");
    }
    return sounds_.emplace(file, path).first->second;
}

// `what` is the name with its kind in front, so a font and a sound of the same name are each
// reported.
void Assets::warnOnce(const std::string& what, const std::string& message) {
    if (!warned_.emplace(what, true).second) return;
    // Passed as an argument and not as the format, because a file name may hold a percent sign.
    log("%s", message.c_str());
}

Assets& assets() { return services().assets; }

}  // namespace eng
