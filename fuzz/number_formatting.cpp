// Fuzz target for the calculation's number formats: whole numbers and the gap's one decimal.
// The input holds a numerator and a denominator (16 bytes each, cut to the documented range of
// magnitudes below 2^120) and a byte that picks the decimal separator. The texts must be the
// exact values in their fixed forms, the tenths worked out by long division on decimal digits.
#include "calc/numberreading.h"
#include "fuzz/fuzzcheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using Int128 = varnholt::calc::Int128;
using varnholt::calc::FormatTenths;
using varnholt::calc::FormatWholeNumber;

constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB"}; // the last is U+066B

// 16 bytes as a value of magnitude below 2^120: 119 bits of magnitude and a sign.
Int128 valueFrom(const std::uint8_t* bytes) {
    unsigned __int128 raw = 0;
    std::memcpy(&raw, bytes, sizeof raw);
    const bool negative = (raw >> 127) != 0;
    const auto magnitude =
        static_cast<Int128>(raw & ((static_cast<unsigned __int128>(1) << 119) - 1));
    return negative ? -magnitude : magnitude;
}

std::string decimal(Int128 magnitude) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return digits;
}

std::string expectedWholeNumber(Int128 value) {
    return value < 0 ? "-" + decimal(-value) : decimal(value);
}

// The digits of magnitude / divisor (both positive) rounded to tenths, without the point: long
// division on the decimal digits of magnitude to the hundredths, then rounding on that digit
// alone, since the rest of the quotient is at least a half exactly when it is 5 or more.
std::string roundedTenthsDigits(Int128 magnitude, Int128 divisor) {
    std::string quotient;
    Int128 remainder = 0;
    for (const char digit : decimal(magnitude) + "00") {
        remainder = remainder * 10 + (digit - '0');
        char next = '0';
        while (remainder >= divisor) {
            remainder -= divisor;
            ++next;
        }
        quotient += next;
    }
    const bool up = quotient.back() >= '5';
    quotient.pop_back();
    for (std::size_t i = quotient.size(); up && i-- > 0;) {
        if (quotient[i] != '9') {
            ++quotient[i];
            break;
        }
        quotient[i] = '0';
        if (i == 0) {
            quotient.insert(quotient.begin(), '1');
        }
    }
    const std::size_t leading = std::min(quotient.find_first_not_of('0'), quotient.size() - 2);
    return quotient.substr(leading);
}

// numerator / denominator to the nearest tenth, a half away from zero, without "-" on zero.
std::string expectedTenths(Int128 numerator, Int128 denominator, std::string_view separator) {
    const std::string digits = roundedTenthsDigits(numerator < 0 ? -numerator : numerator,
                                                   denominator < 0 ? -denominator : denominator);
    const bool negative =
        (numerator < 0) != (denominator < 0) && digits.find_first_not_of('0') != std::string::npos;
    return (negative ? "-" : "") + digits.substr(0, digits.size() - 1) + std::string(separator) +
           digits.back();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 33) {
        return 0;
    }
    const Int128 numerator = valueFrom(data);
    const Int128 denominator = valueFrom(data + 16);
    const std::string_view separator = kSeparators[data[32] % std::size(kSeparators)];

    FUZZ_CHECK(FormatWholeNumber(numerator) == expectedWholeNumber(numerator));
    if (denominator != 0) {
        FUZZ_CHECK(FormatTenths(numerator, denominator, separator) ==
                   expectedTenths(numerator, denominator, separator));
    }
    return 0;
}
