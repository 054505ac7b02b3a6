// The mark-out list against an exact reference: positions walked bar by bar in reduced
// fractions and rounded by long division, on chosen cases and on seeded samples up to the
// largest counts the calculation gives; and the limit beyond which the list has no rows.
#include "calc/barspacing.h"
#include "calc/markout.h"
#include "calc/numberreading.h"
#include "tests/calc/fraction.h"
#include "tests/support/rowname.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace varnholt::calc {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

using testsupport::Fraction;
using testsupport::RowName;
using testsupport::Whole;

Fraction Reduced(const ExactLength& length) {
    EXPECT_GT(length.denominator, 0);
    return Fraction::Of(length.numerator, length.denominator);
}

// The nearest tenth by long division: the tenths and what remains of them decide; a remainder
// of exactly half goes away from zero.
std::string ReferenceTenths(const Fraction& x, const std::string& separator) {
    const bool negative = x.p < 0;
    const Int128 magnitude = negative ? -x.p : x.p;
    Int128 tenths = magnitude * 10 / x.q;
    const Int128 rest = magnitude * 10 % x.q;
    if (rest * 2 >= x.q) {
        ++tenths;
    }
    std::string whole = FormatWholeNumber(tenths / 10);
    const char digit = static_cast<char>('0' + static_cast<int>(tenths % 10));
    return (negative && tenths != 0 ? "-" : "") + whole + separator + digit;
}

// The row texts of every bar, walked from the left post: gap, bar, gap, bar, ... Each edge is
// the exact sum of everything to its left; the gap after the last bar must end at G.
std::vector<MarkOutRow> ReferenceRows(std::int32_t s, std::int32_t g, std::int64_t n,
                                      const std::string& separator) {
    const Fraction gap = Fraction::Of(g - Int128{s} * n, Int128{n} + 1);
    const Fraction halfBar = Fraction::Of(s, 2);
    std::vector<MarkOutRow> rows;
    Fraction edge = gap;
    for (std::int64_t bar = 1; bar <= n; ++bar) {
        const Fraction right = edge + Whole(s);
        rows.push_back({std::to_string(bar), ReferenceTenths(edge, separator),
                        ReferenceTenths(edge + halfBar, separator),
                        ReferenceTenths(right, separator)});
        edge = right + gap;
    }
    EXPECT_TRUE(edge == Whole(g)) << "the last gap ends at G";
    return rows;
}

void ExpectRowsEqual(const std::vector<MarkOutRow>& actual,
                     const std::vector<MarkOutRow>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("bar " + expected[i].bar);
        EXPECT_EQ(actual[i].bar, expected[i].bar);
        EXPECT_EQ(actual[i].left, expected[i].left);
        EXPECT_EQ(actual[i].centre, expected[i].centre);
        EXPECT_EQ(actual[i].right, expected[i].right);
    }
}

// The count the calculation shows for S, A and G, or -1 when it shows none.
std::int64_t BarCountOf(std::int32_t s, std::int32_t a, std::int32_t g) {
    const TBarSpacingOutcome outcome =
        CalculateBarSpacing(std::to_string(s), std::to_string(a), std::to_string(g), ",", ".");
    return outcome.Kind == TBarSpacingKind::boResult ? outcome.BarCount : -1;
}

