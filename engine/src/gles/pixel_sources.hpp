#pragma once
// The pixels the GL ES renderer packs into its atlas besides the pictures'
// own: the particle dot and the white block fills are drawn with; and the
// pictures' own, taken from the asset catalogue.

#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/picture.hpp"

namespace eng::gles {

// A white disc with a soft edge, 64 texels across.
Image particleDot();
// A small white square; its middle texel tints to any flat colour.
Image whiteBlock();
// The pictures' pixels, in the same order: those the catalogue decoded when
// they were looked up, and the others decoded again, side by side. A picture
// that does not decode gives an empty image and its reason in `errors`.
std::vector<Image> takePictures(const std::vector<const Texture*>& pictures, std::vector<std::string>& errors);

}  // namespace eng::gles
