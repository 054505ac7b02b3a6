#include "calc/numberreading.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace varnholt::calc {

namespace {

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Bytes up to U+0020: blanks and control characters.
bool IsControlOrBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Value of c as a digit of base, or base when it is none.
unsigned DigitValue(char c, unsigned base) {
    unsigned value = base;
    if (IsDigit(c)) {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A') + 10;
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a') + 10;
    }
    return value < base ? value : base;
}

// sign? digits ("." digits?)? | sign? "." digits, then (("e" | "E") sign? digits)?, and nothing
// else. std::from_chars alone would also take "inf", "nan" and more.
bool IsDecimalForm(std::string_view number) {
    std::size_t pos = 0;
    const auto sign = [&] {
        if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) {
            ++pos;
        }
    };
    const auto digits = [&] {
        const std::size_t start = pos;
        while (pos < number.size() && IsDigit(number[pos])) {
            ++pos;
        }
        return pos > start;
    };
    sign();
    bool hasDigits = digits();
    if (pos < number.size() && number[pos] == '.') {
        ++pos;
        hasDigits = digits() || hasDigits;
    }
    if (!hasDigits) {
        return false;
    }
    if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
        ++pos;
        sign();
        if (!digits()) {
            return false;
        }
    }
    return pos == number.size();
}

} // namespace

std::optional<std::int32_t> ReadWholeNumber(std::string_view text) {
    if (text.size() > kLongestWholeNumberText) {
        return std::nullopt;
    }
    std::size_t pos = 0;
    while (pos < text.size() && IsBlankOrTab(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    unsigned base = 10;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        pos += 2;
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        pos += 1;
    } else if (rest.starts_with('%')) {
        base = 2;
        pos += 1;
    } else if (rest.starts_with('&')) {
        base = 8;
        pos += 1;
    }
    if (pos == text.size()) {
        return std::nullopt;
    }
    // Leading zeros change no value; a run of them is passed over without reckoning.
    while (pos < text.size() && text[pos] == '0') {
        ++pos;
    }
    // Base 10 is bounded by the sign; the other bases by the 32-bit pattern.
    const std::uint64_t limit = base != 10 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const unsigned digit = DigitValue(text[pos], base);
        if (digit == base) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    auto pattern = static_cast<std::uint32_t>(magnitude);
    if (negative) {
        pattern = 0u - pattern;
    }
    // Conversion to a signed type is modular since C++20.
    return static_cast<std::int32_t>(pattern);
}

std::optional<double> ReadDecimalNumber(std::string_view text, std::string_view decimalSeparator,
                                        std::string_view thousandSeparator) {
    if (!thousandSeparator.empty() && thousandSeparator != decimalSeparator &&
        text.find(thousandSeparator) != std::string_view::npos) {
        return std::nullopt;
    }
    if (decimalSeparator != "." && text.find('.') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string copy(text);
    if (!decimalSeparator.empty()) {
        if (const std::size_t at = copy.find(decimalSeparator); at != std::string::npos) {
            // One character, not a literal: GCC 12 at -O3 falsely reports -Wrestrict for that.
            copy.replace(at, decimalSeparator.size(), 1, '.');
        }
    }
    std::size_t first = 0;
    std::size_t last = copy.size();
    while (first < last && IsControlOrBlank(copy[first])) {
        ++first;
    }
    while (last > first && IsControlOrBlank(copy[last - 1])) {
        --last;
    }
    std::string_view number = std::string_view(copy).substr(first, last - first);
    if (!IsDecimalForm(number)) {
        return std::nullopt;
    }
    // from_chars takes no "+".
    if (number.front() == '+') {
        number.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

std::string FormatWholeNumber(Int128 value) {
    // Counts and gaps fit in 64 bits, where no digit costs a 128-bit division.
    if (value >= std::numeric_limits<std::int64_t>::min() &&
        value <= std::numeric_limits<std::int64_t>::max()) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    // Beyond 64 bits, digit by digit from the last.
    const auto pattern = static_cast<UInt128>(value);
    UInt128 magnitude = value < 0 ? 0 - pattern : pattern;
    std::string text;
    do {
        text += static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        text += '-';
    }
    std::reverse(text.begin(), text.end());
    return text;
}

std::string FormatTenths(Int128 numerator, Int128 denominator, std::string_view decimalSeparator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const Int128 magnitude = negative ? -numerator : numerator;
    // Nearest tenth of magnitude / denominator, a half upwards: floor((20m + d) / 2d).
    const Int128 tenths = (20 * magnitude + denominator) / (2 * denominator);
    std::string text = negative && tenths != 0 ? "-" : "";
    text += FormatWholeNumber(tenths / 10);
    text += decimalSeparator;
    text += static_cast<char>('0' + static_cast<int>(tenths % 10));
    return text;
}

} // namespace varnholt::calc
