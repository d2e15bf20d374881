// The particle definition reader: any bytes either give a definition whose
// every value lies in its range, or an error and an untouched output.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/particle_definition.hpp"
#include "fuzz_check.hpp"

namespace {

bool unit(float v) { return v >= 0 && v <= 1; }
bool finite(float v) { return std::isfinite(v); }

void checkColour(const eng::ParticleColor& c) { FUZZ_CHECK(unit(c.r) && unit(c.g) && unit(c.b) && unit(c.a)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::ParticleDefinition out;
    constexpr int kUntouched = -12345;  // a value no definition can hold
    out.maxParticles = kUntouched;
    std::string error;
    if (!eng::parseParticleDefinition(text, out, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(out.maxParticles == kUntouched);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(out.duration == -1 || (out.duration >= 0 && out.duration <= 3600));
    FUZZ_CHECK(out.maxParticles >= 1 && out.maxParticles <= 2000);
    FUZZ_CHECK(out.emissionRate >= 0 && out.emissionRate <= 10000);
    FUZZ_CHECK(out.lifespan >= 0 && finite(out.lifespan));
    FUZZ_CHECK(out.startSize >= 0 && out.endSize >= 0 && finite(out.startSize) && finite(out.endSize));
    for (float v : {out.lifespanVariance, out.speed, out.speedVariance, out.angle, out.angleVariance, out.gravityX,
                    out.gravityY, out.spreadX, out.spreadY, out.rotationStart, out.rotationStartVariance,
                    out.rotationEnd, out.rotationEndVariance}) {
        FUZZ_CHECK(finite(v));
    }
    checkColour(out.startColor);
    checkColour(out.endColor);
    // Whatever picture it names is looked up inside the asset folder.
    const std::string wrapped = "/" + out.picture + "/";
    FUZZ_CHECK(out.picture.empty() || out.picture.front() != '/');
    FUZZ_CHECK(wrapped.find("/../") == std::string::npos && out.picture.find('\\') == std::string::npos);
    FUZZ_CHECK(out.picture.size() <= eng::kLongestParticlePictureName);
    return 0;
}
