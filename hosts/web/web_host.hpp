#pragma once
// What the page gives the game besides drawing and input: the host commands
// ("more", "share", the advertisement request) and the saving of the stored
// settings to the browser's IndexedDB, both handed to the page's host.js.

#include <memory>

#include "engine/application.hpp"

namespace web {

// The asset folder the page preloads, and the data folder it keeps in IndexedDB.
inline constexpr const char* kAssetFolder = "/assets";
inline constexpr const char* kDataFolder = "/data";

// Sends each host command to the page (tidyHostCommand in host.js).
std::unique_ptr<eng::HostBridge> makePageHostBridge();

// Asks the page to save the data folder to IndexedDB (tidySyncData); the
// stored settings call it after every save.
void saveDataFolder();

}  // namespace web
