// Fuzz target for CalculateBarSpacing. The input is split at "|" into the S, A and G texts and
// the decimal and thousands separators ("12|120|1000|,|."); a separator that is missing or not
// one a regional setting could hold is "," and "." in that order.
// Besides crashes it checks that the outcome has exactly one consistent form, that the checks
// come in their documented order, and, for 0 <= S and 1 <= A < G, with exact integers, that the
// bar count is the fewest whose gap does not exceed A and that the gap shown belongs to it.
#include "calc/barspacing.h"
#include "calc/numberreading.h"
#include "fuzz/fuzzcheck.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using varnholt::calc::ReadDecimalNumber;
using varnholt::calc::ReadWholeNumber;
using varnholt::calc::TBarSpacingKind;
using varnholt::calc::TBarSpacingOutcome;
using varnholt::toolkit::TFailureKind;
using Int128 = varnholt::calc::Int128;

constexpr std::string_view kFillAll = "Bitte ALLE Felder aufüllen";
constexpr std::string_view kSpacingTooWide =
    "Der Stababstand mus kleiner sein als das Rahmen Innenmaß";
constexpr std::string_view kNoBarCount = "Für diese Maße gibt es keine Stabzahl";
constexpr std::string_view kLineMiddle = " Stäbe mit einen Abstand von ";

struct Fields {
    std::string_view s, a, g;
    std::string_view decimal = ",";
    std::string_view thousand = ".";
};

// Regional separators are punctuation or blanks, never digits, letters or signs.
bool isSeparator(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || std::isalnum(byte) || c == '+' || c == '-') {
            return false;
        }
    }
    return true;
}

Fields splitInput(std::string_view input) {
    std::vector<std::string_view> parts;
    while (parts.size() < 5) {
        const std::size_t bar = input.find('|');
        parts.push_back(input.substr(0, bar));
        if (bar == std::string_view::npos) {
            break;
        }
        input.remove_prefix(bar + 1);
    }
    parts.resize(5);
    Fields f{parts[0], parts[1], parts[2]};
    if (isSeparator(parts[3])) {
        f.decimal = parts[3];
    }
    if (isSeparator(parts[4])) {
        f.thousand = parts[4];
    }
    return f;
}

std::string quoted(std::string_view text, std::string_view what) {
    return "\"" + std::string(text) + "\" is an invalid " + std::string(what);
}

std::int32_t wrap32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// First estimate: G / A rounded to the nearest whole number, a half to the even one.
std::int64_t firstEstimate(std::int32_t g, std::int32_t a) {
    return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(g) / a));
}

// 0 <= S, 1 <= A < G, and no product S * n of the search leaves the 32-bit range: here the
// search must find the fewest bars whose gap does not exceed A.
bool inExactRange(std::int32_t s, std::int32_t a, std::int32_t g) {
    return s >= 0 && a >= 1 && a < g &&
           std::int64_t{s} * firstEstimate(g, a) <= std::numeric_limits<std::int32_t>::max();
}

// The gap text of a result line: an optional "-", digits, the separator, one digit.
struct GapText {
    bool negative = false;
    Int128 tenths = 0;
};

std::optional<GapText> parseGapText(std::string_view text, std::string_view decimal) {
    GapText gap;
    if (!text.empty() && text.front() == '-') {
        gap.negative = true;
        text.remove_prefix(1);
    }
    if (text.size() < decimal.size() + 2 || text.size() > decimal.size() + 31 ||
        text.substr(text.size() - 1 - decimal.size(), decimal.size()) != decimal) {
        return std::nullopt;
    }
    const std::string digits =
        std::string(text.substr(0, text.size() - 1 - decimal.size())) + text.back();
    if (digits.find_first_not_of("0123456789") != std::string::npos ||
        (digits.size() > 2 && digits.front() == '0')) {
        return std::nullopt;
    }
    for (const char digit : digits) {
        gap.tenths = 10 * gap.tenths + (digit - '0');
    }
    return gap;
}

// numerator / denominator to the nearest tenth, a half away from zero (denominator > 0).
Int128 exactTenths(Int128 numerator, Int128 denominator) {
    const Int128 magnitude = numerator < 0 ? -numerator : numerator;
    const Int128 tenths = (20 * magnitude + denominator) / (2 * denominator);
    return numerator < 0 ? -tenths : tenths;
}

// Whether gap is numerator / denominator (denominator > 0) rounded to the nearest double:
// |gap * denominator - numerator| <= half an ulp of gap times denominator, in exact integers.
bool isNearestDouble(double gap, Int128 numerator, Int128 denominator) {
    if (gap == 0.0) {
        return numerator == 0;
    }
    int exponent = 0;
    const double fraction = std::frexp(gap, &exponent); // gap = fraction * 2^exponent
    const auto mantissa = static_cast<Int128>(std::ldexp(fraction, 53));
    const int scale = exponent - 53; // gap = mantissa * 2^scale; -84 <= scale < 0 here
    if (scale >= 0 || scale < -100) {
        return false;
    }
    // 2 * |mantissa * denominator - numerator * 2^-scale| <= denominator (ulp/2 = 2^(scale-1)).
    const Int128 difference = mantissa * denominator - numerator * (Int128{1} << -scale);
    const Int128 magnitude = difference < 0 ? -difference : difference;
    return 2 * magnitude <= denominator;
}

