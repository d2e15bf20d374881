#pragma once
// The sprite batch: textured, tinted quads appended in painting order into
// one vertex buffer and drawn with one draw call per run of quads on the
// same atlas page. Owns the shader program and the two buffers.

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/gles_renderer.hpp"

namespace eng::gles {

struct QuadCorners {
    // Window points: top left, top right, bottom right, bottom left of the picture as it is stored.
    std::array<Vec2, 4> points;
};

// Texel coordinates of the quad on its page, and the box its samples are kept inside.
struct QuadTexels {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float clampU0 = 0, clampV0 = 0, clampU1 = 0, clampV1 = 0;
};

class QuadBatch {
public:
    // Quads one buffer holds (16-bit indices bound it).
    static constexpr int kCapacity = 4096;

    // Makes the program and buffers in the current context if they are not made. False when they cannot be.
    bool ensureMade();
    // The context that made them is gone: forget the names without deleting them.
    void forget();
    // Deletes them in the current context.
    void destroy();
    // Whether the current context still knows the program this batch made.
    bool contextKnowsUs() const;

    // Sets the state a frame is drawn with: viewport, blending, the window's size in points.
    void begin(int viewportX, int viewportY, int viewportW, int viewportH, Size window);
    // Appends a quad on the given page texture; draws what is pending first when the page changes or the buffer is full.
    void add(GLuint page, const QuadCorners& corners, const QuadTexels& texels, Color3 colour, std::uint8_t alpha,
             GlesFrameCounters& counters);
    // Draws what is pending.
    void flush(GlesFrameCounters& counters);

    GLuint program() const { return program_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint16_t clamp[4];
        std::uint8_t rgba[4];
    };
    GLuint program_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLint toClip_ = -1;
    GLint pageSampler_ = -1;
    GLuint page_ = 0;
    std::vector<Vertex> vertices_;
    bool reportedFailure_ = false;  // said once that no program could be made
};

}  // namespace eng::gles
