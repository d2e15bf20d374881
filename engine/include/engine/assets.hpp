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
// Pixels: a picture is decoded when it is first looked up, so one whose
// pixels do not decode is a placeholder from the start, at the placeholder's
// size. The decoded pixels wait in the catalogue for a renderer to take them
// (takePixels), so a picture is decoded once, not once to check it and again
// to draw it. What waits is bounded (kWaitingPixelBytes): past it, pixels of
// pictures no node shows go first, then the oldest; a picture whose pixels
// were dropped is decoded again when a renderer takes it.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/particle_definition.hpp"
#include "engine/picture.hpp"

namespace eng {

struct CataloguePicture {
    std::string name;            // the file name asked for
    std::filesystem::path path;  // the file it was read from; empty for a placeholder
    int width = 0;
    int height = 0;
    bool placeholder = false;
};

// Decoded pixels the catalogue keeps for a renderer to take, at the most:
// eight full-window pictures of 1024 x 768.
inline constexpr std::size_t kWaitingPixelBytes = 24u << 20;
// A particle definition file larger than this is damaged; the game's are a few KiB.
inline constexpr std::size_t kLargestParticleFileBytes = 1u << 20;
// So is a placeholder table larger than this (the game's has a few hundred lines).
inline constexpr std::size_t kLargestPlaceholderTableBytes = 1u << 20;

class Assets {
public:
    // Points the catalogue at a folder and reads its "placeholders.tsv" (lines
    // of: picture name, width, height, separated by tabs; '#' starts a comment).
    // The catalogue forgets what it loaded and warned about; handles given out
    // before stay valid and keep what they hold.
    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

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
    bool takePixels(const CataloguePicture& picture, Image& image, std::string& error);
    // Only the pixels decoded when the picture was looked up, if they still
    // wait; false, and nothing decoded, otherwise.
    bool takeWaitingPixels(const CataloguePicture& picture, Image& image);
    // Bytes of decoded pixels waiting to be taken.
    std::size_t waitingPixelBytes() const;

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
    struct Decoded {
        bool ok = false;
        Image image;
        std::string error;
    };
    struct Waiting {
        const CataloguePicture* picture;  // one of pictures_, which keeps it alive while it waits
        Image image;
    };

    void warnOnce(const std::string& what, const std::string& message);
    std::shared_ptr<const CataloguePicture> loadPicture(const std::string& name);
    bool decodeForLookUp(const std::string& name, Image& image, std::string& error);
    void keepWaiting(const CataloguePicture& picture, Image image);
    void makeRoomFor(std::size_t bytes);
    bool shownByANode(const CataloguePicture& picture) const;

    std::filesystem::path root_;
    std::map<std::string, Size, std::less<>> placeholderSizes_;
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

Assets& assets();

}  // namespace eng
