// The workshop sheet against an exact reference: positions walked in reduced fractions, taken
// along the rail and rounded by comparing squares (no root is taken), the cut list counted
// piece by piece; on chosen cases, at the bounds and on seeded samples. And every entry that
// is refused, with the field it belongs to.
#include "calc/barspacing.h"
#include "calc/markout.h"
#include "calc/workshopsheet.h"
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

using testsupport::Fraction;
using testsupport::RowName;
using testsupport::Whole;

std::string Text(Int128 tenths) {
    return FormatSheetTenths(tenths, ",");
}

// Whether tenths is x·√(h² + b²)/b in tenths, rounded with an exact half away from zero:
// for x ≥ 0, (2t - 1)/20 ≤ x·√D/b < (2t + 1)/20, squared to stay in whole numbers.
bool IsNearestTenth(Int128 tenths, Fraction x, std::int32_t h, std::int32_t b) {
    if (x.p < 0) {
        return IsNearestTenth(-tenths, {-x.p, x.q}, h, b);
    }
    if (tenths < 0) {
        return false;
    }
    const Int128 d = Int128{h} * h + Int128{b} * b;
    const Int128 scaled = 400 * x.p * x.p * d; // (20·p·√D)²
    const Int128 unit = x.q * b;
    const Int128 below = (2 * tenths - 1) * unit;
    const Int128 above = (2 * tenths + 1) * unit;
    return (tenths == 0 || below * below <= scaled) && scaled < above * above;
}