// Compares the whole list with the reference; for counts beyond the limit, the summary and,
// at the given bars, the exact marks.
void ExpectMatchesReference(std::int32_t s, std::int32_t a, std::int32_t g,
                            const std::vector<std::int64_t>& probedBars = {}) {
    const std::int64_t n = BarCountOf(s, a, g);
    SCOPED_TRACE("S " + std::to_string(s) + ", A " + std::to_string(a) + ", G " +
                 std::to_string(g) + ", " + std::to_string(n) + " bars");
    ASSERT_GE(n, 1);
    const Fraction gap = Fraction::Of(g - Int128{s} * n, Int128{n} + 1);
    for (const std::string separator : {",", "."}) {
        const MarkOutList list = MarkOut({s, a, g, n}, separator);
        EXPECT_EQ(list.s, std::to_string(s));
        EXPECT_EQ(list.a, std::to_string(a));
        EXPECT_EQ(list.g, std::to_string(g));
        EXPECT_EQ(list.barCount, std::to_string(n));
        EXPECT_EQ(list.gap, ReferenceTenths(gap, separator));
        EXPECT_EQ(list.pitch, ReferenceTenths(gap + Whole(s), separator));
        if (n <= kMostListedBars) {
            EXPECT_EQ(list.kind, MarkOutRows::Listed);
            ExpectRowsEqual(list.rows, ReferenceRows(s, g, n, separator));
        } else {
            EXPECT_EQ(list.kind, MarkOutRows::TooMany);
            EXPECT_TRUE(list.rows.empty());
        }
    }
    // Bar k has k gaps and k - 1 bars to its left, and the gap after the last bar ends at G.
    for (const std::int64_t bar : probedBars) {
        SCOPED_TRACE("bar " + std::to_string(bar));
        const BarMarks marks = MarkBar(s, g, n, bar);
        const Fraction left = Int128{bar} * gap + Whole(Int128{bar - 1} * s);
        EXPECT_TRUE(Reduced(marks.left) == left);
        EXPECT_TRUE(Reduced(marks.centre) == left + Fraction::Of(s, 2));
        EXPECT_TRUE(Reduced(marks.right) == left + Whole(s));
        if (bar == n) {
            EXPECT_TRUE(Reduced(marks.right) + gap == Whole(g));
        }
    }
}

struct ListRow {
    const char* name;
    std::int32_t s, a, g;
    std::string barCount, gap, pitch;
    std::vector<MarkOutRow> firstRows; // the first rows, as shown with ","
    MarkOutRow lastRow;
};

class Lists : public ::testing::TestWithParam<ListRow> {};

TEST_P(Lists, ShowTheExactPositions) {
    const ListRow& row = GetParam();
    const std::int64_t n = BarCountOf(row.s, row.a, row.g);
    const MarkOutList list = MarkOut({row.s, row.a, row.g, n}, ",");
    EXPECT_EQ(list.barCount, row.barCount);
    EXPECT_EQ(list.gap, row.gap);
    EXPECT_EQ(list.pitch, row.pitch);
    ASSERT_EQ(list.kind, MarkOutRows::Listed);
    ASSERT_GE(list.rows.size(), row.firstRows.size());
    const std::vector<MarkOutRow> first(
        list.rows.begin(), list.rows.begin() + static_cast<long>(row.firstRows.size()));
    ExpectRowsEqual(first, row.firstRows);
    ExpectRowsEqual({list.rows.back()}, {row.lastRow});
    ExpectMatchesReference(row.s, row.a, row.g);
}

