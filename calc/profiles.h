// The profiles a railing is built of, their names as the saw list writes them, their mass per
// metre from the cross-section, and the materials a job can be made of.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnholt::calc {

enum class ProfileShape {
    Square,     // Vierkant a
    Round,      // Rund ⌀a
    Flat,       // Flach a×t
    SquareTube, // Vierkantrohr a×a×t, corners taken square
    RoundTube,  // Rundrohr a×t (outer diameter a)
};

struct ProfileSize {
    ProfileShape shape = ProfileShape::Square;
    std::int32_t a = 0; // side, diameter or width
    std::int32_t t = 0; // thickness of a flat bar, wall of a tube; unused otherwise
    friend bool operator==(const ProfileSize&, const ProfileSize&) = default;
    friend auto operator<=>(const ProfileSize&, const ProfileSize&) = default;
};

enum class Material { Steel, StainlessSteel, Aluminium };

// kg/dm³: Stahl 7,85, Edelstahl 7,9, Aluminium 2,7.
double Density(Material material);
std::string_view MaterialName(Material material);

// The cross-section in mm². A tube's corners are taken square: a² − (a − 2t)².
double CrossSectionArea(const ProfileSize& profile);
// kg per metre of the profile in the material.
double KilogramsPerMetre(const ProfileSize& profile, Material material);

// „Vierkant 12“, „Rund ⌀12“, „Flach 40×8“, „Vierkantrohr 60×60×3“, „Rundrohr 42×2“.
std::string ProfileName(const ProfileSize& profile);

// Whether the sizes make a profile: a ≥ 1, and for a flat bar t ≥ 1, for a tube 1 ≤ 2t < a.
bool ProfileSound(const ProfileSize& profile);

} // namespace varnholt::calc
