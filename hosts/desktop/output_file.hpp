#pragma once
// The files a run writes, dumps and screenshots: written whole or not at all.
//
// The bytes go to a unique temporary file beside the named one, every write,
// the sync and the close are checked, and only then is it renamed into place
// (engine/files.hpp): a full disk or a file-size limit leaves no part of a
// file under the name, and whatever was there before stays as it was.
//
// Only a regular file is ever replaced. A name that holds anything else (a
// folder, a link, a device such as /dev/full, a pipe) is refused, as is a
// name inside /dev, where no file of ours belongs (its memory-backed
// /dev/shm excepted): nothing is made or renamed there.

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// Why the file may not be written, or "" when it may: "is a folder", ...
std::string outputProblem(const std::filesystem::path& file);

// Makes the file's folders when missing and puts the bytes in place.
// Empty on success, else "cannot write FILE: why".
std::string writeOutputFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace host
