/*
 * Decides, frame by frame, which pictures may be held decoded within a fixed byte bound, and in
 * which set. startFrame drops what the new frame no longer draws, then admits newcomers in the
 * frame's item order, and admittedIn answers from the table it leaves behind. The running byte
 * total has to match the entries held, so every insertion, removal and clearing adjusts both.
 */
#include "engine/screen_pictures.hpp"

#include "engine/log.hpp"

namespace eng {
namespace {

// Four bytes a pixel, with the scale applied to both sides: 100 by 50 at scale 2 takes 80,000
// bytes, at scale 1 only 20,000. A negative side counts as zero, so it cannot wrap to a huge size.
std::size_t decodedBytes(const CataloguePicture& picture, PictureSet set) {
    const auto scale = static_cast<std::size_t>(picture.scaleIn(set));
    return static_cast<std::size_t>(std::max(picture.width, 0)) * static_cast<std::size_t>(std::max(picture.height, 0)) *
           4 * scale * scale;
}

}  // namespace

ScreenPictures::ScreenPictures(std::size_t boundBytes) : boundBytes_(boundBytes) {}

bool ScreenPictures::isPicture(const DrawItem& item) {
    // A particle's picture is held as any picture is.
    const bool drawsAPicture = item.kind == DrawItem::Kind::Picture || item.kind == DrawItem::Kind::Dot;
    return drawsAPicture && item.picture && !item.picture->placeholder &&
           !item.picture->path.empty() && item.alpha != 0;
}

void ScreenPictures::startFrame(const Frame& frame, PictureSet wanted) {
    if (wanted != wanted_) {
        // Another output: every picture is admitted again, in the set it now wants.
        held_.clear();
        heldBytes_ = 0;
        wanted_ = wanted;
    }
    // Those held already keep their place, so a screen in view never loses a picture to one arriving.
    for (auto& [file, held] : held_) held.drawn = false;
    for (const DrawItem& item : frame.items) {
        if (!isPicture(item)) continue;
        if (auto found = held_.find(item.picture->path.native()); found != held_.end()) found->second.drawn = true;
    }
    // Leavers go before newcomers are weighed, so the bytes they free can be used in this same
    // frame.
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second.drawn) {
            ++it;
            continue;
        }
        heldBytes_ -= it->second.bytes;
        it = held_.erase(it);
    }
    for (const DrawItem& item : frame.items) {
        // A picture drawn by several items is counted once, under its path.
        if (!isPicture(item) || held_.count(item.picture->path.native())) continue;
        const CataloguePicture& picture = *item.picture;
        const PictureSet drawn = picture.setDrawn(wanted);
        const std::size_t bytes = decodedBytes(picture, drawn);
        const std::size_t oneXBytes = decodedBytes(picture, PictureSet::OneX);
        if (heldBytes_ + bytes <= boundBytes_) {
            held_.emplace(picture.path.native(), Held{bytes, true, drawn});
            heldBytes_ += bytes;
        } else if (drawn == PictureSet::TwoX && heldBytes_ + oneXBytes <= boundBytes_) {
            // The wanted set does not fit but the smaller one does, so the entry records OneX and
            // its smaller size.
            held_.emplace(picture.path.native(), Held{oneXBytes, true, PictureSet::OneX});
            heldBytes_ += oneXBytes;
        } else if (warned_.insert(picture.path.native()).second) {
            // Reached once per path, since the insertion succeeds only the first time.
            log("warning: picture \"%s\" would take the screen's pictures past %zu MiB decoded; drawing its "
                "placeholder",
                picture.name.c_str(), boundBytes_ >> 20);
        }
    }
}

std::optional<PictureSet> ScreenPictures::admittedIn(const CataloguePicture& picture) const {
    if (picture.placeholder) return std::nullopt;
    const auto found = held_.find(picture.path.native());
    if (found == held_.end()) return std::nullopt;
    return found->second.set;
}

}  // namespace eng
