// The search for the bar count, done in closed form on exact integers. Internal to the
// calculation library; the tests compare it with the pass-by-pass search of
// tests/support/literalsearch.h.
//
// Why closed form: the search starts near G / A and goes down one bar per pass, so its passes
// grow with the width. A pasted G near 2^31 with A = 1 would take about 10^9 passes, seconds
// of a frozen window; solving for the first candidate that stops the search takes the same
// few steps for every input and gives the same answer.
#pragma once

#include "calc/int128.h"

#include <cstdint>

namespace varnholt::calc {

// G / A rounded to the nearest whole number, an exact half to the even neighbour. a != 0.
std::int64_t FirstEstimate(std::int32_t g, std::int32_t a);

struct BarSearchResult {
    enum class Kind {
        Found,            // barCount and its gap
        DivisionByZero,   // a candidate or the shown count has n + 1 = 0, with G - S*n != 0
        InvalidOperation, // the same with G - S*n = 0
        Endless,          // no candidate ever stops the search
    };
    Kind kind = Kind::Found;
    std::int64_t barCount = 0;
    // The gap of barCount bars is exactly gapNumerator / gapDenominator; gapDenominator > 0.
    Int128 gapNumerator = 0;
    Int128 gapDenominator = 1;
};

// The search from the first estimate n = FirstEstimate(g, a) downwards: the first candidate n
// whose gap (G - S*n) / (n + 1) exceeds A stops it, and the answer is n + 1 bars with their gap.
// Needs a != 0 and a < g (the checks before the search guarantee both).
BarSearchResult SearchBarCount(std::int32_t s, std::int32_t a, std::int32_t g);

} // namespace varnholt::calc
