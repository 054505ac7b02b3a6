// The bar spacing calculation: three field texts in, one outcome out. Plain C++, no GUI.
#pragma once

#include "toolkit/base/failurekind.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varnholt::calc {

// Colour values packed as $00BBGGRR, red in the lowest byte. The packing belongs to the
// calculation's fixed interface: its callers and tests know clGreen as $008000 and clRed as
// $0000FF, so the values stay. The main window is the one place that unpacks them, into a
// QColor (form1.cpp).
using TColor = std::uint32_t;
inline constexpr TColor clGreen = 0x008000; // RGB (0, 128, 0)
inline constexpr TColor clRed = 0x0000FF;   // RGB (255, 0, 0)

enum class TBarSpacingKind {
    boMessage, // a check failed that the user should fix: shown in a message box
    boFailure, // a text is not a number or the arithmetic failed: raised to the error report
    boResult,  // the bar count and gap were found
};

struct TBarSpacingOutcome {
    TBarSpacingKind Kind = TBarSpacingKind::boMessage;
    std::string MessageText; // boMessage, boFailure; UTF-8
    toolkit::TFailureKind FailureKind = toolkit::TFailureKind::EConvertError; // boFailure
    bool GTextRewritten = false;   // G was normalised before the outcome was decided
    std::string GText;             // when GTextRewritten: the normalised G for the field
    std::int64_t BarCount = 0;     // boResult
    double Gap = 0.0;              // boResult
    std::string ResultLine;        // boResult; UTF-8
    TColor ResultColour = clGreen; // boResult

    // boResult: the dimensions the result was worked out from, as read from the fields.
    std::int32_t S = 0;
    std::int32_t A = 0;
    std::int32_t G = 0;
};

// sText, aText, gText: the field texts for S, A and G (UTF-8, arbitrary when pasted).
// decimalSeparator, thousandSeparator: the user's regional separators (UTF-8).
TBarSpacingOutcome CalculateBarSpacing(std::string_view sText, std::string_view aText,
                                       std::string_view gText, std::string_view decimalSeparator,
                                       std::string_view thousandSeparator);

} // namespace varnholt::calc
