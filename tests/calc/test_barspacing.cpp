// The whole calculation from field texts to outcome: worked examples, the order of the checks,
// and the outcomes of failing and unusual inputs.
#include "calc/barspacing.h"
#include "tests/support/rowname.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace varnholt::calc {

using toolkit::TFailureKind;
namespace {

using testsupport::RowName;

struct Separators {
    const char* name;
    std::string decimal;
    std::string thousands;
};

// Separators are strings because some take several bytes in UTF-8: two for each Arabic one, three
// for the French thousands separator.
const Separators kSeparatorSets[] = {
    {"English", ".", ","},
    {"German", ",", "."},
    {"French", ",", "\u202f"},
    {"Arabic", "\u066b", "\u066c"},
};

struct ResultRow {
    const char* name;
    std::string s, a, g;
    std::int64_t bars;
    std::string gap; // as shown with "." as the decimal separator
    // Compared with the unrounded gap, so a row whose shown text is right by rounding alone still
    // fails.
    double exactGap;
    TColor colour;
    std::string normalisedG;
};

class Results : public ::testing::TestWithParam<ResultRow> {};

// Every result is shown with the regional decimal separator and nothing else changes with it.
TEST_P(Results, UnderEveryRegionalSetting) {
    const ResultRow& row = GetParam();
    for (const Separators& separators : kSeparatorSets) {
        SCOPED_TRACE(separators.name);
        const TBarSpacingOutcome outcome =
            CalculateBarSpacing(row.s, row.a, row.g, separators.decimal, separators.thousands);
        // Fatal, so a wrong kind ends the row and the remaining regional settings are not tried.
        ASSERT_EQ(outcome.Kind, TBarSpacingKind::boResult) << outcome.MessageText;
        std::string gap = row.gap;
        // Each row's gap text must contain a dot; without one, find returns npos and replace
        // throws.
        gap.replace(gap.find('.'), 1, separators.decimal);
        EXPECT_EQ(outcome.ResultLine,
                  std::to_string(row.bars) + " Stäbe mit einen Abstand von " + gap + "mm");
        EXPECT_EQ(outcome.BarCount, row.bars);
        // Allows a few units in the last place, since some rows give a quotient worked out in the
        // test. GapValues below compares exactly.
        EXPECT_DOUBLE_EQ(outcome.Gap, row.exactGap);
        EXPECT_EQ(outcome.ResultColour, row.colour);
        EXPECT_TRUE(outcome.GTextRewritten);
        EXPECT_EQ(outcome.GText, row.normalisedG);
    }
}

// In the first row 1000/120 rounds to 8. Eight bars leave 904/9 = 100.4, seven 916/8 = 114.5 and
// six 928/7 = 132.6; six is the first count above A 120, so seven is shown. Red depends on the
// fixed 120, not on A: a gap of 150 is accepted with A 150 but shown in red. The longest search
// starts at 2147483647 and would stop at 1073741822, over a thousand million single passes.
const ResultRow kResultRows[] = {
    // The worked examples.
    {"three passes", "12", "120", "1000", 7, "114.5", 114.5, clGreen, "1000"},
    {"no bar thickness only divides", "0", "120", "1000", 8, "111.1", 1000.0 / 9, clGreen, "1000"},
    {"first estimate halves to even", "10", "120", "300", 2, "93.3", 280.0 / 3, clGreen, "300"},
    {"one bar, no singular", "12", "120", "121", 1, "54.5", 54.5, clGreen, "121"},
    {"exactly 120 is green", "0", "120", "1200", 9, "120.0", 120.0, clGreen, "1200"},
    {"120.04 shows 120.0 in red", "0", "125", "3001", 24, "120.0", 120.04, clRed, "3001"},
    {"a gap equal to A is accepted", "20", "150", "1000", 5, "150.0", 150.0, clRed, "1000"},
    {"bars filling the frame", "500", "120", "1000", 2, "0.0", 0.0, clGreen, "1000"},
    {"bars wider than the frame", "600", "120", "1000", 2, "-66.7", -200.0 / 3, clGreen, "1000"},
    // Texts that are normalised into the field.
    {"G with leading zeros", "12", "120", "0800", 6, "104.0", 104.0, clGreen, "800"},
    {"G with a plus", "12", "120", "+800", 6, "104.0", 104.0, clGreen, "800"},
    {"G with leading blanks", "12", "120", "  800", 6, "104.0", 104.0, clGreen, "800"},
    {"G with a leading tab", "12", "120", "\t800", 6, "104.0", 104.0, clGreen, "800"},
    {"S and A with prefixes", "$C", "x78", "1000", 7, "114.5", 114.5, clGreen, "1000"},
    {"S and A in binary and octal", "%1100", "&170", "1000", 7, "114.5", 114.5, clGreen, "1000"},
    // Products beyond 32 bits are exact.
    {"S times the estimate beyond 32 bits", "1073741824", "100", "200", 1, "-536870812.0",
     -536870812.0, clGreen, "200"},
    {"two million millimetres", "1000", "120", "2000000000", 1785715, "120.0",
     214285000.0 / 1785716, clGreen, "2000000000"},
    {"thin bars in the widest frame", "3", "1", "2147483647", 536870912, "1.0",
     536870911.0 / 536870913, clGreen, "2147483647"},
    {"the longest search", "1", "1", "2147483647", 1073741823, "1.0", 1.0, clGreen, "2147483647"},
    // Negative pasted values.
    {"negative S", "-10", "120", "1000", 8, "120.0", 120.0, clGreen, "1000"},
    {"negative A, first pass stops", "0", "-300", "100", 1, "50.0", 50.0, clGreen, "100"},
    {"negative A and G", "0", "-300", "-100", 1, "-50.0", -50.0, clGreen, "-100"},
    {"search through negative counts", "99", "-100", "200", -300, "-100.0", -100.0, clGreen, "200"},
    {"smallest S, first pass stops", "-2147483648", "2147483646", "2147483647", 2, "2147483647.7",
     6442450943.0 / 3, clRed, "2147483647"},
};

// GoogleTest needs a different name for each row of a suite, so two rows must not lead to the same
// one.
INSTANTIATE_TEST_SUITE_P(Rows, Results, ::testing::ValuesIn(kResultRows),
                         [](const auto& row) { return RowName(row.param.name); });

// A result carries the dimensions it was worked out from, read as the calculation read them,
// so that nothing after it needs to read the fields again.
TEST(Results, CarryTheirDimensions) {
    struct Row {
        std::string s, a, g;
        std::int32_t readS, readA, readG;
    };
    // The same numbers come in several notations: $C is 12, x78 is 7·16 + 8 = 120, and &170 is
    // octal, 64 + 56 = 120. Each row must lead to a result, as the dimensions are checked for
    // results only.
    const Row rows[] = {
        {"12", "120", "1000", 12, 120, 1000},
        {"$C", "x78", "+0800", 12, 120, 800},
        {"-600", "&170", "  2147483647", -600, 120, 2147483647},
        {"0", "1", "2", 0, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.s + " " + row.a + " " + row.g);
        const TBarSpacingOutcome outcome = CalculateBarSpacing(row.s, row.a, row.g, ",", ".");
        // Leaves the whole test at the first row without a result; the trace names its three
        // texts.
        ASSERT_EQ(outcome.Kind, TBarSpacingKind::boResult) << outcome.MessageText;
        EXPECT_EQ(outcome.S, row.readS);
        EXPECT_EQ(outcome.A, row.readA);
        EXPECT_EQ(outcome.G, row.readG);
    }
}

struct GapRow {
    const char* name;
    std::string s, a, g;
    double numerator, denominator; // of the exact gap, both exact in a double
};

class GapValues : public ::testing::TestWithParam<GapRow> {};

// The gap is the exact quotient rounded once to a double, as one double division gives it.
TEST_P(GapValues, AreTheQuotientRoundedOnce) {
    const GapRow& row = GetParam();
    const TBarSpacingOutcome outcome = CalculateBarSpacing(row.s, row.a, row.g, ".", ",");
    ASSERT_EQ(outcome.Kind, TBarSpacingKind::boResult) << outcome.MessageText;
    // Exact equality on purpose: a difference in the last bit fails, where EXPECT_DOUBLE_EQ would
    // let it pass.
    EXPECT_EQ(outcome.Gap, row.numerator / row.denominator);
}

// The second row starts from S 12, A 12, G 1073741824. The search ends with 44739243 bars, which
// take up 536870916 and leave 536870908 for 44739244 gaps. Rounding that quotient to long double
// and then to double can differ in the last bit from rounding it once.
const GapRow kGapRows[] = {
    {"a ninth", "0", "120", "1000", 1000, 9},
    {"a quotient that long double rounds twice", "12", "12", "1073741824", 536870908, 44739244},
};

INSTANTIATE_TEST_SUITE_P(Rows, GapValues, ::testing::ValuesIn(kGapRows),
                         [](const auto& row) { return RowName(row.param.name); });

// The outcome for inputs that give no bar count, either a plain message or a failure of a certain
// kind.
struct RefusalRow {
    const char* name;
    std::string s, a, g;
    // Given per row because they decide whether G reads as a decimal number: " 800" is refused
    // when a blank is the thousands separator.
    std::string decimal, thousands;
    TBarSpacingKind kind;
    TFailureKind failure; // for boFailure
    std::string message;
    // Tells on which side of the rewriting of G the calculation ended.
    bool gRewritten;
    std::string normalisedG; // when gRewritten
};

class Refusals : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(Refusals, ShowTheRightMessage) {
    const RefusalRow& row = GetParam();
    const TBarSpacingOutcome outcome =
        CalculateBarSpacing(row.s, row.a, row.g, row.decimal, row.thousands);
    EXPECT_EQ(outcome.Kind, row.kind);
    EXPECT_EQ(outcome.MessageText, row.message);
    // Rows that expect a plain message carry kConvert only to fill the column; it is not compared.
    if (row.kind == TBarSpacingKind::boFailure) {
        EXPECT_EQ(outcome.FailureKind, row.failure);
    }
    EXPECT_EQ(outcome.GTextRewritten, row.gRewritten);
    // Compared in every row, so when G was not rewritten its text must be empty.
    EXPECT_EQ(outcome.GText, row.normalisedG);
}

constexpr auto kMessage = TBarSpacingKind::boMessage;
constexpr auto kFailure = TBarSpacingKind::boFailure;
constexpr auto kConvert = TFailureKind::EConvertError;
constexpr auto kDivByZero = TFailureKind::EDivByZero;
constexpr auto kInvalidOp = TFailureKind::EInvalidOp;
const std::string kFillAll = "Bitte ALLE Felder aufüllen";
const std::string kSpacing = "Der Stababstand mus kleiner sein als das Rahmen Innenmaß";
const std::string kNoCount = "Für diese Maße gibt es keine Stabzahl";

// The rows fix the order of the checks: empty fields, A and then G as whole numbers, A against G,
// G as a decimal number, then S. G is rewritten only after S has been read, so an invalid S leaves
// it alone, while A = 0 is reported after "0800" has become "800". The hex text $320 passes as the
// whole number 800 and fails at the decimal reading. With S 0, A -100, G 100 the estimate is -1
// and the gap 100/0; S -100 makes it 0/0, the other kind of failure.
const RefusalRow kRefusalRows[] = {
    // Each check, and the ones it comes before.
    {"S empty", "", "120", "1000", ".", ",", kMessage, kConvert, kFillAll, false, ""},
    {"A empty", "12", "", "1000", ".", ",", kMessage, kConvert, kFillAll, false, ""},
    {"G empty", "12", "120", "", ".", ",", kMessage, kConvert, kFillAll, false, ""},
    {"empty before invalid", "abc", "abc", "", ".", ",", kMessage, kConvert, kFillAll, false, ""},
    {"blanks are not empty", "  ", "120", "1000", ".", ",", kFailure, kConvert,
     "\"  \" is an invalid integer", false, ""},
    {"A invalid before G invalid", "12", "12a", "1m", ".", ",", kFailure, kConvert,
     "\"12a\" is an invalid integer", false, ""},
    {"G invalid", "12", "120", "1m", ".", ",", kFailure, kConvert, "\"1m\" is an invalid integer",
     false, ""},
    {"G too large", "12", "120", "2147483648", ".", ",", kFailure, kConvert,
     "\"2147483648\" is an invalid integer", false, ""},
    {"G with a decimal comma", "12", "120", "1000,5", ",", ".", kFailure, kConvert,
     "\"1000,5\" is an invalid integer", false, ""},
    {"A equal to G", "12", "1000", "1000", ".", ",", kMessage, kConvert, kSpacing, false, ""},
    {"A above G", "12", "1200", "1000", ".", ",", kMessage, kConvert, kSpacing, false, ""},
    {"A against G before S is read", "abc", "120", "100", ".", ",", kMessage, kConvert, kSpacing,
     false, ""},
    {"G in hex is no decimal number", "12", "120", "$320", ".", ",", kFailure, kConvert,
     "\"$320\" is an invalid float", false, ""},
    {"G fails as decimal before S is read", "abc", "120", "$320", ".", ",", kFailure, kConvert,
     "\"$320\" is an invalid float", false, ""},
    {"leading blank when blank groups", "12", "120", " 800", ",", " ", kFailure, kConvert,
     "\" 800\" is an invalid float", false, ""},
    {"S invalid", "1,2", "120", "1000", ",", ".", kFailure, kConvert,
     "\"1,2\" is an invalid integer", false, ""},
    {"S with a trailing blank", "12 ", "120", "1000", ".", ",", kFailure, kConvert,
     "\"12 \" is an invalid integer", false, ""},
    // After G is normalised.
    {"A zero", "12", "0", "0800", ".", ",", kFailure, kDivByZero, "Division by zero", true, "800"},
    {"estimate -1 divides by zero", "0", "-100", "100", ".", ",", kFailure, kDivByZero,
     "Division by zero", true, "100"},
    {"estimate -1 divides zero by zero", "-100", "-100", "100", ".", ",", kFailure, kInvalidOp,
     "Invalid floating point operation", true, "100"},
    {"first pass stops at -2, count -1 divides by zero", "-60", "-100", "+200", ".", ",", kFailure,
     kDivByZero, "Division by zero", true, "200"},
    {"first pass stops at -2, count -1 divides zero by zero", "-200", "-100", "200", ".", ",",
     kFailure, kInvalidOp, "Invalid floating point operation", true, "200"},
    {"smallest A, estimate -1", "-2147483648", "-2147483648", "2147483647", ".", ",", kFailure,
     kDivByZero, "Division by zero", true, "2147483647"},
    {"no count stops the search", "100", "-100", "200", ".", ",", kMessage, kConvert, kNoCount,
     true, "200"},
    {"no count stops the search, S above -A", "2147483647", "-1000", "0002000", ".", ",", kMessage,
     kConvert, kNoCount, true, "2000"},
};

// A new row needs a name of its own, since the names become the test names of this suite.
INSTANTIATE_TEST_SUITE_P(Rows, Refusals, ::testing::ValuesIn(kRefusalRows),
                         [](const auto& row) { return RowName(row.param.name); });

} // namespace
} // namespace varnholt::calc
