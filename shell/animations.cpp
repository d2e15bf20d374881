/*
 * Builds each animation from timed steps towards absolute scales, so callers pass in the scale to
 * return to.
 */
#include "shell/animations.hpp"

#include "engine/node.hpp"

namespace shell {

void pressSquash(eng::Node& node, float sx, float sy) {
    node.runAction(eng::sequence(eng::steps(
        eng::scaleTo(0.1f, 0.7f * sx, sy), eng::scaleTo(0.1f, sx, 0.7f * sy), eng::scaleTo(0.1f, 0.7f * sx, sy),
        eng::scaleTo(0.1f, sx, 0.7f * sy), eng::scaleTo(0.1f, sx, 0.7f * sy), eng::scaleTo(0.1f, sx, sy))));
}

void pressPulse(eng::Node& node, float sx, float sy) {
    // One factor serves both axes: sx 1.5 and sy 1 give 1.25, with a peak of 1.5.
    const float mean = (sx + sy) / 2;
    node.runAction(eng::sequence(eng::steps(eng::scaleTo(0.2f, 1.2f * mean), eng::scaleTo(0.2f, mean))));
}

void titlePulse(eng::Node& node) {
    node.runAction(eng::repeatForever(eng::sequence(eng::steps(eng::scaleTo(1.05f, 1.1f), eng::scaleTo(1.07f, 1.0f)))));
}

}  // namespace shell
