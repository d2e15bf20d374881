/*
 * Draws textured, tinted quads in the order they are added, with one draw call for neighbouring
 * quads on the same page. ensureMade() builds the program and buffers once per context. Each pass
 * is then begin(), which sets GL state and clears, add() per quad, which only gathers vertices in
 * memory, and end(), which uploads them together and draws run by run. end() relies on the
 * program, buffers and texture unit that begin() bound, so other GL work belongs before begin() or
 * after end().
 */
#include "quad_batch.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.hpp"

namespace eng::gles {
namespace {

// Attribute slots shared by link(), which ties them to the shader's names, and
// pointAttributesAt(), which feeds them.
enum Attribute : GLuint { kPosition = 0, kTexel = 1, kClamp = 2, kColour = 3 };

constexpr const char* kVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texel;
attribute vec4 a_clamp;
attribute vec4 a_colour;
uniform vec2 u_toClip;
varying vec2 v_texel;
varying vec4 v_clamp;
varying vec4 v_colour;
void main() {
    v_texel = a_texel;
    v_clamp = a_clamp;
    v_colour = a_colour;
    gl_Position = vec4(a_position * u_toClip - 1.0, 0.0, 1.0);
}
)";

// Samples stay inside the picture's own box, so neighbours on the page never
// bleed into its edges, as if each picture were a texture of its own.
constexpr const char* kFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_page;
varying vec2 v_texel;
varying vec4 v_clamp;
varying vec4 v_colour;
void main() {
    gl_FragColor = texture2D(u_page, clamp(v_texel, v_clamp.xy, v_clamp.zw)) * v_colour;
}
)";

// Returns 0 on failure. A driver's error is logged here, while a missing context stays silent and
// is left to ensureMade() to report.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    if (shader == 0) return 0;  // no context is current
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char message[512] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    log("GL ES cannot compile the %s shader: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
    glDeleteShader(shader);
    return 0;
}

// Takes over both shaders: they are marked for deletion whether or not linking succeeds, so the
// caller must not use or delete them afterwards.
GLuint link(GLuint vertex, GLuint fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bound locations take effect at the next link, so these calls have to come before
    // glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexel, "a_texel");
    glBindAttribLocation(program, kClamp, "a_clamp");
    glBindAttribLocation(program, kColour, "a_colour");
    glLinkProgram(program);
    // The program keeps what it needs; the shaders go with it when it is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    char message[512] = {};
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    log("GL ES cannot link the drawing program: %s", message);
    glDeleteProgram(program);
    return 0;
}

// Maps 0..1 onto 0..65535, rounding to nearest: 0.25 gives 16383.75, stored as 16384. On a page
// 2048 texels wide one step is about 1/32 texel, fine enough for the half-texel inset of the clamp
// box.
std::uint16_t unit16(float v) { return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); }

}  // namespace

// Cheap to call every frame: a program that exists means the buffers do too. After a failure
// program_ stays 0, so the next call tries again.
bool QuadBatch::ensureMade() {
    if (program_ != 0) return true;
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        // One of the two may have compiled; it is freed here, or each retry would leave another
        // behind.
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        if (!reportedFailure_) log("GL ES: no drawing program can be made (is a context current?); nothing is drawn");
        reportedFailure_ = true;
        return false;
    }
    program_ = link(vertex, fragment);
    if (program_ == 0) return false;
    reportedFailure_ = false;
    toClip_ = glGetUniformLocation(program_, "u_toClip");
    pageSampler_ = glGetUniformLocation(program_, "u_page");

    // Six indices a quad, the same for every frame.
    std::vector<std::uint16_t> indices;
    indices.reserve(static_cast<std::size_t>(kCapacity) * 6);
    for (int q = 0; q < kCapacity; ++q) {
        // Indices are 16 bits, so the last one, kCapacity * 4 - 1, must not pass 65535: kCapacity
        // can be at most 16384. Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11, two
        // triangles sharing a diagonal.
        const auto first = static_cast<std::uint16_t>(q * 4);
        for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Only a name for now; end() gives the buffer its storage on each upload.
    glGenBuffers(1, &vertexBuffer_);
    vertices_.reserve(static_cast<std::size_t>(kCapacity) * 4);
    return true;
}

// Makes no GL calls, so it suits a context that is already lost. With program_ at 0, ensureMade()
// builds everything again.
void QuadBatch::forget() {
    program_ = vertexBuffer_ = indexBuffer_ = 0;
    vertices_.clear();
    runs_.clear();
}

// Needs the context that made the objects to be current, since the same names in another context
// may belong to something else.
void QuadBatch::destroy() {
    if (program_ != 0) glDeleteProgram(program_);
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
    forget();
}

