#pragma once
// The asset catalogue: pictures, fonts and particle definitions are looked up
// by file name in one asset folder and loaded once. A missing or damaged
// asset is never an error: it is replaced by a placeholder or a built-in
// default, with one warning per name.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/particle_definition.hpp"

namespace eng {

struct Texture {
    std::string name;            // the file name asked for
    std::filesystem::path path;  // the file it was read from; empty for a placeholder
    int width = 0;
    int height = 0;
    bool placeholder = false;
};

class Assets {
public:
    // Points the catalogue at a folder and reads its "placeholders.tsv" (lines
    // of: picture name, width, height, separated by tabs; '#' starts a comment).
    // Everything loaded before is forgotten.
    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The picture; the same object for every call with the same name.
    const Texture& texture(const std::string& name);
    // The picture's size if it has been loaded; used after a graphics reset.
    const std::map<std::string, Texture, std::less<>>& textures() const { return textures_; }

    // The font file for a font name ("Name" finds Name.ttf in the folder or its
    // fonts/ subfolder); an empty path means "use the built-in default".
    std::filesystem::path font(const std::string& name);

    const ParticleDefinition& particle(const std::string& file);

    // The path of a sound file, or an empty path when it is missing (logged once).
    std::filesystem::path sound(const std::string& file);

    // The size a missing picture is given.
    Size placeholderSize(const std::string& name) const;

private:
    void warnOnce(const std::string& what, const std::string& message);
    std::filesystem::path root_;
    std::map<std::string, Size, std::less<>> placeholderSizes_;
    std::map<std::string, Texture, std::less<>> textures_;
    std::map<std::string, std::filesystem::path, std::less<>> fonts_;
    std::map<std::string, ParticleDefinition, std::less<>> particles_;
    std::map<std::string, std::filesystem::path, std::less<>> sounds_;
    std::map<std::string, bool, std::less<>> warned_;
};

inline constexpr Size kDefaultPlaceholderSize{64, 64};

// Reads a placeholder table; bad lines are reported as "FILE:LINE: ..." and skipped.
std::map<std::string, Size, std::less<>> parsePlaceholderTable(const std::string& text, const std::string& fileName);

Assets& assets();

}  // namespace eng
