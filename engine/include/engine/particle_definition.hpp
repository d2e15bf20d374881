#pragma once
// What a particle emitter does, read from a definition file: a property list
// (XML plist) whose top-level dict holds the keys below. Keys that are absent
// keep their defaults, which make a short sparkle.

#include <string>

#include "engine/geometry.hpp"

namespace eng {

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;  // each 0..1
};

struct ParticleDefinition {
    float duration = 0.6f;        // seconds of emission; -1 emits for ever
    int maxParticles = 40;        // live particles at the most
    float emissionRate = 80;      // particles a second
    float lifespan = 0.6f;        // seconds a particle lives
    float lifespanVariance = 0.2f;
    float speed = 120;            // points a second
    float speedVariance = 40;
    float angle = 90;             // degrees, 0 = right, 90 = up
    float angleVariance = 180;
    float gravityX = 0, gravityY = 0;
    float spreadX = 8, spreadY = 8;  // emission area half-size
    float startSize = 14, endSize = 2;
    ParticleColor startColor{1.0f, 0.95f, 0.5f, 1.0f};
    ParticleColor endColor{1.0f, 1.0f, 1.0f, 0.0f};
};

// Parses a definition. On any fault (not XML, not a plist dict, a value that
// is not a number, a value out of range) returns false with a message in
// `error` and leaves `out` untouched.
bool parseParticleDefinition(const std::string& text, ParticleDefinition& out, std::string& error);

}  // namespace eng