bool QuadBatch::contextKnowsUs() const {
    // A new context may well have a program under the same name; only ours
    // is linked with our uniform where we found it.
    if (program_ == 0 || glIsProgram(program_) != GL_TRUE || glIsBuffer(indexBuffer_) != GL_TRUE) return false;
    // Link status is asked first because looking up a uniform in an unlinked program is a GL
    // error.
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE && glGetUniformLocation(program_, "u_toClip") == toClip_;
}

// Starts a pass and resets the counters, so a caller drawing two passes must read the first one's
// counts before beginning the second.
void QuadBatch::begin(int viewportX, int viewportY, int viewportW, int viewportH, Size window, Clear clear) {
    glViewport(viewportX, viewportY, viewportW, viewportH);
    glDisable(GL_DITHER);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Straight alpha for colour; the surface itself stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
    // glClear ignores the viewport but obeys the scissor box, so clearing just the viewport needs
    // the scissor on for that one call. Without it the clear would wipe what an earlier pass drew
    // around the viewport.
    if (clear == Clear::ViewportOnly) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewportX, viewportY, viewportW, viewportH);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    // The shader computes position * scale - 1: in a window 400 wide, x = 0, 200 and 400 land on
    // -1, 0 and 1. An empty window gets scale 0, which collapses each quad to a point instead of
    // dividing by zero.
    glUniform2f(toClip_, window.width > 0 ? 2 / window.width : 0, window.height > 0 ? 2 / window.height : 0);
    glUniform1i(pageSampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexel);
    glEnableVertexAttribArray(kClamp);
    glEnableVertexAttribArray(kColour);
    vertices_.clear();
    runs_.clear();
    counters_ = {};
}

// With a buffer bound, the pointer arguments are byte offsets into it, and each call records the
// buffer bound at that moment. Clamp and colour are normalised, so 65535 and 255 reach the shader
// as 1.0.
void QuadBatch::pointAttributesAt(std::size_t firstVertex) const {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const std::size_t base = firstVertex * sizeof(Vertex);
    const auto at = [base](std::size_t member) { return reinterpret_cast<const void*>(base + member); };
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexel, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    glVertexAttribPointer(kClamp, 4, GL_UNSIGNED_SHORT, GL_TRUE, stride, at(offsetof(Vertex, clamp)));
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, rgba)));
}

void QuadBatch::add(GLuint page, const QuadCorners& corners, const QuadTexels& t, Color3 colour, std::uint8_t alpha) {
    const std::size_t quad = vertices_.size() / 4;
    // Only neighbours share a run, because blending depends on order. Pages 5, 5, 7, 5 make three
    // runs: two quads from 0, one from 2, one from 3.
    if (runs_.empty() || runs_.back().page != page) runs_.push_back({page, quad, 0});
    ++runs_.back().quads;
    const std::uint16_t clamp[4] = {unit16(t.clampU0), unit16(t.clampV0), unit16(t.clampU1), unit16(t.clampV1)};
    // Goes round the quad in the same order as corners.points, which the index pattern 0, 1, 2, 0,
    // 2, 3 expects.
    const float texels[4][2] = {{t.u0, t.v0}, {t.u1, t.v0}, {t.u1, t.v1}, {t.u0, t.v1}};
    for (int i = 0; i < 4; ++i) {
        Vertex v{corners.points[static_cast<std::size_t>(i)].x, corners.points[static_cast<std::size_t>(i)].y,
                 texels[i][0], texels[i][1], {clamp[0], clamp[1], clamp[2], clamp[3]},
                 {colour.r, colour.g, colour.b, alpha}};
        vertices_.push_back(v);
    }
}

// With nothing added there is no upload and no draw call; the clear done by begin() still stands.
void QuadBatch::end() {
    if (vertices_.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    ++counters_.bufferUploads;
    constexpr auto kMostQuads = static_cast<std::size_t>(kCapacity);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.page);
        // A run longer than the index buffer covers is split: kCapacity + 10 quads take two calls,
        // the second drawing 10 quads from kCapacity quads further on.
        for (std::size_t done = 0; done < run.quads; done += kMostQuads) {
            const std::size_t quads = std::min(kMostQuads, run.quads - done);
            // The indices count from the run's first vertex: the attributes start there.
            pointAttributesAt((run.firstQuad + done) * 4);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
            ++counters_.drawCalls;
        }
    }
    // Emptied vectors keep their memory, so later frames can fill them without allocating again.
    vertices_.clear();
    runs_.clear();
}

}  // namespace eng::gles
