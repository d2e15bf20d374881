#pragma once
// What the desktop host's tests share: a private temporary folder per test,
// SDL kept away from any display or sound device, and pixel reading.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include <SDL.h>

#include "engine/geometry.hpp"

namespace host_test {

// Makes SDL use its dummy video and audio drivers.
void useDummyDevices();

// A fresh folder for the running test, removed afterwards; XDG_DATA_HOME points into it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes a file inside the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

std::string readText(const std::filesystem::path& file);

// Writes a w x h PNG whose pixel (x, y), from the top left, is paint(x, y).
void writePng(const std::filesystem::path& file, int w, int h, const std::function<eng::Color3(int, int)>& paint);
void writeSolidPng(const std::filesystem::path& file, int w, int h, eng::Color3 colour);

// The pixel at (x, y) from the top left.
eng::Color3 pixelAt(const SDL_Surface& surface, int x, int y);
// The same with y counted from the bottom, as the game counts it.
eng::Color3 pixelAtWindowPoint(const SDL_Surface& surface, int x, int y);

bool near(eng::Color3 a, eng::Color3 b, int tolerance = 3);
std::string show(eng::Color3 c);

}  // namespace host_test

namespace eng {
// Shows colours readably in failed comparisons.
void PrintTo(const Color3& c, std::ostream* os);
}  // namespace eng
