// The parts of a railing run: the worked example level and as a stair, the stair cut of the
// bars, the rails between and through the posts, holed rails and the bars through them, against
// exact references with the root (tests/calc/stairreference.h) on tables and seeded samples.
#include "calc/numberreading.h"
#include "calc/railparts.h"
#include "calc/runmarks.h"
#include "calc/texts.h"
#include "calc/workshopsheet.h"
#include "tests/calc/stairreference.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace varnholt::calc {
namespace {

using testsupport::Fraction;
using testsupport::IsNearestTenth;

// Builds the entries of the 3600 mm run that most tests here share: MakeRun lays the run,
// MakeParts takes it together with the parts' entries, and the tests compare the listed lengths
// and holes. With posts 60 wide and a spacing of at most 1300 it has three fields of 1120. A rise
// of 0 makes the run level.
RunEntries Example(std::int32_t rise, std::int32_t going) {
    RunEntries entries;
    entries.length = "3600";
    entries.postWidth = "60";
    entries.largestSpacing = "1300";
    entries.stair = rise > 0;
    entries.rise = std::to_string(rise);
    entries.going = std::to_string(going);
    return entries;
}

// Rails Flach 40×8 standing, between the posts; a handrail through without overhang.
PartsEntries ExampleParts() {
    PartsEntries entries;
    entries.height = "900";
    entries.postLength = "1000";
    entries.topRail.layout = RailLayout::BetweenPosts;
    entries.topRail.profile = {ProfileShape::Flat, "40", "8"};
    // Standing puts the 40 side upright, so 40 and not 8 is the depth that counts in the sloping
    // cuts.
    entries.topRail.flatStanding = true;
    // Copies the top rail as it is at this point, so the lines that set it have to come first. A
    // test that later changes one rail leaves the other alone.
    entries.bottomRail = entries.topRail;
    entries.handrail = true;
    return entries;
}

// Returns the first piece of the given part, or null when none is listed. The pointer leads into
// parts.pieces and is valid only while that list lives unchanged.
const JobPiece* Find(const JobParts& parts, JobPart part) {
    for (const JobPiece& piece : parts.pieces) {
        if (piece.part == part) {
            return &piece;
        }
    }
    return nullptr;
}

// A StairLength becomes tenths of a millimetre only through a scale, so the length has to come
// from the same JobParts as the scale used here.
std::string Text(const JobParts& parts, StairLength length) {
    return FormatSheetTenths(parts.scale.Tenths(length), ",");
}

TEST(RailParts, LevelWorkedExample) {
    const RailRun run = MakeRun(12, 120, Example(0, 1));
    const JobParts parts = MakeParts(run, ExampleParts());
    // A fatal check, because parts with problems list no pieces and Find would then return null.
    ASSERT_EQ(parts.kind, PartsKind::Listed);
    const JobPiece* bars = Find(parts, JobPart::Bars);
    ASSERT_NE(bars, nullptr);
    // The 3540 between the outer post axes needs three spacings of 1180, which leaves fields 1120
    // wide. Eight bars of 12 leave (1120 - 96) / 9 = 113.8, within 120; seven would leave 129.5.
    EXPECT_EQ(bars->count, 24);
    EXPECT_EQ(Text(parts, bars->edge), "900,0");
    EXPECT_FALSE(bars->angled);
    EXPECT_EQ(Find(parts, JobPart::Posts)->count, 4);
    for (const JobPart rail : {JobPart::TopRail, JobPart::BottomRail}) {
        const JobPiece* piece = Find(parts, rail);
        ASSERT_NE(piece, nullptr);
        // One rail for each field. Without a slope the ends are square, so the length at the edge
        // and the length over the points agree.
        EXPECT_EQ(piece->count, 3);
        EXPECT_EQ(Text(parts, piece->edge), "1120,0");
        EXPECT_EQ(Text(parts, piece->overPoints), "1120,0");
    }
    EXPECT_EQ(Text(parts, Find(parts, JobPart::Handrail)->edge), "3600,0");
}

TEST(RailParts, StairWorkedExample) {
    const RailRun run = MakeRun(12, 120, Example(170, 290));
    const JobParts parts = MakeParts(run, ExampleParts());
    ASSERT_EQ(parts.kind, PartsKind::Listed);
    // The angle is cut to whole thousandths of a degree, 30379 here, so that FormatTenths gets an
    // integer quotient, which it rounds to 30,4.
    EXPECT_EQ(FormatTenths(static_cast<Int128>(parts.angleDegrees * 1000), 1000, ","), "30,4");
    const JobPiece* top = Find(parts, JobPart::TopRail);
    ASSERT_NE(top, nullptr);
    // Along the slope a level length grows by √(170² + 290²) / 290 = 1.15915, so 1120 becomes
    // 1298.3. The slanted cut adds 40·170/290 = 23.4 over the points. The handrail covers the
    // whole run, and 3600 becomes 4173.0.
    EXPECT_EQ(Text(parts, top->edge), "1298,3");
    EXPECT_EQ(Text(parts, top->overPoints), "1321,7");
    EXPECT_TRUE(top->angled);
    EXPECT_EQ(Text(parts, Find(parts, JobPart::Handrail)->edge), "4173,0");
    // The bars as the workshop sheet cuts them: H at the edge, H + S·h/b over the points.
    const JobPiece* bars = Find(parts, JobPart::Bars);
    EXPECT_EQ(Text(parts, bars->edge), "900,0");
    EXPECT_EQ(Text(parts, bars->overPoints), "907,0");
}

// Flach 40×8 standing as bars: over the points 866,7, angle 33,7°.
TEST(RailParts, FlatBarsStandingInTheRailingPlane) {
    RunEntries entries;
    entries.layout = RunLayout::OwnWidths;
    entries.postWidth = "60";
    // With own widths the run needs neither a length nor a largest spacing.
    entries.widths = {"1800"};
    entries.stair = true;
    entries.rise = "180";
    entries.going = "270";
    // The first argument is the 40 side of the flat bar, the one that lies in the railing plane.
    // It sets the bar count and also the length over the points, 840 + 40·180/270 = 866.7.
    const RailRun run = MakeRun(40, 120, entries);
    // Eleven bars leave (1800 - 440) / 12 = 113.3, within 120; ten would leave 127.3.
    ASSERT_EQ(run.bars, 11);
    PartsEntries partsEntries = ExampleParts();
    partsEntries.height = "840";
    partsEntries.barShape = ProfileShape::Flat;
    partsEntries.barAcross = "8";
    const JobParts parts = MakeParts(run, partsEntries);
    const JobPiece* bars = Find(parts, JobPart::Bars);
    EXPECT_EQ(Text(parts, bars->overPoints), "866,7");
    EXPECT_EQ(bars->profile, (ProfileSize{ProfileShape::Flat, 40, 8}));
    EXPECT_EQ(FormatTenths(static_cast<Int128>(parts.angleDegrees * 1000), 1000, ","), "33,7");
}

// Rails between posts and through, on seeded stairs: along the rail at the edges, over the
// points, and the bars through holed rails.
TEST(RailParts, LengthsMatchTheReferenceOnSeededStairs) {
    // The fixed seed repeats the same numbers on each run, so a failing sample can be found again
    // by its index. Another standard library may map them to other samples.
    std::mt19937 random(2929);
    for (int sample = 0; sample < 400; ++sample) {
        const std::int32_t going = std::uniform_int_distribution<std::int32_t>(150, 400)(random);
        // At most 1.7 times the going, about 59.5°, which stays under the 60° that a run accepts.
        // A rise of 0 is included, so a stair without a slope has to work too.
        const std::int32_t rise =
            std::uniform_int_distribution<std::int32_t>(0, going * 17 / 10)(random);
        const std::int32_t fields = std::uniform_int_distribution<std::int32_t>(1, 7)(random);
        const std::int32_t p = std::uniform_int_distribution<std::int32_t>(20, 100)(random);
        RunEntries entries;
        // The distance between the outer post axes is 1 short of fields · 1300, so exactly that
        // many fields are needed. With three fields and p = 60 the length is 3959, and 3899 / 3
        // gives a spacing of 1299.7, which also makes the field width a fraction.
        entries.length = std::to_string(fields * 1300 + p - 1);
        entries.postWidth = std::to_string(p);
        entries.largestSpacing = "1300";
        entries.stair = true;
        entries.rise = std::to_string(rise);
        entries.going = std::to_string(going);
        const RailRun run = MakeRun(12, 120, entries);
        // Fatal, because the references below read run.fields[0].
        ASSERT_EQ(run.kind, RunKind::Laid);
        const std::int32_t depth = std::uniform_int_distribution<std::int32_t>(8, 60)(random);
        const std::int32_t height = std::uniform_int_distribution<std::int32_t>(500, 1000)(random);
        const std::int32_t overhang = std::uniform_int_distribution<std::int32_t>(0, 150)(random);
        PartsEntries partsEntries;
        partsEntries.height = std::to_string(height);
        partsEntries.postLength = "1000";
        partsEntries.topRail.layout = RailLayout::Through;
        partsEntries.topRail.profile = {ProfileShape::Square, std::to_string(depth), ""};
        partsEntries.topRail.overhangStart = std::to_string(overhang);
        // Both rails are holed, so the bars run on through them and become longer than the height.
        // The bar references at the end of the loop rest on this.
        partsEntries.topRail.holed = true;
        partsEntries.bottomRail.layout = RailLayout::BetweenPosts;
        partsEntries.bottomRail.profile = {ProfileShape::SquareTube, "40", "2"};
        partsEntries.bottomRail.holed = true;
        const JobParts parts = MakeParts(run, partsEntries);
        ASSERT_EQ(parts.kind, PartsKind::Listed);
        // The square of the slope length of one step. The references keep it under the root as a
        // whole number, so no rounding enters them.
        const Int128 d = Int128{rise} * rise + Int128{going} * going;
        // Checks that a length in tenths is the one nearest to the exact value a + b·√d. Here a is
        // the rational share and b the factor of the root.
        const auto near = [&](const StairLength& length, Fraction a, Fraction b) {
            return IsNearestTenth(parts.scale.Tenths(length), a, b, d);
        };
        // The going is multiplied into the denominator, so that the factor times √d is the field
        // width along the slope.
        const Fraction width =
            Fraction::Of(run.fields[0].width.numerator, run.fields[0].width.denominator * going);
        const JobPiece* bottom = Find(parts, JobPart::BottomRail);
        EXPECT_TRUE(near(bottom->edge, {0, 1}, width)) << sample;
        EXPECT_TRUE(near(bottom->overPoints, Fraction::Of(40 * rise, going), width)) << sample;
        const JobPiece* top = Find(parts, JobPart::TopRail);
        // The overhang is measured along the rail and joins the sum as it is; only the length of
        // the run is stretched by √d/b.
        EXPECT_TRUE(near(top->edge, testsupport::Whole(overhang),
                         Fraction::Of(run.length.numerator, run.length.denominator * going)))
            << sample;
        // The bar passes through both rails: their depths along the vertical.
        const JobPiece* bars = Find(parts, JobPart::Bars);
        // A rail of depth t lying on the slope measures t·√d/b along the vertical. The bottom rail
        // counts with its full 40 although it is a tube, since the bar crosses all of it.
        EXPECT_TRUE(near(bars->edge, testsupport::Whole(height), Fraction::Of(depth + 40, going)))
            << sample;
        EXPECT_TRUE(near(bars->overPoints,
                         testsupport::Whole(height) + Fraction::Of(12 * rise, going),
                         Fraction::Of(depth + 40, going)))
            << sample;
    }
}

TEST(RailParts, HolesAreTheBarsCentreMarksAlongTheRail) {
    RunEntries runEntries = Example(170, 290);
    const RailRun run = MakeRun(12, 120, runEntries);
    PartsEntries entries = ExampleParts();
    entries.topRail.layout = RailLayout::Through;
    // Moves each hole of the top rail by 500, because the centres are counted in tenths of a
    // millimetre.
    entries.topRail.overhangStart = "50";
    entries.topRail.holed = true;
    entries.bottomRail.holed = true;
    // Replaces the default size, which is the bar's 12 plus 1, as the top rail shows.
    entries.bottomRail.holeSize = "14";
    const JobParts parts = MakeParts(run, entries);
    ASSERT_EQ(parts.holes.size(), 2U);
    const RailHoles& top = parts.holes[0];
    const RailHoles& bottom = parts.holes[1];
    EXPECT_EQ(top.size, 13); // S + 1
    EXPECT_EQ(bottom.size, 14);
    // Each bottom rail begins at the inner edge of its field's left post, so its marks start anew
    // in each field.
    const auto fromPost =
        MarkRun(run, {RunMarksFrom::FieldPost, MeasureFrom::LeftPost, ReferenceEdge::Inner});
    // The top rail is one piece over the whole run, so its marks count on from the start of the
    // run.
    const auto fromStart = MarkRun(run, {RunMarksFrom::RunStart});
    ASSERT_EQ(top.centres.size(), 1U);
    ASSERT_EQ(bottom.centres.size(), 3U);
    // Runs on through the fields: the single top rail carries all 24 holes in one list, while each
    // bottom rail has eight.
    std::size_t hole = 0;
    for (std::size_t field = 0; field < 3; ++field) {
        ASSERT_EQ(bottom.centres[field].size(), 8U);
        for (std::size_t bar = 0; bar < 8; ++bar) {
            EXPECT_EQ(bottom.centres[field][bar], fromPost[field][bar].centre);
            EXPECT_EQ(top.centres[0][hole++], 500 + fromStart[field][bar].centre);
        }
    }
    // The slot: 13·√D/b at the face, and 40·h/b more through a rail 40 deep (Flach standing).
    const Int128 d = 170 * 170 + 290 * 290;
    // In numbers 23.45 + 15.07, so 38.5.
    EXPECT_TRUE(IsNearestTenth(parts.scale.Tenths(top.slotLength), Fraction::Of(40 * 170, 290),
                               Fraction::Of(13, 290), d));
    // Through two rails 40 deep along the vertical.
    EXPECT_TRUE(IsNearestTenth(parts.scale.Tenths(Find(parts, JobPart::Bars)->edge),
                               testsupport::Whole(900), Fraction::Of(80, 290), d));
}

// A holed tube: the hole runs through the wall only.
TEST(RailParts, SlotThroughATubeWall) {
    // The wall of 3 adds only 3·170/290 = 1.8 to the 15.1 of the hole itself, so the slot is 16.8
    // long; a depth of 40 would make it 38.5.
    const RailRun run = MakeRun(12, 120, Example(170, 290));
    PartsEntries entries = ExampleParts();
    entries.bottomRail.profile = {ProfileShape::SquareTube, "40", "3"};
    entries.bottomRail.holed = true;
    const JobParts parts = MakeParts(run, entries);
    ASSERT_EQ(parts.holes.size(), 1U);
    EXPECT_TRUE(IsNearestTenth(parts.scale.Tenths(parts.holes[0].slotLength),
                               Fraction::Of(3 * 170, 290), Fraction::Of(13, 290),
                               170 * 170 + 290 * 290));
}

struct PartsRow {
    const char* name;
    PartsEntries entries;
    PartsProblem problem;
};

// Starts from entries that are accepted, so the one change is the one problem reported. The plain
// function pointer takes a lambda only if it captures nothing.
PartsEntries Changed(void (*change)(PartsEntries&)) {
    PartsEntries entries = ExampleParts();
    change(entries);
    return entries;
}

class PartsBadEntries : public testing::TestWithParam<PartsRow> {};

// The run itself is good, so the problem can come only from the parts. One bad entry must leave
// the list of pieces empty, including the parts it does not concern.
TEST_P(PartsBadEntries, GetTheirMessage) {
    const JobParts parts = MakeParts(MakeRun(12, 120, Example(0, 1)), GetParam().entries);
    EXPECT_EQ(parts.kind, PartsKind::Problems);
    ASSERT_EQ(parts.problems.size(), 1U);
    EXPECT_EQ(parts.problems.front(), GetParam().problem);
    EXPECT_TRUE(parts.pieces.empty());
}

// The flat bar is refused by its shape alone, since the example leaves barAcross unset. The names
// go into the test names as they stand, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    RailParts, PartsBadEntries,
    testing::Values(
        PartsRow{"height_zero",
                 Changed([](PartsEntries& e) { e.height = "0"; }),
                 {JobPart::Bars, PartEntry::Height, std::string(texts::kEntryZero)}},
        PartsRow{"flat_bar_without_its_measure_across",
                 Changed([](PartsEntries& e) { e.barShape = ProfileShape::Flat; }),
                 {JobPart::Bars, PartEntry::Across, std::string(texts::kEntryEmpty)}},
        PartsRow{"tube_wall_fills_the_tube",
                 Changed([](PartsEntries& e) { e.postProfile.t = "30"; }),
                 {JobPart::Posts, PartEntry::Thickness, std::string(texts::kEntryWallTooThick)}},
        PartsRow{"overhang_negative",
                 Changed([](PartsEntries& e) { e.handrailOverhangEnd = "-10"; }),
                 {JobPart::Handrail, PartEntry::OverhangEnd, std::string(texts::kEntryNegative)}},
        PartsRow{"hole_size_text",
                 Changed([](PartsEntries& e) {
                     e.topRail.holed = true;
                     // The unit after the digits makes this text no whole number.
                     e.topRail.holeSize = "13 mm";
                 }),
                 {JobPart::TopRail, PartEntry::HoleSize, std::string(texts::kEntryNotWhole)}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace varnholt::calc
