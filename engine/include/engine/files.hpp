#pragma once
// Small files read and written whole, safely whatever lies at their names.
//
// Reading: `readSmallFile` takes a regular file of at most `limit` bytes and
// nothing else; every file the engine and its hosts read comes through it.
// A folder, a device or a pipe is refused without blocking on it (the file
// is opened non-blocking and looked at before a byte is read), and the read
// itself stops one byte past the limit, so neither a file that grows while
// it is read nor an endless device can make it read for ever. With
// `Links::Refuse` a symbolic link at the name is refused too (the folders on
// the way may still be links); `Links::Follow` reads the file a link names.
// The status says what was refused, so that each caller can word it its own
// way; the reason words it for a message.
//
// Writing: `replaceFile` writes the bytes to a new temporary file beside the
// named one, made with a unique name and created exclusively (so a link or
// file planted there is never opened), writes all of it, syncs it and closes
// it, checking each step, and then renames it over the name. Whoever reads
// the name sees the old file or the new one, whole, never a part; several
// writers at once each finish with a whole file of their own. A link at the
// name is replaced by the file, never written through. On failure the
// temporary is removed and whatever was at the name is left as it was.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

enum class Links { Follow, Refuse };

struct SmallFile {
    enum class Status {
        Read,        // the bytes are here
        Missing,     // nothing at the name, or a folder on the way is missing
        Folder,      // the rest are refusals
        NotRegular,  // a device, a pipe, a socket
        Link,        // a link, under Links::Refuse
        TooLarge,    // more than the limit, when looked at or while read
        Unreadable,  // it could not be opened or read
    };
    Status status = Status::Missing;
    std::string bytes;   // the file's bytes when Read
    std::string reason;  // why not, when refused: "is a folder", "is 70000 bytes, more than ...", ...

    bool read() const { return status == Status::Read; }
    bool refused() const { return status != Status::Read && status != Status::Missing; }
};

// Missing when nothing is at the name (or a folder on the way is missing).
SmallFile readSmallFile(const std::filesystem::path& file, std::size_t limit, Links links);

// Empty on success, else what went wrong ("writing: No space left on device").
// The folder must exist.
std::string replaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace eng
