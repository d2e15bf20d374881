/*
 * Turns the bounded reader's status into a short reason for messages, and writes byte counts in
 * the largest unit that divides them exactly.
 */
#include "asset_file.hpp"

namespace eng::detail {

namespace {

std::string problemOf(SmallFile::Status status, std::size_t limit) {
    using Status = SmallFile::Status;
    switch (status) {
        case Status::Read: return {};
        case Status::Missing: return "not found";
        case Status::Folder:
        case Status::NotRegular: return "not a regular file";
        case Status::TooLarge: return "larger than " + byteCount(limit);
        case Status::Link:
        case Status::Unreadable: return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace

SmallFile readAssetFile(const std::filesystem::path& file, std::size_t limit) {
    SmallFile result = readSmallFile(file, limit, Links::Follow);
    // Replaces the reader's own reason; after a successful read it is empty.
    result.reason = problemOf(result.status, limit);
    return result;
}

std::string byteCount(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    constexpr std::size_t kMiB = kKiB * kKiB;
    // Nothing is rounded: 1048576 gives "1 MiB", 307200 gives "300 KiB", but 1537 stays "1537
    // bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace eng::detail