void checkResult(const TBarSpacingOutcome& r, const Fields& f, std::int32_t s, std::int32_t a,
                 std::int32_t g) {
    FUZZ_CHECK(r.MessageText.empty());
    FUZZ_CHECK(r.GText == std::to_string(g));
    FUZZ_CHECK(std::isfinite(r.Gap));
    FUZZ_CHECK(r.ResultColour == (r.Gap > 120.0 ? varnholt::calc::clRed : varnholt::calc::clGreen));

    const std::string count = std::to_string(r.BarCount);
    const std::string_view line = r.ResultLine;
    FUZZ_CHECK(line.starts_with(count + std::string(kLineMiddle)) && line.ends_with("mm"));
    const std::string_view gapPart = line.substr(
        count.size() + kLineMiddle.size(), line.size() - count.size() - kLineMiddle.size() - 2);
    const std::optional<GapText> shown = parseGapText(gapPart, f.decimal);
    FUZZ_CHECK(shown);
    FUZZ_CHECK(!(shown->negative && shown->tenths == 0));
    const long double shownTenths =
        (shown->negative ? -1.0L : 1.0L) * static_cast<long double>(shown->tenths);
    const long double gapTenths = 10.0L * r.Gap;
    FUZZ_CHECK(std::fabs(shownTenths - gapTenths) <= 0.5L + 1e-12L * std::fabs(gapTenths));

    if (!inExactRange(s, a, g)) {
        return;
    }
    const Int128 n = r.BarCount;
    FUZZ_CHECK(n >= 1);
    const Int128 numerator = Int128{g} - Int128{s} * n;
    const Int128 denominator = n + 1;
    FUZZ_CHECK(numerator <= Int128{a} * denominator);            // the gap does not exceed A
    FUZZ_CHECK(Int128{g} - Int128{s} * (n - 1) > Int128{a} * n); // one bar fewer would
    // n * S + (n + 1) * gap = G: Gap is that exact quotient, rounded once to a double ...
    FUZZ_CHECK(isNearestDouble(r.Gap, numerator, denominator));
    // ... and the line shows it rounded to tenths on the exact quotient.
    const Int128 tenths = exactTenths(numerator, denominator);
    FUZZ_CHECK((shown->negative ? -shown->tenths : shown->tenths) == tenths);
}

void checkOutcome(const TBarSpacingOutcome& r, const Fields& f) {
    const auto failure = [&](TFailureKind kind, std::string_view message, bool gRewritten) {
        FUZZ_CHECK(r.Kind == TBarSpacingKind::boFailure);
        FUZZ_CHECK(r.FailureKind == kind);
        FUZZ_CHECK(r.MessageText == message);
        FUZZ_CHECK(r.GTextRewritten == gRewritten);
        FUZZ_CHECK(gRewritten || r.GText.empty());
        FUZZ_CHECK(r.ResultLine.empty() && r.BarCount == 0);
    };
    const auto message = [&](std::string_view text) {
        FUZZ_CHECK(r.Kind == TBarSpacingKind::boMessage);
        FUZZ_CHECK(r.MessageText == text);
        FUZZ_CHECK(!r.GTextRewritten && r.GText.empty() && r.ResultLine.empty());
        FUZZ_CHECK(r.BarCount == 0);
    };

    // The checks in the order in which the calculation makes them.
    if (f.s.empty() || f.a.empty() || f.g.empty()) {
        return message(kFillAll);
    }
    const auto a = ReadWholeNumber(f.a);
    if (!a) {
        return failure(TFailureKind::EConvertError, quoted(f.a, "integer"), false);
    }
    const auto g = ReadWholeNumber(f.g);
    if (!g) {
        return failure(TFailureKind::EConvertError, quoted(f.g, "integer"), false);
    }
    if (*a >= *g) {
        return message(kSpacingTooWide);
    }
    if (!ReadDecimalNumber(f.g, f.decimal, f.thousand)) {
        return failure(TFailureKind::EConvertError, quoted(f.g, "float"), false);
    }
    const auto s = ReadWholeNumber(f.s);
    if (!s) {
        return failure(TFailureKind::EConvertError, quoted(f.s, "integer"), false);
    }
    if (*a == 0) {
        return failure(TFailureKind::EDivByZero, "Division by zero", true);
    }
    if (firstEstimate(*g, *a) == -1) {
        // The first divisor is zero; the dividend is zero too when G = S * -1 (32 bits).
        if (static_cast<double>(*g) - wrap32(-std::int64_t{*s}) == 0.0) {
            return failure(TFailureKind::EInvalidOp, "Invalid floating point operation", true);
        }
        return failure(TFailureKind::EDivByZero, "Division by zero", true);
    }
    FUZZ_CHECK(r.GTextRewritten);
    FUZZ_CHECK(r.GText == std::to_string(*g));
    if (inExactRange(*s, *a, *g)) {
        FUZZ_CHECK(r.Kind == TBarSpacingKind::boResult);
    }
    switch (r.Kind) {
    case TBarSpacingKind::boResult:
        return checkResult(r, f, *s, *a, *g);
    case TBarSpacingKind::boMessage:
        // A search that no candidate ever stops (only with A < 0).
        FUZZ_CHECK(*a < 0);
        FUZZ_CHECK(r.MessageText == kNoBarCount && r.ResultLine.empty());
        return;
    case TBarSpacingKind::boFailure:
        // The count shown would have n + 1 = 0 (only when the first pass already stops).
        FUZZ_CHECK(r.FailureKind == TFailureKind::EDivByZero ||
                   r.FailureKind == TFailureKind::EInvalidOp);
        FUZZ_CHECK(r.ResultLine.empty());
        return;
    }
    varnholt::fuzz::checkFailed("an outcome kind out of range", __FILE__, __LINE__);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fields f = splitInput(std::string_view(reinterpret_cast<const char*>(data), size));
    checkOutcome(varnholt::calc::CalculateBarSpacing(f.s, f.a, f.g, f.decimal, f.thousand), f);
    return 0;
}
