/*
 * Reads a regular file whole within a limit and puts results and sizes into words for messages.
 * Checks on the file's status and size come before opening; after that the bytes really read
 * decide, gathered in a local string that is handed over only at the end.
 */
#include "file_read.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace eng::detail {

namespace fs = std::filesystem;

FileRead readFileUpTo(const fs::path& file, std::size_t limit, std::string& bytes) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return FileRead::Missing;
    if (!fs::is_regular_file(status)) return FileRead::NotAFile;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return FileRead::Failed;
    if (size > limit) return FileRead::TooLarge;
    std::ifstream in(file, std::ios::binary);
    if (!in) return FileRead::Failed;
    // The size may change between the look and the read: read on until the
    // end or one byte past the limit, which tells a file that grew too large.
    constexpr std::size_t kLeastChunk = 64 * 1024;
    std::string read;
    // The extra byte lets one read meet the end: a file of 70000 bytes under a larger limit asks
    // for 70001, gets 70000 and stops.
    for (std::size_t wanted = static_cast<std::size_t>(size) + 1; read.size() <= limit;) {
        const std::size_t at = read.size();
        // The inner min keeps the unsigned subtraction from wrapping once more than wanted has
        // been read.
        const std::size_t chunk = std::min(std::max(wanted - std::min(wanted, at), kLeastChunk), limit + 1 - at);
        read.resize(at + chunk);
        in.read(read.data() + at, static_cast<std::streamsize>(chunk));
        // Reaching the end sets the fail bit as well, so only bad counts as an error.
        if (in.bad()) return FileRead::Failed;
        read.resize(at + static_cast<std::size_t>(in.gcount()));
        if (read.size() < at + chunk) break;
    }
    if (read.size() > limit) return FileRead::TooLarge;
    bytes = std::move(read);
    return FileRead::Read;
}

std::string byteCount(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    constexpr std::size_t kMiB = kKiB * kKiB;
    // Only exact multiples use the larger unit: 2048 gives "2 KiB", but 1536 gives "1536 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string describe(FileRead result, std::size_t limit) {
    switch (result) {
        case FileRead::Read: return {};
        case FileRead::Missing: return "not found";
        case FileRead::NotAFile: return "not a regular file";
        case FileRead::TooLarge: return "larger than " + byteCount(limit);
        case FileRead::Failed: return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace eng::detail
