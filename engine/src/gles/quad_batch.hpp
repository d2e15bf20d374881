#pragma once
// The sprite batch: textured, tinted quads appended in painting order and
// recorded as runs of quads on the same atlas page. At the end of the frame
// the whole frame's vertices are sent to the vertex buffer at once, and each
// run is drawn from its offset in it (one draw call a run, or more where a
// run is longer than the index buffer). Owns the shader program and the two
// buffers, and counts its own work.

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/gles_renderer.hpp"

namespace eng::gles {

// What a batch's start clears to black: the whole surface, or only its
// viewport (over a surround drawn before it).
enum class Clear { Whole, ViewportOnly };

struct QuadCorners {
    // Window points: top left, top right, bottom right, bottom left of the picture as it is stored.
    std::array<Vec2, 4> points;
};

// Texel coordinates of the quad on its page, and the box its samples are kept inside.
struct QuadTexels {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float clampU0 = 0, clampV0 = 0, clampU1 = 0, clampV1 = 0;
};

// What a frame's batch cost.
struct BatchCounters {
    int drawCalls = 0;      // glDrawElements calls
    int bufferUploads = 0;  // glBufferData calls of vertices
};

class QuadBatch {
public:
    // Quads one draw call takes (the shared index buffer's, 16-bit indices).
    static constexpr int kCapacity = 4096;

    // Makes the program and buffers in the current context if they are not made. False when they cannot be.
    bool ensureMade();
    // The context that made them is gone: forget the names without deleting them.
    void forget();
    // Deletes them in the current context.
    void destroy();
    // Whether the current context still knows the program this batch made.
    bool contextKnowsUs() const;

    // Sets the state a frame is drawn with (viewport, blending, the window's
    // size in points), clears it, and starts the frame's runs.
    void begin(int viewportX, int viewportY, int viewportW, int viewportH, Size window, Clear clear = Clear::Whole);
    // Appends a quad on the given page texture; a new run starts where the page changes.
    void add(GLuint page, const QuadCorners& corners, const QuadTexels& texels, Color3 colour, std::uint8_t alpha);
    // Sends the frame's vertices and draws its runs in order.
    void end();

    GLuint program() const { return program_; }
    // The last frame's.
    const BatchCounters& counters() const { return counters_; }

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
    struct Run {
        GLuint page;
        std::size_t firstQuad;
        std::size_t quads;
    };
    void pointAttributesAt(std::size_t firstVertex) const;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    BatchCounters counters_;
    bool reportedFailure_ = false;  // said once that no program could be made
};

}  // namespace eng::gles
