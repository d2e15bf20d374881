#include "engine/picture.hpp"

#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include <stb_image.h>

#include "picture_guard.hpp"

namespace eng {
namespace {

bool readBounded(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kLargestPictureFileBytes) {
        error = ec ? ec.message() : "the file is larger than " + std::to_string(kLargestPictureFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read the file";
        return false;
    }
    if (!detail::jpegTablesFit(bytes)) {
        error = "damaged JPEG tables";
        return false;
    }
    return true;
}

bool sizeFits(const std::string& bytes, int& w, int& h, std::string& error) {
    int channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0) {
        error = "not a PNG, JPEG or BMP picture, or a damaged one";
        return false;
    }
    if (w > kLargestPictureSide || h > kLargestPictureSide) {
        error = "larger than " + std::to_string(kLargestPictureSide) + " pixels a side";
        return false;
    }
    return true;
}

}  // namespace

bool readPictureHeader(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    std::string bytes;
    return readBounded(file, bytes, error) && sizeFits(bytes, width, height, error);
}

bool decodePicture(const std::filesystem::path& file, Image& image, std::string& error) {
    std::string bytes;
    int w = 0, h = 0;
    if (!readBounded(file, bytes, error) || !sizeFits(bytes, w, h, error)) return false;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                              &channels, 4),
        stbi_image_free);
    if (!pixels) {
        error = std::string("its pixels do not decode: ") + stbi_failure_reason();
        return false;
    }
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    return true;
}

}  // namespace eng
