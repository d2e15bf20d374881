/*
 * Reads a particle definition from the XML text of a property list and says in words what is wrong
 * with the first entry that fails. parseParticleDefinition finds the top-level dict, readDict
 * walks its pairs, and applyEntry looks a key up in kKeys, then reads, checks and stores its
 * value. The helpers that read and check return a problem text, where an empty string means
 * success. Values gather in a local definition that reaches the caller only when the whole dict
 * has passed. Picture names go through isAssetFolderName, which judges the text alone and does not
 * look at the disk.
 */
#include "engine/particle_definition.hpp"

#include "engine/decimal_number.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace eng {

namespace {

// Serves as a limit and as a mark: rangeText recognises a row without an upper bound by comparing
// with it.
constexpr double kUnbounded = std::numeric_limits<double>::max();

// One key the definition understands: its range and where its value goes.
struct NumericKey {
    std::string_view name;
    double min;
    double max;
    void (*store)(ParticleDefinition&, double);
    bool whole = false;         // an integer count
    bool foreverAllowed = false;  // -1 means "for ever"
};

// The field is a template argument, so each instance is a plain function that fits the table's
// store pointer. Narrowing to float keeps the value finite because readNumber has tested that
// beforehand.
template <float ParticleDefinition::*Field>
void storeFloat(ParticleDefinition& d, double v) {
    d.*Field = static_cast<float>(v);
}

template <ParticleColor ParticleDefinition::*Colour, float ParticleColor::*Component>
void storeComponent(ParticleDefinition& d, double v) {
    (d.*Colour).*Component = static_cast<float>(v);
}

// The cast loses nothing: the table row demands a whole number from 1 to 2000 before this runs.
void storeMaxParticles(ParticleDefinition& d, double v) { d.maxParticles = static_cast<int>(v); }

using D = ParticleDefinition;
using C = ParticleColor;

// A numeric key is supported by its row here; lookup, checks and messages all work from the table.
// The limits are inclusive, so maxParticles takes 2000 and refuses 2001.
constexpr NumericKey kKeys[] = {
    {"duration", 0, 3600, storeFloat<&D::duration>, false, true},
    {"maxParticles", 1, 2000, storeMaxParticles, true},
    {"emissionRate", 0, 10000, storeFloat<&D::emissionRate>},
    {"lifespan", 0, kUnbounded, storeFloat<&D::lifespan>},
    {"lifespanVariance", -kUnbounded, kUnbounded, storeFloat<&D::lifespanVariance>},
    {"speed", -kUnbounded, kUnbounded, storeFloat<&D::speed>},
    {"speedVariance", -kUnbounded, kUnbounded, storeFloat<&D::speedVariance>},
    {"angle", -kUnbounded, kUnbounded, storeFloat<&D::angle>},
    {"angleVariance", -kUnbounded, kUnbounded, storeFloat<&D::angleVariance>},
    {"gravityX", -kUnbounded, kUnbounded, storeFloat<&D::gravityX>},
    {"gravityY", -kUnbounded, kUnbounded, storeFloat<&D::gravityY>},
    {"spreadX", -kUnbounded, kUnbounded, storeFloat<&D::spreadX>},
    {"spreadY", -kUnbounded, kUnbounded, storeFloat<&D::spreadY>},
    {"startSize", 0, kUnbounded, storeFloat<&D::startSize>},
    {"endSize", 0, kUnbounded, storeFloat<&D::endSize>},
    {"startColorRed", 0, 1, storeComponent<&D::startColor, &C::r>},
    {"startColorGreen", 0, 1, storeComponent<&D::startColor, &C::g>},
    {"startColorBlue", 0, 1, storeComponent<&D::startColor, &C::b>},
    {"startColorAlpha", 0, 1, storeComponent<&D::startColor, &C::a>},
    {"endColorRed", 0, 1, storeComponent<&D::endColor, &C::r>},
    {"endColorGreen", 0, 1, storeComponent<&D::endColor, &C::g>},
    {"endColorBlue", 0, 1, storeComponent<&D::endColor, &C::b>},
    {"endColorAlpha", 0, 1, storeComponent<&D::endColor, &C::a>},
    {"rotationStart", -kUnbounded, kUnbounded, storeFloat<&D::rotationStart>},
    {"rotationStartVariance", -kUnbounded, kUnbounded, storeFloat<&D::rotationStartVariance>},
    {"rotationEnd", -kUnbounded, kUnbounded, storeFloat<&D::rotationEnd>},
    {"rotationEndVariance", -kUnbounded, kUnbounded, storeFloat<&D::rotationEndVariance>},
};

// The key other tools' property lists also name their particles' picture file with.
constexpr std::string_view kPictureKey = "textureFileName";

// Names must match exactly, case included. Null means the key is not a numeric one known here,
// which applyEntry does not treat as an error.
const NumericKey* findKey(std::string_view name) {
    for (const NumericKey& key : kKeys) {
        if (key.name == name) return &key;
    }
    return nullptr;
}

// The result is a view into the text passed in, so it lives no longer than that text. Text of
// nothing but blanks gives an empty view.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Reads a <real> or <integer> element; returns what is wrong, or nothing.
std::string readNumber(const pugi::xml_node& value, double& number) {
    const std::string_view type = value.name();
    const std::string_view text = trimmed(value.child_value());
    if (type != "real" && type != "integer") return "the value is a <" + std::string(type) + ">, not a number";
    switch (readDecimal(text, number)) {
        case DecimalRead::number: break;
        case DecimalRead::malformed: return quoted(text) + " is not a number";
        case DecimalRead::notFinite: return quoted(text) + " is not a finite number";
        case DecimalRead::outOfRange: return quoted(text) + " is out of range";
    }
    // The fields are floats: 1e300 is finite as a double but would be infinite once stored.
    if (!std::isfinite(static_cast<float>(number))) return quoted(text) + " is not a finite number";
    // An <integer> of 2.5 is refused even for a key that takes fractions, while 2.0 passes.
    if (type == "integer" && number != std::trunc(number)) return quoted(text) + " is not a whole number";
    return {};
}

// %g keeps six significant digits and drops trailing zeros, so 3600 reads "3600" and 0.5 reads
// "0.5".
std::string shown(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

// Gives "at least 0" for lifespan and "0..3600 (or -1 for ever)" for duration. Rows open on both
// sides do not get here, since no finite number lies outside them.
std::string rangeText(const NumericKey& key) {
    if (key.max == kUnbounded) return "at least " + shown(key.min);
    return shown(key.min) + ".." + shown(key.max) + (key.foreverAllowed ? " (or -1 for ever)" : "");
}

std::string checkRange(const NumericKey& key, double number) {
    // Only exactly -1 is let through below the minimum; -0.5 still fails the range test.
    if (key.foreverAllowed && number == -1) return {};
    // Applies to a <real> as well, so maxParticles may be written as 100.0 but not as 12.5.
    if (key.whole && number != std::trunc(number)) return shown(number) + " is not a whole number";
    if (number < key.min || number > key.max) return shown(number) + " is outside " + rangeText(key);
    return {};
}

std::string readPicture(const pugi::xml_node& value, ParticleDefinition& into) {
    const std::string_view type = value.name();
    if (type != "string") return "the value is a <" + std::string(type) + ">, not a <string>";
    const std::string_view name = trimmed(value.child_value());
    if (std::string why; !isAssetFolderName(name, why)) {
        // Shown cut short: the name may be anything the file holds.
        const std::string_view shownName = name.substr(0, 80);
        return quoted(shownName) + (shownName.size() < name.size() ? "..." : "") + " is refused: " + why;
    }
    // Written only after the name has passed, and as a copy, because the view points into the XML
    // document.
    into.picture = std::string(name);
    return {};
}

// Applies one key and its value; unknown keys are passed over so that other
// property lists still give what they share with ours.
std::string applyEntry(std::string_view name, const pugi::xml_node& value, ParticleDefinition& into) {
    // Handled apart from the table, whose rows can only store numbers.
    if (name == kPictureKey) {
        std::string problem = readPicture(value, into);
        return problem.empty() ? problem : "key " + quoted(name) + ": " + problem;
    }
    const NumericKey* key = findKey(name);
    // The value of an unknown key is not looked at, so it may be of a type that would be refused
    // elsewhere.
    if (!key) return {};
    double number = 0;
    std::string problem = readNumber(value, number);
    if (problem.empty()) problem = checkRange(*key, number);
    if (!problem.empty()) return "key " + quoted(name) + ": " + problem;
    // Must stay behind both checks, as the store functions cast without testing.
    key->store(into, number);
    return {};
}

// Accepts a dict inside a <plist> or as the root itself, and steps over comments before it. If
// neither is found the result is a null node; pugixml lets null nodes be queried, so an empty
// <plist> needs no case of its own.
pugi::xml_node topLevelDict(const pugi::xml_document& document) {
    pugi::xml_node top = document.document_element();
    if (std::string_view(top.name()) == "plist") top = top.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    return std::string_view(top.name()) == "dict" ? top : pugi::xml_node{};
}

// Skips text and comments between elements and gives a null node after the last one.
pugi::xml_node nextElement(pugi::xml_node node) {
    do {
        node = node.next_sibling();
    } while (node && node.type() != pugi::node_element);
    return node;
}

std::string readDict(const pugi::xml_node& dict, ParticleDefinition& into) {
    for (pugi::xml_node key = dict.first_child(); key; key = nextElement(key)) {
        // Only the first child can be something other than an element here, since nextElement
        // returns elements or null.
        if (key.type() != pugi::node_element) continue;
        if (std::string_view(key.name()) != "key") return "expected a <key> in the dict, found <" + std::string(key.name()) + ">";
        const std::string_view name = trimmed(key.child_value());
        // The loop variable moves twice a turn: here from the key to its value, then in the loop
        // header to the next key.
        key = nextElement(key);
        // Two <key> elements in a row mean the first lacks its value; without this test the second
        // would be taken for it and the pairs would slip by one.
        if (!key || std::string_view(key.name()) == "key") return "key " + quoted(name) + " has no value";
        // The first problem ends the walk. A key that appears twice is stored twice, so the later
        // value stays.
        if (std::string problem = applyEntry(name, key, into); !problem.empty()) return problem;
    }
    return {};
}

// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be negative
// and count as control characters.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

}  // namespace

// The reason is written only on refusal, so it means something only when the result is false.
bool isAssetFolderName(std::string_view name, std::string& why) {
    if (name.size() > kLongestParticlePictureName) {
        why = "longer than " + std::to_string(kLongestParticlePictureName) + " bytes";
        return false;
    }
    if (std::any_of(name.begin(), name.end(), isControl)) {
        why = "it holds a control character";
        return false;
    }
    // Refusing backslashes lets the step check below split at forward slashes alone.
    if (name.find('\\') != std::string_view::npos) {
        why = "it holds a backslash";
        return false;
    }
    if (!name.empty() && name.front() == '/') {
        why = "a path from the root leaves the asset folder";
        return false;
    }
    // Looks at the second character only, so "a:b" is refused like "C:/x".
    if (name.size() >= 2 && name[1] == ':') {
        why = "a drive letter leaves the asset folder";
        return false;
    }
    // Each step between slashes; ".." climbs out of the folder.
    for (std::size_t start = 0; start <= name.size();) {
        // With no slash left, find gives npos and the minimum turns it into the name's end, so the
        // last step is checked too. "fx/../a.png" yields "fx" and then "..", which is refused;
        // "a..b" passes because a step must equal ".." as a whole.
        const std::size_t slash = std::min(name.find('/', start), name.size());
        if (name.substr(start, slash - start) == "..") {
            why = "a \"..\" step leaves the asset folder";
            return false;
        }
        start = slash + 1;
    }
    return true;
}

bool parseParticleDefinition(const std::string& text, ParticleDefinition& out, std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("not an XML document: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    const pugi::xml_node dict = topLevelDict(document);
    if (!dict) {
        error = "not a property list: no top-level <dict>";
        return false;
    }
    // Keys the file does not mention keep the values a new definition starts with.
    ParticleDefinition definition;
    if (std::string problem = readDict(dict, definition); !problem.empty()) {
        error = problem;
        return false;
    }
    // Reached only when every entry was accepted, so after a failure the caller's definition is
    // unchanged.
    out = definition;
    return true;
}

}  // namespace eng
