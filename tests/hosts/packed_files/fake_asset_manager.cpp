// A stand-in for the NDK's asset manager over a folder of this machine, with
// the calls the phone's packed-file source makes: open a file (not a
// folder), its length, reads, and a folder's file names (files only, as the
// NDK lists them). `fake_asset_length_short_by` makes every asset claim to be
// shorter than it is, as a damaged package might.

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fake_asset_manager.hpp"

namespace fs = std::filesystem;

struct AAssetManager {
    fs::path root;
};

struct AAsset {
    std::FILE* file;
    off64_t length;
};

struct AAssetDir {
    std::vector<std::string> names;
    std::size_t next = 0;
};

off64_t fake_asset_length_short_by = 0;
int fake_assets_open = 0;

AAssetManager* fakeAssetManager(const fs::path& root) { return new AAssetManager{root}; }
void deleteFakeAssetManager(AAssetManager* manager) { delete manager; }

AAssetManager* AAssetManager_fromJava(JNIEnv*, jobject) { return nullptr; }

AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int) {
    const fs::path file = mgr->root / filename;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return nullptr;
    ++fake_assets_open;
    return new AAsset{in, static_cast<off64_t>(fs::file_size(file, ec)) - fake_asset_length_short_by};
}

int AAsset_read(AAsset* asset, void* buf, size_t count) {
    const std::size_t n = std::fread(buf, 1, count, asset->file);
    return std::ferror(asset->file) ? -1 : static_cast<int>(n);
}

off64_t AAsset_getLength64(AAsset* asset) { return asset->length; }

void AAsset_close(AAsset* asset) {
    --fake_assets_open;
    std::fclose(asset->file);
    delete asset;
}

AAssetDir* AAssetManager_openDir(AAssetManager* mgr, const char* dirName) {
    auto* dir = new AAssetDir;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(mgr->root / dirName, ec)) {
        if (entry.is_regular_file(ec)) dir->names.push_back(entry.path().filename().string());
    }
    return dir;
}

const char* AAssetDir_getNextFileName(AAssetDir* assetDir) {
    return assetDir->next < assetDir->names.size() ? assetDir->names[assetDir->next++].c_str() : nullptr;
}

void AAssetDir_close(AAssetDir* assetDir) { delete assetDir; }
