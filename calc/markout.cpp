#include "calc/markout.h"

#include "calc/numberreading.h"

namespace varnholt::calc {

namespace {

ExactLength Exact(Int128 numerator, Int128 denominator) {
    if (denominator < 0) {
        return {-numerator, -denominator};
    }
    return {numerator, denominator};
}

std::string Tenths(const ExactLength& length, std::string_view decimalSeparator) {
    return FormatTenths(length.numerator, length.denominator, decimalSeparator);
}

} // namespace

ExactLength MarkOutGap(std::int32_t s, std::int32_t g, std::int64_t barCount) {
    return Exact(g - Int128{s} * barCount, Int128{barCount} + 1);
}

ExactLength MarkOutPitch(std::int32_t s, std::int32_t g, std::int64_t barCount) {
    return Exact(Int128{g} + s, Int128{barCount} + 1);
}

// With n + 1 equal gaps, bar k has k gaps and k - 1 bars to its left:
//   left  = k*(G - S*n)/(n + 1) + (k - 1)*S = (k*G - S*(n + 1 - k)) / (n + 1)
//   right = left + S                        = k*(G + S) / (n + 1)
// so bar n + 1, were there one, would start exactly at G.
BarMarks MarkBar(std::int32_t s, std::int32_t g, std::int64_t barCount, std::int64_t bar) {
    const Int128 n1 = Int128{barCount} + 1;
    const Int128 left = bar * Int128{g} - s * (n1 - bar);
    const Int128 right = bar * (Int128{g} + s);
    return {Exact(left, n1), Exact(left + right, 2 * n1), Exact(right, n1)};
}

MarkOutList MarkOut(const MarkOutDimensions& dimensions, std::string_view decimalSeparator) {
    const auto [s, a, g, n] = dimensions;
    MarkOutList list;
    list.s = FormatWholeNumber(s);
    list.a = FormatWholeNumber(a);
    list.g = FormatWholeNumber(g);
    list.barCount = FormatWholeNumber(n);
    list.gap = Tenths(MarkOutGap(s, g, n), decimalSeparator);
    list.pitch = Tenths(MarkOutPitch(s, g, n), decimalSeparator);
    if (n < 1) {
        list.kind = MarkOutRows::NoBars;
        return list;
    }
    if (n > kMostListedBars) {
        list.kind = MarkOutRows::TooMany;
        return list;
    }
    list.rows.reserve(static_cast<std::size_t>(n));
    for (std::int64_t bar = 1; bar <= n; ++bar) {
        const BarMarks marks = MarkBar(s, g, n, bar);
        list.rows.push_back({FormatWholeNumber(bar), Tenths(marks.left, decimalSeparator),
                             Tenths(marks.centre, decimalSeparator),
                             Tenths(marks.right, decimalSeparator)});
    }
    return list;
}

} // namespace varnholt::calc
