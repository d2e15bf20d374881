#include "engine/decimal_number.hpp"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace eng {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != word[i]) return false;
    }
    return true;
}

// "inf", "infinity", "nan" or "nan(" letters, digits and '_' ")", after an
// optional '-': what a general-format reader takes as a non-finite value.
bool spellsNonFinite(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (equalsIgnoringCase(text, "inf") || equalsIgnoringCase(text, "infinity") || equalsIgnoringCase(text, "nan")) {
        return true;
    }
    if (text.size() < 5 || !equalsIgnoringCase(text.substr(0, 4), "nan(") || text.back() != ')') return false;
    for (const char c : text.substr(4, text.size() - 5)) {
        if (!isDigit(c) && !(lower(c) >= 'a' && lower(c) <= 'z') && c != '_') return false;
    }
    return true;
}

std::size_t skipDigits(std::string_view text, std::size_t at, bool& anyNonZero) {
    while (at < text.size() && isDigit(text[at])) {
        anyNonZero = anyNonZero || text[at] != '0';
        ++at;
    }
    return at;
}

// Checks the grammar in one pass; tells whether the digits before the
// exponent hold anything but zeros.
bool wellFormed(std::string_view text, bool& mantissaNonZero) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    const std::size_t integerStart = at;
    at = skipDigits(text, at, mantissaNonZero);
    std::size_t digits = at - integerStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        at = skipDigits(text, at, mantissaNonZero);
        digits += at - fractionStart;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        bool unused = false;
        const std::size_t exponentStart = at;
        at = skipDigits(text, at, unused);
        if (at == exponentStart) return false;
    }
    return at == text.size();
}

}  // namespace

DecimalRead readDecimal(std::string_view text, double& value) {
    bool mantissaNonZero = false;
    if (!wellFormed(text, mantissaNonZero)) {
        return spellsNonFinite(text) ? DecimalRead::notFinite : DecimalRead::malformed;
    }
    // The text is known to be a plain decimal number, so the stream reads
    // all of it. The classic locale makes '.' the decimal point whatever the
    // process's locale is. C++ libraries differ on what a stream reports at
    // the edges of the range (a failure with the largest double or with
    // infinity on overflow; a failure or none on underflow), so the result
    // is judged by its value, not by the stream's state alone.
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    double read = 0;
    stream >> read;
    const bool rangeFailure = stream.fail();
    if (std::isinf(read) || (rangeFailure && std::fabs(read) >= 1)) return DecimalRead::outOfRange;
    if (read == 0 && mantissaNonZero) return DecimalRead::outOfRange;
    value = read;
    return DecimalRead::number;
}

}  // namespace eng
