// How the calculation reads numbers from field texts and writes them back: whole numbers,
// decimal numbers, and the gap's one-decimal form. Internal to the calculation library; the
// tests and fuzz targets call these directly.
#pragma once

#include "calc/int128.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnholt::calc {

// Longest text the whole-number reading accepts, in bytes.
inline constexpr std::size_t kLongestWholeNumberText = 255;

// Reads a signed 32-bit whole number. Accepts, and only accepts:
//   - a text of at most 255 bytes;
//   - leading blanks (U+0020) and tabs, then an optional "+" or "-";
//   - an optional base prefix: "$", "x", "X", "0x", "0X" (16), "%" (2), "&" (8); base 10 without;
//   - one or more digits of that base (A-F and a-f in base 16), and nothing after them.
// Base 10 values must lie in -2147483648..2147483647. In the other bases the digits may reach
// 4294967295; that 32-bit pattern is read as two's complement ($FFFFFFFF is -1) and then negated,
// modulo 2^32, when the sign was "-". Returns nothing for any other text.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text);

// Reads a decimal number under the given regional separators (UTF-8, may be several bytes).
// Refuses the text when the thousands separator is not empty, differs from the decimal separator
// and occurs in the text, or when the decimal separator is not "." and the text contains ".".
// Otherwise the first decimal separator (when not empty) stands for ".", bytes up to U+0020 are
// stripped from both ends, and the rest must be: an optional sign, digits with at most one "."
// (at least one digit in all), and an optional exponent "e" or "E" with an optional sign and at
// least one digit. Returns nothing when the text does not fit, or when its value is too large for
// a double or so small that it rounds to zero without being zero; else the nearest double.
std::optional<double> ReadDecimalNumber(std::string_view text, std::string_view decimalSeparator,
                                        std::string_view thousandSeparator);

// Decimal digits, a leading "-" when negative, no "+", no grouping, no leading zeros.
std::string FormatWholeNumber(Int128 value);

// numerator / denominator (denominator not zero, both below 2^120 in magnitude) in fixed point with
// exactly one decimal: the integer part, decimalSeparator, one digit. Rounded on the exact quotient
// to the nearest tenth, an exact half away from zero; no "-" when the rounded text is all zeros.
std::string FormatTenths(Int128 numerator, Int128 denominator, std::string_view decimalSeparator);

} // namespace varnholt::calc
