#include "engine/screen_pictures.hpp"

#include "engine/log.hpp"

namespace eng {
namespace {

std::size_t decodedBytes(const CataloguePicture& picture) {
    return static_cast<std::size_t>(std::max(picture.width, 0)) * static_cast<std::size_t>(std::max(picture.height, 0)) *
           4;
}

}  // namespace

ScreenPictures::ScreenPictures(std::size_t boundBytes) : boundBytes_(boundBytes) {}

bool ScreenPictures::isPicture(const DrawItem& item) {
    // A particle's picture is held as any picture is.
    const bool drawsAPicture = item.kind == DrawItem::Kind::Picture || item.kind == DrawItem::Kind::Dot;
    return drawsAPicture && item.picture && !item.picture->placeholder &&
           !item.picture->path.empty() && item.alpha != 0;
}

void ScreenPictures::startFrame(const Frame& frame) {
    // Those held already keep their place, so a screen in view never loses a picture to one arriving.
    for (auto& [file, held] : held_) held.drawn = false;
    for (const DrawItem& item : frame.items) {
        if (!isPicture(item)) continue;
        if (auto found = held_.find(item.picture->path.native()); found != held_.end()) found->second.drawn = true;
    }
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second.drawn) {
            ++it;
            continue;
        }
        heldBytes_ -= it->second.bytes;
        it = held_.erase(it);
    }
    for (const DrawItem& item : frame.items) {
        if (!isPicture(item) || held_.count(item.picture->path.native())) continue;
        const CataloguePicture& picture = *item.picture;
        const std::size_t bytes = decodedBytes(picture);
        if (heldBytes_ + bytes <= boundBytes_) {
            held_.emplace(picture.path.native(), Held{bytes, true});
            heldBytes_ += bytes;
        } else if (warned_.insert(picture.path.native()).second) {
            log("warning: picture \"%s\" would take the screen's pictures past %zu MiB decoded; drawing its "
                "placeholder",
                picture.name.c_str(), boundBytes_ >> 20);
        }
    }
}

bool ScreenPictures::admitted(const CataloguePicture& picture) const {
    return !picture.placeholder && held_.count(picture.path.native()) != 0;
}

}  // namespace eng
