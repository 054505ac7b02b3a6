// The railing run: the worked example, equal fields and fields of their own widths against a
// reference walked in reduced fractions, the bar count against the main calculation on seeded
// samples, and every limit and bad entry with its message.
#include "calc/barspacing.h"
#include "calc/numberreading.h"
#include "calc/railrun.h"
#include "calc/texts.h"
#include "tests/calc/fraction.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace varnholt::calc {
namespace {

using testsupport::Fraction;

// Writes an exact length with one decimal and a comma for the worked examples, while Exactly below
// keeps the fraction for the seeded references. The tests build entry texts with Equal or Own,
// pass them to MakeRun and expect one of three outcomes: fields laid, a limit with its message, or
// a list of problems with the entries.
std::string Text(const ExactLength& length) {
    return FormatTenths(length.numerator, length.denominator, ",");
}

// Keeps the whole quotient, so the seeded runs are compared without a rounding that could hide a
// small error.
Fraction Exactly(const ExactLength& length) {
    return Fraction::Of(length.numerator, length.denominator);
}

// MakeRun reads its entries as texts, so the numbers are written out here. The layout stays at its
// default, which lays equal fields.
RunEntries Equal(std::int32_t length, std::int32_t post, std::int32_t spacing) {
    RunEntries entries;
    entries.length = std::to_string(length);
    entries.postWidth = std::to_string(post);
    entries.largestSpacing = std::to_string(spacing);
    return entries;
}

// Leaves the length and the largest spacing unset: with own widths the length follows from the
// widths and the posts.
RunEntries Own(std::int32_t post, const std::vector<std::int32_t>& widths) {
    RunEntries entries;
    entries.layout = RunLayout::OwnWidths;
    entries.postWidth = std::to_string(post);
    for (const std::int32_t width : widths) {
        // The order is kept, as a problem names its width by position, counted from 0.
        entries.widths.push_back(std::to_string(width));
    }
    return entries;
}

TEST(RailRunTest, WorkedExample) {
    // 3540 between the outer axes divided by 1300 is 2.7, so there are three fields with axes 1180
    // apart, and less one post each is 1120 wide. Eight bars leave 1024 / 9 = 113.8, and the pitch
    // is the gap plus the bar, 125.8.
    const RailRun run = MakeRun(12, 120, Equal(3600, 60, 1300));
    ASSERT_EQ(run.kind, RunKind::Laid);
    ASSERT_EQ(run.fields.size(), 3U);
    for (const RunFieldFigures& field : run.fields) {
        EXPECT_EQ(Text(field.axisSpacing), "1180,0");
        EXPECT_EQ(Text(field.width), "1120,0");
        EXPECT_EQ(field.bars, 8);
        EXPECT_EQ(Text(field.gap), "113,8");
        EXPECT_EQ(Text(field.pitch), "125,8");
    }
    EXPECT_EQ(run.bars, 24);
    ASSERT_EQ(run.Posts(), 4);
    // The first axis lies half a post inside the run, and the others follow 1180 apart.
    const char* axes[] = {"30,0", "1210,0", "2390,0", "3570,0"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(run.postAxes[i]), axes[i]);
    }
    // A field starts at the inner edge of its left post: 1210 + 30.
    EXPECT_EQ(Text(run.fields[1].start), "1240,0");
}

// The smallest n ≥ 0 with (G − S·n)/(n + 1) ≤ A, by trying n = 0, 1, 2, …
std::int64_t CountByTrying(std::int32_t s, std::int32_t a, const Fraction& g) {
    // Counting up from 0 finds the smallest n straight from its definition. The loop ends because
    // the gap shrinks with each bar and the caller's A is positive.
    for (std::int64_t n = 0;; ++n) {
        // (p/q - S·n) / (n + 1) brought to the one denominator q·(n + 1).
        const Fraction gap = Fraction::Of(g.p - Int128{s} * n * g.q, g.q * (n + 1));
        // Multiplied out instead of divided, so a gap of exactly A still counts as allowed.
        if (gap.p <= Int128{a} * gap.q) {
            return n;
        }
    }
}

