#pragma once
// The asset catalogue: pictures, fonts and particle definitions are looked up
// by file name in one asset folder and loaded once. A missing or damaged
// asset is never an error: it is replaced by a placeholder or a built-in
// default, with one warning per name.
//
// Lifetime: pictures and particle definitions are handed out as shared
// handles, and a node keeps the ones it was made with for as long as it
// lives. Pointing the catalogue at a folder (setRoot, again or for the first
// time) applies to what is looked up after it: nodes made before keep their
// pictures, sizes and effects, and nodes made after get the new folder's.
//
// Files: the catalogue reads through a file source (engine/file_source.hpp),
// the machine's files unless a host names another with its folder: a
// phone's packed files are read in place. Every path the catalogue hands
// out (a picture's, a font's, a sound's) is the folder joined with the name,
// for the same source to read, or the host to open (a sound).
//
// Pixels: a picture is decoded when it is first looked up, so one whose
// pixels do not decode is a placeholder from the start, at the placeholder's
// size. The decoded pixels wait in the catalogue for a renderer to take them
// (takePixels), so a picture is decoded once, not once to check it and again
// to draw it. What waits is bounded (waitingPixelBound): past it, pixels of
// pictures no node shows go first, then the oldest; a picture whose pixels
// were dropped is decoded again when a renderer takes it.
//
// Two sets: beside each picture at its listed size (1x) the folder may hold
// one of twice its pixels (2x, in the folder "2x"), for screens that show
// more pixels per design unit. A 2x picture is ours only beside the 1x file
// it was made beside: "2x/made_beside.tsv" records that file (its size,
// byte count and hash), and a 1x file that differs (a studio's own dropped
// in by name) has no 2x, so it wins at every density. Either way a
// picture's size is its 1x size: only the pixels a renderer takes differ.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/file_source.hpp"
#include "engine/particle_definition.hpp"
#include "engine/picture.hpp"

namespace eng {

// The set of pictures drawn: at their listed size, or at twice it.
enum class PictureSet { OneX, TwoX };
// The output pixels per design unit from which the 2x set is drawn: below
// it a 2x picture would be shrunk by more than it gains.
inline constexpr float kTwoXFromPixelsPerUnit = 1.25f;
PictureSet pictureSetFor(float pixelsPerDesignUnit);
// Pixels per unit of a picture's size in a set.
inline int scaleOf(PictureSet set) { return set == PictureSet::TwoX ? 2 : 1; }

// The 2x set's folder inside the asset folder, and its record of the 1x files.
inline constexpr const char* kTwoXFolder = "2x";
inline constexpr const char* kMadeBesideTable = "made_beside.tsv";
// The 2x picture of a name, inside the asset folder: "main_Bg.png" has
// "2x/main_Bg.qoi". The set is ours alone, so it is in the format that
// decodes fastest: a tablet's first screen has four times the pixels to decode.
std::filesystem::path twoXFileOf(const std::string& name);

struct CataloguePicture {
    CataloguePicture() = default;
    CataloguePicture(std::string name, std::filesystem::path path, int width, int height, bool placeholder,
                     std::shared_ptr<const FileSource> files = nullptr, std::filesystem::path twoXPath = {})
        : name(std::move(name)), path(std::move(path)), width(width), height(height), placeholder(placeholder),
          files(std::move(files)), twoXPath(std::move(twoXPath)) {}

    std::string name;            // the file name asked for
    std::filesystem::path path;  // the file it was read from; empty for a placeholder
    int width = 0;               // its size: its 1x file's
    int height = 0;
    bool placeholder = false;
    // What the file is read through when its pixels are decoded again.
    std::shared_ptr<const FileSource> files = nullptr;
    // Our 2x picture made beside `path`, empty when there is none. Where the
    // folder has no 1x file of the name (a package of the 2x set alone),
    // `path` is the 2x file too.
    std::filesystem::path twoXPath;

