// The run's mark-out: the worked example, and every reference against marks walked in reduced
// fractions and taken along the rail by squares (tests/calc/stairreference.h).
#include "calc/runmarks.h"
#include "tests/calc/stairreference.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace varnholt::calc {
namespace {

using testsupport::Fraction;

// The rise and going are filled in even when stair is false, so the level worked example also
// holds that they leave its marks alone.
RunEntries Example(bool stair) {
    RunEntries entries;
    entries.length = "3600";
    entries.postWidth = "60";
    entries.largestSpacing = "1300";
    entries.stair = stair;
    entries.rise = "170";
    entries.going = "290";
    return entries;
}

std::string Text(Int128 tenths) {
    return FormatSheetTenths(tenths, ",");
}

// Four posts of 60 leave (3600 − 240)/3 = 1120 a field, and eight bars of 12 leave gaps of 1024/9
// = 113,78. The second field starts after two posts and one field, at 1240, so its first bar is at
// 1353,78 from the run's start.
TEST(RunMarks, WorkedExample) {
    const RailRun run = MakeRun(12, 120, Example(false));
    const auto fromStart = MarkRun(run, {RunMarksFrom::RunStart});
    const auto fromPost = MarkRun(run, {});
    ASSERT_EQ(fromStart.size(), 3U);
    EXPECT_EQ(Text(fromStart[1][0].left), "1353,8");
    EXPECT_EQ(Text(fromPost[1][0].left), "113,8");
    EXPECT_EQ(Text(fromPost[1][7].right), "1006,2");
}

// The name goes to GoogleTest as it stands, so it may hold letters, digits and underscores but no
// spaces.
struct ChoiceRow {
    const char* name;
    RunMarkChoice choice;
};

class RunMarkChoices : public testing::TestWithParam<ChoiceRow> {};

// Each bar walked gap, bar, gap, … from the left post's inner face, then measured from the
// chosen reference, along the rail.
TEST_P(RunMarkChoices, MatchTheWalkedReference) {
    const RunMarkChoice& choice = GetParam().choice;
    // A fixed seed makes a failing sample number repeatable with the same standard library.
    std::mt19937 random(170290);
    for (int sample = 0; sample < 60; ++sample) {
        RunEntries entries;
        const std::int32_t p = std::uniform_int_distribution<std::int32_t>(20, 100)(random);
        entries.length =
            std::to_string(std::uniform_int_distribution<std::int32_t>(1000, 20000)(random));
        entries.postWidth = std::to_string(p);
        entries.largestSpacing = "1300";
        // Every third run is level, starting with sample 0; the others rise by at most their
        // going, so up to 45°.
        entries.stair = sample % 3 != 0;
        const std::int32_t going = std::uniform_int_distribution<std::int32_t>(150, 400)(random);
        const std::int32_t rise =
            entries.stair ? std::uniform_int_distribution<std::int32_t>(0, going)(random) : 0;
        entries.rise = std::to_string(rise);
        entries.going = std::to_string(going);
        const std::int32_t s = std::uniform_int_distribution<std::int32_t>(1, 40)(random);
        const RailRun run = MakeRun(s, 120, entries);
        ASSERT_EQ(run.kind, RunKind::Laid);
        const auto marks = MarkRun(run, choice);
        const Int128 d = Int128{run.rise} * run.rise + Int128{run.going} * run.going;
        for (std::size_t f = 0; f < run.fields.size(); ++f) {
            // Width, start and gap come from the run itself, so this test judges the marks laid on
            // those figures and not the division of the run into fields.
            const RunFieldFigures& field = run.fields[f];
            const Fraction g = Fraction::Of(field.width.numerator, field.width.denominator);
            const Fraction start = Fraction::Of(field.start.numerator, field.start.denominator);
            const Fraction gap = Fraction::Of(field.gap.numerator, field.gap.denominator);
            ASSERT_EQ(marks[f].size(), static_cast<std::size_t>(field.bars));
            // x is the left edge of the current bar, measured level from the left post's inner
            // face; the slope comes in later, in near.
            Fraction x = gap;
            for (const SheetRow& row : marks[f]) {
                // The argument is a copy, so mirroring it for the right post leaves x untouched.
                // Run start and middle return before the post width is looked at, which makes the
                // edge irrelevant for both.
                const auto measured = [&](Fraction at) {
                    if (choice.from == RunMarksFrom::RunStart) {
                        return start + at;
                    }
                    if (choice.post == MeasureFrom::Middle) {
                        return at - Fraction::Of(g.p, 2 * g.q);
                    }
                    if (choice.post == MeasureFrom::RightPost) {
                        at = g - at;
                    }
                    if (choice.edge == ReferenceEdge::Centre) {
                        return at + Fraction::Of(p, 2);
                    }
                    return choice.edge == ReferenceEdge::Outer ? at + testsupport::Whole(p) : at;
                };
                // The level distance is divided by the going here, so what remains to be compared
                // is along·√d. A negative mark is checked by its magnitude, which expects rounding
                // to be symmetrical about 0.
                const auto near = [&](Int128 tenths, Fraction at) {
                    const Fraction m = measured(at);
                    const Fraction along = Fraction::Of(m.p, m.q * run.going);
                    if (along.p < 0) {
                        return testsupport::IsNearestTenth(-tenths, {0, 1}, {-along.p, along.q}, d);
                    }
                    return testsupport::IsNearestTenth(tenths, {0, 1}, along, d);
                };
                EXPECT_TRUE(near(row.left, x)) << sample;
                EXPECT_TRUE(near(row.centre, x + Fraction::Of(s, 2))) << sample;
                EXPECT_TRUE(near(row.right, x + testsupport::Whole(s))) << sample;
                // This must follow the three checks, since they all measure from the current bar's
                // left edge.
                x = x + testsupport::Whole(s) + gap;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    RunMarks, RunMarkChoices,
    testing::Values(
        ChoiceRow{"run_start", {RunMarksFrom::RunStart}},
        ChoiceRow{"left_post_inner",
                  {RunMarksFrom::FieldPost, MeasureFrom::LeftPost, ReferenceEdge::Inner}},
        ChoiceRow{"left_post_axis",
                  {RunMarksFrom::FieldPost, MeasureFrom::LeftPost, ReferenceEdge::Centre}},
        ChoiceRow{"right_post_outer",
                  {RunMarksFrom::FieldPost, MeasureFrom::RightPost, ReferenceEdge::Outer}},
        ChoiceRow{"middle", {RunMarksFrom::FieldPost, MeasureFrom::Middle, ReferenceEdge::Inner}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace varnholt::calc