TEST(RailRunTest, AgreesWithTheMainCalculationOnWholeWidths) {
    std::mt19937 random(29);
    for (int sample = 0; sample < 3000; ++sample) {
        const std::int32_t s = std::uniform_int_distribution<std::int32_t>(1, 60)(random);
        const std::int32_t a = std::uniform_int_distribution<std::int32_t>(1, 300)(random);
        // Widths a field can have, bars beyond 500 included.
        const std::int32_t g = std::uniform_int_distribution<std::int32_t>(a + 1, 30000)(random);
        const TBarSpacingOutcome main =
            CalculateBarSpacing(std::to_string(s), std::to_string(a), std::to_string(g), ",", ".");
        ASSERT_EQ(main.Kind, TBarSpacingKind::boResult);
        const RailRun run = MakeRun(s, a, Own(40, {g}));
        // The main calculation still gives a count beyond this limit, so here the two must part. A
        // limited run has no fields, so there is nothing further to compare.
        if (main.BarCount > kMostBarsInRunField) {
            EXPECT_EQ(run.limit, RunLimit::TooManyBars);
            continue;
        }
        ASSERT_EQ(run.kind, RunKind::Laid) << s << " " << a << " " << g;
        const RunFieldFigures& field = run.fields.front();
        EXPECT_EQ(field.bars, main.BarCount) << s << " " << a << " " << g;
        // Puts together the main calculation's result line from the run's figures, so the rounded
        // gap is compared as well as the count.
        EXPECT_EQ(FormatWholeNumber(field.bars) + std::string(texts::kResultMiddle) +
                      Text(field.gap) + std::string(texts::kResultEnd),
                  main.ResultLine);
    }
}

TEST(RailRunTest, FieldsNoWiderThanTheGapHaveNoBars) {
    // A field of 120 is itself a permitted gap. One of 12 is as wide as the bar and still not too
    // narrow. In 121 one bar leaves 54.5 on either side. The length is 253 of widths plus four
    // posts of 60.
    const RailRun run = MakeRun(12, 120, Own(60, {120, 12, 121}));
    ASSERT_EQ(run.kind, RunKind::Laid);
    EXPECT_EQ(run.fields[0].bars, 0);
    EXPECT_EQ(Text(run.fields[0].gap), "120,0");
    EXPECT_EQ(run.fields[1].bars, 0);
    EXPECT_EQ(run.fields[2].bars, 1);
    EXPECT_EQ(run.bars, 1);
    EXPECT_EQ(Text(run.length), "493,0");
}