    // The file whose pixels a renderer draws in a set, and their pixels per unit of the size.
    const std::filesystem::path& file(PictureSet set) const {
        return set == PictureSet::TwoX && !twoXPath.empty() ? twoXPath : path;
    }
    int scaleIn(PictureSet set) const { return !twoXPath.empty() && file(set) == twoXPath ? 2 : 1; }
    // The set whose file is drawn when `set` is asked for.
    PictureSet setDrawn(PictureSet set) const { return scaleIn(set) == 2 ? PictureSet::TwoX : PictureSet::OneX; }
};

// One line of the 2x set's record: the 1x file a 2x picture was made beside.
struct MadeBeside {
    int width = 0;
    int height = 0;
    std::uintmax_t bytes = 0;
    std::uint64_t hash = 0;  // FNV-1a, 64 bits, of the file's bytes
};
std::uint64_t fileHash(const std::string& bytes);

// Decoded pixels the catalogue keeps for a renderer to take, at the most:
// eight full-window pictures of 1024 x 768. While the catalogue decodes the
// 2x set the bound is twice this (waitingPixelBound): a screen's pictures
// decoded ahead at its build must all wait for its first frame, not be
// decoded once more at their lookup and again at the draw, and the most
// that waits on a walk through every screen is the main menu's 38.8 MiB
// (three full-window pictures of 12 MiB each). It is no larger, since
// pixels no renderer takes (a screen left before it was drawn) wait until
// room is needed.
inline constexpr std::size_t kWaitingPixelBytes = 24u << 20;
inline constexpr std::size_t kTwoXWaitingPixelBytes = 2 * kWaitingPixelBytes;
// A particle definition file larger than this is damaged; the game's are a few KiB.
inline constexpr std::size_t kLargestParticleFileBytes = 1u << 20;
// So is a placeholder table larger than this (the game's has a few hundred lines).
inline constexpr std::size_t kLargestPlaceholderTableBytes = 1u << 20;
// And the 2x set's record (the game's has a few hundred lines).
inline constexpr std::size_t kLargestMadeBesideTableBytes = 1u << 20;

class Assets {
public:
    // Points the catalogue at a folder and reads its "placeholders.tsv" (lines
    // of: picture name, width, height, separated by tabs; '#' starts a comment).
    // The catalogue forgets what it loaded and warned about; handles given out
    // before stay valid and keep what they hold.
    void setRoot(std::filesystem::path root);
    // The same, the folder read through `files` (null: the machine's files).
    void setRoot(std::filesystem::path root, std::shared_ptr<const FileSource> files);
    const std::filesystem::path& root() const { return root_; }
    // The source the folder is read through (on the thread that looks
    // things up; a picture keeps its own for other threads).
    std::shared_ptr<const FileSource> files() const;

    // The set the window draws, so that a picture looked up from now on is
    // decoded in it (the director says, from its window and renderer). A
    // renderer drawing another set decodes that one when it takes the pixels.
    void decodeFor(PictureSet set) { decodeSet_ = set; }
    PictureSet decodeSet() const { return decodeSet_; }

    // The picture; the same object for every call with the same name until the next setRoot.
    std::shared_ptr<const CataloguePicture> picture(const std::string& name);
    // Every picture looked up since the last setRoot, by name.
    const std::map<std::string, std::shared_ptr<const CataloguePicture>, std::less<>>& pictures() const {
        return pictures_;
    }
    // Decodes, side by side, the pictures of these names that are not looked
    // up yet, for the lookups that follow: a screen that is about to look up
    // many pictures one after another has them decoded at once. A lookup
    // then takes what was decoded here (and says what it would have said);
    // nothing else changes. Bounded like the waiting pixels; what is not
    // looked up is dropped by forgetDecodedAhead or the next call.
    void decodeAhead(const std::vector<std::string>& names);
    void forgetDecodedAhead();

    // The catalogue's own handle of this very picture, for a renderer that
    // keeps pictures beyond a frame: its waiting pixels are found by it. Null
    // for a picture that is not the catalogue's (one looked up before the
    // last setRoot, or made elsewhere), which has no pixels waiting.
    std::shared_ptr<const CataloguePicture> handleOf(const CataloguePicture& picture) const;

