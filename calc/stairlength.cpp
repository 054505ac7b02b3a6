/*
 * Builds lengths as whole-number pairs over one common denominator and compares and rounds them
 * without a rounding error. The constructor fixes slope, radicand and denominator; the three
 * makers scale a fraction to that denominator. Sign decides every comparison, and the floors and
 * quotients use floating point only for a first guess that Sign then corrects.
 */
#include "calc/stairlength.h"

#include <cmath>
#include <numeric>

namespace varnholt::calc {

LengthScale::LengthScale(std::int32_t rise, std::int32_t going, std::int32_t denominatorFactor) {
    // A level job has gcd(0, b) = b and so becomes 0/1 with radicand 1; going > 0 keeps the
    // divisor from being 0.
    const std::int32_t common = std::gcd(rise, going);
    rise_ = rise / common;
    going_ = going / common;
    radicand_ = Int128{rise_} * rise_ + Int128{going_} * going_;
    denominator_ = Int128{going_} * denominatorFactor;
}

StairLength LengthScale::Horizontal(Int128 numerator, Int128 denominator) const {
    return {numerator * (denominator_ / denominator), 0};
}

StairLength LengthScale::AlongRail(Int128 numerator, Int128 denominator) const {
    if (Level()) {
        return Horizontal(numerator, denominator);
    }
    // Exact when denominator divides the factor given to the constructor. For 290 mm at 17/29 with
    // factor 1 the root is 290, and 290·√1130/29 is about 336.155 mm.
    return {0, numerator * (denominator_ / denominator / going_)};
}

StairLength LengthScale::Slant(Int128 numerator, Int128 denominator) const {
    return {numerator * rise_ * (denominator_ / denominator / going_), 0};
}

// a + r·√D against 0: alike signs decide at once; otherwise the larger square wins.
int LengthScale::Sign(StairLength x) const {
    const Int128 a = x.whole;
    const Int128 r = Level() ? 0 : x.root;
    // When level √D is 1, so a root part counts as whole units.
    const Int128 w = Level() ? a + x.root : a;
    if (r == 0) {
        return (w > 0) - (w < 0);
    }
    if (w >= 0 && r > 0) {
        return 1;
    }
    if (w <= 0 && r < 0) {
        return -1;
    }
    // Only opposite signs get here, so the part with the larger square gives the sign.
    const Int128 wholeSquare = w * w;
    const Int128 rootSquare = r * r * radicand_;
    const int larger = (wholeSquare > rootSquare) - (wholeSquare < rootSquare);
    return w > 0 ? larger : -larger;
}

Int128 LengthScale::Floor(StairLength x, Int128 divisor) const {
    const long double estimate =
        (static_cast<long double>(x.whole) +
         static_cast<long double>(x.root) * std::sqrt(static_cast<long double>(radicand_))) /
        static_cast<long double>(divisor);
    auto k = static_cast<Int128>(std::floor(estimate));
    // The estimate is within a unit or two; the exact signs settle it.
    while (Sign({x.whole - k * divisor, x.root}) < 0) {
        --k;
    }
    while (Sign({x.whole - (k + 1) * divisor, x.root}) >= 0) {
        ++k;
    }
    return k;
}

Int128 LengthScale::FloorMillimetres(StairLength x) const {
    return Floor(x, denominator_);
}

Int128 LengthScale::CeilQuotient(StairLength x, StairLength y) const {
    // The guess may be off either way: step down while k − 1 still covers x, then up until k does.
    Int128 k = static_cast<Int128>(std::floor(Millimetres(x) / Millimetres(y)));
    k = k < 0 ? 0 : k;
    while (k > 0 && Compare((k - 1) * y, x) >= 0) {
        --k;
    }
    while (Compare(k * y, x) < 0) {
        ++k;
    }
    return k;
}

Int128 LengthScale::Tenths(StairLength x) const {
    if (Sign(x) < 0) {
        // Negative values are rounded by magnitude, since the floor alone would send their halves
        // towards zero.
        return -Tenths({-x.whole, -x.root});
    }
    // floor(10·x + 1/2) = floor((20·whole + M + 20·root·√D) / 2M)
    return Floor({20 * x.whole + denominator_, 20 * x.root}, 2 * denominator_);
}

double LengthScale::Millimetres(StairLength x) const {
    return static_cast<double>(
        (static_cast<long double>(x.whole) +
         static_cast<long double>(x.root) * std::sqrt(static_cast<long double>(radicand_))) /
        static_cast<long double>(denominator_));
}

} // namespace varnholt::calc
