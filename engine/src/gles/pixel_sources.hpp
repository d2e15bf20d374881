#pragma once
// The pixels the GL ES renderer packs into its atlas besides the pictures'
// own: the particle dot and the white block fills are drawn with, and the
// pictures themselves, decoded several at once.

#include <string>
#include <vector>

#include "engine/picture.hpp"

namespace eng::gles {

// A white disc with a soft edge, 64 texels across.
Image particleDot();
// A small white square; its middle texel tints to any flat colour.
Image whiteBlock();
// Decodes the files side by side; a file that does not decode gives an
// empty image and its reason in `errors` (same order).
std::vector<Image> decodePictures(const std::vector<std::string>& files, std::vector<std::string>& errors);

}  // namespace eng::gles
