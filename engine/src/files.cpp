#include "engine/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

namespace eng {

namespace {

namespace fs = std::filesystem;

std::string failure(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Closes the descriptor when it goes, for the paths that give up early.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }
    // Closes it now and says whether that went well.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads up to `most` bytes; the text is shorter only at the end of the file.
// `expected` (the size the file had when looked at) sizes the first read, so
// that a file read whole takes one buffer and, usually, one read.
std::string readUpTo(int fd, std::size_t most, std::size_t expected, std::string& problem) {
    constexpr std::size_t kLeastChunk = 16384;
    std::string bytes(std::min(most, std::max(expected + 1, kLeastChunk)), '\0');
    std::size_t filled = 0;
    while (filled < most) {
        if (filled == bytes.size()) bytes.resize(std::min(most, 2 * bytes.size()));
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            problem = failure("cannot be read");
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

SmallFile refuse(SmallFile::Status status, std::string reason) {
    SmallFile refused;
    refused.status = status;
    refused.reason = std::move(reason);
    return refused;
}

std::string tooLarge(std::size_t limit) { return "is more than the " + std::to_string(limit) + " bytes allowed"; }

// A name beside the file that no one else picks: the process, a count of the
// names this process made, and a random part for processes that share an id
// (in separate containers on one folder, say).
std::string temporaryName(const fs::path& file) {
    static std::atomic<unsigned> made{0};
    thread_local std::minstd_rand random{std::random_device{}()};
    char tail[64];
    std::snprintf(tail, sizeof tail, ".tmp-%lx-%x-%08lx", static_cast<long>(::getpid()), made.fetch_add(1),
                  static_cast<unsigned long>(random()));
    return file.string() + tail;
}

// Makes the temporary exclusively: a name already taken, by a file or a
// planted link, is never opened; another name is tried instead.
int createTemporary(const fs::path& file, std::string& name) {
    constexpr int kAttempts = 64;
    for (int i = 0; i < kAttempts; ++i) {
        name = temporaryName(file);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string writeAll(int fd, std::string_view bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            if (n == 0) errno = EIO;
            return failure("writing");
        }
    }
    return {};
}

// Writes, syncs and closes; what went wrong first, or nothing.
std::string fill(OpenFile& out, std::string_view bytes) {
    std::string problem = writeAll(out.fd(), bytes);
    if (problem.empty() && ::fsync(out.fd()) != 0) problem = failure("syncing");
    if (!out.close() && problem.empty()) problem = failure("closing");
    return problem;
}

// So that the rename itself survives a power cut; failure here costs nothing
// worse than an older file, so it is not reported.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SmallFile readSmallFile(const fs::path& file, std::size_t limit, Links links) {
    using Status = SmallFile::Status;
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    OpenFile in(::open(file.c_str(), flags));
    if (in.fd() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        if (links == Links::Refuse && errno == ELOOP) return refuse(Status::Link, "is a link");
        return refuse(Status::Unreadable, failure("cannot be opened"));
    }
    struct stat info {};
    if (::fstat(in.fd(), &info) != 0) return refuse(Status::Unreadable, failure("cannot be read"));
    if (S_ISDIR(info.st_mode)) return refuse(Status::Folder, "is a folder");
    if (!S_ISREG(info.st_mode)) return refuse(Status::NotRegular, "is not a regular file");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > limit) {
        return refuse(Status::TooLarge,
                      "is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) + " allowed");
    }
    std::string problem;
    std::string bytes = readUpTo(in.fd(), limit + 1, static_cast<std::size_t>(size), problem);
    if (!problem.empty()) return refuse(Status::Unreadable, problem);
    if (bytes.size() > limit) return refuse(Status::TooLarge, tooLarge(limit));
    SmallFile result;
    result.status = Status::Read;
    result.bytes = std::move(bytes);
    return result;
}

std::string replaceFile(const fs::path& file, std::string_view bytes) {
    std::string temporary;
    OpenFile out(createTemporary(file, temporary));
    if (out.fd() < 0) return failure("making a temporary file");
    std::string problem = fill(out, bytes);
    if (problem.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) problem = failure("replacing the file");
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
        return problem;
    }
    syncFolder(file.parent_path());
    return {};
}

}  // namespace eng
