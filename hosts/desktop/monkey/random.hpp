#pragma once
// The monkey's dice. Every choice it makes comes from one generator seeded
// once, and the helpers below do their own arithmetic instead of using the
// standard distributions (whose results differ between libraries), so a seed
// replays the same run wherever the program is built.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace host::monkey {

class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    // A whole number in [0, n); 0 when n is 0.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(engine_() % n); }
    // A whole number in [low, high].
    int between(int low, int high) { return low + static_cast<int>(below(static_cast<std::size_t>(high - low) + 1)); }
    // A number in [0, 1).
    double unit() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }
    float between(float low, float high) { return low + static_cast<float>(unit()) * (high - low); }
    bool chance(double p) { return unit() < p; }

    // The index of a weight, drawn in proportion to the weights.
    std::size_t weighted(const std::vector<double>& weights) {
        double total = 0;
        for (double w : weights) total += w;
        double at = unit() * total;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (at < weights[i]) return i;
            at -= weights[i];
        }
        return weights.empty() ? 0 : weights.size() - 1;
    }

    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[below(items.size())];
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace host::monkey
