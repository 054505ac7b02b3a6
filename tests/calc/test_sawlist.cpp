// The saw list of the worked stair example: groups by profile, longest first, angles and weights.
#include "calc/sawlist.h"
#include "calc/workshopsheet.h"
#include "tests/calc/stairjob.h"

#include <gtest/gtest.h>
#include <string>

namespace varnholt::calc {
namespace {

TEST(SawList, StairWorkedExample) {
    PartsEntries entries = testsupport::StairParts();
    entries.handrailProfile = {ProfileShape::Flat, "40", "8"};
    const JobParts parts = MakeParts(MakeRun(12, 120, testsupport::StairRun()), entries);
    const SawList list = MakeSawList(parts);
    ASSERT_EQ(list.groups.size(), 3U);
    EXPECT_EQ(list.groups[0].name, "Vierkant 12");
    EXPECT_EQ(list.groups[1].name, "Vierkantrohr 60×60×3");
    const SawGroup& flat = list.groups[2];
    EXPECT_EQ(flat.name, "Flach 40×8");
    // The handrail, then the top and the bottom rails, three of each.
    ASSERT_EQ(flat.rows.size(), 3U);
    EXPECT_EQ(flat.rows[0].part, JobPart::Handrail);
    EXPECT_EQ(FormatSheetTenths(flat.rows[0].overPointsTenths, ","), "4173,0");
    EXPECT_EQ(flat.rows[0].angleDegrees, 0.0);
    EXPECT_EQ(flat.rows[1].count, 3);
    EXPECT_EQ(FormatSheetTenths(flat.rows[1].edgeTenths, ","), "1298,3");
    EXPECT_EQ(FormatSheetTenths(flat.rows[1].overPointsTenths, ","), "1321,7");
    EXPECT_NEAR(flat.rows[1].angleDegrees, 30.379, 1e-3);
    EXPECT_EQ(flat.pieces, 7);
    // 24 bars of 0,9 m at 1,1304 kg/m; the flat bars at 2,512 kg/m.
    EXPECT_NEAR(list.groups[0].kilograms, 24 * 0.9 * 1.1304, 1e-9);
    EXPECT_NEAR(flat.kilograms, (4.172955 + 6 * 1.298253) * 2.512, 1e-3);
    EXPECT_NEAR(list.kilograms,
                list.groups[0].kilograms + list.groups[1].kilograms + flat.kilograms, 1e-9);
    EXPECT_NEAR(list.groups[1].kilograms, 4 * 1.1 * 684 * 7.85e-3, 1e-9);
}

} // namespace
} // namespace varnholt::calc
