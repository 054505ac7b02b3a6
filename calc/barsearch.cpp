#include "calc/barsearch.h"

#include <algorithm>

namespace varnholt::calc {

std::int64_t FirstEstimate(std::int32_t g, std::int32_t a) {
    std::int64_t numerator = g;
    std::int64_t denominator = a;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {
        quotient -= 1;
        remainder += denominator;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0)) {
        quotient += 1;
    }
    return quotient;
}

// Candidate n stops the search when its gap exceeds A: (G - S*n) / (n + 1) > A. With
// K = G - A and T = S + A that is K - T*n > 0 where n + 1 > 0, and K - T*n < 0 where n + 1 < 0.
// A < G makes K >= 1, so candidate 0 always stops a search that starts at or above 0, and the
// search meets n + 1 = 0 only when it starts there.
BarSearchResult SearchBarCount(std::int32_t s, std::int32_t a, std::int32_t g) {
    const std::int64_t estimate = FirstEstimate(g, a);
    const std::int64_t k = std::int64_t{g} - a;
    const std::int64_t t = std::int64_t{s} + a;
    BarSearchResult result;
    std::int64_t stopping = 0; // the candidate that stops the search
    if (estimate == -1) {
        result.kind = std::int64_t{g} + s == 0 ? BarSearchResult::Kind::InvalidOperation
                                               : BarSearchResult::Kind::DivisionByZero;
        return result;
    }
    if (estimate >= 0) {
        // The largest n <= estimate with T*n < K.
        stopping = t <= 0 ? estimate : std::min(estimate, (k - 1) / t);
    } else {
        // Every n <= -2 has T*n <= 0 < K when T >= 0: nothing stops the search.
        if (t >= 0) {
            result.kind = BarSearchResult::Kind::Endless;
            return result;
        }
        // The largest n <= estimate with |T|*|n| > K.
        stopping = std::min(estimate, -(k / -t + 1));
    }
    // The count shown is the candidate of the pass before, or, when the first pass already
    // stopped, the first estimate + 1; either way stopping + 1 bars and their gap.
    result.barCount = stopping + 1;
    Int128 numerator = g - Int128{s} * result.barCount;
    Int128 denominator = Int128{result.barCount} + 1;
    if (denominator == 0) {
        result.kind = numerator == 0 ? BarSearchResult::Kind::InvalidOperation
                                     : BarSearchResult::Kind::DivisionByZero;
        return result;
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    result.gapNumerator = numerator;
    result.gapDenominator = denominator;
    return result;
}

} // namespace varnholt::calc
