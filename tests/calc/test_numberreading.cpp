// Reading whole and decimal numbers from field texts, and writing numbers back.
#include "calc/numberreading.h"
#include "tests/support/rowname.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace varnholt::calc {
namespace {

using testsupport::RowName;

// One case for ReadWholeNumber: a field text and the value it must give, or nullopt where the text
// must be refused. The three tables in these tests work alike: a row is compared with the
// function's result in one parameterised test, and its name becomes part of the test name. A new
// case therefore needs only a new row.
struct WholeNumberRow {
    const char* name;
    // A std::string and not a C string, because one row holds a NUL byte: "800" and the NUL are
    // four bytes, and a C string would end after three.
    std::string text;
    // An empty optional means refusal, which keeps a refused text apart from one that reads as 0.
    std::optional<std::int32_t> expected;
};

class WholeNumberReading : public ::testing::TestWithParam<WholeNumberRow> {};

// The optionals are compared whole, so the test fails on a wrong value as well as on a text
// wrongly accepted or refused. The message puts the text in quotes so that blanks at its ends can
// be seen.
TEST_P(WholeNumberReading, ReadsOrRefuses) {
    EXPECT_EQ(ReadWholeNumber(GetParam().text), GetParam().expected)
        << '"' << GetParam().text << '"';
}

constexpr auto kNone = std::nullopt;

// A text is blanks and tabs, one optional sign, one optional prefix, then digits up to its end.
// Unprefixed numbers must fit the signed 32-bit range; prefixed ones may fill all 32 bits as two's
// complement, so $FFFFFFFF is -1 and -$80000000 wraps back to the smallest value. The limit of 255
// bytes counts blanks and leading zeros: 252 blanks and 800 pass, 253 do not. In the row with
// 0xb0, that byte without its top bit is 0x30, the character 0, so a reader that dropped the bit
// would return 80.
const WholeNumberRow kWholeNumberRows[] = {
    {"zero", "0", 0},
    {"plain", "800", 800},
    {"leading zeros", "0800", 800},
    {"plus sign", "+800", 800},
    {"minus sign", "-800", -800},
    {"minus zero", "-0", 0},
    {"leading blanks", "   800", 800},
    {"leading tab", "\t800", 800},
    {"blanks and tabs mixed", " \t \t800", 800},
    {"blanks before the sign", "  -800", -800},
    {"empty", "", kNone},
    {"only blanks", "   ", kNone},
    {"trailing blank", "800 ", kNone},
    {"blank inside", "8 00", kNone},
    {"blank after the sign", "- 800", kNone},
    {"leading newline", "\n800", kNone},
    {"only a sign", "-", kNone},
    {"two signs", "+-1", kNone},
    {"decimal point", "800.0", kNone},
    {"decimal comma", "800,0", kNone},
    {"exponent", "8e2", kNone},
    {"embedded NUL", std::string("800\0", 4), kNone},
    {"non-ASCII digit", "\xd9\xa1", kNone},
    {"no-break space is no blank", std::string(1, '\xa0') + "800", kNone},
    {"byte with a zero's low seven bits", "8\xb0", kNone},
    {"dollar prefix", "$320", 800},
    {"small x prefix", "x78", 120},
    {"capital X prefix", "X78", 120},
    {"0x prefix", "0x78", 120},
    {"0X prefix", "0X78", 120},
    {"lower-case hex digit", "$c", 12},
    {"upper-case hex digit", "$C", 12},
    {"mixed-case hex digits", "$aBcD", 0xABCD},
    {"percent prefix is binary", "%1010", 10},
    {"ampersand prefix is octal", "&17", 15},
    {"signed hex", "-$10", -16},
    {"plus before a prefix", "+$10", 16},
    {"blanks before a prefix", "  $10", 16},
    {"prefix without digits", "$", kNone},
    {"0x without digits", "0x", kNone},
    {"percent without digits", "%", kNone},
    {"x alone", "x", kNone},
    {"binary digit 2", "%102", kNone},
    {"octal digit 8", "&18", kNone},
    {"hex digit g", "$1g", kNone},
    {"sign after the prefix", "$-1", kNone},
    {"two prefixes", "0x$1", kNone},
    {"hex digits without prefix", "1F", kNone},
    {"0b is no prefix", "0b101", kNone},
    {"largest value", "2147483647", 2147483647},
    {"largest value with leading zeros", "00000000002147483647", 2147483647},
    {"one above the largest", "2147483648", kNone},
    {"smallest value", "-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"one below the smallest", "-2147483649", kNone},
    {"twenty digits", "99999999999999999999", kNone},
    {"hex FFFFFFFF is -1", "$FFFFFFFF", -1},
    {"hex FFFFFFFF with leading zeros", "$0000000000FFFFFFFF", -1},
    {"hex 7FFFFFFF", "$7FFFFFFF", 2147483647},
    {"hex 80000000 is the smallest", "$80000000", std::numeric_limits<std::int32_t>::min()},
    {"minus hex 80000000 stays the smallest", "-$80000000",
     std::numeric_limits<std::int32_t>::min()},
    {"minus hex FFFFFFFF is 1", "-$FFFFFFFF", 1},
    {"hex beyond 32 bits", "$100000000", kNone},
    {"32 binary ones", "%11111111111111111111111111111111", -1},
    {"33 binary digits", "%100000000000000000000000000000000", kNone},
    {"octal 37777777777", "&37777777777", -1},
    {"octal 40000000000", "&40000000000", kNone},
    {"255 bytes", std::string(252, ' ') + "800", 800},
    {"256 bytes", std::string(253, ' ') + "800", kNone},
    {"255 bytes of digits", std::string(252, '0') + "800", 800},
    {"256 bytes of digits", std::string(253, '0') + "800", kNone},
    {"zeros after a sign and a prefix", "-$" + std::string(250, '0') + "10", -16},
    {"only zeros", std::string(255, '0'), 0},
};

// The row names contain blanks and signs, while GoogleTest takes only letters, digits and
// underscores in a parameter name, so they go through RowName. They must still differ within one
// table after that, or the registration fails.
INSTANTIATE_TEST_SUITE_P(Rows, WholeNumberReading, ::testing::ValuesIn(kWholeNumberRows),
                         [](const auto& row) { return RowName(row.param.name); });

struct DecimalRow {
    const char* name;
    std::string text;
    // Separators are strings because one can take several bytes in UTF-8, as U+066B does with two.
    std::string decimalSeparator;
    // Empty when there is no grouping. The rows refuse grouped numbers, yet this separator still
    // matters: with a blank here, the leading blank of " 800" is no longer skipped and the text is
    // refused.
    std::string thousandSeparator;
    // Compared exactly, without a tolerance, so 1E-2 must give the same double as the literal
    // 0.01.
    std::optional<double> expected;
};

class DecimalReading : public ::testing::TestWithParam<DecimalRow> {};

TEST_P(DecimalReading, ReadsOrRefuses) {
    const DecimalRow& row = GetParam();
    EXPECT_EQ(ReadDecimalNumber(row.text, row.decimalSeparator, row.thousandSeparator),
              row.expected)
        << '"' << row.text << "\" with \"" << row.decimalSeparator << "\" and \""
        << row.thousandSeparator << '"';
}

// The three strings must stand above the table that uses them: these objects are initialised in
// the order of their definitions, and kDecimalRows copies them when it is built. In UTF-8 this one
// takes three bytes, so it has to be matched and written as a whole.
const std::string kNarrowNoBreakSpace = "\u202f";
const std::string kArabicDecimal = "\u066b";
const std::string kArabicThousands = "\u066c";

// Where two readings are possible, the rows fix which one holds. If both separators are equal, the
// text has a decimal separator. The decimal separator also goes before a character's usual
// meaning: with 1 as separator, 1000 is read as .000 and gives 0, and with a blank, the end of
// "800 " is a separator without fraction digits. Digits may be missing on one side of it, but not
// on both. Values too large or too small for a double are refused, whereas 0e-400 is exactly zero
// and is read.
const DecimalRow kDecimalRows[] = {
    // A whole number under each pair of separators.
    {"whole number, point and comma", "800", ".", ",", 800.0},
    {"whole number, comma and point", "800", ",", ".", 800.0},
    {"whole number, comma and blank", "800", ",", " ", 800.0},
    {"whole number, comma and narrow space", "800", ",", kNarrowNoBreakSpace, 800.0},
    {"signs", "-800", ".", ",", -800.0},
    {"plus sign", "+800", ".", ",", 800.0},
    {"leading zeros", "0800", ".", ",", 800.0},
    // The fraction uses the regional decimal separator.
    {"point fraction", "1.5", ".", ",", 1.5},
    {"comma fraction", "1,5", ",", ".", 1.5},
    {"comma fraction with narrow space grouping", "1,5", ",", kNarrowNoBreakSpace, 1.5},
    {"multi-byte decimal separator", "1" + kArabicDecimal + "5", kArabicDecimal, kArabicThousands,
     1.5},
    {"no grouping separator", "1,5", ",", "", 1.5},
    {"equal separators read as decimal", "1,5", ",", ",", 1.5},
    {"second decimal separator", "1,5,0", ",", ",", std::nullopt},
    // Refusals.
    {"thousands comma", "1,000", ".", ",", std::nullopt},
    {"thousands point", "1.000", ",", ".", std::nullopt},
    {"point when the decimal is a comma", "1.5", ",", " ", std::nullopt},
    {"point when the decimal is a comma and narrow space groups", "1.5", ",", kNarrowNoBreakSpace,
     std::nullopt},
    {"thousands narrow space", "1" + kNarrowNoBreakSpace + "000", ",", kNarrowNoBreakSpace,
     std::nullopt},
    {"leading blank when blank groups", " 800", ",", " ", std::nullopt},
    {"leading blank when narrow space groups", " 800", ",", kNarrowNoBreakSpace, 800.0},
    // Blanks and control characters around the number.
    {"leading blanks", "  800", ".", ",", 800.0},
    {"trailing blank", "800 ", ".", ",", 800.0},
    {"tab and newline", "\t800\n", ".", ",", 800.0},
    {"blank inside", "8 00", ".", ",", std::nullopt},
    {"control bytes around the number", std::string(1, '\x01') + "800\x1f", ".", ",", 800.0},
    {"no-break space byte is not stripped", std::string(1, '\xa0') + "800", ".", "", std::nullopt},
    {"long run of blanks", std::string(1000, ' ') + "1,5", ",", ".", 1.5},
    {"long run of zeros", std::string(1000, '0') + "1,5", ",", ".", 1.5},
    // Separators that the number's own characters can match.
    {"a digit as the decimal separator", "1000", "1", "", 0.0},
    {"a blank as the decimal separator", "8 5", " ", "", 8.5},
    {"a blank decimal separator at the end", "800 ", " ", "", 800.0},
    // The rest of the grammar.
    {"exponent", "1e3", ".", ",", 1000.0},
    {"signed exponent", "1E-2", ".", ",", 0.01},
    {"fraction and exponent", "1.5e+1", ".", ",", 15.0},
    {"exponent without digits", "1e", ".", ",", std::nullopt},
    {"exponent without mantissa", "e3", ".", ",", std::nullopt},
    {"no integer digits", ".5", ".", ",", 0.5},
    {"no fraction digits", "5.", ".", ",", 5.0},
    {"only a point", ".", ".", ",", std::nullopt},
    {"only a sign", "-", ".", ",", std::nullopt},
    {"empty", "", ".", ",", std::nullopt},
    {"only blanks", "   ", ".", ",", std::nullopt},
    {"dollar prefix", "$320", ".", ",", std::nullopt},
    {"0x prefix", "0x320", ".", ",", std::nullopt},
    {"infinity", "inf", ".", ",", std::nullopt},
    {"not a number", "nan", ".", ",", std::nullopt},
    {"two signs", "+-1", ".", ",", std::nullopt},
    {"too large for a double", "1e400", ".", ",", std::nullopt},
    {"too small for a double", "1e-400", ".", ",", std::nullopt},
    {"zero with a huge exponent", "0e-400", ".", ",", 0.0},
};

// Both reading tables have a row named "empty"; the tests stay apart because the fixture's name is
// part of the full test name.
INSTANTIATE_TEST_SUITE_P(Rows, DecimalReading, ::testing::ValuesIn(kDecimalRows),
                         [](const auto& row) { return RowName(row.param.name); });

// Writing a quotient with one decimal, rounded on the exact value.
struct TenthsRow {
    const char* name;
    std::int64_t numerator;
    // May be negative too: 1 by -2 gives -0.5, and with both numbers negative the signs cancel.
    std::int64_t denominator;
    const char* expected; // with "." as the separator
};

class TenthsFormat : public ::testing::TestWithParam<TenthsRow> {};

// Each row runs twice, with a point and with a three-byte separator, so the separator has to reach
// the result unchanged whatever its length.
TEST_P(TenthsFormat, RoundsHalfAwayFromZero) {
    const TenthsRow& row = GetParam();
    EXPECT_EQ(FormatTenths(row.numerator, row.denominator, "."), row.expected);
    std::string comma = row.expected;
    // The expected text needs a point in it: without one, find returns npos and replace throws
    // std::out_of_range.
    comma.replace(comma.find('.'), 1, kNarrowNoBreakSpace);
    EXPECT_EQ(FormatTenths(row.numerator, row.denominator, kNarrowNoBreakSpace), comma);
}

// The quotient itself is rounded, not a double. 249 by 20 is 12.45, a tie that goes up to 12.5,
// but the nearest double lies just below 12.45 and would round to 12.4. Ties go away from zero on
// both sides, so -9.95 gives -10.0, and a value that rounds to zero loses its sign. Ten times the
// largest numerator no longer fits 64 bits, so the tenths need more room than that.
const TenthsRow kTenthsRows[] = {
    {"zero", 0, 5, "0.0"},
    {"whole", 120, 1, "120.0"},
    {"97.25 rounds up", 389, 4, "97.3"},
    {"12.45 rounds up although no double holds it", 249, 20, "12.5"},
    {"12.44999", 1244999, 100000, "12.4"},
    {"111.11", 1000, 9, "111.1"},
    {"120.04", 3001, 25, "120.0"},
    {"carry into the integer part", 199, 20, "10.0"},
    {"below one", 19, 20, "1.0"},
    {"-0.04 shows no sign", -1, 25, "0.0"},
    {"-0.05 rounds away from zero", -1, 20, "-0.1"},
    {"-66.67", -200, 3, "-66.7"},
    {"-9.95", -199, 20, "-10.0"},
    {"negative denominator", 1, -2, "-0.5"},
    {"both negative", -1, -2, "0.5"},
    {"large negative", -536870812, 1, "-536870812.0"},
    {"beyond 64 bits in tenths", std::numeric_limits<std::int64_t>::max(), 1,
     "9223372036854775807.0"},
    {"smallest 64-bit numerator", std::numeric_limits<std::int64_t>::min(), 3,
     "-3074457345618258602.7"},
};

INSTANTIATE_TEST_SUITE_P(Rows, TenthsFormat, ::testing::ValuesIn(kTenthsRows),
                         [](const auto& row) { return RowName(row.param.name); });

TEST(WholeNumberFormat, WritesPlainDigits) {
    EXPECT_EQ(FormatWholeNumber(0), "0");
    EXPECT_EQ(FormatWholeNumber(800), "800");
    EXPECT_EQ(FormatWholeNumber(-1), "-1");
    EXPECT_EQ(FormatWholeNumber(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    // The smallest 64-bit value has no positive counterpart, so a writer that first negated the
    // number would overflow here.
    EXPECT_EQ(FormatWholeNumber(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatWholeNumber(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

} // namespace
} // namespace varnholt::calc
