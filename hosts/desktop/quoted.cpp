/*
 * Makes outside text fit for a message: the text is cut on a UTF-8 boundary first, then the kept
 * part is escaped, and a note with the full byte count follows only when something was cut off.
 */
#include "quoted.hpp"

#include <cstdio>

namespace host {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where a cut after at most `most` bytes falls, backed off to the start of a UTF-8 sequence.
std::size_t cutAt(std::string_view text, std::size_t most) {
    if (text.size() <= most) return text.size();
    // In "abcé" with `most` 4, byte 4 is the second half of the é, so the cut moves back to 3.
    // Three steps suffice, as a UTF-8 sequence has at most three continuation bytes.
    std::size_t cut = most;
    for (int back = 0; back < 3 && cut > 0 && isContinuationByte(text[cut]); ++back) --cut;
    return cut;
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string cutNote(std::string_view text) { return "... (" + std::to_string(text.size()) + " bytes)"; }

}  // namespace

std::string shownText(std::string_view text, std::size_t most) {
    const std::size_t cut = cutAt(text, most);
    // The limit counts bytes before escaping, so the shown part can grow to four times `most`.
    std::string out = escaped(text.substr(0, cut));
    if (cut < text.size()) out += cutNote(text);
    return out;
}

std::string inQuotes(std::string_view text, std::size_t most) {
    const std::size_t cut = cutAt(text, most);
    std::string out = "\"" + escaped(text.substr(0, cut)) + "\"";
    if (cut < text.size()) out += cutNote(text);
    return out;
}

}  // namespace host