TEST(RailRunTest, EqualFieldsMatchAReference) {
    std::mt19937 random(3600);
    for (int sample = 0; sample < 2000; ++sample) {
        const std::int32_t s = std::uniform_int_distribution<std::int32_t>(1, 40)(random);
        const std::int32_t a = std::uniform_int_distribution<std::int32_t>(60, 200)(random);
        const std::int32_t p = std::uniform_int_distribution<std::int32_t>(0, 120)(random);
        // The largest spacing has room for a post, a bar and 1 mm. The real spacing can be
        // smaller, so fields narrower than a bar remain possible and are handled below.
        const std::int32_t x = std::uniform_int_distribution<std::int32_t>(p + s + 1, 3000)(random);
        const std::int32_t length =
            std::uniform_int_distribution<std::int32_t>(p + 1, 100000)(random);
        const RailRun run = MakeRun(s, a, Equal(length, p, x));
        // Finds the smallest n whose spacings cover the distance between the outer axes. For 3600,
        // 60 and 1300 it is 3, since two spacings give 2600 and 3540 are needed.
        std::int64_t n = 1;
        while (Int128{n} * x < length - p) {
            ++n;
        }
        // Comes before the width check, because a run can break both limits and must then report
        // the number of fields.
        if (n > kMostRunFields) {
            EXPECT_EQ(run.limit, RunLimit::TooManyFields);
            continue;
        }
        // n fields stand between n + 1 posts, and all the posts are taken off before dividing.
        const Fraction width = Fraction::Of(length - p - n * p, n);
        if (width.p < Int128{s} * width.q) {
            EXPECT_EQ(run.limit, RunLimit::NarrowerThanBar);
            continue;
        }
        ASSERT_EQ(run.kind, RunKind::Laid);
        ASSERT_EQ(static_cast<std::int64_t>(run.fields.size()), n);
        // Half of an odd post width is not whole, so the walk uses fractions from its start.
        Fraction axis = Fraction::Of(p, 2);
        std::int64_t bars = 0;
        for (std::int64_t i = 0; i < n; ++i) {
            const RunFieldFigures& field = run.fields[static_cast<std::size_t>(i)];
            EXPECT_EQ(Exactly(run.postAxes[static_cast<std::size_t>(i)]), axis);
            EXPECT_EQ(Exactly(field.width), width);
            EXPECT_EQ(Exactly(field.start), axis + Fraction::Of(p, 2));
            EXPECT_EQ(field.bars, CountByTrying(s, a, width));
            EXPECT_EQ(Exactly(field.gap), Fraction::Of(width.p - Int128{s} * field.bars * width.q,
                                                       width.q * (field.bars + 1)));
            bars += field.bars;
            // From one axis to the next lie a field and two half posts.
            axis = axis + width + testsupport::Whole(p);
        }
        EXPECT_EQ(Exactly(run.postAxes.back()), axis);
        // The walk ends at the outer edge of the last post, which must be exactly the entered
        // length. The loop covers n posts, so the last one is checked here.
        EXPECT_EQ(Exactly(run.postAxes.back()) + Fraction::Of(p, 2), testsupport::Whole(length));
        EXPECT_EQ(run.bars, bars);
    }
}

struct LimitRow {
    const char* name;
    // Set for each row, as one limit needs a bar of 1 and another a bar of 0.
    std::int32_t s;
    RunEntries entries;
    RunLimit limit;
    std::string_view message;
};

class RunLimits : public testing::TestWithParam<LimitRow> {};

// Here the entries can be read, but the run they describe is refused, so the kind is Limited and
// not Problems. No fields are kept, even where some of them would fit.
TEST_P(RunLimits, AreRefusedWithTheirMessage) {
    const LimitRow& row = GetParam();
    const RailRun run = MakeRun(row.s, 120, row.entries);
    EXPECT_EQ(run.kind, RunKind::Limited);
    EXPECT_EQ(run.limit, row.limit);
    EXPECT_EQ(run.limitMessage, row.message);
    EXPECT_TRUE(run.fields.empty());
}

