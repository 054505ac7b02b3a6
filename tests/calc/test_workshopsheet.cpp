// The workshop sheet against an exact reference: positions walked in reduced fractions, taken
// along the rail and rounded by comparing squares (no root is taken), the nested cut list laid
// out piece by piece; on chosen cases, at the bounds and on seeded samples. And every entry
// that is refused, with the field it belongs to.
#include "calc/barspacing.h"
#include "calc/markout.h"
#include "calc/workshopsheet.h"
#include "tests/calc/fraction.h"
#include "tests/support/rowname.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace varnholt::calc {
namespace {

using testsupport::Fraction;
using testsupport::RowName;
using testsupport::Whole;

// The decimal comma is fixed here, so 1327 tenths reads "132,7" in every expected text below.
std::string Text(Int128 tenths) {
    return FormatSheetTenths(tenths, ",");
}

// Whether tenths is x·√(h² + b²)/b in tenths, rounded with an exact half away from zero:
// for x ≥ 0, (2t - 1)/20 ≤ x·√D/b < (2t + 1)/20, squared to stay in whole numbers.
bool IsNearestTenth(Int128 tenths, Fraction x, std::int32_t h, std::int32_t b) {
    // Rounding away from zero is symmetrical, so a negative position is checked as its mirror
    // image. Past this point x is at least 0, which the squared comparison needs.
    if (x.p < 0) {
        return IsNearestTenth(-tenths, {-x.p, x.q}, h, b);
    }
    // With negative tenths both bounds would lie below 0, and squaring would turn their order
    // round.
    if (tenths < 0) {
        return false;
    }
    const Int128 d = Int128{h} * h + Int128{b} * b;
    // For the footprint 12 on 170/290, d is 113000 and scaled is 6508800000. With 139 tenths the
    // bounds are 277·290 and 279·290, whose squares 6452908900 and 6546428100 enclose it.
    const Int128 scaled = 400 * x.p * x.p * d; // (20·p·√D)²
    const Int128 unit = x.q * b;
    const Int128 below = (2 * tenths - 1) * unit;
    const Int128 above = (2 * tenths + 1) * unit;
    // At 0 tenths the lower bound is −1 unit, whose square would wrongly shut out values near 0,
    // so it is skipped. The lower bound may be met and the upper may not, which sends an exact
    // half upwards.
    return (tenths == 0 || below * below <= scaled) && scaled < above * above;
}

// The count the calculation shows for S, A and G.
std::int64_t BarCountOf(std::int32_t s, std::int32_t a, std::int32_t g) {
    // Anything but a result becomes −1, so that callers can skip refused dimensions with the same
    // n < 1 test that skips a field without bars.
    const TBarSpacingOutcome outcome =
        CalculateBarSpacing(std::to_string(s), std::to_string(a), std::to_string(g), ",", ".");
    return outcome.Kind == TBarSpacingKind::boResult ? outcome.BarCount : -1;
}

// The stair switch is on even for a rise of 0, which lets callers check that such a sheet still
// comes out as a level one.
SheetEntries Stair(std::int32_t rise, std::int32_t going) {
    SheetEntries entries;
    entries.stair = true;
    entries.rise = std::to_string(rise);
    entries.going = std::to_string(going);
    return entries;
}

// The reference positions of every bar's edges and centre from the left post's inner edge,
// walked gap, bar, gap, ..., then measured from the chosen reference.
struct ReferenceMarks {
    Fraction left, centre, right;
};
// Positions stay level distances; IsNearestTenth brings in the slope. Left and right keep naming
// the same edges of the bar when measured from the right post, so there left is the larger number.
std::vector<ReferenceMarks> ReferenceMarksOf(const MarkOutDimensions& d, MeasureFrom from,
                                             ReferenceEdge edge, std::int32_t postWidth) {
    // For S 12, G 1000 and 7 bars this is (1000 − 84)/8 = 114,5, held as a reduced fraction so
    // that no rounding adds up along the walk.
    const Fraction gap = Fraction::Of(d.g - Int128{d.s} * d.barCount, Int128{d.barCount} + 1);
    const auto measured = [&](Fraction x) {
        // The middle has to be settled first: neither the mirroring nor the post width applies to
        // it, whatever edge is chosen.
        if (from == MeasureFrom::Middle) {
            return x - Fraction::Of(d.g, 2);
        }
        if (from == MeasureFrom::RightPost) {
            // The mirrored distance runs from the right post's inner face, so the same post width
            // terms below move the reference outwards for either post.
            x = Whole(d.g) - x;
        }
        if (edge == ReferenceEdge::Centre) {
            return x + Fraction::Of(postWidth, 2);
        }
        return edge == ReferenceEdge::Outer ? x + Whole(postWidth) : x;
    };
    std::vector<ReferenceMarks> marks;
    Fraction position = gap;
    for (std::int64_t bar = 1; bar <= d.barCount; ++bar) {
        const Fraction right = position + Whole(d.s);
        marks.push_back(
            {measured(position), measured(position + Fraction::Of(d.s, 2)), measured(right)});
        position = right + gap;
    }
    return marks;
}

// The rise, going and post width are passed a second time as numbers and must agree with the texts
// in entries. For a level railing h is 0, and then any positive b gives a slope factor of 1.
void ExpectRowsMatchReference(const MarkOutDimensions& d, const SheetEntries& entries,
                              std::int32_t h, std::int32_t b, std::int32_t postWidth = 0) {
    SCOPED_TRACE("S " + std::to_string(d.s) + ", G " + std::to_string(d.g) + ", " +
                 std::to_string(d.barCount) + " bars, rise " + std::to_string(h) + ", going " +
                 std::to_string(b));
    const WorkshopSheet sheet = MakeWorkshopSheet(d, entries);
    // A failed ASSERT leaves this helper but not the calling test, so a loop over samples goes on
    // with its next case.
    ASSERT_TRUE(sheet.problems.empty());
    const std::vector<ReferenceMarks> marks =
        ReferenceMarksOf(d, entries.from, entries.edge, postWidth);
    ASSERT_EQ(sheet.rows.size(), marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(sheet.rows[i].bar, static_cast<std::int64_t>(i) + 1);
        EXPECT_TRUE(IsNearestTenth(sheet.rows[i].left, marks[i].left, h, b)) << "bar " << i + 1;
        EXPECT_TRUE(IsNearestTenth(sheet.rows[i].centre, marks[i].centre, h, b)) << "bar " << i + 1;
        EXPECT_TRUE(IsNearestTenth(sheet.rows[i].right, marks[i].right, h, b)) << "bar " << i + 1;
    }
    // The rise decides whether stair figures are due, not the stair switch: the same entries with
    // a rise of 0 must leave them out.
    if (h > 0) {
        ASSERT_TRUE(sheet.stair.has_value());
        const Fraction gap = Fraction::Of(d.g - Int128{d.s} * d.barCount, Int128{d.barCount} + 1);
        EXPECT_TRUE(IsNearestTenth(sheet.stair->innerLength, Whole(d.g), h, b));
        EXPECT_TRUE(IsNearestTenth(sheet.stair->footprint, Whole(d.s), h, b));
        EXPECT_TRUE(IsNearestTenth(sheet.stair->gap, gap, h, b));
        EXPECT_TRUE(IsNearestTenth(sheet.stair->pitch, gap + Whole(d.s), h, b));
    } else {
        EXPECT_FALSE(sheet.stair.has_value());
    }
}

// The worked example: S 12, A 120, G 1000 gives 7 bars; a stair of 170/290 and bars 900 high.
TEST(WorkshopSheet, WorkedExample) {
    // This ties the count handed to the sheet to the calculation: 7 bars leave gaps of 114,5,
    // while 6 would leave 928/7 = 132,6, above the 120 allowed.
    ASSERT_EQ(BarCountOf(12, 120, 1000), 7);
    SheetEntries entries = Stair(170, 290);
    entries.cutList = true;
    entries.height = "900";
    const WorkshopSheet sheet = MakeWorkshopSheet({12, 120, 1000, 7}, entries);
    ASSERT_TRUE(sheet.problems.empty());
    ASSERT_EQ(sheet.rows.size(), 7u);
    // The level gap 114,5 times √113000/290, about 1,15915, is 132,72.
    EXPECT_EQ(Text(sheet.rows[0].left), "132,7");
    EXPECT_EQ(Text(sheet.rows[0].right), "146,6");
    EXPECT_EQ(Text(sheet.rows[6].right), "1026,4");
    ASSERT_TRUE(sheet.stair.has_value());
    EXPECT_NEAR(sheet.stair->angleDegrees, 30.38, 0.005);
    EXPECT_EQ(Text(sheet.stair->innerLength), "1159,2");
    EXPECT_EQ(Text(sheet.stair->footprint), "13,9");
    EXPECT_EQ(Text(sheet.stair->gap), "132,7");
    EXPECT_EQ(Text(sheet.stair->pitch), "146,6");
    ASSERT_TRUE(sheet.cut.has_value());
    EXPECT_EQ(Text(sheet.cut->edgeLength), "900,0");
    // The slanting cut adds S·rise/going = 12·170/290 = 7,03 to the 900 along the edge.
    EXPECT_EQ(Text(sheet.cut->overPoints), "907,0");
    EXPECT_NEAR(sheet.cut->sawAngleDegrees, 30.38, 0.005);
    EXPECT_EQ(sheet.cut->barsInAllFields, 7);
    EXPECT_EQ(Text(sheet.cut->totalLength), "6349,2");
    // 12·170/290 + 6·900 + 5·2·√113000/290 = 5418,6 fits in 6000, 7 pieces do not.
    EXPECT_EQ(sheet.cut->piecesPerStock, 6);
    EXPECT_EQ(sheet.cut->stockBars, 2);
    ASSERT_TRUE(sheet.cut->offcutOfFullStock.has_value());
    // Six pieces need five kerfs between them to fit, but the rest is taken after the sixth cut:
    // 6000 − 7,03 − 5400 − 6·2,318 = 579,06.
    EXPECT_EQ(Text(*sheet.cut->offcutOfFullStock), "579,1");
    // The second stock bar gives the one piece still needed: 6000 − 7,03 − 900 − 2,32 = 5090,65,
    // which lies just under the half tenth.
    EXPECT_EQ(Text(sheet.cut->offcutOfLastStock), "5090,6");
    // The entries this test leaves alone show up here with their defaults, among them one field, a
    // stock length of 6000 and a kerf of 2.
    EXPECT_EQ(sheet.values, (SheetValues{0, 170, 290, 900, 1, 0, 6000, 2}));
    // 12 × 12 mm², steel at 7,85 kg/dm³.
    EXPECT_NEAR(sheet.cut->barsKilograms, 7 * 144 * 900 * 7.85e-6, 1e-9);
    // Stock is weighed over its full 6000, offcuts included. The bars above are weighed by their
    // edge length of 900 and not by the 907,0 over the points, as two parallel cuts leave the
    // volume of a square-cut bar.
    EXPECT_NEAR(sheet.cut->stockKilograms, 2 * 144 * 6000 * 7.85e-6, 1e-9);
}

// Without a rise the sheet is today's list, to the last digit, whatever the going, grouped
// from five digits.
TEST(WorkshopSheet, LevelRailingIsTheMarkOutList) {
    std::mt19937_64 random(19);
    auto between = [&random](std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(
            std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };
    for (int sample = 0; sample < 300; ++sample) {
        const std::int32_t a = between(1, 200);
        const std::int32_t s = between(0, 600);
        // G is drawn above A because an opening of at most A already keeps to the largest gap
        // without a bar.
        const std::int32_t g = between(a + 1, 20000);
        const std::int64_t n = BarCountOf(s, a, g);
        // This skips both the refused dimensions, which come back as −1, and counts beyond the
        // limit of a listed result.
        if (n < 1 || n > kMostListedBars) {
            continue;
        }
        const MarkOutList list = MarkOut({s, a, g, n}, ",");
        // Untouched entries and a stair with a rise of 0 must both give the plain list. MarkOut's
        // texts come ungrouped, so they go through GroupSheetDigits before they are compared.
        for (const SheetEntries& entries : {SheetEntries{}, Stair(0, between(1, 500))}) {
            const WorkshopSheet sheet = MakeWorkshopSheet({s, a, g, n}, entries);
            ASSERT_EQ(sheet.rows.size(), list.rows.size());
            EXPECT_FALSE(sheet.stair.has_value());
            for (std::size_t i = 0; i < list.rows.size(); ++i) {
                EXPECT_EQ(Text(sheet.rows[i].left), GroupSheetDigits(list.rows[i].left));
                EXPECT_EQ(Text(sheet.rows[i].centre), GroupSheetDigits(list.rows[i].centre));
                EXPECT_EQ(Text(sheet.rows[i].right), GroupSheetDigits(list.rows[i].right));
            }
        }
    }
}

// The expected texts are written out by hand beside the exact reference, so a mistake shared by
// the sheet and the reference would still show in the first and last bar.
struct ReferenceRow {
    const char* name;
    MeasureFrom from;
    ReferenceEdge edge;
    std::int32_t postWidth;
    std::int32_t rise, going;
    // Bar 1 and bar 7 of the worked example: left, centre, right.
    std::vector<std::string> first, last;
};

class References : public ::testing::TestWithParam<ReferenceRow> {};

TEST_P(References, MeasureFromTheChosenPlace) {
    const ReferenceRow& row = GetParam();
    SheetEntries entries = Stair(row.rise, row.going);
    entries.from = row.from;
    entries.edge = row.edge;
    entries.postWidth = std::to_string(row.postWidth);
    const MarkOutDimensions d{12, 120, 1000, 7};
    const WorkshopSheet sheet = MakeWorkshopSheet(d, entries);
    // This has to be an ASSERT: a refused sheet has no rows, and front and back on an empty vector
    // are undefined.
    ASSERT_TRUE(sheet.problems.empty());
    const SheetRow& first = sheet.rows.front();
    const SheetRow& last = sheet.rows.back();
    // Comparing three texts as one vector makes a failure print the whole row instead of a single
    // figure.
    EXPECT_EQ((std::vector{Text(first.left), Text(first.centre), Text(first.right)}), row.first);
    EXPECT_EQ((std::vector{Text(last.left), Text(last.centre), Text(last.right)}), row.last);
    ExpectRowsMatchReference(d, entries, row.rise, row.going, row.postWidth);
}

// The level figures follow from the gap of 114,5: bar 1 starts there and bar 7 at 7·114,5 + 6·12 =
// 873,5. The stair rows multiply by √113000/290, so 873,5 becomes 1012,5. Level rows carry a going
// of 1, since a going of 0 is refused.
const ReferenceRow kReferenceRows[] = {
    {"left post, inner edge",
     MeasureFrom::LeftPost,
     ReferenceEdge::Inner,
     0,
     0,
     1,
     {"114,5", "120,5", "126,5"},
     {"873,5", "879,5", "885,5"}},
    {"right post mirrors the list",
     MeasureFrom::RightPost,
     ReferenceEdge::Inner,
     0,
     0,
     1,
     {"885,5", "879,5", "873,5"},
     {"126,5", "120,5", "114,5"}},
    {"left post's centre line adds P/2",
     MeasureFrom::LeftPost,
     ReferenceEdge::Centre,
     41,
     0,
     1,
     {"135,0", "141,0", "147,0"},
     {"894,0", "900,0", "906,0"}},
    {"right post's outer edge adds P",
     MeasureFrom::RightPost,
     ReferenceEdge::Outer,
     40,
     0,
     1,
     {"925,5", "919,5", "913,5"},
     {"166,5", "160,5", "154,5"}},
    {"the middle: left of it negative, the post width ignored",
     MeasureFrom::Middle,
     ReferenceEdge::Outer,
     40,
     0,
     1,
     {"-385,5", "-379,5", "-373,5"},
     {"373,5", "379,5", "385,5"}},
    {"left post along a stair",
     MeasureFrom::LeftPost,
     ReferenceEdge::Inner,
     0,
     170,
     290,
     {"132,7", "139,7", "146,6"},
     {"1012,5", "1019,5", "1026,4"}},
    {"right post's centre line along a stair",
     MeasureFrom::RightPost,
     ReferenceEdge::Centre,
     60,
     170,
     290,
     {"1061,2", "1054,3", "1047,3"},
     {"181,4", "174,5", "167,5"}},
    {"the middle along a stair",
     MeasureFrom::Middle,
     ReferenceEdge::Inner,
     0,
     170,
     290,
     {"-446,9", "-439,9", "-432,9"},
     {"432,9", "439,9", "446,9"}},
};

// The row names hold spaces and punctuation, which GoogleTest does not accept in a test name, so
// they pass through RowName first.
INSTANTIATE_TEST_SUITE_P(Rows, References, ::testing::ValuesIn(kReferenceRows),
                         [](const auto& row) { return RowName(row.param.name); });

// Stairs whose slope factor is rational (3-4-5, 8-15-17, 20-21-29) put values exactly on a
// half tenth, which must go up; just below and above it they must not.
struct HalfRow {
    const char* name;
    std::int32_t s, g;
    std::int64_t bars;
    std::int32_t rise, going;
    std::string footprint, innerLength;
};

class ExactHalves : public ::testing::TestWithParam<HalfRow> {};

// The bar count is handed over and not calculated. In the first row the gap is (1001 − 3)/4 =
// 249,5, far above the A of 1, and the sheet is expected to lay out the count it is given.
TEST_P(ExactHalves, GoAwayFromZero) {
    const HalfRow& row = GetParam();
    const WorkshopSheet sheet =
        MakeWorkshopSheet({row.s, 1, row.g, row.bars}, Stair(row.rise, row.going));
    ASSERT_TRUE(sheet.stair.has_value());
    EXPECT_EQ(Text(sheet.stair->footprint), row.footprint);
    EXPECT_EQ(Text(sheet.stair->innerLength), row.innerLength);
    ExpectRowsMatchReference({row.s, 1, row.g, row.bars}, Stair(row.rise, row.going), row.rise,
                             row.going);
}

// The first row meets the bound itself: scaled is 400·2500 = 1000000 and so is (25·40)². That is
// the lower bound for 13 tenths, where equality counts, and the upper bound for 12, where it does
// not, so 1,25 must show as 1,3.
const HalfRow kHalfRows[] = {
    // 1 · 5/4 = 1,25 and 3 · 5/4 = 3,75; 1001 · 5/4 = 1251,25.
    {"five quarters of 1", 1, 1001, 3, 30, 40, "1,3", "1251,3"},
    {"five quarters of 3", 3, 1003, 3, 300, 400, "3,8", "1253,8"},
    // 3 · 17/15 = 3,4 exactly; 9 · 17/15 = 10,2; 75 · 17/15 = 85,0.
    {"seventeen fifteenths, no half", 9, 75, 1, 80, 150, "10,2", "85,0"},
    // 21 divides 21·k: 63 · 29/21 = 87,0; 1029 · 29/21 = 1421,0.
    {"twenty-nine twenty-firsts", 63, 1029, 5, 200, 210, "87,0", "1421,0"},
    // A 45° stair's factor √2 is never rational: 10 · √2 = 14,142...
    {"a 45 degree stair", 10, 1000, 7, 100, 100, "14,1", "1414,2"},
};

// Tests are named from the row's description, turned into a permitted name by RowName.
INSTANTIATE_TEST_SUITE_P(Rows, ExactHalves, ::testing::ValuesIn(kHalfRows),
                         [](const auto& row) { return RowName(row.param.name); });

TEST(WorkshopSheet, IntegerSquareRootAtItsBounds) {
    // All 128 bits set is 2^128 − 1. Its root is 2^64 − 1, because the square of 2^64 is already
    // one more than the type can hold.
    const UInt128 largest = ~UInt128{0};
    EXPECT_EQ(IntegerSquareRoot(0), 0u);
    EXPECT_EQ(IntegerSquareRoot(1), 1u);
    EXPECT_EQ(IntegerSquareRoot(3), 1u);
    EXPECT_EQ(IntegerSquareRoot(4), 2u);
    EXPECT_EQ(IntegerSquareRoot(largest), UInt128{0xFFFFFFFFFFFFFFFFu});
    const UInt128 big = UInt128{0xFFFFFFFFFFFFFFFFu};
    EXPECT_EQ(IntegerSquareRoot(big * big), big);
    // One below a perfect square must drop to the next lower root; a root found through floating
    // point easily fails here.
    EXPECT_EQ(IntegerSquareRoot(big * big - 1), big - 1);
    std::mt19937_64 random(7);
    for (int sample = 0; sample < 2000; ++sample) {
        // The random shift spreads the samples over short and long numbers alike, where unshifted
        // ones would nearly all be close to 128 bits. The remainder keeps the shift below 128, as
        // shifting by the full width is undefined.
        const UInt128 value = (UInt128{random()} << 64 | random()) >> (random() % 128);
        const UInt128 root = IntegerSquareRoot(value);
        EXPECT_LE(root * root, value);
        // (root + 1)² may pass 2^128 only when root is 2^64 - 1.
        if (root < big) {
            EXPECT_GT((root + 1) * (root + 1), value);
        }
    }
}

// Seeded samples: workshop railings and stairs from shallow to the steepest allowed, counts
// up to the listing limit, every reference.
TEST(WorkshopSheet, SeededSamplesMatchTheReference) {
    std::mt19937_64 random(20261221);
    auto between = [&random](std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(
            std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };
    for (int sample = 0; sample < 400; ++sample) {
        // Every fourth sample takes a tiny A, which gives narrow gaps and high counts; its G is
        // kept smaller below so that more of these counts stay within the listing limit.
        const std::int32_t a = sample % 4 == 0 ? between(1, 4) : between(40, 160);
        const std::int32_t s = between(0, 60);
        const std::int32_t g = between(a + 1, sample % 4 == 0 ? 2000 : 6000);
        const std::int64_t n = BarCountOf(s, a, g);
        if (n < 1 || n > kMostListedBars) {
            continue;
        }
        const std::int32_t going = between(1, 400);
        // Up to √3·going, the steepest allowed.
        std::int32_t rise = between(0, going * 1732 / 1000);
        if (sample % 10 == 0) {
            rise = between(0, 5); // nearly level
        }
        SheetEntries entries = Stair(rise, going);
        // The two remainders step through nine pairs of place and edge in nine samples, so every
        // pairing of the values 0 to 2 keeps coming back.
        entries.from = static_cast<MeasureFrom>(sample % 3);
        entries.edge = static_cast<ReferenceEdge>(sample / 3 % 3);
        // A post wider than G is refused, so the width is capped at G; otherwise the sheet would
        // carry a problem and no rows.
        const std::int32_t postWidth = between(0, std::min(g, 200));
        entries.postWidth = std::to_string(postWidth);
        ExpectRowsMatchReference({s, a, g, n}, entries, rise, going, postWidth);
    }
}

// Every entry at its largest: the exact intermediates stay inside 128 bits.
TEST(WorkshopSheet, LargestEntriesMatchTheReference) {
    constexpr std::int32_t kLargest = kLargestSheetMillimetres;
    // In the first of these S equals G with many bars, so the gap comes out negative and positions
    // fall on both sides of 0. The sheet has to follow the reference there too.
    for (const MarkOutDimensions d : {MarkOutDimensions{kLargest, 1, kLargest, kMostListedBars},
                                      MarkOutDimensions{0, 1, kLargest, kMostListedBars},
                                      MarkOutDimensions{kLargest, 1, kLargest, 1}}) {
        for (const auto& [rise, going] :
             {std::pair{kLargest, kLargest}, std::pair{1, kLargest}, std::pair{1732, 1000}}) {
            SheetEntries entries = Stair(rise, going);
            entries.edge = ReferenceEdge::Centre;
            // The post width equals G, the widest that is accepted, and the centre line halves it,
            // which together with the gap's divisor of n + 1 makes for large fractions.
            entries.postWidth = std::to_string(kLargest);
            ExpectRowsMatchReference(d, entries, rise, going, kLargest);
            // The same entries are reused with the middle as reference, where the centre edge and
            // the huge post width must have no effect.
            entries.from = MeasureFrom::Middle;
            ExpectRowsMatchReference(d, entries, rise, going, kLargest);
        }
    }
}

// Whether c·√d > m, for c ≥ 0, on squares.
bool RootTimesAbove(Int128 c, Int128 d, Int128 m) {
    // A negative m is settled first, since its square would be positive and the comparison would
    // come out wrong. The test is strict: c = 8, d = 25 and m = 40 give 1600 on both sides, which
    // is not above.
    return m < 0 || static_cast<UInt128>(c) * c * d > static_cast<UInt128>(m) * m;
}

// Whether tenths is (p − c·√d)/b rounded, an exact half upwards, for a value above 0:
// (2t − 1)·b ≤ 20p − 20c·√d < (2t + 1)·b, that is 20c·√d ≤ 20p − (2t − 1)·b and
// 20c·√d > 20p − (2t + 1)·b.
bool IsNearestTenthBelow(Int128 tenths, Int128 p, Int128 c, Int128 d, Int128 b) {
    // Multiplying by 20 keeps the half-tenth bounds whole, and moving the root to one side lets
    // both be decided on squares. The value has to be above 0, so expectRest handles a rest of 0
    // by itself.
    return !RootTimesAbove(20 * c, d, 20 * p - (2 * tenths - 1) * b) &&
           RootTimesAbove(20 * c, d, 20 * p - (2 * tenths + 1) * b);
}

// The stock cut by hand: the wedge S·h/b at the square start, then piece after piece, each H
// along its edges and a kerf k·√(h² + b²)/b after it, as long as the piece's far point stays
// on the stock; a last cut may run off the end. Lengths are kept as b times their value: a
// whole number and a count of kerfs' roots.
struct ReferenceStock {
    // Keeping the whole part and the factor of √d apart means that no root is ever evaluated, so a
    // boundary case is decided exactly.
    std::int64_t pieces = 0;
    bool restLeft = false; // something is left after the last cut at the shorter edge
    Int128 restScaled = 0; // b times the rest: restScaled − restKerfs·k·√d
    Int128 restKerfs = 0;
};
// The count stops at upTo, which is the largest int64 for filling one stock bar, or the pieces
// still needed from the last one. The height must be above 0: with a height and a kerf of 0 the
// far point would not move and the loop would run on.
ReferenceStock CutByHand(std::int32_t s, std::int32_t h, std::int32_t b, std::int32_t height,
                         std::int32_t stock, std::int32_t kerf, std::int64_t upTo) {
    const Int128 d = Int128{h} * h + Int128{b} * b;
    const Int128 length = Int128{stock} * b;
    // The wedge S·h enters once, because the pieces nest: each later piece starts on the slant
    // left by the cut before it.
    Int128 farPoint = Int128{s} * h + Int128{height} * b; // of the first piece, kerfs aside
    std::int64_t kerfs = 0;                               // before the piece
    ReferenceStock result;
    // Each piece's far point: farPoint + kerfs·k·√d ≤ length.
    while (result.pieces < upTo && farPoint <= length &&
           !RootTimesAbove(Int128{kerfs} * kerf, d, length - farPoint)) {
        ++result.pieces;
        // The next piece moves the far point on by H alone, and the cut just made is counted for
        // it. So n pieces must fit with n − 1 kerfs, while the rest below pays for n.
        farPoint += Int128{height} * b;
        ++kerfs;
    }
    // After the last piece and its cut: length − (farPoint − H·b) − kerfs·k·√d.
    result.restScaled = length - (farPoint - Int128{height} * b);
    // The kerf width is multiplied in here, so b times the rest is restScaled − restKerfs·√d. For
    // the worked example that is 171960 − 12·√113000, and divided by 290 it gives 579,06.
    result.restKerfs = Int128{kerfs} * kerf;
    // The sign is tested before squaring, as a negative rest would otherwise look like a positive
    // one. The comparison is strict, so a cut that uses up the stock exactly leaves nothing.
    result.restLeft =
        result.restScaled > 0 && static_cast<UInt128>(result.restKerfs) * result.restKerfs * d <
                                     static_cast<UInt128>(result.restScaled) * result.restScaled;
    return result;
}

// Of the dimensions the reference uses S and the bar count, nothing else, which is why callers can
// pass any A and G that the sheet accepts.
void ExpectCutMatchesReference(const MarkOutDimensions& d, std::int32_t h, std::int32_t b,
                               std::int32_t height, std::int32_t fields, std::int32_t stock,
                               std::int32_t kerf) {
    SCOPED_TRACE("S " + std::to_string(d.s) + ", " + std::to_string(d.barCount) + " bars, rise " +
                 std::to_string(h) + ", going " + std::to_string(b) + ", H " +
                 std::to_string(height) + ", " + std::to_string(fields) + " fields, stock " +
                 std::to_string(stock) + ", kerf " + std::to_string(kerf));
    SheetEntries entries = Stair(h, b);
    entries.cutList = true;
    entries.height = std::to_string(height);
    entries.fields = std::to_string(fields);
    entries.stockLength = std::to_string(stock);
    entries.kerf = std::to_string(kerf);
    const WorkshopSheet sheet = MakeWorkshopSheet(d, entries);
    const Fraction overPoints = Whole(height) + Fraction::Of(Int128{d.s} * h, b);
    // With no real limit on the pieces, this gives what one full stock bar yields, and both the
    // stock count and the offcuts are built on it.
    const ReferenceStock full =
        CutByHand(d.s, h, b, height, stock, kerf, std::numeric_limits<std::int64_t>::max());
    // When not even one piece fits, the stock length is the one problem reported, and the length
    // over the points must still be filled in.
    if (full.pieces == 0) {
        EXPECT_EQ(sheet.problems, (std::vector<SheetProblem>{
                                      {SheetField::StockLength, EntryProblem::LongerThanStock}}));
        // A rise of 0 over a going of 1 makes the slope factor 1, so the helper checks plain
        // rounding of a fraction here.
        EXPECT_TRUE(IsNearestTenth(sheet.overPoints, overPoints, 0, 1));
        return;
    }
    ASSERT_TRUE(sheet.problems.empty());
    ASSERT_TRUE(sheet.cut.has_value());
    const CutFigures& cut = *sheet.cut;
    const std::int64_t all = d.barCount * fields;
    // Division rounded up: 7 bars at 6 a stock bar give (7 + 5)/6 = 2.
    const std::int64_t stockBars = (all + full.pieces - 1) / full.pieces;
    EXPECT_EQ(cut.edgeLength, Int128{height} * 10);
    EXPECT_TRUE(IsNearestTenth(cut.overPoints, overPoints, 0, 1));
    EXPECT_EQ(cut.barsInAllFields, all);
    EXPECT_TRUE(IsNearestTenth(cut.totalLength, Int128{all} * overPoints, 0, 1));
    EXPECT_EQ(cut.piecesPerStock, full.pieces);
    EXPECT_EQ(cut.stockBars, stockBars);
    // Where the last cut takes the remaining stock or runs off its end, the sheet must show 0 and
    // not a negative length.
    const auto expectRest = [&](Int128 tenths, const ReferenceStock& reference) {
        if (!reference.restLeft) {
            EXPECT_EQ(tenths, 0);
        } else {
            EXPECT_TRUE(IsNearestTenthBelow(tenths, reference.restScaled, reference.restKerfs,
                                            Int128{h} * h + Int128{b} * b, b))
                << Text(tenths);
        }
    };
    // A full stock bar's offcut is due once the bars needed fill at least one; with fewer, the
    // last bar's offcut is the whole story.
    EXPECT_EQ(cut.offcutOfFullStock.has_value(), all >= full.pieces);
    if (cut.offcutOfFullStock) {
        expectRest(*cut.offcutOfFullStock, full);
    }
    // The last stock bar takes what the full ones leave over, from 1 piece up to a full load; 7
    // bars at 6 a piece leave 7 − 6 = 1. When it is full too, both offcuts agree.
    expectRest(cut.offcutOfLastStock,
               CutByHand(d.s, h, b, height, stock, kerf, all - (stockBars - 1) * full.pieces));
}

// The worked examples of the nested cut, as the sheet shows them.
struct NestedRow {
    // The expected lengths are texts as the sheet shows them, while rise, going, height and kerf
    // are numbers because they also feed the reference.
    const char* name;
    MarkOutDimensions dimensions;
    std::int32_t rise, going, height, kerf;
    const char* overPoints;
    std::int64_t pieces, stockBars;
    const char* fullRest;
    const char* lastRest;
};

class NestedExamples : public ::testing::TestWithParam<NestedRow> {};

TEST_P(NestedExamples, ShowTheFiguresAtTheSaw) {
    const NestedRow& row = GetParam();
    SheetEntries entries = Stair(row.rise, row.going);
    // A rise of 0 switches the stair off here, whereas the reference check at the end keeps it on
    // with a rise of 0, so the level row passes through both routes.
    entries.stair = row.rise > 0;
    entries.cutList = true;
    entries.height = std::to_string(row.height);
    entries.kerf = std::to_string(row.kerf);
    // An S of 40 marks the flat bar example. The thickness is needed for the entries to be
    // accepted; no weight is compared in this test.
    if (row.dimensions.s == 40) {
        entries.profile = Profile::Flat;
        entries.flatThickness = "8";
    }
    const WorkshopSheet sheet = MakeWorkshopSheet(row.dimensions, entries);
    ASSERT_TRUE(sheet.problems.empty());
    ASSERT_TRUE(sheet.cut.has_value());
    EXPECT_EQ(Text(sheet.cut->overPoints), row.overPoints);
    EXPECT_EQ(sheet.cut->piecesPerStock, row.pieces);
    EXPECT_EQ(sheet.cut->stockBars, row.stockBars);
    // Each row needs at least one full stock bar, 7 bars at 6 or 11 at 7, so this offcut has to be
    // present before it is read.
    ASSERT_TRUE(sheet.cut->offcutOfFullStock.has_value());
    EXPECT_EQ(Text(*sheet.cut->offcutOfFullStock), row.fullRest);
    EXPECT_EQ(Text(sheet.cut->offcutOfLastStock), row.lastRest);
    ExpectCutMatchesReference(row.dimensions, row.rise, row.rise > 0 ? row.going : 1, row.height, 1,
                              6000, row.kerf);
}

// clang-format off
const NestedRow kNestedRows[] = {
    {"stair 170 over 290", {12, 120, 1000, 7}, 170, 290, 900, 2, "907,0", 6, 2, "579,1", "5090,6"},
    {"kerf of 0", {12, 120, 1000, 7}, 170, 290, 900, 0, "907,0", 6, 2, "593,0", "5093,0"},
    {"level", {12, 120, 1000, 7}, 0, 290, 900, 2, "900,0", 6, 2, "588,0", "5098,0"},
    {"flat 40 by 8, 180 over 270", {40, 120, 1800, 11}, 180, 270, 840, 2, "866,7", 7, 2, "76,5", "2603,7"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, NestedExamples, ::testing::ValuesIn(kNestedRows),
                         [](const auto& row) { return RowName(row.param.name); });

// A stock length that takes exactly n pieces, and one millimetre less, which takes n − 1: the
// boundary is decided exactly, also where a root comes in.
TEST(WorkshopSheet, StockOfExactlyNPieces) {
    struct Case {
        std::int32_t s, rise, going, height, kerf;
        std::int64_t pieces;
        std::int32_t stock; // wedge + n·H + (n − 1)·kerf along the bar, exactly
    };
    // These slopes have rational factors, 5/4 for 3 over 4 and 10/8 for 6 over 8, or are level, so
    // the lengths add up to whole millimetres. In the first case 40 is left for the kerfs against
    // 8·√25 = 40: equal, so the third piece still fits.
    for (const Case c : {
             Case{4, 3, 4, 500, 4, 3, 1513},  // 3 + 3·500 + 2·4·5/4
             Case{20, 6, 8, 997, 8, 5, 5040}, // 15 + 5·997 + 4·8·10/8
             Case{8, 0, 1, 700, 2, 8, 5614},  // 8·700 + 7·2
             Case{8, 0, 1, 700, 0, 8, 5600},
         }) {
        // The height comes first here, unlike in Case, so the fields must not be handed over in
        // their own order.
        const NestedCut cut{c.height, c.s, c.rise, c.going, c.kerf};
        EXPECT_EQ(PiecesFromStock(cut, c.stock).pieces, c.pieces) << c.stock;
        // The last piece ends exactly at the end of the stock, so its cut falls outside, and the
        // offcut must be 0 and not minus one kerf.
        EXPECT_EQ(PiecesFromStock(cut, c.stock).offcut, 0) << c.stock;
        EXPECT_EQ(PiecesFromStock(cut, c.stock - 1).pieces, c.pieces - 1) << c.stock;
        // The sheet has to agree with the hand cut on both sides of the boundary as well, not just
        // PiecesFromStock on its own.
        for (const std::int32_t stock : {c.stock - 1, c.stock, c.stock + 1}) {
            ExpectCutMatchesReference({c.s, 1, 3000, 7}, c.rise, c.going, c.height, 1, stock,
                                      c.kerf);
        }
    }
    // An irrational kerf: √2 along the bar at 45°, the boundary within a hair.
    const NestedCut steep{100, 10, 1000, 1000, 1};
    // 10 + 2·100 + √2 = 211,414...: 211 holds one piece, 212 two.
    EXPECT_EQ(PiecesFromStock(steep, 211).pieces, 1);
    EXPECT_EQ(PiecesFromStock(steep, 212).pieces, 2);
    for (const std::int32_t stock : {211, 212}) {
        ExpectCutMatchesReference({10, 1, 3000, 7}, 1000, 1000, 100, 1, stock, 1);
    }
}

// The cut list with every entry at its bounds, on the steepest stair allowed and the
// shallowest.
TEST(WorkshopSheet, CutListAtItsBounds) {
    constexpr std::int32_t kLargest = kLargestSheetMillimetres;
    // For a rise of 100000 a going of 57736 is the smallest whole one within the limit, since
    // 100000/√3 is about 57735,03.
    for (const auto& [rise, going] :
         {std::pair{1732, 1000}, std::pair{kLargest, kLargest}, std::pair{1, kLargest},
          std::pair{0, 1}, std::pair{kLargest, 57736}}) {
        // These cover the widest bar, whose wedge alone can use up the stock, many bars at once,
        // and an S of 0, which has no wedge at all.
        for (const MarkOutDimensions& d : {MarkOutDimensions{kLargest, 1, kLargest, 1},
                                           MarkOutDimensions{1000, 1, kLargest, kMostListedBars},
                                           MarkOutDimensions{0, 1, kLargest, kMostListedBars}}) {
            // A height of 1 without kerf gives the most pieces; height and stock both at the
            // largest fit just when there is no wedge. Combinations where no piece fits are meant
            // to occur and are checked as refusals.
            for (const auto& [height, stock, kerf] :
                 {std::tuple{kLargest, kLargest, kLargest}, std::tuple{1, kLargest, 0},
                  std::tuple{1, kLargest, kLargest}, std::tuple{kLargest - 900, kLargest, 1},
                  std::tuple{1, 1, 0}, std::tuple{kLargest, kLargest, 0}}) {
                for (const std::int32_t fields : {1, kMostFields}) {
                    ExpectCutMatchesReference(d, rise, going, height, fields, stock, kerf);
                }
            }
        }
    }
    // The weights at the bounds stay finite.
    SheetEntries entries = Stair(1732, 1000);
    entries.cutList = true;
    entries.height = "1";
    entries.fields = std::to_string(kMostFields);
    entries.stockLength = std::to_string(kLargest);
    entries.kerf = "0";
    entries.profile = Profile::Flat;
    entries.flatThickness = std::to_string(kLargest);
    const WorkshopSheet sheet = MakeWorkshopSheet({0, 1, kLargest, kMostListedBars}, entries);
    ASSERT_TRUE(sheet.cut.has_value());
    // An S of 0 leaves no wedge and the kerf is 0, so a height of 1 yields one piece for every
    // millimetre of stock.
    EXPECT_EQ(sheet.cut->piecesPerStock, kLargest);
    EXPECT_TRUE(std::isfinite(sheet.cut->stockKilograms));
}

// Seeded samples of the cut list: steep and shallow stairs and level ones, kerfs from 0.
TEST(WorkshopSheet, CutListMatchesCuttingByHand) {
    std::mt19937_64 random(42);
    auto between = [&random](std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(
            std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };
    for (int sample = 0; sample < 400; ++sample) {
        const std::int32_t s = between(0, 60);
        const std::int64_t n = between(1, 60);
        const std::int32_t going = between(1, 400);
        std::int32_t rise = 0;
        // A quarter of the samples is level, a quarter rises by at most 5, and half may go up to
        // the steepest stair allowed.
        switch (sample % 4) {
        case 0:
            break; // level
        case 1:
            rise = between(0, 5); // nearly level
            break;
        default:
            rise = between(0, going * 1732 / 1000); // up to 60°
            break;
        }
        // Every seventh sample cuts very short pieces, so that many kerfs add up on one stock bar.
        const std::int32_t height = sample % 7 == 0 ? between(1, 50) : between(300, 2000);
        // Stock starts at 1, often shorter than a piece, so the refusal for a stock length that is
        // too short is sampled as well.
        const std::int32_t stock = between(1, 8000);
        const std::int32_t kerf = between(0, 5);
        const std::int32_t fields = between(1, 30);
        ExpectCutMatchesReference({s, 1, 3000, n}, rise, going, height, fields, stock, kerf);
    }
}

TEST(WorkshopSheet, WeightOfEachProfile) {
    SheetEntries entries;
    entries.cutList = true;
    entries.height = "1000";
    entries.stockLength = "1000";
    entries.kerf = "1";
    // The lambda changes the shared entries, so each call sets both profile and thickness. Without
    // a cut list it returns 0, which fails the comparison instead of reading an empty optional.
    const auto kilograms = [&](Profile profile, const char* thickness) {
        entries.profile = profile;
        entries.flatThickness = thickness;
        const WorkshopSheet sheet = MakeWorkshopSheet({20, 120, 1000, 7}, entries);
        EXPECT_TRUE(sheet.problems.empty());
        return sheet.cut ? sheet.cut->barsKilograms : 0.0;
    };
    // A bar 1 m long: 400 cm³ square, 314,16 cm³ round, 100 cm³ flat 20 × 5.
    EXPECT_NEAR(kilograms(Profile::Square, ""), 7 * 3.14, 1e-9);
    // The round bar's area is π·10² = 314,16 mm², which over 1 m makes 0,31416 dm³.
    EXPECT_NEAR(kilograms(Profile::Round, ""), 7 * 7.85 * 0.31415926535, 1e-6);
    EXPECT_NEAR(kilograms(Profile::Flat, "5"), 7 * 0.785, 1e-9);
}

// The rows sit close to the limits: a rise of 1733 over 1000 is just past √3, and a stock of 907
// is refused because the bar measures 907,03 over its points, although it is shown as 907,0.
struct BadRow {
    const char* name;
    MarkOutDimensions dimensions;
    SheetEntries entries;
    std::vector<SheetProblem> problems;
};

// The base entries are valid, and stair, cut list and outer edge are all switched on so that their
// fields get read; a row's change is then the sole cause of its problems. A function pointer
// suffices, as the lambdas capture nothing.
SheetEntries With(void (*change)(SheetEntries&)) {
    SheetEntries entries;
    entries.stair = true;
    entries.rise = "170";
    entries.going = "290";
    entries.cutList = true;
    entries.height = "900";
    entries.edge = ReferenceEdge::Outer;
    entries.postWidth = "60";
    change(entries);
    return entries;
}

class BadEntries : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadEntries, AreRefusedBesideTheirField) {
    const BadRow& row = GetParam();
    const WorkshopSheet sheet = MakeWorkshopSheet(row.dimensions, row.entries);
    // The whole list is compared, so an extra problem, a missing one or a different order fails
    // too. One bad entry empties the entire sheet, even the rows it has no bearing on.
    EXPECT_EQ(sheet.problems, row.problems);
    EXPECT_TRUE(sheet.rows.empty());
    EXPECT_FALSE(sheet.stair.has_value());
    EXPECT_FALSE(sheet.cut.has_value());
}

using F = SheetField;
using P = EntryProblem;
constexpr MarkOutDimensions kExample{12, 120, 1000, 7};

// clang-format off
const BadRow kBadRows[] = {
    {"empty post width", kExample, With([](SheetEntries& e) { e.postWidth = "  "; }), {{F::PostWidth, P::Empty}}},
    {"letters", kExample, With([](SheetEntries& e) { e.postWidth = "6O"; }), {{F::PostWidth, P::NotWhole}}},
    {"a decimal", kExample, With([](SheetEntries& e) { e.rise = "170,5"; }), {{F::Rise, P::NotWhole}}},
    {"a plus sign", kExample, With([](SheetEntries& e) { e.rise = "+170"; }), {{F::Rise, P::NotWhole}}},
    {"negative rise", kExample, With([](SheetEntries& e) { e.rise = "-170"; }), {{F::Rise, P::Negative}}},
    {"absurd going", kExample, With([](SheetEntries& e) { e.going = "100001"; }), {{F::Going, P::TooLarge}}},
    {"twelve digits", kExample, With([](SheetEntries& e) { e.going = "000000000000290000000"; }), {{F::Going, P::TooLarge}}},
    {"going of 0", kExample, With([](SheetEntries& e) { e.going = "0"; }), {{F::Going, P::Zero}}},
    {"steeper than 60 degrees", kExample, With([](SheetEntries& e) { e.rise = "1733"; e.going = "1000"; }), {{F::Rise, P::TooSteep}}},
    {"P beyond G", kExample, With([](SheetEntries& e) { e.postWidth = "1001"; }), {{F::PostWidth, P::PostWiderThanG}}},
    {"T of 0", kExample, With([](SheetEntries& e) { e.profile = Profile::Flat; e.flatThickness = "0"; }), {{F::FlatThickness, P::Zero}}},
    {"T empty", kExample, With([](SheetEntries& e) { e.profile = Profile::Flat; e.flatThickness = ""; }), {{F::FlatThickness, P::Empty}}},
    {"H of 0", kExample, With([](SheetEntries& e) { e.height = "0"; }), {{F::Height, P::Zero}}},
    {"H of 0 on a level railing", kExample, With([](SheetEntries& e) { e.stair = false; e.height = "0"; }), {{F::Height, P::Zero}}},
    {"no fields", kExample, With([](SheetEntries& e) { e.fields = "0"; }), {{F::Fields, P::Zero}}},
    {"too many fields", kExample, With([](SheetEntries& e) { e.fields = "1001"; }), {{F::Fields, P::TooLarge}}},
    {"stock of 0", kExample, With([](SheetEntries& e) { e.stockLength = "0"; }), {{F::StockLength, P::Zero}}},
    {"negative kerf", kExample, With([](SheetEntries& e) { e.kerf = "-1"; }), {{F::Kerf, P::Negative}}},
    {"bar over its points longer than the stock", kExample, With([](SheetEntries& e) { e.stockLength = "907"; }), {{F::StockLength, P::LongerThanStock}}},
    {"several at once, in field order", kExample, With([](SheetEntries& e) { e.kerf = "x"; e.postWidth = ""; e.going = "0"; }),
     {{F::PostWidth, P::Empty}, {F::Going, P::Zero}, {F::Kerf, P::NotWhole}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, BadEntries, ::testing::ValuesIn(kBadRows),
                         [](const auto& row) { return RowName(row.param.name); });

// Beyond a listed result of workshop size a stair and a cut list are left out, their entries
// not read, while the entries of the reference still are.
TEST(WorkshopSheet, ExtrasAreLeftOutBeyondTheirBounds) {
    // The rise and the height would both be refused if they were read, so an empty list of
    // problems shows that they were not.
    const SheetEntries entries = With([](SheetEntries& e) {
        e.postWidth = "1";
        e.rise = "x";
        e.height = "0";
    });
    // The first goes beyond the count of bars with 501, the second beyond the size with a G of
    // 100001.
    for (const MarkOutDimensions& d :
         {MarkOutDimensions{0, 2, 1004, 501}, MarkOutDimensions{12, 120, 100001, 800}}) {
        ASSERT_FALSE(WorkshopExtrasApply(d));
        const WorkshopSheet sheet = MakeWorkshopSheet(d, entries);
        EXPECT_TRUE(sheet.problems.empty());
        EXPECT_FALSE(sheet.stair.has_value());
        EXPECT_FALSE(sheet.cut.has_value());
        EXPECT_EQ(sheet.values.postWidth, 1);
        // An entry that is not read leaves its value at 0, while the post width beside it is taken
        // over.
        EXPECT_EQ(sheet.values.rise, 0);
        EXPECT_EQ(MakeWorkshopSheet(d, With([](SheetEntries& e) { e.postWidth = "y"; })).problems,
                  (std::vector<SheetProblem>{{SheetField::PostWidth, EntryProblem::NotWhole}}));
    }
}

// The entries that the choices leave out are not read, whatever they hold.
TEST(WorkshopSheet, UnusedEntriesAreNotRead) {
    // Each bad entry is switched off by a choice: the middle needs no post width, a level railing
    // no rise or going, and without a cut list the height does not count.
    SheetEntries entries;
    entries.postWidth = "x";
    entries.rise = "x";
    entries.going = "0";
    entries.height = "x";
    entries.flatThickness = "0";
    entries.from = MeasureFrom::Middle;
    entries.edge = ReferenceEdge::Outer;
    EXPECT_TRUE(MakeWorkshopSheet(kExample, entries).problems.empty());
    entries.cutList = true;
    // The cut list makes the height count, so it has to be valid now. The thickness of 0 stays
    // unread as long as the profile is not flat.
    entries.height = "900";
    EXPECT_TRUE(MakeWorkshopSheet(kExample, entries).problems.empty());
}

// Five digits and more are grouped in threes with a narrow no-break space; the fraction and
// the sign are left as they are.
TEST(WorkshopSheet, GroupsLongNumbers) {
    const std::string space = "\xE2\x80\xAF";
    EXPECT_EQ(FormatSheetWhole(6000), "6000");
    EXPECT_EQ(FormatSheetWhole(10000), "10" + space + "000");
    EXPECT_EQ(FormatSheetWhole(100000), "100" + space + "000");
    EXPECT_EQ(FormatSheetWhole(500000), "500" + space + "000");
    EXPECT_EQ(FormatSheetWhole(1234567), "1" + space + "234" + space + "567");
    EXPECT_EQ(Text(298540), "29" + space + "854,0");
    // Only the digits before the comma count towards the five: 99999 tenths have four of them and
    // stay ungrouped.
    EXPECT_EQ(Text(99999), "9999,9");
    EXPECT_EQ(Text(-123456), "-12" + space + "345,6");
    EXPECT_EQ(GroupSheetDigits("12345,6789"), "12" + space + "345,6789");
    EXPECT_EQ(GroupSheetDigits(""), "");
}

TEST(WorkshopSheet, ReadsEntriesAtTheirBounds) {
    // Blanks and tabs around the number are dropped, and the largest value itself is still
    // accepted.
    EXPECT_EQ(ReadEntry(" 100000\t", kLargestSheetMillimetres).value, 100000);
    EXPECT_FALSE(ReadEntry(" 100000\t", kLargestSheetMillimetres).problem.has_value());
    EXPECT_EQ(ReadEntry("0", kLargestSheetMillimetres).value, 0);
    // Leading zeros do not make an entry too large; the value decides, not the number of digits.
    EXPECT_EQ(ReadEntry("0000000000000000007", kLargestSheetMillimetres).value, 7);
    EXPECT_EQ(ReadEntry("100001", kLargestSheetMillimetres).problem, EntryProblem::TooLarge);
    EXPECT_EQ(ReadEntry("99999999999", kLargestSheetMillimetres).problem, EntryProblem::TooLarge);
    // The minus sign before a digit is enough for Negative, even though the value would be 0; a
    // minus sign alone is no number at all and counts as NotWhole.
    EXPECT_EQ(ReadEntry("-0", kLargestSheetMillimetres).problem, EntryProblem::Negative);
    EXPECT_EQ(ReadEntry("-", kLargestSheetMillimetres).problem, EntryProblem::NotWhole);
    EXPECT_EQ(ReadEntry("1 2", kLargestSheetMillimetres).problem, EntryProblem::NotWhole);
    EXPECT_EQ(ReadEntry("", kLargestSheetMillimetres).problem, EntryProblem::Empty);
}

} // namespace
} // namespace varnholt::calc
