#pragma once
// One file of the asset folder read whole, with a size limit, through the
// catalogue's file source (engine/file_source.hpp: a folder's files through
// the engine's one bounded reader, engine/files.hpp, or a phone's packed
// files), and what is wrong with it in the words the catalogue's warnings
// use. Links are followed: an asset folder may well hold links to its files.

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/file_source.hpp"
#include "engine/files.hpp"

namespace eng::detail {

// What the reason says of a file that is not there.
inline constexpr const char* kNotFound = "not found";

// As readSmallFile, but `reason` is set whenever the bytes are not read, in a
// few words: "not found", "not a regular file", "larger than 1 MiB",
// "cannot be read".
SmallFile readAssetFile(const FileSource& source, const std::filesystem::path& file, std::size_t limit);
// The same from the machine's file system (FolderFiles).
SmallFile readAssetFile(const std::filesystem::path& file, std::size_t limit);

// A byte count for messages: "1 MiB", "300 KiB", "12 bytes".
std::string byteCount(std::size_t bytes);

}  // namespace eng::detail
