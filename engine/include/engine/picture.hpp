#pragma once
// Pictures as pixels: the one place a picture file is read and decoded, so
// every backend (the desktop's software renderer, OpenGL ES on the phone)
// trusts the same files and refuses the same damaged ones.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// A picture larger than this is damaged: no phone takes a wider texture and
// no picture of the game needs one.
inline constexpr int kLargestPictureSide = 4096;
// Nor may a file itself be larger than this.
inline constexpr std::size_t kLargestPictureFileBytes = 32u << 20;

// Decoded pixels: RGBA, 8 bits a channel, straight (not premultiplied)
// alpha, rows from the top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads a PNG, JPEG or BMP file's size from its header without decoding it.
// False, with the reason in `error`, when the file is missing, is not one of
// the three, is too large, or its header is damaged.
bool readPictureHeader(const std::filesystem::path& file, int& width, int& height, std::string& error);

// Reads and decodes the whole file. False, with the reason in `error`, as
// above or when its pixels do not decode.
bool decodePicture(const std::filesystem::path& file, Image& image, std::string& error);

}  // namespace eng
