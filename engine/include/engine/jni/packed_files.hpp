#pragma once
// The files packed in a phone's application, read where they are through
// the NDK's asset manager: nothing is copied out to the phone's storage.
// Names are the packed paths ("game/Start.png": relative, '/'-separated);
// a name that climbs out ("..") or starts at the root names nothing. Every
// read is bounded: a file longer than the caller's limit is refused before a
// byte is read, and the read itself stops one byte past the limit.
//
// The asset manager may be read from several threads at once; each read
// opens an asset of its own.

#include <jni.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/file_source.hpp"

struct AAssetManager;

namespace eng {

class PackedFiles final : public FileSource {
public:
    // The packed files of the host's android.content.res.AssetManager, kept
    // alive by a global reference for as long as this source lives; null,
    // with the reason in `problem`, when `manager` is none.
    static std::shared_ptr<const PackedFiles> of(JNIEnv* env, jobject manager, std::string& problem);

    // Over an asset manager the caller keeps alive.
    explicit PackedFiles(AAssetManager* manager) : manager_(manager) {}
    ~PackedFiles() override;
    PackedFiles(const PackedFiles&) = delete;
    PackedFiles& operator=(const PackedFiles&) = delete;

    SmallFile read(const std::filesystem::path& file, std::size_t limit) const override;
    bool holds(const std::filesystem::path& file) const override;

    // Whether the packed folder holds at least one file of its own.
    bool holdsFolder(const std::filesystem::path& folder) const;

private:
    AAssetManager* manager_;
    jobject javaManager_ = nullptr;  // the global reference that keeps manager_ alive, if any
};

}  // namespace eng
