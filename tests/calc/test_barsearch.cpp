// The closed-form search against the pass-by-pass search, on chosen boundaries and on a large
// seeded sample of inputs, small, huge and negative.
#include "calc/barsearch.h"
#include "calc/barspacing.h"
#include "calc/numberreading.h"
#include "tests/support/literalsearch.h"
#include "tests/support/rowname.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>

namespace varnholt::calc {

using toolkit::TFailureKind;

// For GoogleTest, found by argument-dependent lookup; this file's own.
static void PrintTo(const BarSearchResult& r, std::ostream* os) {
    *os << "{kind " << static_cast<int>(r.kind) << ", bars " << r.barCount << ", gap "
        << FormatWholeNumber(r.gapNumerator) << "/" << FormatWholeNumber(r.gapDenominator) << "}";
}

// Gaps compare by cross multiplication, so 200/2 equals 100/1 without reducing either. This needs
// non-zero denominators, as 0/0 would equal every gap. It stands outside the unnamed namespace so
// that GoogleTest's templates find it by argument-dependent lookup.
static bool operator==(const BarSearchResult& x, const BarSearchResult& y) {
    if (x.kind != y.kind) {
        return false;
    }
    // Failures and the endless search carry nothing else.
    return x.kind != BarSearchResult::Kind::Found ||
           (x.barCount == y.barCount &&
            x.gapNumerator * y.gapDenominator == y.gapNumerator * x.gapDenominator);
}

namespace {

using testsupport::LiteralSearch;
using testsupport::RowName;
using Kind = BarSearchResult::Kind;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Exact rounding of G / A, an exact half to the even neighbour.
struct EstimateRow {
    const char* name;
    std::int32_t g, a;
    // Wider than the inputs because the smallest value divided by -1 gives 2147483648, one more
    // than 32 bits hold.
    std::int64_t expected;
};

class FirstEstimates : public ::testing::TestWithParam<EstimateRow> {};

TEST_P(FirstEstimates, RoundHalfToEven) {
    EXPECT_EQ(FirstEstimate(GetParam().g, GetParam().a), GetParam().expected);
}

// The large rows sit one unit from a tie: 1073741823 doubled is 2147483646, just under the divisor
// 2147483647, so 0; 1073741824 doubled is one above it, so 1.
const EstimateRow kEstimateRows[] = {
    {"2.5 to 2", 300, 120, 2},
    {"3.5 to 4", 420, 120, 4},
    {"1.5 to 2", 180, 120, 2},
    {"0.5 to 0", 60, 120, 0},
    {"-0.5 to 0", -60, 120, 0},
    {"-2.5 to -2", -300, 120, -2},
    {"-3.5 to -4", 7, -2, -4},
    {"below a half", 1073741823, kMax, 0},
    {"just above a half", 1073741824, kMax, 1},
    {"a half of the smallest", -1073741824, kMin, 0},
    {"8.33 to 8", 1000, 120, 8},
    {"largest", kMax, 1, kMax},
    {"beyond 32 bits", kMin, -1, 2147483648LL},
    {"almost -1", kMax, kMin, -1},
};

INSTANTIATE_TEST_SUITE_P(Rows, FirstEstimates, ::testing::ValuesIn(kEstimateRows),
                         [](const auto& row) { return RowName(row.param.name); });

// Keeps far or endless searches from running on. S 1, A 1, G 1000000 starts at 1000000 and stops
// at 499999, which would take 500002 passes.
constexpr std::uint64_t kPassLimit = 4096;

// Passes the literal search needs for the closed form's answer.
std::uint64_t PassesFor(const BarSearchResult& r, std::int32_t g, std::int32_t a) {
    const std::int64_t estimate = FirstEstimate(g, a);
    // The count shown is one above the count at which the last pass stopped. For S 12, A 120, G
    // 1000 the estimate is 8 and the answer 7, so the search stopped at 6 after 8 − 6 + 1 = 3
    // passes.
    const std::int64_t stopping = r.barCount - 1;
    return static_cast<std::uint64_t>(estimate >= stopping ? estimate - stopping
                                                           : stopping - estimate) +
           1;
}

// The seeded test unpacks this by position, so the order of the members matters.
struct BothSearches {
    BarSearchResult closed;
    testsupport::LiteralSearchResult literal;
};

// Compares the two searches. When the literal one runs out of passes, the closed form must have
// found no end or an end further away.
BothSearches ExpectSameSearch(std::int32_t s, std::int32_t a, std::int32_t g) {
    const BothSearches both{SearchBarCount(s, a, g), LiteralSearch(s, a, g, kPassLimit)};
    // Without an end the literal result says nothing, so only the kind and distance of the closed
    // answer are judged; a division failure is not accepted here.
    if (both.literal.ranOut) {
        EXPECT_TRUE(both.closed.kind == Kind::Endless ||
                    (both.closed.kind == Kind::Found && PassesFor(both.closed, g, a) > kPassLimit))
            << "S " << s << ", A " << a << ", G " << g << ": closed form "
            << ::testing::PrintToString(both.closed);
    } else {
        EXPECT_EQ(both.closed, both.literal.result) << "S " << s << ", A " << a << ", G " << g;
    }
    return both;
}

struct SearchRow {
    const char* name;
    std::int32_t s, a, g;
};

class SearchBoundaries : public ::testing::TestWithParam<SearchRow> {};

TEST_P(SearchBoundaries, MatchTheLiteralSearch) {
    ExpectSameSearch(GetParam().s, GetParam().a, GetParam().g);
}

// The gap for n bars is (G − n·S)/(n + 1). With S -10, A 100, G 1000 the estimate 10 gives 1100/11
// = 100, equal to A, so the search goes on; S -11 gives 1110/11, above A, and stops it. With S
// -60, A -100, G 200 the search stops at -2 and the count shown, -1, would need 140/0; S -200
// makes that 0/0.
const SearchRow kSearchRows[] = {
    {"S + A = 0 stops at the first pass", -120, 120, 1000},
    {"S + A = 0 from a negative estimate never stops", 100, -100, 300},
    {"S + A = -1 searches through negative counts", 99, -100, 200},
    {"S + A = 1 from a negative estimate never stops", 101, -100, 300},
    {"gap at the estimate equal to A goes on", -10, 100, 1000},
    {"gap at the estimate just above A stops the first pass", -11, 100, 1000},
    {"long search stopped by the pass limit", 1, 1, 1000000},
    {"count reaches -1 at the estimate", 0, -100, 100},
    {"count reaches -1, zero over zero", -100, -100, 100},
    {"stop at -2 with count -1 shown", -60, -100, 200},
    {"stop at -2, zero over zero shown", -200, -100, 200},
    {"stop just below -2", -40, -100, 200},
    {"estimate 0", 5, -300, 100},
    {"G zero", 0, -5, 0},
    {"smallest A", 0, kMin, kMax},
    {"largest S", kMax, 1, 10},
    {"smallest S", kMin, 1, 10},
    {"largest G, widest A", kMax, kMax - 1, kMax},
};

INSTANTIATE_TEST_SUITE_P(Rows, SearchBoundaries, ::testing::ValuesIn(kSearchRows),
                         [](const auto& row) { return RowName(row.param.name); });

// Inputs drawn to reach every branch of the search often: small values, any 32-bit values,
// extremes, S + A near 0, chosen first estimates, and short searches through negative counts.
class InputDrawer {
public:
    explicit InputDrawer(std::uint64_t seed) : engine_(seed) {}

