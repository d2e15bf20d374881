/*
 * Holds a GL ES 2 context and a pbuffer surface, and copies the rendered pixels back into memory.
 * The constructor sets up the display and configuration once; makeContext() then builds the
 * context and surface from them, and renew() repeats that last part after destroyContext().
 * Failures are kept as text in error_, which makeCurrent() clears on success. Reading pixels or GL
 * strings needs this context to be current on the calling thread.
 */
#include "egl_offscreen.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace host {
namespace {

// Asking for extensions without a display yields the client extensions, or null where EGL cannot
// answer that, so the pointer is tested before the search. If the surfaceless display cannot be
// had, the default one is tried.
EGLDisplay openDisplay() {
    // The surfaceless platform needs neither a display server nor a GPU device.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY) return d;
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// Call this straight after the failing call, because eglGetError() resets the code it returns.
// EGL_BAD_ALLOC, for instance, reads "eglCreateContext failed (EGL error 0x3003)".
std::string eglFailure(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

EglOffscreen::EglOffscreen(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        error_ = "an off-screen surface of " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
        return;
    }
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        error_ = "no EGL display";
        return;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error_ = eglFailure("eglInitialize");
        return;
    }
    // Kept only once initialisation has succeeded, so after an earlier failure the destructor has
    // nothing to release.
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error_ = eglFailure("eglBindAPI");
        return;
    }
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig can succeed with no match, so the count is tested too. The sizes asked for
    // are minimums.
    if (!eglChooseConfig(display, wanted, &config, 1, &found) || found < 1) {
        error_ = "no EGL configuration for an RGBA GL ES 2 pbuffer";
        return;
    }
    config_ = config;
    makeContext();
}

bool EglOffscreen::makeContext() {
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        error_ = eglFailure("eglCreateContext");
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config_, surfaceAttributes);
    if (surface_ == EGL_NO_SURFACE) {
        error_ = eglFailure("eglCreatePbufferSurface");
        return false;
    }
    return makeCurrent();
}

bool EglOffscreen::makeCurrent() {
    if (!display_ || !context_ || !surface_) return false;
    // One surface serves for both drawing and reading, so readPixels() sees what was just drawn.
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        error_ = eglFailure("eglMakeCurrent");
        return false;
    }
    error_.clear();
    return true;
}

void EglOffscreen::destroyContext() {
    if (!display_) return;
    // EGL puts off destroying a context or surface that is still current, so both are unbound
    // first. The display and configuration stay for renew().
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    surface_ = nullptr;
    context_ = nullptr;
}

bool EglOffscreen::renew() { return renew(width_, height_); }

bool EglOffscreen::renew(int width, int height) {
    if (!display_ || !config_) return false;
    destroyContext();
    // The size must be stored before makeContext(), which reads it for the new surface.
    width_ = width;
    height_ = height;
    return makeContext();
}

EglOffscreen::~EglOffscreen() {
    destroyContext();
    // The display stays initialised: it is the process's one display, shared
    // by every surface made on it, and terminating it would unload the driver
    // under the others.
    if (display_) eglReleaseThread();
}

std::vector<std::uint8_t> EglOffscreen::readPixels() const {
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    if (!error_.empty() || bottomUp.empty()) return {};
    // Rows of four-byte pixels are always a multiple of 4 bytes long, so this alignment adds no
    // padding and rowBytes is the true stride.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first. With a height of 3, rows 0, 1 and 2 of the result come from
    // rows 2, 1 and 0.
    for (int row = 0; row < height_; ++row) {
        std::memcpy(&topDown[static_cast<std::size_t>(row) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - row) * rowBytes], rowBytes);
    }
    return topDown;
}

std::string EglOffscreen::describe() const {
    if (!error_.empty()) return error_;
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace host
