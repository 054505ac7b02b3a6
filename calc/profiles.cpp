/*
 * Works out a profile's area, mass per metre and saw-list name from its shape and two sizes, and
 * tells whether the sizes fit the shape. The mass is the area times the material's density. The
 * functions share no state, and those that compute or name do not check the sizes, so ProfileSound
 * has to be asked first.
 */
#include "calc/profiles.h"

#include "calc/numberreading.h"
#include "calc/texts.h"

#include <numbers>

namespace varnholt::calc {

double Density(Material material) {
    switch (material) {
    case Material::Steel:
        return 7.85;
    case Material::StainlessSteel:
        return 7.9;
    case Material::Aluminium:
        return 2.7;
    }
    // Reached just for a value outside the enumerators; without a default label a compiler can
    // warn when a new material has no case.
    return 0.0;
}

std::string_view MaterialName(Material material) {
    switch (material) {
    case Material::Steel:
        return texts::kMaterialSteel;
    case Material::StainlessSteel:
        return texts::kMaterialStainless;
    case Material::Aluminium:
        return texts::kMaterialAluminium;
    }
    return {};
}

double CrossSectionArea(const ProfileSize& profile) {
    // As doubles, the squares below cannot overflow the way a product of two 32-bit sizes could.
    const double a = profile.a;
    const double t = profile.t;
    switch (profile.shape) {
    case ProfileShape::Square:
        return a * a;
    case ProfileShape::Round:
        return std::numbers::pi * a * a / 4.0;
    case ProfileShape::Flat:
        return a * t;
    case ProfileShape::SquareTube:
        // Outer square less inner square: 60×60×3 gives 3600 − 54² = 684 mm². The wall must be
        // under half of a, since a negative inner side squares to a plausible figure: a = 10, t =
        // 8 gives 100 − 36 = 64.
        return a * a - (a - 2 * t) * (a - 2 * t);
    case ProfileShape::RoundTube:
        return std::numbers::pi * (a * a - (a - 2 * t) * (a - 2 * t)) / 4.0;
    }
    return 0.0;
}

// 1 mm² over 1 m is 1 000 mm³ = 10⁻³ dm³.
double KilogramsPerMetre(const ProfileSize& profile, Material material) {
    return CrossSectionArea(profile) * Density(material) / 1000.0;
}

std::string ProfileName(const ProfileSize& profile) {
    const std::string a = FormatWholeNumber(profile.a);
    const std::string t = FormatWholeNumber(profile.t);
    std::string name;
    switch (profile.shape) {
    case ProfileShape::Square:
        name.append(texts::kProfileSquare).append(" ").append(a);
        break;
    case ProfileShape::Round:
        name.append(texts::kProfileRound).append(" ⌀").append(a);
        break;
    case ProfileShape::Flat:
        name.append(texts::kProfileFlat).append(" ").append(a).append("×").append(t);
        break;
    case ProfileShape::SquareTube:
        name.append(texts::kProfileSquareTube).append(" ").append(a).append("×").append(a);
        name.append("×").append(t);
        break;
    case ProfileShape::RoundTube:
        name.append(texts::kProfileRoundTube).append(" ").append(a).append("×").append(t);
        break;
    }
    return name;
}

bool ProfileSound(const ProfileSize& profile) {
    switch (profile.shape) {
    case ProfileShape::Square:
    case ProfileShape::Round:
        return profile.a >= 1;
    case ProfileShape::Flat:
        return profile.a >= 1 && profile.t >= 1;
    case ProfileShape::SquareTube:
    case ProfileShape::RoundTube:
        // Doubled in 64 bits, as 2t overflows 32 bits from t = 1073741824. Equality fails too:
        // 42×21 would leave no bore.
        return profile.t >= 1 && std::int64_t{2} * profile.t < profile.a;
    }
    return false;
}

} // namespace varnholt::calc