// The count the calculation shows for S, A and G.
std::int64_t BarCountOf(std::int32_t s, std::int32_t a, std::int32_t g) {
    const TBarSpacingOutcome outcome =
        CalculateBarSpacing(std::to_string(s), std::to_string(a), std::to_string(g), ",", ".");
    return outcome.Kind == TBarSpacingKind::boResult ? outcome.BarCount : -1;
}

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
std::vector<ReferenceMarks> ReferenceMarksOf(const MarkOutDimensions& d, MeasureFrom from,
                                             ReferenceEdge edge, std::int32_t postWidth) {
    const Fraction gap = Fraction::Of(d.g - Int128{d.s} * d.barCount, Int128{d.barCount} + 1);
    const auto measured = [&](Fraction x) {
        if (from == MeasureFrom::Middle) {
            return x - Fraction::Of(d.g, 2);
        }
        if (from == MeasureFrom::RightPost) {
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

void ExpectRowsMatchReference(const MarkOutDimensions& d, const SheetEntries& entries,
                              std::int32_t h, std::int32_t b, std::int32_t postWidth = 0) {
    SCOPED_TRACE("S " + std::to_string(d.s) + ", G " + std::to_string(d.g) + ", " +
                 std::to_string(d.barCount) + " bars, rise " + std::to_string(h) + ", going " +
                 std::to_string(b));
    const WorkshopSheet sheet = MakeWorkshopSheet(d, entries);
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
    ASSERT_EQ(BarCountOf(12, 120, 1000), 7);
    SheetEntries entries = Stair(170, 290);
    entries.cutList = true;
    entries.height = "900";
    const WorkshopSheet sheet = MakeWorkshopSheet({12, 120, 1000, 7}, entries);
    ASSERT_TRUE(sheet.problems.empty());
    ASSERT_EQ(sheet.rows.size(), 7u);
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
    EXPECT_EQ(Text(sheet.cut->shortSide), "896,5");
    EXPECT_EQ(Text(sheet.cut->longSide), "903,5");
    EXPECT_EQ(sheet.cut->barsInAllFields, 7);
    EXPECT_EQ(Text(sheet.cut->totalLength), "6324,6");
    // 6 · 903,517 + 5 · 2 = 5431,1 fits in 6000, 7 pieces do not.
    EXPECT_EQ(sheet.cut->piecesPerStock, 6);
    EXPECT_EQ(sheet.cut->stockBars, 2);
    EXPECT_EQ(Text(sheet.cut->offcutOfFullStock), "566,9");
    EXPECT_EQ(Text(sheet.cut->offcutOfLastStock), "5094,5");
    // 12 × 12 mm², steel at 7,85 kg/dm³.
    EXPECT_NEAR(sheet.cut->barsKilograms, 7 * 144 * 900 * 7.85e-6, 1e-9);
    EXPECT_NEAR(sheet.cut->stockKilograms, 2 * 144 * 6000 * 7.85e-6, 1e-9);
}

// Without a rise the sheet is today's list, to the last digit, whatever the going.
TEST(WorkshopSheet, LevelRailingIsTheMarkOutList) {
    std::mt19937_64 random(19);
    auto between = [&random](std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(
            std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };
    for (int sample = 0; sample < 300; ++sample) {
        const std::int32_t a = between(1, 200);
        const std::int32_t s = between(0, 600);
        const std::int32_t g = between(a + 1, 20000);
        const std::int64_t n = BarCountOf(s, a, g);
        if (n < 1 || n > kMostListedBars) {
            continue;
        }
        const MarkOutList list = MarkOut({s, a, g, n}, ",");
        for (const SheetEntries& entries : {SheetEntries{}, Stair(0, between(1, 500))}) {
            const WorkshopSheet sheet = MakeWorkshopSheet({s, a, g, n}, entries);
            ASSERT_EQ(sheet.rows.size(), list.rows.size());
            EXPECT_FALSE(sheet.stair.has_value());
            for (std::size_t i = 0; i < list.rows.size(); ++i) {
                EXPECT_EQ(Text(sheet.rows[i].left), list.rows[i].left);
                EXPECT_EQ(Text(sheet.rows[i].centre), list.rows[i].centre);
                EXPECT_EQ(Text(sheet.rows[i].right), list.rows[i].right);
            }
        }
    }
}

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
    ASSERT_TRUE(sheet.problems.empty());
    const SheetRow& first = sheet.rows.front();
    const SheetRow& last = sheet.rows.back();
    EXPECT_EQ((std::vector{Text(first.left), Text(first.centre), Text(first.right)}), row.first);
    EXPECT_EQ((std::vector{Text(last.left), Text(last.centre), Text(last.right)}), row.last);
    ExpectRowsMatchReference(d, entries, row.rise, row.going, row.postWidth);
}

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

INSTANTIATE_TEST_SUITE_P(Rows, ExactHalves, ::testing::ValuesIn(kHalfRows),
                         [](const auto& row) { return RowName(row.param.name); });

TEST(WorkshopSheet, IntegerSquareRootAtItsBounds) {
    const UInt128 largest = ~UInt128{0};
    EXPECT_EQ(IntegerSquareRoot(0), 0u);
    EXPECT_EQ(IntegerSquareRoot(1), 1u);
    EXPECT_EQ(IntegerSquareRoot(3), 1u);
    EXPECT_EQ(IntegerSquareRoot(4), 2u);
    EXPECT_EQ(IntegerSquareRoot(largest), UInt128{0xFFFFFFFFFFFFFFFFu});
    const UInt128 big = UInt128{0xFFFFFFFFFFFFFFFFu};
    EXPECT_EQ(IntegerSquareRoot(big * big), big);
    EXPECT_EQ(IntegerSquareRoot(big * big - 1), big - 1);
    std::mt19937_64 random(7);
    for (int sample = 0; sample < 2000; ++sample) {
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
        entries.from = static_cast<MeasureFrom>(sample % 3);
        entries.edge = static_cast<ReferenceEdge>(sample / 3 % 3);
        const std::int32_t postWidth = between(0, std::min(g, 200));
        entries.postWidth = std::to_string(postWidth);
        ExpectRowsMatchReference({s, a, g, n}, entries, rise, going, postWidth);
    }
}

// Every entry at its largest: the exact intermediates stay inside 128 bits.
TEST(WorkshopSheet, LargestEntriesMatchTheReference) {
    constexpr std::int32_t kLargest = kLargestSheetMillimetres;
    for (const MarkOutDimensions d : {MarkOutDimensions{kLargest, 1, kLargest, kMostListedBars},
                                      MarkOutDimensions{0, 1, kLargest, kMostListedBars},
                                      MarkOutDimensions{kLargest, 1, kLargest, 1}}) {
        for (const auto& [rise, going] :
             {std::pair{kLargest, kLargest}, std::pair{1, kLargest}, std::pair{1732, 1000}}) {
            SheetEntries entries = Stair(rise, going);
            entries.edge = ReferenceEdge::Centre;
            entries.postWidth = std::to_string(kLargest);
            ExpectRowsMatchReference(d, entries, rise, going, kLargest);
            entries.from = MeasureFrom::Middle;
            ExpectRowsMatchReference(d, entries, rise, going, kLargest);
        }
    }
}

// The cut list with every entry at its largest, on the steepest stair allowed.
TEST(WorkshopSheet, CutListAtItsBounds) {
    constexpr std::int32_t kLargest = kLargestSheetMillimetres;
    SheetEntries entries = Stair(1732, 1000);
    entries.cutList = true;
    entries.height = std::to_string(kLargest);
    entries.fields = std::to_string(kMostFields);
    entries.stockLength = std::to_string(kLargest);
    entries.kerf = std::to_string(1);
    entries.profile = Profile::Flat;
    entries.flatThickness = std::to_string(kLargest);
    const MarkOutDimensions d{1000, 1, kLargest, kMostListedBars};
    const WorkshopSheet sheet = MakeWorkshopSheet(d, entries);
    // The long side, 100000 + 500·1732/1000 = 100866 mm, is longer than the stock.
    EXPECT_EQ(sheet.problems, (std::vector<SheetProblem>{
                                  {SheetField::StockLength, EntryProblem::LongerThanStock}}));
    entries.height = std::to_string(kLargest - 900);
    const WorkshopSheet fits = MakeWorkshopSheet(d, entries);
    ASSERT_TRUE(fits.problems.empty());
    ASSERT_TRUE(fits.cut.has_value());
    const Fraction longSide = Whole(kLargest - 900) + Fraction::Of(1000 * 1732, 2 * 1000);
    EXPECT_TRUE(IsNearestTenth(fits.cut->longSide, longSide, 0, 1));
    EXPECT_EQ(fits.cut->piecesPerStock, 1);
    EXPECT_EQ(fits.cut->barsInAllFields, Int128{kMostListedBars} * kMostFields);
    EXPECT_EQ(fits.cut->stockBars, Int128{kMostListedBars} * kMostFields);
    EXPECT_TRUE(IsNearestTenth(fits.cut->totalLength,
                               Int128{kMostListedBars} * kMostFields * longSide, 0, 1));
    // 100000 - 99966 - 1 = 33 mm left beside each bar.
    EXPECT_TRUE(IsNearestTenth(fits.cut->offcutOfFullStock, Whole(kLargest - 1) - longSide, 0, 1));
}

// The cut list against counting pieces one by one in fractions of the long side.
TEST(WorkshopSheet, CutListMatchesCountingPieces) {
    std::mt19937_64 random(42);
    auto between = [&random](std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(
            std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };
    for (int sample = 0; sample < 300; ++sample) {
        const std::int32_t s = between(6, 40);
        const std::int64_t n = between(1, 60);
        const std::int32_t going = between(200, 400);
        const std::int32_t rise = sample % 3 == 0 ? 0 : between(100, 200);
        const std::int32_t height = between(300, 2000);
        const std::int32_t stock = between(2000, 8000);
        const std::int32_t kerf = between(1, 5);
        const std::int32_t fields = between(1, 30);
        SheetEntries entries = Stair(rise, going);
        entries.cutList = true;
        entries.height = std::to_string(height);
        entries.fields = std::to_string(fields);
        entries.stockLength = std::to_string(stock);
        entries.kerf = std::to_string(kerf);
        const WorkshopSheet sheet = MakeWorkshopSheet({s, 1, 3000, n}, entries);
        const Fraction half = Fraction::Of(Int128{s} * rise, 2 * going);
        const Fraction longSide = Whole(height) + half;
        if (!sheet.problems.empty()) {
            EXPECT_EQ(sheet.problems, (std::vector<SheetProblem>{{SheetField::StockLength,
                                                                  EntryProblem::LongerThanStock}}));
            EXPECT_GT(longSide.p, Int128{stock} * longSide.q);
            continue;
        }
        const auto pieces = [&] {
            std::int64_t count = 0;
            Fraction used = longSide;
            while (used.p <= Int128{stock} * used.q) {
                ++count;
                used = used + Whole(kerf) + longSide;
            }
            return count;
        }();
        const std::int64_t all = n * fields;
        const std::int64_t stockBars = (all + pieces - 1) / pieces;
        const auto offcut = [&](std::int64_t k) {
            Fraction rest = Whole(stock) - Whole(Int128{kerf} * k);
            for (std::int64_t i = 0; i < k; ++i) {
                rest = rest - longSide;
            }
            return rest.p < 0 ? Whole(0) : rest;
        };
        ASSERT_TRUE(sheet.cut.has_value());
        EXPECT_TRUE(IsNearestTenth(sheet.cut->shortSide, Whole(height) - half, 0, 1));
        EXPECT_TRUE(IsNearestTenth(sheet.cut->longSide, longSide, 0, 1));
        EXPECT_EQ(sheet.cut->barsInAllFields, all);
        EXPECT_TRUE(IsNearestTenth(sheet.cut->totalLength, Int128{all} * longSide, 0, 1));
        EXPECT_EQ(sheet.cut->piecesPerStock, pieces);
        EXPECT_EQ(sheet.cut->stockBars, stockBars);
        EXPECT_TRUE(IsNearestTenth(sheet.cut->offcutOfFullStock, offcut(pieces), 0, 1));
        EXPECT_TRUE(IsNearestTenth(sheet.cut->offcutOfLastStock,
                                   offcut(all - (stockBars - 1) * pieces), 0, 1));
    }
}

TEST(WorkshopSheet, WeightOfEachProfile) {
    SheetEntries entries;
    entries.cutList = true;
    entries.height = "1000";
    entries.stockLength = "1000";
    entries.kerf = "1";
    const auto kilograms = [&](Profile profile, const char* thickness) {
        entries.profile = profile;
        entries.flatThickness = thickness;
        const WorkshopSheet sheet = MakeWorkshopSheet({20, 120, 1000, 7}, entries);
        EXPECT_TRUE(sheet.problems.empty());
        return sheet.cut ? sheet.cut->barsKilograms : 0.0;
    };
    // A bar 1 m long: 400 cm³ square, 314,16 cm³ round, 100 cm³ flat 20 × 5.
    EXPECT_NEAR(kilograms(Profile::Square, ""), 7 * 3.14, 1e-9);
    EXPECT_NEAR(kilograms(Profile::Round, ""), 7 * 7.85 * 0.31415926535, 1e-6);
    EXPECT_NEAR(kilograms(Profile::Flat, "5"), 7 * 0.785, 1e-9);
}

struct BadRow {
    const char* name;
    MarkOutDimensions dimensions;
    SheetEntries entries;
    std::vector<SheetProblem> problems;
};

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
    {"short side vanishes", kExample, With([](SheetEntries& e) { e.height = "3"; }), {{F::Height, P::ShortSideVanishes}}},
    {"H of 0 on a level railing", kExample, With([](SheetEntries& e) { e.stair = false; e.height = "0"; }), {{F::Height, P::ShortSideVanishes}}},
    {"no fields", kExample, With([](SheetEntries& e) { e.fields = "0"; }), {{F::Fields, P::Zero}}},
    {"too many fields", kExample, With([](SheetEntries& e) { e.fields = "1001"; }), {{F::Fields, P::TooLarge}}},
    {"stock of 0", kExample, With([](SheetEntries& e) { e.stockLength = "0"; }), {{F::StockLength, P::Zero}}},
    {"kerf of 0", kExample, With([](SheetEntries& e) { e.kerf = "0"; }), {{F::Kerf, P::Zero}}},
    {"bar longer than the stock", kExample, With([](SheetEntries& e) { e.stockLength = "903"; }), {{F::StockLength, P::LongerThanStock}}},
    {"several at once, in field order", kExample, With([](SheetEntries& e) { e.kerf = "x"; e.postWidth = ""; e.going = "0"; }),
     {{F::PostWidth, P::Empty}, {F::Going, P::Zero}, {F::Kerf, P::NotWhole}}},
    {"a stair for more bars than listed", {0, 2, 1004, 501}, With([](SheetEntries& e) { e.cutList = false; e.postWidth = "1"; }), {{F::Rise, P::ResultTooLarge}}},
    {"a cut list for bars beyond the bound", {12, 120, 100001, 800}, With([](SheetEntries& e) { e.stair = false; }), {{F::Height, P::ResultTooLarge}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, BadEntries, ::testing::ValuesIn(kBadRows),
                         [](const auto& row) { return RowName(row.param.name); });

// The entries that the choices leave out are not read, whatever they hold.
TEST(WorkshopSheet, UnusedEntriesAreNotRead) {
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
    entries.height = "900";
    EXPECT_TRUE(MakeWorkshopSheet(kExample, entries).problems.empty());
}

TEST(WorkshopSheet, ReadsEntriesAtTheirBounds) {
    EXPECT_EQ(ReadEntry(" 100000\t", kLargestSheetMillimetres).value, 100000);
    EXPECT_FALSE(ReadEntry(" 100000\t", kLargestSheetMillimetres).problem.has_value());
    EXPECT_EQ(ReadEntry("0", kLargestSheetMillimetres).value, 0);
    EXPECT_EQ(ReadEntry("0000000000000000007", kLargestSheetMillimetres).value, 7);
    EXPECT_EQ(ReadEntry("100001", kLargestSheetMillimetres).problem, EntryProblem::TooLarge);
    EXPECT_EQ(ReadEntry("99999999999", kLargestSheetMillimetres).problem, EntryProblem::TooLarge);
    EXPECT_EQ(ReadEntry("-0", kLargestSheetMillimetres).problem, EntryProblem::Negative);
    EXPECT_EQ(ReadEntry("-", kLargestSheetMillimetres).problem, EntryProblem::NotWhole);
    EXPECT_EQ(ReadEntry("1 2", kLargestSheetMillimetres).problem, EntryProblem::NotWhole);
    EXPECT_EQ(ReadEntry("", kLargestSheetMillimetres).problem, EntryProblem::Empty);
}

} // namespace
} // namespace varnholt::calc
