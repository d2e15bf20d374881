#pragma once
// Pictures as pixels: the one place a picture file is read and decoded, so
// every backend (the desktop's software renderer, OpenGL ES on the phone)
// trusts the same files and refuses the same damaged ones.
//
// A picture is a PNG, JPEG, BMP or QOI file (the last our 2x set's format),
// told apart by its content, not its name. Every read is bounded: a file above kLargestPictureFileBytes, a
// side above kLargestPictureSide or pixels above kLargestPictureBytes is
// refused from its header, before anything is decoded, and the decoder
// itself may not allocate more than a few times the largest picture. Both
// calls may run on several threads at once.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_source.hpp"

namespace eng {

// A picture larger than this is damaged: no phone takes a wider texture and
// no picture of the game needs one.
inline constexpr int kLargestPictureSide = 4096;
// Nor may its decoded pixels take more than this (RGBA, 4 bytes a pixel):
// 2048 x 2048, four times the largest full-window picture the game has.
inline constexpr std::size_t kLargestPictureBytes = 16u << 20;
// Nor may a file itself be larger than this.
inline constexpr std::size_t kLargestPictureFileBytes = 32u << 20;

// Decoded pixels: RGBA, 8 bits a channel, straight (not premultiplied)
// alpha, rows from the top down, no padding (rgba.size() == width * height * 4).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads a picture's size from its header without decoding its pixels.
// False, with the reason in `error` ("not found", "is 16000x16000, more than
// 4096 a side", ...), when the file is missing, is not one of the four
// formats, is too large, or its header is damaged; the sizes are then untouched.
bool readPictureHeader(const std::filesystem::path& file, int& width, int& height, std::string& error);

// Reads and decodes the whole file. False, with the reason in `error`, for
// the faults above or when its pixels do not decode; `image` is then untouched.
bool decodePicture(const std::filesystem::path& file, Image& image, std::string& error);
// The same, the file read from `source` (the catalogue's).
bool decodePicture(const FileSource& source, const std::filesystem::path& file, Image& image, std::string& error);
// The two halves of it, for a caller that looks at the bytes too: the file
// read whole within the picture files' bound, and bytes so read decoded.
bool readPictureFile(const FileSource& source, const std::filesystem::path& file, std::string& bytes,
                     std::string& error);
bool decodePictureBytes(const std::string& bytes, Image& image, std::string& error);

}  // namespace eng
