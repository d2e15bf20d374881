#pragma once
// Reads a decimal number written in one of the engine's text files, the same
// way in every locale and with every C++ library the game is built with.
//
// Accepted, and nothing else: an optional '-', then digits with at most one
// '.' (at least one digit in all), then optionally an exponent: 'e' or 'E',
// an optional '+' or '-', and at least one digit. The whole text must be the
// number: no spaces around it, no leading '+', no hex, no digit separators.
// The value is the double nearest to the written number.
//
// Refused with a reason: any other text (malformed); the words for infinity
// or not-a-number, optionally after '-' ("inf", "infinity", "nan",
// "nan(...)", any case), which are not finite; and numbers too large for a
// double, or too small to be told from zero (out of range). A number that is
// tiny but not zero (a subnormal double) is read. On refusal the value is
// left as it was. Time and memory are linear in the length of the text.

#include <string_view>

namespace eng {

enum class DecimalRead {
    number,      // read into the value
    malformed,   // not a number as written above
    notFinite,   // a spelled-out infinity or not-a-number
    outOfRange,  // beyond a double's range, or so small it would be zero
};

DecimalRead readDecimal(std::string_view text, double& value);

}  // namespace eng
