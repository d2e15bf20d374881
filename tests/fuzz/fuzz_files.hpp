#pragma once
// A private temporary folder for the fuzz targets that read files, made once
// per process, and a way to put an input into a file in it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

const std::filesystem::path& scratchFolder();
// Replaces the file's contents with the bytes.
void writeBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
std::string readBytes(const std::filesystem::path& file);

}  // namespace fuzz
