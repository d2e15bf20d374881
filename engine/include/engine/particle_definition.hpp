#pragma once
// What a particle emitter does, read from a definition file: a property list
// (XML plist) whose top-level dict holds the keys below. Keys that are absent
// keep their defaults, which make a short sparkle. The particles' picture is
// named under "textureFileName" (a file of the asset folder, looked up as any
// picture is); without one, or when it is missing, each particle is a soft dot.

#include <cstddef>
#include <string>
#include <string_view>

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
    // A particle's turn at its birth and at its end, degrees counter-clockwise
    // (only a particle drawn with a picture shows it).
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    // The picture each particle shows, tinted by its colour; empty: the dot.
    // Always a name inside the asset folder (see isAssetFolderName).
    std::string picture;
};

// The longest picture name a definition may give.
inline constexpr std::size_t kLongestParticlePictureName = 255;

// Whether a name from a file stays inside the asset folder it is looked up
// in: relative, without a ".." step, a backslash, a drive letter or a control
// character, and at most kLongestParticlePictureName bytes. When it does not,
// `why` says so in a few words.
bool isAssetFolderName(std::string_view name, std::string& why);

// Parses a definition. On any fault (not XML, not a plist dict, a value that
// is not a number, a value out of range) returns false with a message in
// `error` and leaves `out` untouched.
bool parseParticleDefinition(const std::string& text, ParticleDefinition& out, std::string& error);

}  // namespace eng
