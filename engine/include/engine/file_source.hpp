#pragma once
// Where the asset catalogue reads its files: pictures, fonts, particle
// definitions and the placeholder table. One interface, filled by each host:
// a folder of files (FolderFiles) on the desktop and on the web page, whose
// preloaded file system is a folder to the engine, and the files packed in
// the phone's application, read in place through the NDK's asset manager
// (engine/jni/packed_files.hpp), so that a phone never copies them out.
//
// A source reads a file whole and refuses one larger than the limit the
// caller names (the engine's caps for each kind of file) without reading it;
// a read stops one byte past the limit whatever the file says of its size.
// Sources are read from several threads at once (a renderer may decode
// pictures on threads of its own), so an implementation keeps no state that
// a read changes.

#include <cstddef>
#include <filesystem>

#include "engine/files.hpp"

namespace eng {

class FileSource {
public:
    virtual ~FileSource() = default;

    // The file's bytes, or why not: Missing when nothing is at the name,
    // TooLarge past `limit`, Folder, NotRegular or Unreadable otherwise.
    virtual SmallFile read(const std::filesystem::path& file, std::size_t limit) const = 0;

    // Whether a file (not a folder) is at the name: fonts and sounds are
    // looked up before anything reads them.
    virtual bool holds(const std::filesystem::path& file) const = 0;
};

// Files of the machine's file system, links followed (an asset folder may
// well hold links to its files).
class FolderFiles final : public FileSource {
public:
    SmallFile read(const std::filesystem::path& file, std::size_t limit) const override;
    bool holds(const std::filesystem::path& file) const override;
};

}  // namespace eng
