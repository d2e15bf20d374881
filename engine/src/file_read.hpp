#pragma once
// Reading a whole asset file with a size limit: every file the engine reads
// comes through here, so a huge file, a device or a folder under an asset's
// name is refused instead of being read without end.

#include <cstddef>
#include <filesystem>
#include <string>

namespace eng::detail {

enum class FileRead {
    Read,      // the bytes are in the output
    Missing,   // nothing by that name
    NotAFile,  // a folder, a device, a pipe, ...
    TooLarge,  // more bytes than the limit
    Failed,    // could not be opened or read
};

// Reads at most `limit` bytes; a file holding more is refused without being
// read through. The output is left alone unless the result is Read.
FileRead readFileUpTo(const std::filesystem::path& file, std::size_t limit, std::string& bytes);

// What went wrong, in a few words ("is larger than 1 MiB"); empty for Read.
std::string describe(FileRead result, std::size_t limit);

// A byte count for messages: "1 MiB", "300 KiB", "12 bytes".
std::string byteCount(std::size_t bytes);

}  // namespace eng::detail
