#pragma once
// An OpenGL ES 2.0 context with no window: an EGL pbuffer surface on Mesa's
// surfaceless platform (or the default display where that is missing), made
// current on the calling thread. For headless screenshots through the GL ES
// renderer, and for tests that need a context they can throw away.

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class EglOffscreen {
public:
    // Makes the display, a context and a width x height surface, and makes them current.
    EglOffscreen(int width, int height);
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    // Empty when the context is current and usable.
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Throws the context and its surface away and makes new ones current, as
    // a phone does when its surface is made again: every GL object is gone.
    bool renew();
    // The same, with a surface of another size (a phone turned on its side).
    bool renew(int width, int height);
    // Makes this context current again on the calling thread.
    bool makeCurrent();

    // The surface's pixels as RGBA rows from the top down.
    std::vector<std::uint8_t> readPixels() const;
    // The context's GL version and renderer strings, for messages.
    std::string describe() const;

private:
    bool makeContext();
    void destroyContext();

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_;
    int height_;
    std::string error_;
};

}  // namespace host
