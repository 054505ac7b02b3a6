// Exact references for lengths with the stair root: a + b·√D with reduced fractions a and b,
// rounded to a tenth by comparing squares, no root taken.
#pragma once

#include "tests/calc/fraction.h"

namespace varnholt::testsupport {

// The sign of x + y·√d.
inline int SignWithRoot(const Fraction& x, const Fraction& y, calc::Int128 d) {
    // Times x.q·y.q > 0: X + Y·√d.
    const calc::Int128 big = x.p * y.q;
    const calc::Int128 root = y.p * x.q;
    if (big >= 0 && root >= 0) {
        return big > 0 || root > 0 ? 1 : 0;
    }
    if (big <= 0 && root <= 0) {
        return -1;
    }
    const calc::Int128 bigSquare = big * big;
    const calc::Int128 rootSquare = root * root * d;
    if (bigSquare == rootSquare) {
        return 0;
    }
    return (bigSquare > rootSquare) == (big > 0) ? 1 : -1;
}

// Whether tenths is a + b·√d (≥ 0) rounded to the nearest tenth, an exact half upwards:
// (2t − 1)/20 ≤ a + b·√d < (2t + 1)/20.
inline bool IsNearestTenth(calc::Int128 tenths, const Fraction& a, const Fraction& b,
                           calc::Int128 d) {
    const Fraction below = a - Fraction::Of(2 * tenths - 1, 20);
    const Fraction above = a - Fraction::Of(2 * tenths + 1, 20);
    return SignWithRoot(below, b, d) >= 0 && SignWithRoot(above, b, d) < 0;
}

} // namespace varnholt::testsupport
