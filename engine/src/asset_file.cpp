/*
 * Reads a file whole through a FileSource and turns the outcome into the short wording that
 * warnings use. readAssetFile asks the source, checks the size once more and then writes the
 * reason from the final status; FolderFiles is the source that goes to the file system.
 */
#include "asset_file.hpp"

#include <system_error>

namespace eng {

SmallFile FolderFiles::read(const std::filesystem::path& file, std::size_t limit) const {
    return readSmallFile(file, limit, Links::Follow);
}

bool FolderFiles::holds(const std::filesystem::path& file) const {
    // With an error code the test answers false for a file that cannot be examined, where the
    // other overload would throw.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace eng

namespace eng::detail {

namespace {

std::string problemOf(SmallFile::Status status, std::size_t limit) {
    using Status = SmallFile::Status;
    switch (status) {
        case Status::Read: return {};
        case Status::Missing: return kNotFound;
        case Status::Folder:
        case Status::NotRegular: return "not a regular file";
        case Status::TooLarge: return "larger than " + byteCount(limit);
        case Status::Link:
        case Status::Unreadable: return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace

SmallFile readAssetFile(const FileSource& source, const std::filesystem::path& file, std::size_t limit) {
    SmallFile result = source.read(file, limit);
    // A source's own reading of the limit is not trusted to be the caller's.
    if (result.read() && result.bytes.size() > limit) {
        result.bytes.clear();
        result.status = SmallFile::Status::TooLarge;
    }
    // Comes after the size check, so that an overlong file is described by its limit; for a file
    // that was read it is empty.
    result.reason = problemOf(result.status, limit);
    return result;
}

SmallFile readAssetFile(const std::filesystem::path& file, std::size_t limit) {
    return readAssetFile(FolderFiles{}, file, limit);
}

std::string byteCount(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    constexpr std::size_t kMiB = kKiB * kKiB;
    // Only whole units are shortened: 1048576 is "1 MiB", but 1536 is "1536 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace eng::detail
