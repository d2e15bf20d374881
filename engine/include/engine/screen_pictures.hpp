#pragma once
// How many decoded pictures a screen may hold at once. Every renderer keeps
// the pixels (or textures) of the pictures its frames draw; a screen whose
// pictures are each within the per-picture bounds can still, all together,
// take more memory than a phone gives the game. So each frame's pictures are
// admitted in painting order, those already held first, while their decoded
// size (width x height x 4) stays within the bound; a picture beyond it is
// drawn as its placeholder, with one warning per picture, and is admitted on
// a later frame once the pictures before it are let go.
//
// A frame drawn with the 2x set admits each picture's 2x pixels (four times
// its bytes) while they fit; where they would pass the bound, the picture is
// admitted at 1x if that fits, so the pictures after a dense screen's bound
// fall back to 1x before any falls back to its placeholder.
//
// The bound: a low-end phone (1 to 2 GB, where Android's low-memory killer
// ends a foreground game at a few hundred MiB) has about 256 MiB for all of
// the game. The GPU's copy of the pictures counts against it too on such
// phones' shared memory, and the catalogue keeps up to kWaitingPixelBytes
// waiting beside them (more while it decodes the 2x set, but those are a
// new screen's pictures on their way to its first frame, the same pixels
// this bound counts once they are drawn), so the pictures drawn may take a quarter: 64 MiB, or
// 21 full-window pictures of 1024 x 768. With every picture the game names
// made at its placeholder's size, the most any frame of a walk through all
// the screens (transitions included) draws is 15 MiB: real pictures at those
// sizes fit four times over.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/assets.hpp"
#include "engine/renderer.hpp"

namespace eng {

inline constexpr std::size_t kScreenPictureBytes = 64u << 20;

class ScreenPictures {
public:
    explicit ScreenPictures(std::size_t boundBytes = kScreenPictureBytes);

    // Decides which of the frame's pictures are drawn from their pixels, and
    // in which set (at most `wanted`); pictures held before and not drawn by
    // this frame are let go, and every one when the set wanted changes.
    void startFrame(const Frame& frame, PictureSet wanted = PictureSet::OneX);
    // Whether the picture is admitted by the frame last started (placeholders never are).
    bool admitted(const CataloguePicture& picture) const { return admittedIn(picture).has_value(); }
    // The set it is admitted in: nothing when it is not admitted.
    std::optional<PictureSet> admittedIn(const CataloguePicture& picture) const;
    // Decoded bytes of the pictures admitted.
    std::size_t heldBytes() const { return heldBytes_; }

private:
    struct Held {
        std::size_t bytes = 0;
        bool drawn = false;
        PictureSet set = PictureSet::OneX;
    };
    static bool isPicture(const DrawItem& item);

    std::size_t boundBytes_;
    std::map<std::string, Held, std::less<>> held_;  // by the picture's file
    std::size_t heldBytes_ = 0;
    PictureSet wanted_ = PictureSet::OneX;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