    // Fills s, a, g; false when the drawn values leave the 32-bit range.
    bool Draw(std::int32_t& s, std::int32_t& a, std::int32_t& g) {
        // Worked in 64 bits because an estimate of 40 times an A near 2^31 overflows 32. The
        // outputs are written only once all three values fit, so a false return leaves them
        // untouched.
        std::int64_t s64 = 0, a64 = 0, g64 = 0;
        switch (Uniform(0, 5)) {
        case 0:
            s64 = Uniform(-300, 300);
            a64 = Uniform(-300, 300);
            g64 = Uniform(-3000, 3000);
            break;
        case 1:
            s64 = Any();
            a64 = Any();
            g64 = Any();
            break;
        case 2:
            s64 = Extreme();
            a64 = Extreme();
            g64 = Extreme();
            break;
        case 3:
            a64 = Magnitude();
            s64 = -a64 + Uniform(-3, 3);
            g64 = Magnitude();
            break;
        case 4: {
            // A chosen estimate, with S near the value where its first pass stops.
            a64 = Magnitude();
            const std::int64_t estimate = Uniform(-4, 40);
            // Half of A up or down puts G / A near a tie, and the last term moves it to either
            // side: A 120, estimate 2 and half of A upwards give 300, which is 2.5.
            g64 = estimate * a64 + Uniform(-1, 1) * (a64 / 2) + Uniform(-2, 2);
            const std::int64_t k = g64 - a64;
            // The gap for n bars equals A when n·(S + A) = G − A. Estimate 10, A 100 and G 1000
            // give 900/10 − 100 = -10, whose gap is exactly 100. Estimate 0 has no such S and must
            // not be divided by, so any size is drawn.
            s64 = (estimate != 0 ? k / estimate : Magnitude()) - a64 + Uniform(-2, 2);
            break;
        }
        default: {
            // A negative estimate and S + A < 0 small enough for a short search.
            a64 = -std::max<std::int64_t>(1, std::abs(Magnitude()));
            const std::int64_t estimate = Uniform(-60, -2);
            // A is negative here, so -a64 / 2 is never below zero and the bounds stay in the order
            // that the distribution requires.
            g64 = estimate * a64 + Uniform(-(-a64 / 2), -a64 / 2);
            const std::int64_t k = g64 - a64;
            // Below -1, count -m stops the search once m·|S + A| exceeds G − A, so this aims S + A
            // at an end from one count before the estimate to 60 beyond it. The divisor is at
            // least 2 − 1 = 1. The final ±1 can bring S + A to 0 or 1, where the search never
            // ends.
            const std::int64_t t = -(k / (-estimate + Uniform(-1, 60)) + Uniform(-1, 1));
            s64 = t - a64;
            break;
        }
        }
        if (!Fits(s64) || !Fits(a64) || !Fits(g64)) {
            return false;
        }
        s = static_cast<std::int32_t>(s64);
        a = static_cast<std::int32_t>(a64);
        g = static_cast<std::int32_t>(g64);
        return true;
    }

private:
    static bool Fits(std::int64_t v) { return v >= kMin && v <= kMax; }

