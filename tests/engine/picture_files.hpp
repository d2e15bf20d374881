#pragma once
// Picture files for tests, made by a real encoder or byte by byte where a
// test needs a file that lies.

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// RGBA pixels of w x h: each pixel's red and green follow its column and
// row, blue is fixed and alpha falls off to the right, so a decoder that
// mixes up rows, columns or channels shows it.
std::vector<std::uint8_t> patternPixels(int width, int height);

// The pattern encoded as "png", "bmp" (no alpha), "jpg" (no alpha, lossy) or "qoi".
std::string encodedPicture(const std::string& format, int width, int height);

// The pattern as a PNG of 1 (grey: the red), 2 (grey and alpha), 3 (RGB) or 4 channels.
std::string encodedPng(int width, int height, int channels);

// A PNG signature and header chunk claiming the size, and nothing else.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height);

// A PNG of the size whose one data chunk inflates to `inflatedBytes` of
// zeros: a stream of a few hundred kilobytes that expands a thousandfold.
std::string pngThatInflatesTo(std::uint32_t width, std::uint32_t height, std::size_t inflatedBytes);

}  // namespace test_support