    // Hands a picture's pixels to a renderer: the ones decoded when it was
    // looked up, which the catalogue then forgets, or, when those were
    // dropped or already taken, the file decoded afresh. False, with the
    // reason in `error`, for a placeholder or a file that no longer decodes.
    // Safe to call from several threads at once (these two calls only).
    // `set` chooses the file (CataloguePicture::file).
    bool takePixels(const CataloguePicture& picture, Image& image, std::string& error,
                    PictureSet set = PictureSet::OneX);
    // Only the pixels decoded when the picture was looked up, if they still
    // wait and are of the set's file; false, and nothing decoded, otherwise.
    bool takeWaitingPixels(const CataloguePicture& picture, Image& image, PictureSet set = PictureSet::OneX);
    // Bytes of decoded pixels waiting to be taken, and the most that may wait now.
    std::size_t waitingPixelBytes() const;
    std::size_t waitingPixelBound() const;

    // The font file for a font name ("Name" finds Name.ttf in the folder or its
    // fonts/ subfolder); an empty path means "use the built-in default". The
    // answer is kept until the name is looked up again.
    std::filesystem::path font(const std::string& name);
    // Looks the name up in the folder again, and keeps the new answer; a name
    // still missing is not warned about again.
    std::filesystem::path lookUpFontAgain(const std::string& name);

    std::shared_ptr<const ParticleDefinition> particle(const std::string& file);

    // The path of a sound file, or an empty path when it is missing (logged once).
    std::filesystem::path sound(const std::string& file);

    // The size a missing picture is given.
    Size placeholderSize(const std::string& name) const;

private:
    // What a lookup finds of a name: its files and the pixels of one of them.
    struct Decoded {
        bool ok = false;
        Image image;
        std::string error;
        std::filesystem::path oneX;  // the 1x file, empty when the folder has none
        std::filesystem::path twoX;  // our 2x beside it, empty when there is none
        bool twoXDecoded = false;    // the image is the 2x file's
        std::string twoXProblem;     // why the 2x file beside it is not drawn, when it is not
    };
    struct Waiting {
        const CataloguePicture* picture;  // one of pictures_, which keeps it alive while it waits
        std::filesystem::path file;       // the file the pixels are of
        Image image;
    };

    void warnOnce(const std::string& what, const std::string& message);
    std::shared_ptr<const CataloguePicture> loadPicture(const std::string& name);
    Decoded decodeForLookUp(const std::string& name);
    Decoded find(const std::string& name) const;
    std::filesystem::path twoXBeside(const std::string& name, const std::string* oneXBytes) const;
    void readMadeBeside();
    void keepWaiting(const CataloguePicture& picture, const std::filesystem::path& file, Image image);
    void makeRoomFor(std::size_t bytes);
    bool shownByANode(const CataloguePicture& picture) const;

    std::filesystem::path root_;
    std::shared_ptr<const FileSource> files_ = std::make_shared<const FolderFiles>();
    std::map<std::string, Size, std::less<>> placeholderSizes_;
    std::map<std::string, MadeBeside, std::less<>> madeBeside_;  // the 2x set's record, by picture name
    PictureSet decodeSet_ = PictureSet::OneX;
    std::map<std::string, std::shared_ptr<const CataloguePicture>, std::less<>> pictures_;
    std::map<std::string, std::filesystem::path, std::less<>> fonts_;
    std::map<std::string, std::shared_ptr<const ParticleDefinition>, std::less<>> particles_;
    std::map<std::string, std::filesystem::path, std::less<>> sounds_;
    std::map<std::string, bool, std::less<>> warned_;
    std::map<std::string, Decoded, std::less<>> decodedAhead_;  // by name, until looked up

    mutable std::mutex waitingLock_;  // guards the two below
    std::deque<Waiting> waiting_;     // oldest first
    std::size_t waitingBytes_ = 0;
};

inline constexpr Size kDefaultPlaceholderSize{64, 64};

// Reads a placeholder table; bad lines are reported as "FILE:LINE: ..." and skipped.
std::map<std::string, Size, std::less<>> parsePlaceholderTable(const std::string& text, const std::string& fileName);
// Reads the 2x set's record (lines of: name, width, height, bytes, hash as 16
// hexadecimal digits, separated by tabs); bad lines are reported so and skipped.
std::map<std::string, MadeBeside, std::less<>> parseMadeBesideTable(const std::string& text,
                                                                    const std::string& fileName);

Assets& assets();

}  // namespace eng
