/*
 * Checks eng::readDecimal against one table of texts, each with the verdict it must get and, for a
 * number, the value. The table is run plainly, then under a global locale that writes decimals
 * with a comma, and, where the library can do it, side by side with std::from_chars. A row added
 * to the table is therefore covered by every test, and it must also hold for std::from_chars.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <version>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#include <charconv>
// A library can ship <charconv> with only the integer overloads, so the header alone proves
// nothing; the feature macro also stands for the floating-point ones.
#define DECIMAL_TEST_HAS_FLOAT_FROM_CHARS 1
#endif

#include "engine/decimal_number.hpp"

namespace {

using eng::DecimalRead;

struct Case {
    // A std::string rather than a C string, so that a row can contain a zero byte, as the one with
    // "1\0" does.
    std::string text;
    DecimalRead expected;
    double value = 0;  // when read
};

// The 5 stands in the 401st decimal place, so it is worth 5e-401, and the exponent of 400 brings
// it back to 0.5. Judging the exponent or the digits alone would wrongly call this out of range.
// Both strings must stay above the table, which copies them while it is being initialised.
const std::string kManyDigits = "0." + std::string(400, '0') + "5e400";  // 0.5
const std::string kLongInteger = std::string(310, '9');                 // past a double's range

// Grouped by verdict. Zero with a huge exponent, such as 0e-999, is still a number, while 1e-400
// is refused because a nonzero value would be lost. The last row is just under half of the
// smallest double above zero, about 4.94e-324, and so rounds to zero.
const Case kCases[] = {
    {"0", DecimalRead::number, 0},
    {"-0", DecimalRead::number, -0.0},
    {"12", DecimalRead::number, 12},
    {"00012", DecimalRead::number, 12},
    {"-98.5", DecimalRead::number, -98.5},
    {"5.", DecimalRead::number, 5},
    {".5", DecimalRead::number, 0.5},
    {"-.25", DecimalRead::number, -0.25},
    {"500.000000", DecimalRead::number, 500},
    {"1e3", DecimalRead::number, 1000},
    {"1E3", DecimalRead::number, 1000},
    {"1.5e-3", DecimalRead::number, 0.0015},
    {"2.5e+2", DecimalRead::number, 250},
    {"0.1", DecimalRead::number, 0.1},
    {"3.4e39", DecimalRead::number, 3.4e39},
    {"1.7976931348623157e308", DecimalRead::number, std::numeric_limits<double>::max()},
    {"4e-320", DecimalRead::number, 4e-320},
    {"2.2250738585072014e-308", DecimalRead::number, std::numeric_limits<double>::min()},
    {"0e-999", DecimalRead::number, 0},
    {"0.000e999999", DecimalRead::number, 0},
    {kManyDigits, DecimalRead::number, 0.5},
    {"", DecimalRead::malformed},
    {"-", DecimalRead::malformed},
    {".", DecimalRead::malformed},
    {"-.", DecimalRead::malformed},
    {"+1", DecimalRead::malformed},
    {" 1", DecimalRead::malformed},
    {"1 ", DecimalRead::malformed},
    {"\t1", DecimalRead::malformed},
    {"--1", DecimalRead::malformed},
    {"1.2.3", DecimalRead::malformed},
    {"1,5", DecimalRead::malformed},
    {"1_000", DecimalRead::malformed},
    {"12abc", DecimalRead::malformed},
    {"1e", DecimalRead::malformed},
    {"1e+", DecimalRead::malformed},
    {"1e-", DecimalRead::malformed},
    {"e5", DecimalRead::malformed},
    {".e5", DecimalRead::malformed},
    {"1e5.0", DecimalRead::malformed},
    {"0x10", DecimalRead::malformed},
    {"0x1p3", DecimalRead::malformed},
    {"1p3", DecimalRead::malformed},
    {"fast", DecimalRead::malformed},
    {"in", DecimalRead::malformed},
    {"infinit", DecimalRead::malformed},
    {"+inf", DecimalRead::malformed},
    {"nan(", DecimalRead::malformed},
    {"nan(1 2)", DecimalRead::malformed},
    {std::string("1\0", 2), DecimalRead::malformed},
    {"\xef\xbc\x91", DecimalRead::malformed},  // a full-width one
    {"inf", DecimalRead::notFinite},
    {"-Inf", DecimalRead::notFinite},
    {"INFINITY", DecimalRead::notFinite},
    {"nan", DecimalRead::notFinite},
    {"-NaN", DecimalRead::notFinite},
    {"nan(0x7_f)", DecimalRead::notFinite},
    {"nan()", DecimalRead::notFinite},
    {"1e400", DecimalRead::outOfRange},
    {"-1e400", DecimalRead::outOfRange},
    {"1.8e308", DecimalRead::outOfRange},
    {kLongInteger, DecimalRead::outOfRange},
    {"1e-400", DecimalRead::outOfRange},
    {"-1e-400", DecimalRead::outOfRange},
    {"2.4703282292062327e-324", DecimalRead::outOfRange},  // rounds to zero
};

// No row expects this value, so finding it afterwards proves that nothing was written. It is exact
// in binary, so it can be compared with ==.
constexpr double kUntouched = -12345.5;

void expectRead(const Case& c) {
    SCOPED_TRACE("\"" + c.text + "\"");
    double value = kUntouched;
    EXPECT_EQ(eng::readDecimal(c.text, value), c.expected);
    if (c.expected != DecimalRead::number) {
        EXPECT_EQ(value, kUntouched) << "a refused text leaves the value alone";
        return;
    }
    EXPECT_EQ(value, c.value);  // the nearest double, to the last bit
    // -0.0 == 0.0 holds, so the comparison above cannot tell them apart; the row "-0" needs the
    // sign checked by itself.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
}

// A locale whose decimal point is a comma, as many users' are.
struct CommaDecimalPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // One byte with the value 3, not the digit: groups of three, so a stream under this locale
    // writes 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(DecimalNumber, ReadsExactlyTheDecimalGrammar) {
    for (const Case& c : kCases) expectRead(c);
}

TEST(DecimalNumber, ReadsTheSameUnderALocaleWithACommaForTheDecimalPoint) {
    // std::locale takes ownership of the facet.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint));
    for (const Case& c : kCases) expectRead(c);
    // The global locale belongs to the whole process, so the old one goes back before another test
    // runs.
    std::locale::global(previous);
}

#ifdef DECIMAL_TEST_HAS_FLOAT_FROM_CHARS
// Where the C++ library has a floating-point std::from_chars, the reader
// takes exactly what it takes with the whole text consumed and a finite
// result, and the same value.
TEST(DecimalNumber, AgreesWithFromCharsWhereTheLibraryHasIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        double expected = 0;
        const char* end = c.text.data() + c.text.size();
        const auto [stop, ec] = std::from_chars(c.text.data(), end, expected);
        // from_chars stops at the first character it cannot use and still reports success: for
        // "12abc" it gives 12 and stops at the a. It also accepts inf and nan. The end and
        // finiteness checks rule both out, as the reader does.
        const bool fromCharsTakes = ec == std::errc{} && stop == end && std::isfinite(expected);
        double value = kUntouched;
        const bool readerTakes = eng::readDecimal(c.text, value) == DecimalRead::number;
        EXPECT_EQ(readerTakes, fromCharsTakes);
        // Without this condition a text that either side refused would have its leftover value
        // compared.
        if (readerTakes && fromCharsTakes) {
            EXPECT_EQ(value, expected);
        }
    }
}
#endif
