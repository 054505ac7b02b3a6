// Profiles: their names, cross-sections and mass per metre in each material.
#include "calc/profiles.h"

#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace varnholt::calc {
namespace {

// Checks one profile of each shape for its shown name, its area, its mass in three materials and
// its soundness. The expected masses are worked out from the row's area, so a row holds none of
// its own.
struct ProfileRow {
    const char* name;
    ProfileSize profile;
    const char* shown;
    double area; // mm²
};

class Profiles : public testing::TestWithParam<ProfileRow> {};

TEST_P(Profiles, NameAreaAndMass) {
    const ProfileRow& row = GetParam();
    EXPECT_EQ(ProfileName(row.profile), row.shown);
    EXPECT_NEAR(CrossSectionArea(row.profile), row.area, 1e-9);
    // One mm² over a length of one metre is 1000 mm³ or 1e-6 m³, and at 7850 kg/m³ that gives the
    // factor 7.85e-3. For 144 mm² the result is 1.1304 kg.
    EXPECT_NEAR(KilogramsPerMetre(row.profile, Material::Steel), row.area * 7.85e-3, 1e-12);
    EXPECT_NEAR(KilogramsPerMetre(row.profile, Material::StainlessSteel), row.area * 7.9e-3, 1e-12);
    EXPECT_NEAR(KilogramsPerMetre(row.profile, Material::Aluminium), row.area * 2.7e-3, 1e-12);
    EXPECT_TRUE(ProfileSound(row.profile));
}

// The round tube has 42 outside and, less two walls of 2, 38 inside.
INSTANTIATE_TEST_SUITE_P(
    Profile, Profiles,
    testing::Values(
        ProfileRow{"square", {ProfileShape::Square, 12, 0}, "Vierkant 12", 144.0},
        ProfileRow{"round", {ProfileShape::Round, 12, 0}, "Rund ⌀12", 36.0 * std::numbers::pi},
        ProfileRow{"flat", {ProfileShape::Flat, 40, 8}, "Flach 40×8", 320.0},
        // Square corners: 60² − 54².
        ProfileRow{"square_tube", {ProfileShape::SquareTube, 60, 3}, "Vierkantrohr 60×60×3", 684.0},
        ProfileRow{"round_tube",
                   {ProfileShape::RoundTube, 42, 2},
                   "Rundrohr 42×2",
                   (42.0 * 42.0 - 38.0 * 38.0) * std::numbers::pi / 4.0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Profile, SteelSquareTwelveWeighsAsTheTablesSay) {
    // 1,13 kg/m for a 12 mm square bar in steel.
    EXPECT_NEAR(KilogramsPerMetre({ProfileShape::Square, 12, 0}, Material::Steel), 1.1304, 1e-12);
    EXPECT_EQ(MaterialName(Material::StainlessSteel), "Edelstahl");
}

// The wall counts twice: 6 less two walls of 3 leaves 0 and is refused, while 7 leaves 1 mm.
TEST(Profile, TubesNeedARoomInside) {
    EXPECT_FALSE(ProfileSound({ProfileShape::SquareTube, 6, 3}));
    EXPECT_TRUE(ProfileSound({ProfileShape::SquareTube, 7, 3}));
    EXPECT_FALSE(ProfileSound({ProfileShape::Flat, 40, 0}));
}

} // namespace
} // namespace varnholt::calc
