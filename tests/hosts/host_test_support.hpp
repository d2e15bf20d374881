#pragma once
// What the desktop host's tests share: a private temporary folder per test,
// SDL kept away from any display or sound device, and pixel reading.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include <SDL.h>

#include "engine/geometry.hpp"
#include "engine/nodes.hpp"
#include "engine/renderer.hpp"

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
// A white X from corner to corner, `half` texels either side of each diagonal,
// on a see-through ground: a shape no round dot makes.
void writeCrossPng(const std::filesystem::path& file, int side, int half);
// A soft round spot of one colour: opaque in the middle, fading to clear at
// the picture's inner circle, as a particle's picture is.
void writeSoftSpotPng(const std::filesystem::path& file, int w, int h, eng::Color3 colour);

// The pixel at (x, y) from the top left.
eng::Color3 pixelAt(const SDL_Surface& surface, int x, int y);
// The same with y counted from the bottom, as the game counts it.
eng::Color3 pixelAtWindowPoint(const SDL_Surface& surface, int x, int y);

bool near(eng::Color3 a, eng::Color3 b, int tolerance = 3);

// A layer that keeps every touch it is handed, with the director's frame count at that moment.
class RecordingLayer : public eng::Layer {
public:
    struct Event {
        char phase;  // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled
        int id;
        eng::Vec2 view;
        std::uint64_t frame;
    };
    RecordingLayer() { setTouchEnabled(true); }
    void onTouchesBegan(std::span<const eng::Touch> t) override { record('b', t); }
    void onTouchesMoved(std::span<const eng::Touch> t) override { record('m', t); }
    void onTouchesEnded(std::span<const eng::Touch> t) override { record('e', t); }
    void onTouchesCancelled(std::span<const eng::Touch> t) override { record('c', t); }

    std::vector<Event> events;

private:
    void record(char phase, std::span<const eng::Touch> touches);
};

// Appends a label's text to the frame as the frame builder makes it: its
// glyphs laid out in the frame's glyph atlas (which the frame must have),
// centred on `centre` (window points) at `scale` of its size, turned by `angle`.
void appendLabel(eng::Frame& frame, const eng::Label& label, eng::Vec2 centre, eng::Size scale, float angle = 0,
                 std::uint8_t alpha = 255);

// Puts a scene holding only a recording layer on screen, at once.
RecordingLayer& showRecorder();
std::string show(eng::Color3 c);

}  // namespace host_test

namespace eng {
// Shows colours readably in failed comparisons.
void PrintTo(const Color3& c, std::ostream* os);
}  // namespace eng
