/*
 * Derives a short label and a light colour from a picture's name alone, so the same name gives the
 * same result on each run. The label is cut down to the distinctive part, while the colour hashes
 * the full name, folder included.
 */
#include "placeholder_style.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace host {
namespace {

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        auto a = std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i]));
        // Only the text is lowered, so the suffix must be passed in lower case.
        if (a != suffix[i]) return false;
    }
    return true;
}

// The length of a leading "Level_<digits>_Obj_", or 0.
std::size_t levelObjectPrefix(std::string_view name) {
    constexpr std::string_view head = "Level_";
    constexpr std::string_view tail = "_Obj_";
    if (name.substr(0, head.size()) != head) return 0;
    std::size_t i = head.size();
    std::size_t digits = i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    if (i == digits || name.substr(i, tail.size()) != tail) return 0;
    // For "Level_12_Obj_cup" the digits end at 8 and the tail adds 5, so 13 characters go and
    // "cup" is left.
    return i + tail.size();
}

std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        // The unsigned product wraps at 32 bits, which the hash relies on.
        h *= 16777619u;
    }
    return h;
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Hue in degrees, saturation and lightness in 0..1.
eng::Color3 fromHsl(float hue, float saturation, float lightness) {
    float c = (1 - std::fabs(2 * lightness - 1)) * saturation;
    float h = hue / 60;
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (h < 1) r = c, g = x;
    else if (h < 2) r = x, g = c;
    else if (h < 3) g = c, b = x;
    else if (h < 4) g = x, b = c;
    else if (h < 5) r = x, b = c;
    else r = c, b = x;
    // Shifts the channels to the wanted lightness. Hue 120, saturation 0.5 and lightness 0.8 give
    // c 0.2, x 0 and m 0.7, so the colour is (0.7, 0.9, 0.7).
    float m = lightness - c / 2;
    return {channel(r + m), channel(g + m), channel(b + m)};
}

}  // namespace

std::string placeholderLabel(std::string_view pictureName) {
    std::string_view name = pictureName;
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    if (endsWithNoCase(name, ".png")) name.remove_suffix(4);
    name.remove_prefix(levelObjectPrefix(name));
    // A name such as "Level_3_Obj_.png" is stripped to nothing, so the full name is shown instead.
    return std::string(name.empty() ? pictureName : name);
}

eng::Color3 placeholderColor(std::string_view pictureName) {
    std::uint32_t h = fnv1a(pictureName);
    float hue = static_cast<float>(h % 360);
    // Saturation runs from 0.45 to 0.64 and lightness from 0.78 to 0.85; the shifts draw them from
    // higher bits of the hash.
    float saturation = 0.45f + static_cast<float>((h >> 9) % 20) / 100;
    float lightness = 0.78f + static_cast<float>((h >> 17) % 8) / 100;
    return fromHsl(hue, saturation, lightness);
}

}  // namespace host
