// Reduced fractions for the exact references of the calculation's tests.
#pragma once

#include "calc/int128.h"

namespace varnholt::testsupport {

// Euclid's algorithm on the magnitudes: 12 and -18 give 6. With one zero the result is the other
// magnitude, with two it is 0.
inline calc::Int128 Gcd(calc::Int128 x, calc::Int128 y) {
    x = x < 0 ? -x : x;
    y = y < 0 ? -y : y;
    while (y != 0) {
        const calc::Int128 r = x % y;
        x = y;
        y = r;
    }
    return x;
}

// A reduced fraction with a positive denominator.
struct Fraction {
    calc::Int128 p = 0;
    calc::Int128 q = 1;

    // Requires q != 0. The sign moves to the numerator before reducing: 6/-4 becomes -3/2, and 0/5
    // becomes 0/1.
    static Fraction Of(calc::Int128 p, calc::Int128 q) {
        if (q < 0) {
            p = -p;
            q = -q;
        }
        const calc::Int128 d = Gcd(p, q);
        return d > 1 ? Fraction{p / d, q / d} : Fraction{p, q};
    }
    friend Fraction operator+(const Fraction& x, const Fraction& y) {
        // Dividing by the common factor first keeps the products small: 1/6 + 1/4 has d = 2 and
        // gives (2 + 3)/12.
        const calc::Int128 d = Gcd(x.q, y.q);
        return Of(x.p * (y.q / d) + y.p * (x.q / d), x.q / d * y.q);
    }
    friend Fraction operator-(const Fraction& x, const Fraction& y) {
        return x + Fraction{-y.p, y.q};
    }
    friend Fraction operator*(calc::Int128 k, const Fraction& x) { return Of(k * x.p, x.q); }
    // Comparing members suffices only for reduced operands; a brace-built {2, 4} would differ from
    // {1, 2}.
    friend bool operator==(const Fraction& x, const Fraction& y) {
        return x.p == y.p && x.q == y.q;
    }
};

inline Fraction Whole(calc::Int128 value) {
    return {value, 1};
}

} // namespace varnholt::testsupport
