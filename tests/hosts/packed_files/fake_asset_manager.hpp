#pragma once
// The stand-in asset manager of fake_asset_manager.cpp.

#include <android/asset_manager.h>

#include <filesystem>

// How much shorter than their files the assets claim to be.
extern off64_t fake_asset_length_short_by;
// Assets opened and not yet closed.
extern int fake_assets_open;

AAssetManager* fakeAssetManager(const std::filesystem::path& root);
void deleteFakeAssetManager(AAssetManager* manager);