    std::int64_t Uniform(std::int64_t low, std::int64_t high) {
        // Both ends are included, and low must not exceed high. The standard fixes the engine's
        // sequence but not this mapping, so another standard library may draw other inputs from
        // the same seed.
        return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
    }
    std::int64_t Any() { return Uniform(kMin, kMax); }
    std::int64_t Extreme() {
        static constexpr std::int64_t kExtremes[] = {kMin, kMin + 1, -2,       -1,  0,
                                                     1,    2,        kMax - 1, kMax};
        switch (Uniform(0, 2)) {
        case 0:
            return kExtremes[Uniform(0, std::size(kExtremes) - 1)];
        case 1:
            return Uniform(-5, 5);
        default:
            return Any();
        }
    }
    // Signed values of every size from 1 to 2^31.
    std::int64_t Magnitude() {
        // Drawing the number of bits first makes small sizes as frequent as large ones; 3 bits
        // give 1 to 8. The result is never 0, and +2^31 is left for Fits to refuse.
        const std::int64_t bits = Uniform(0, 31);
        const std::int64_t value = Uniform(0, (std::int64_t{1} << bits) - 1) + 1;
        return Uniform(0, 1) == 0 ? value : -value;
    }

    std::mt19937_64 engine_;
};

// The prefix is appended to, not put in front: GCC 12 at -O3 falsely reports -Wrestrict inside
// std::string for a literal put in front of a string.
std::string Decorated(std::int32_t value, std::mt19937_64& engine) {
    // Each form must read back as the same value. A negative value gets no "+0", since a sign
    // after a digit is not a whole number.
    switch (engine() % 4) {
    case 0:
        return std::to_string(value);
    case 1:
        return std::string("  ").append(std::to_string(value));
    case 2:
        return value >= 0 ? std::string("+0").append(std::to_string(value)) : std::to_string(value);
    default:
        return std::string("\t").append(std::to_string(value));
    }
}

// The whole calculation on the same inputs: what the field and label would show.
void ExpectSameOutcome(std::int32_t s, std::int32_t a, std::int32_t g, const BarSearchResult& r,
                       std::mt19937_64& engine) {
    SCOPED_TRACE("S " + std::to_string(s) + ", A " + std::to_string(a) + ", G " +
                 std::to_string(g));
    // The order in which the three arguments draw from the engine is unspecified, so compilers may
    // decorate the fields differently; the values stay the same. A blank as thousands separator
    // would make a G with leading blanks fail.
    const TBarSpacingOutcome outcome = CalculateBarSpacing(
        Decorated(s, engine), Decorated(a, engine), Decorated(g, engine), ",", ".");
    // Checked for every kind of answer, because G is rewritten before the search can fail.
    EXPECT_TRUE(outcome.GTextRewritten);
    EXPECT_EQ(outcome.GText, std::to_string(g));
    switch (r.kind) {
    case Kind::Found: {
        ASSERT_EQ(outcome.Kind, TBarSpacingKind::boResult) << outcome.MessageText;
        EXPECT_EQ(outcome.BarCount, r.barCount);
        const long double exact =
            static_cast<long double>(r.gapNumerator) / static_cast<long double>(r.gapDenominator);
        // The long double quotient is itself rounded, so the gap may lie one double to either side
        // of it.
        EXPECT_LE(std::nextafter(outcome.Gap, -INFINITY), exact);
        EXPECT_GE(std::nextafter(outcome.Gap, INFINITY), exact);
        // The colour follows the exact quotient, not the rounded text: 3001/25 = 120.04 is shown
        // as 120.0 but in red.
        const bool red = testsupport::Exceeds({r.gapNumerator, r.gapDenominator}, 120);
        EXPECT_EQ(outcome.ResultColour, red ? clRed : clGreen);
        EXPECT_EQ(outcome.ResultLine, std::to_string(r.barCount) + " Stäbe mit einen Abstand von " +
                                          FormatTenths(r.gapNumerator, r.gapDenominator, ",") +
                                          "mm");
        break;
    }
    case Kind::DivisionByZero:
        EXPECT_EQ(outcome.Kind, TBarSpacingKind::boFailure);
        EXPECT_EQ(outcome.FailureKind, TFailureKind::EDivByZero);
        EXPECT_EQ(outcome.MessageText, "Division by zero");
        break;
    case Kind::InvalidOperation:
        EXPECT_EQ(outcome.Kind, TBarSpacingKind::boFailure);
        EXPECT_EQ(outcome.FailureKind, TFailureKind::EInvalidOp);
        EXPECT_EQ(outcome.MessageText, "Invalid floating point operation");
        break;
    case Kind::Endless:
        EXPECT_EQ(outcome.Kind, TBarSpacingKind::boMessage);
        EXPECT_EQ(outcome.MessageText, "Für diese Maße gibt es keine Stabzahl");
        break;
    }
}

TEST(SearchProperty, ClosedFormMatchesTheLiteralSearchOnASeededSample) {
    InputDrawer drawer(20261220);
    // A generator of its own, so that changing the decorations does not shift the drawn inputs.
    std::mt19937_64 decoration(7);
    // How often each kind of answer came up, so that a drawer that misses a branch shows.
    std::map<std::string, int> seen;
    int compared = 0;
    for (int i = 0; i < 300000 && !HasFailure(); ++i) {
        std::int32_t s = 0, a = 0, g = 0;
        // The calculation answers A = 0 and A ≥ G without a search, so neither has anything to
        // compare.
        if (!drawer.Draw(s, a, g) || a == 0 || a >= g) {
            continue;
        }
        const auto [r, literal] = ExpectSameSearch(s, a, g);
        if (literal.ranOut) {
            ++seen[r.kind == Kind::Endless ? "endless" : "long search"];
            continue;
        }
        // Counts only inputs on which the literal search reached its end.
        ++compared;
        switch (r.kind) {
        case Kind::Found:
            ++seen[literal.passes == 1 ? "first pass stops" : "later pass stops"];
            if (r.barCount < 0) {
                ++seen["negative count"];
            }
            // G − n·S can leave 32 bits though both inputs fit: S -2147483648 and two bars in
            // 2147483647 give 6442450943.
            if (r.gapNumerator > kMax || r.gapNumerator < kMin) {
                ++seen["dividend beyond 32 bits"];
            }
            break;
        case Kind::DivisionByZero:
            ++seen["division by zero"];
            break;
        case Kind::InvalidOperation:
            ++seen["zero by zero"];
            break;
        case Kind::Endless:
            ADD_FAILURE() << "the literal search ended, the closed form did not";
            break;
        }
        if (i % 8 == 0) {
            ExpectSameOutcome(s, a, g, r, decoration);
        }
    }
    for (const char* kind :
         {"first pass stops", "later pass stops", "negative count", "dividend beyond 32 bits",
          "division by zero", "zero by zero", "endless", "long search"}) {
        // A kind that never came up is created here with 0 and fails. The names must match the
        // keys used above. After an early stop on a mismatch these minimums can fail as well, so
        // the first failure is the one to read.
        EXPECT_GE(seen[kind], 20) << kind;
    }
    EXPECT_GE(compared, 100000);
}

} // namespace
} // namespace varnholt::calc
