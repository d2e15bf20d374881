/*
 * Reads files packed into the Android app through the NDK's asset manager. A Java AssetManager is
 * checked and kept first; after that, paths are turned into asset names, and each query opens what
 * it needs and closes it again before returning. A path that cannot name a packed file counts as
 * one that is not there. Reading is bounded by the caller's limit, and a refusal carries a status
 * and a reason.
 */
#include "engine/jni/packed_files.hpp"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include <algorithm>
#include <cstdint>

#include "engine/jni/jni_bridge.hpp"

namespace eng {

namespace {

namespace fs = std::filesystem;

// The asset manager's name for a file, or "" when the path names no packed file.
std::string packedName(const fs::path& file) {
    // The empty string stands for a refusal: "art/a.png" passes unchanged, while "../a.png" and
    // "./a.png" both give "".
    if (file.empty() || file.is_absolute()) return {};
    for (const fs::path& part : file) {
        if (part == ".." || part == ".") return {};
    }
    return file.generic_string();
}

// Closes the asset when it goes.
class OpenAsset {
public:
    OpenAsset(AAssetManager* manager, const std::string& name)
        : asset_(name.empty() ? nullptr : AAssetManager_open(manager, name.c_str(), AASSET_MODE_STREAMING)) {}
    ~OpenAsset() {
        if (asset_) AAsset_close(asset_);
    }
    OpenAsset(const OpenAsset&) = delete;
    OpenAsset& operator=(const OpenAsset&) = delete;
    AAsset* get() const { return asset_; }

private:
    AAsset* asset_;
};

SmallFile refused(SmallFile::Status status, std::string reason) {
    SmallFile result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

namespace {

// Whether the object is an android.content.res.AssetManager, which alone
// the NDK may be handed.
bool isAssetManager(JNIEnv* env, jobject object) {
    const jclass kind = env->FindClass("android/content/res/AssetManager");
    if (clearJavaException(env) || !kind) return false;
    const bool is = env->IsInstanceOf(object, kind);
    env->DeleteLocalRef(kind);
    return is;
}

}  // namespace

std::shared_ptr<const PackedFiles> PackedFiles::of(JNIEnv* env, jobject manager, std::string& problem) {
    // Null has to be caught before the type check, because IsInstanceOf answers true for null with
    // any class.
    if (!manager) {
        problem = "null names no asset manager";
        return nullptr;
    }
    AAssetManager* native = isAssetManager(env, manager) ? AAssetManager_fromJava(env, manager) : nullptr;
    if (clearJavaException(env) || !native) {
        problem = "the object is not an android.content.res.AssetManager";
        return nullptr;
    }
    auto files = std::make_shared<PackedFiles>(native);
    // The native manager is valid only while its Java object lives; this reference keeps the
    // garbage collector from taking it.
    files->javaManager_ = env->NewGlobalRef(manager);
    if (!files->javaManager_) {
        clearJavaException(env);
        problem = "the asset manager cannot be kept";
        return nullptr;
    }
    return files;
}

PackedFiles::~PackedFiles() {
    if (!javaManager_) return;
    if (JNIEnv* env = javaEnvironment()) env->DeleteGlobalRef(javaManager_);
}

SmallFile PackedFiles::read(const fs::path& file, std::size_t limit) const {
    const OpenAsset asset(manager_, packedName(file));
    if (!asset.get()) return {};
    const auto length = AAsset_getLength64(asset.get());
    // Tested before the cast below, which would turn a negative length into a huge one.
    if (length < 0) return refused(SmallFile::Status::Unreadable, "cannot be read");
    if (static_cast<std::uintmax_t>(length) > limit) {
        return refused(SmallFile::Status::TooLarge, "is " + std::to_string(length) + " bytes, more than the " +
                                                        std::to_string(limit) + " allowed");
    }
    // One byte past the limit at most, whatever the length said.
    const std::size_t most = limit + 1;
    // The spare byte lets the end be found without growing. With a limit of 100 and a length of
    // 40, the buffer has 41 bytes: 40 are filled, and the next read asks for one more and gets 0.
    std::string bytes(std::min(most, static_cast<std::size_t>(length) + 1), '\0');
    std::size_t filled = 0;
    while (filled < most) {
        // A full buffer must grow before the read, since asking for 0 bytes would look like the
        // end of the file. If more than the stated 40 bytes come, it goes from 41 to 82 and then
        // 101, where the loop stops and the file is refused.
        if (filled == bytes.size()) bytes.resize(std::min(most, 2 * bytes.size()));
        const int n = AAsset_read(asset.get(), bytes.data() + filled, bytes.size() - filled);
        if (n == 0) break;
        if (n < 0) return refused(SmallFile::Status::Unreadable, "cannot be read");
        filled += static_cast<std::size_t>(n);
    }
    if (filled > limit) return refused(SmallFile::Status::TooLarge, "is more than the " + std::to_string(limit) + " bytes allowed");
    bytes.resize(filled);
    SmallFile result;
    result.status = SmallFile::Status::Read;
    result.bytes = std::move(bytes);
    return result;
}

bool PackedFiles::holds(const fs::path& file) const { return OpenAsset(manager_, packedName(file)).get() != nullptr; }

bool PackedFiles::holdsFolder(const fs::path& folder) const {
    // An empty folder path means the root of the assets, whose name is also "", so it must be told
    // apart from a refused path.
    const std::string name = folder.empty() ? std::string() : packedName(folder);
    if (!folder.empty() && name.empty()) return false;
    AAssetDir* dir = AAssetManager_openDir(manager_, name.c_str());
    if (!dir) return false;
    // The listing gives file names but no subfolders, so a folder that holds only folders counts
    // as not held.
    const bool any = AAssetDir_getNextFileName(dir) != nullptr;
    AAssetDir_close(dir);
    return any;
}

}  // namespace eng
