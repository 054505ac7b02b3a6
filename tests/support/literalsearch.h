// The bar count search pass by pass, as the closed form replaces it, on exact integers: the
// reference the tests compare the closed form with, and the baseline of the benchmark.
#pragma once

#include "calc/barsearch.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace varnholt::testsupport {

struct ExactQuotient {
    calc::Int128 numerator;
    calc::Int128 denominator; // not zero
};

inline bool Exceeds(const ExactQuotient& q, std::int64_t limit) {
    return q.denominator > 0 ? q.numerator > limit * q.denominator
                             : q.numerator < limit * q.denominator;
}

struct LiteralSearchResult {
    calc::BarSearchResult result;
    bool ranOut = false;      // maxPasses passed without a stop
    std::uint64_t passes = 0; // passes made, the stopping one included
};

// Needs a != 0 and a < g. Each pass tests one candidate; maxPasses bounds the search. The first
// estimate is rounded in floating point, apart from FirstEstimate; for 32-bit operands the two
// agree.
inline LiteralSearchResult LiteralSearch(std::int32_t s, std::int32_t a, std::int32_t g,
                                         std::uint64_t maxPasses) {
    using Kind = calc::BarSearchResult::Kind;
    const auto estimate =
        static_cast<std::int64_t>(std::nearbyint(static_cast<double>(g) / static_cast<double>(a)));
    const auto gapOf = [&](calc::Int128 n) -> std::optional<ExactQuotient> {
        if (n + 1 == 0) {
            return std::nullopt;
        }
        return ExactQuotient{g - s * n, n + 1};
    };
    const auto failure = [&](calc::Int128 n) {
        LiteralSearchResult r;
        r.result.kind = g - s * n == 0 ? Kind::InvalidOperation : Kind::DivisionByZero;
        return r;
    };

    LiteralSearchResult out;
    calc::Int128 count = estimate;
    std::optional<ExactQuotient> gap;
    for (out.passes = 1; out.passes <= maxPasses; ++out.passes) {
        const calc::Int128 countTested = count;
        const std::optional<ExactQuotient> previousGap = gap;
        gap = gapOf(count);
        if (!gap) {
            LiteralSearchResult r = failure(count);
            r.passes = out.passes;
            return r;
        }
        count -= 1;
        if (Exceeds(*gap, a)) {
            const calc::Int128 shown = countTested + 1;
            // With no earlier pass, the gap is the one of the count shown.
            std::optional<ExactQuotient> shownGap = previousGap ? previousGap : gapOf(shown);
            if (!shownGap) {
                LiteralSearchResult r = failure(shown);
                r.passes = out.passes;
                return r;
            }
            if (shownGap->denominator < 0) {
                shownGap->numerator = -shownGap->numerator;
                shownGap->denominator = -shownGap->denominator;
            }
            out.result.kind = Kind::Found;
            out.result.barCount = static_cast<std::int64_t>(shown);
            out.result.gapNumerator = shownGap->numerator;
            out.result.gapDenominator = shownGap->denominator;
            return out;
        }
    }
    out.ranOut = true;
    out.passes = maxPasses;
    return out;
}

} // namespace varnholt::testsupport