const ListRow kListRows[] = {
    {"the worked example",
     12,
     120,
     1000,
     "7",
     "114,5",
     "126,5",
     {{"1", "114,5", "120,5", "126,5"}, {"2", "241,0", "247,0", "253,0"}},
     {"7", "873,5", "879,5", "885,5"}},
    {"thin air: rounded once, not a sum of rounded gaps",
     0,
     120,
     1000,
     "8",
     "111,1",
     "111,1",
     {{"1", "111,1", "111,1", "111,1"},
      {"2", "222,2", "222,2", "222,2"},
      {"3", "333,3", "333,3", "333,3"},
      {"4", "444,4", "444,4", "444,4"},
      {"5", "555,6", "555,6", "555,6"}},
     {"8", "888,9", "888,9", "888,9"}},
    {"an exact half goes up, as in the result line",
     0,
     100,
     389,
     "3",
     "97,3",
     "97,3",
     {{"1", "97,3", "97,3", "97,3"}, {"2", "194,5", "194,5", "194,5"}},
     {"3", "291,8", "291,8", "291,8"}},
    {"an odd thickness puts the centre on a half",
     5,
     120,
     1000,
     "8",
     "106,7",
     "111,7",
     {{"1", "106,7", "109,2", "111,7"}},
     {"8", "888,3", "890,8", "893,3"}},
    {"one bar stands in the middle",
     12,
     120,
     121,
     "1",
     "54,5",
     "66,5",
     {},
     {"1", "54,5", "60,5", "66,5"}},
    {"bars too thick for the gaps overlap",
     600,
     120,
     1000,
     "2",
     "-66,7",
     "533,3",
     {{"1", "-66,7", "233,3", "533,3"}},
     {"2", "466,7", "766,7", "1066,7"}},
    {"no room for gaps: the bars stand edge to edge",
     500,
     120,
     1000,
     "2",
     "0,0",
     "500,0",
     {{"1", "0,0", "250,0", "500,0"}},
     {"2", "500,0", "750,0", "1000,0"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, Lists, ::testing::ValuesIn(kListRows),
                         [](const auto& row) { return RowName(row.param.name); });

TEST(MarkOut, WritesTheRegionalSeparator) {
    const MarkOutList list = MarkOut({12, 120, 1000, 7}, "\u066b");
    EXPECT_EQ(list.gap, "114\u066b5");
    EXPECT_EQ(list.rows.back().right, "885\u066b5");
}

// Above the limit the list keeps its summary and has no rows; at the limit every bar has one.
TEST(MarkOut, ListsAtMostTheLimit) {
    ASSERT_EQ(kMostListedBars, 500);
    // S 0, A 2, G 1002: the gap of n bars is 1002 / (n + 1), at most 2 from 500 bars on.
    EXPECT_EQ(BarCountOf(0, 2, 1002), 500);
    const MarkOutList atLimit = MarkOut({0, 2, 1002, 500}, ",");
    EXPECT_EQ(atLimit.kind, MarkOutRows::Listed);
    EXPECT_EQ(atLimit.rows.size(), 500u);
    EXPECT_EQ(atLimit.rows.back().right, "1000,0");

    EXPECT_EQ(BarCountOf(0, 2, 1004), 501);
    const MarkOutList aboveLimit = MarkOut({0, 2, 1004, 501}, ",");
    EXPECT_EQ(aboveLimit.kind, MarkOutRows::TooMany);
    EXPECT_TRUE(aboveLimit.rows.empty());
    EXPECT_EQ(aboveLimit.barCount, "501");
    EXPECT_EQ(aboveLimit.gap, "2,0");
    EXPECT_EQ(aboveLimit.pitch, "2,0");

    const MarkOutList largest = MarkOut({0, 1, kMax, 2147483646}, ",");
    EXPECT_EQ(largest.kind, MarkOutRows::TooMany);
    EXPECT_EQ(largest.barCount, "2147483646");
    EXPECT_EQ(largest.gap, "1,0");
}

// Pasted negative dimensions can give a result of fewer than one bar: nothing to mark out.
TEST(MarkOut, ListsNothingBelowOneBar) {
    const std::int64_t n = BarCountOf(0, -10, 100);
    ASSERT_LT(n, 1);
    const MarkOutList list = MarkOut({0, -10, 100, n}, ",");
    EXPECT_EQ(list.kind, MarkOutRows::NoBars);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.barCount, std::to_string(n));
}

// Counts near the largest the calculation gives: S 0 or 1, A 1, G near 2^31.
TEST(MarkOut, LargestCountsAreExact) {
    ExpectMatchesReference(0, 1, kMax, {1, 2, 1073741823, 2147483645, 2147483646});
    ExpectMatchesReference(1, 1, kMax, {1, 536870912, 1073741823});
    ExpectMatchesReference(kMax - 1, 1, kMax, {1});
}

// Seeded samples: workshop dimensions listed in full, and wide and huge ones probed.
TEST(MarkOut, SeededSamplesMatchTheReference) {
    std::mt19937_64 random(20261221);
    auto between = [&random](std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(
            std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };
    for (int sample = 0; sample < 300; ++sample) {
        const std::int32_t a = between(1, 200);
        ExpectMatchesReference(between(0, 80), a, between(a + 1, 12000));
    }
    for (int sample = 0; sample < 200; ++sample) {
        // Many bars: a small A in a wide opening.
        const std::int32_t a = between(1, 4);
        ExpectMatchesReference(between(0, 3), a, between(a + 1, 2000));
    }
    for (int sample = 0; sample < 200; ++sample) {
        const std::int32_t a = between(1, 3);
        const std::int32_t g = between(kMax - (1 << 20), kMax);
        const std::int32_t s = between(0, 2);
        const std::int64_t n = BarCountOf(s, a, g);
        ExpectMatchesReference(s, a, g, {1, between(1, n), n});
    }
    for (int sample = 0; sample < 200; ++sample) {
        const std::int32_t a = between(1, kMax - 1);
        const std::int32_t g = between(a + 1, kMax);
        const std::int32_t s = between(0, kMax);
        ExpectMatchesReference(s, a, g, {1});
    }
}

} // namespace
} // namespace varnholt::calc
