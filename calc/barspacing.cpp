#include "calc/barspacing.h"

#include "calc/barsearch.h"
#include "calc/numberreading.h"
#include "calc/texts.h"

#include <string>
#include <utility>

namespace varnholt::calc {

namespace {

using namespace texts;
using toolkit::TFailureKind;

// Gaps wider than this show red, whatever the largest permitted gap.
constexpr std::int64_t kWidestGreenGap = 120;

void SetMessage(TBarSpacingOutcome& outcome, std::string_view text) {
    outcome.Kind = TBarSpacingKind::boMessage;
    outcome.MessageText = text;
}

void SetFailure(TBarSpacingOutcome& outcome, TFailureKind kind, std::string text) {
    outcome.Kind = TBarSpacingKind::boFailure;
    outcome.FailureKind = kind;
    outcome.MessageText = std::move(text);
}

// numerator / denominator as a double. Below 2^53 both convert exactly and one double division
// rounds once, as the search's own division does; through long double the quotient would be
// rounded twice and could land one unit in the last place off. Beyond 2^53 (only with counts
// outside the 32-bit range) the long double quotient is within one unit in the last place.
double GapAsDouble(calc::Int128 numerator, calc::Int128 denominator) {
    constexpr calc::Int128 kExactInDouble = calc::Int128{1} << 53;
    if (numerator > -kExactInDouble && numerator < kExactInDouble && denominator < kExactInDouble) {
        return static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    return static_cast<double>(static_cast<long double>(numerator) /
                               static_cast<long double>(denominator));
}

} // namespace

TBarSpacingOutcome CalculateBarSpacing(std::string_view sText, std::string_view aText,
                                       std::string_view gText, std::string_view decimalSeparator,
                                       std::string_view thousandSeparator) {
    using calc::BarSearchResult;

    // Every way out returns this one object, so that it is built in the caller's place.
    TBarSpacingOutcome outcome;
    if (sText.empty() || aText.empty() || gText.empty()) {
        SetMessage(outcome, kFieldsEmpty);
        return outcome;
    }
    const auto a = calc::ReadWholeNumber(aText);
    if (!a) {
        SetFailure(outcome, TFailureKind::EConvertError, InvalidInteger(aText));
        return outcome;
    }
    const auto g = calc::ReadWholeNumber(gText);
    if (!g) {
        SetFailure(outcome, TFailureKind::EConvertError, InvalidInteger(gText));
        return outcome;
    }
    if (*a >= *g) {
        SetMessage(outcome, kSpacingNotSmaller);
        return outcome;
    }
    // The decimal reading only decides whether G is accepted: for a text that is a whole number
    // it yields that number, unless the separators are digits, signs or blanks.
    if (!calc::ReadDecimalNumber(gText, decimalSeparator, thousandSeparator)) {
        SetFailure(outcome, TFailureKind::EConvertError, InvalidFloat(gText));
        return outcome;
    }
    const auto s = calc::ReadWholeNumber(sText);
    if (!s) {
        SetFailure(outcome, TFailureKind::EConvertError, InvalidInteger(sText));
        return outcome;
    }

    // From here on every outcome carries the normalised G.
    outcome.GTextRewritten = true;
    outcome.GText = calc::FormatWholeNumber(*g);
    if (*a == 0) {
        SetFailure(outcome, TFailureKind::EDivByZero, std::string(kDivisionByZero));
        return outcome;
    }

    const BarSearchResult found = calc::SearchBarCount(*s, *a, *g);
    switch (found.kind) {
    case BarSearchResult::Kind::DivisionByZero:
        SetFailure(outcome, TFailureKind::EDivByZero, std::string(kDivisionByZero));
        return outcome;
    case BarSearchResult::Kind::InvalidOperation:
        SetFailure(outcome, TFailureKind::EInvalidOp, std::string(kInvalidOperation));
        return outcome;
    case BarSearchResult::Kind::Endless:
        SetMessage(outcome, kNoBarCount);
        return outcome;
    case BarSearchResult::Kind::Found:
        break;
    }

    outcome.Kind = TBarSpacingKind::boResult;
    outcome.S = *s;
    outcome.A = *a;
    outcome.G = *g;
    outcome.BarCount = found.barCount;
    outcome.Gap = GapAsDouble(found.gapNumerator, found.gapDenominator);
    outcome.ResultLine = calc::FormatWholeNumber(found.barCount);
    outcome.ResultLine += kResultMiddle;
    outcome.ResultLine +=
        calc::FormatTenths(found.gapNumerator, found.gapDenominator, decimalSeparator);
    outcome.ResultLine += kResultEnd;
    outcome.ResultColour =
        found.gapNumerator > kWidestGreenGap * found.gapDenominator ? clRed : clGreen;
    return outcome;
}

} // namespace varnholt::calc