// 99940 by 1900 needs 53 spacings, above the 50 fields allowed. Widths of 60000 and 40000 pass 100
// m only through their three posts. A length of 700 needs ten spacings of 64, which leaves fields
// of 4 for a bar of 12. With S = 1 and A = 120, n bars suffice up to a width of 121·n + 120, so
// the width given needs exactly 501.
INSTANTIATE_TEST_SUITE_P(
    RailRunTest, RunLimits,
    testing::Values(LimitRow{"length_not_beyond_the_post", 12, Equal(60, 60, 1300),
                             RunLimit::NoFields, texts::kRunNoFieldsLength},
                    LimitRow{"no_widths", 12, Own(60, {}), RunLimit::NoFields,
                             texts::kRunNoFieldsWidths},
                    LimitRow{"fifty_one_fields", 12, Equal(100000, 60, 1900),
                             RunLimit::TooManyFields, texts::kRunTooManyFields},
                    LimitRow{"fifty_one_widths", 12, Own(10, std::vector<std::int32_t>(51, 500)),
                             RunLimit::TooManyFields, texts::kRunTooManyFields},
                    LimitRow{"widths_beyond_100_m", 12, Own(60, {60000, 40000}), RunLimit::TooLong,
                             texts::kRunTooLong},
                    LimitRow{"fields_narrower_than_a_bar", 12, Equal(700, 60, 65),
                             RunLimit::NarrowerThanBar, texts::kRunNarrowerThanBar},
                    LimitRow{"a_width_narrower_than_a_bar", 12, Own(60, {1000, 11}),
                             RunLimit::NarrowerThanBar, texts::kRunNarrowerThanBar},
                    LimitRow{"501_bars", 1, Own(60, {121 * 501 + 120}), RunLimit::TooManyBars,
                             texts::kRunTooManyBars},
                    LimitRow{"no_bar_thickness", 0, Equal(3600, 60, 1300),
                             RunLimit::UnsuitableResult, texts::kRunUnsuitableResult}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RailRunTest, FiveHundredBarsInAFieldAreLaid) {
    // The widest field that 500 bars still fill, 60620; 1 mm more would need another bar. The run
    // below has 65000 between its outer axes, exactly 50 spacings of 1300.
    const RailRun run = MakeRun(1, 120, Own(60, {121 * 500 + 120}));
    ASSERT_EQ(run.kind, RunKind::Laid);
    EXPECT_EQ(run.fields.front().bars, 500);
    EXPECT_EQ(MakeRun(12, 120, Equal(50 * 1300 + 60, 60, 1300)).fields.size(), 50U);
}

struct EntryRow {
    const char* name;
    RunEntries entries;
    // Compared as a whole list, so the number of problems and their order count too.
    std::vector<RunProblem> problems;
};

// Takes the entries by value and returns the changed copy, so it can be wrapped around Equal in a
// table row. Rise and going are texts so that a row can give one that is no number.
RunEntries Stair(RunEntries entries, const char* rise, const char* going) {
    entries.stair = true;
    entries.rise = rise;
    entries.going = going;
    return entries;
}

// Puts in a length text that Equal cannot produce from a number, such as a blank or "3600,5".
RunEntries WithLength(RunEntries entries, const char* length) {
    entries.length = length;
    return entries;
}

class RunBadEntries : public testing::TestWithParam<EntryRow> {};

TEST_P(RunBadEntries, GetTheirMessage) {
    const RailRun run = MakeRun(12, 120, GetParam().entries);
    EXPECT_EQ(run.kind, RunKind::Problems);
    EXPECT_EQ(run.problems, GetParam().problems);
    EXPECT_TRUE(run.fields.empty());
}

// A blank length counts as empty. 174 by 100 is about 60.1° and is reported at the rise, not at
// the going. In the last row both entries are bad: each gets its own problem, the rise first, and
// no message about the slope is added.
INSTANTIATE_TEST_SUITE_P(
    RailRunTest, RunBadEntries,
    testing::Values(EntryRow{"length_empty",
                             WithLength(Equal(1, 60, 1300), " "),
                             {{RunEntry::Length, 0, std::string(texts::kEntryEmpty)}}},
                    EntryRow{"length_with_a_comma",
                             WithLength(Equal(1, 60, 1300), "3600,5"),
                             {{RunEntry::Length, 0, std::string(texts::kEntryNotWhole)}}},
                    EntryRow{"length_beyond_100_m",
                             Equal(100001, 60, 1300),
                             {{RunEntry::Length, 0, std::string(texts::kEntryTooLarge)}}},
                    EntryRow{"spacing_zero",
                             Equal(3600, 60, 0),
                             {{RunEntry::LargestSpacing, 0, std::string(texts::kEntryZero)}}},
                    EntryRow{"second_width_negative",
                             Own(60, {900, -5}),
                             {{RunEntry::Width, 1, std::string(texts::kEntryNegative)}}},
                    EntryRow{"steeper_than_60_degrees",
                             Stair(Equal(3600, 60, 1300), "174", "100"),
                             {{RunEntry::Rise, 0, std::string(texts::kEntryTooSteep)}}},
                    EntryRow{"going_zero_and_rise_text",
                             Stair(Equal(3600, 60, 1300), "x", "0"),
                             {{RunEntry::Rise, 0, std::string(texts::kEntryNotWhole)},
                              {RunEntry::Going, 0, std::string(texts::kEntryZero)}}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace varnholt::calc
