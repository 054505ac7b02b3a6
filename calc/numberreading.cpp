#include "calc/numberreading.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace varnholt::calc {

namespace {

// Value of c as a digit of base, or base when it is none.
unsigned DigitValue(char c, unsigned base) {
    unsigned value = base;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A') + 10;
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a') + 10;
    }
    return value < base ? value : base;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits at text[pos...] and reports whether there was at least one.
bool SkipDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos > start;
}

// sign? digits ("." digits?)? | sign? "." digits, then (("e" | "E") sign? digits)?
bool IsDecimalNumber(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    bool hasDigits = SkipDigits(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        hasDigits = SkipDigits(text, pos) || hasDigits;
    }
    if (!hasDigits) {
        return false;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            ++pos;
        }
        if (!SkipDigits(text, pos)) {
            return false;
        }
    }
    return pos == text.size();
}

bool IsControlOrBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

std::optional<std::int32_t> ReadWholeNumber(std::string_view text) {
    if (text.size() > kLongestWholeNumberText) {
        return std::nullopt;
    }
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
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
    std::string replaced; // the text with its first decimal separator made "."
    std::string_view trimmed = text;
    if (const auto at = decimalSeparator.empty() ? text.npos : text.find(decimalSeparator);
        at != text.npos) {
        replaced.reserve(text.size());
        replaced += text.substr(0, at);
        replaced += '.';
        replaced += text.substr(at + decimalSeparator.size());
        trimmed = replaced;
    }
    while (!trimmed.empty() && IsControlOrBlank(trimmed.front())) {
        trimmed.remove_prefix(1);
    }
    while (!trimmed.empty() && IsControlOrBlank(trimmed.back())) {
        trimmed.remove_suffix(1);
    }
    if (!IsDecimalNumber(trimmed)) {
        return std::nullopt;
    }
    // from_chars takes no "+".
    if (trimmed.front() == '+') {
        trimmed.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(),
                                              value, std::chars_format::general);
    if (error != std::errc() || end != trimmed.data() + trimmed.size()) {
        return std::nullopt;
    }
    return value;
}

std::string FormatWholeNumber(Int128 value) {
    // 40 places hold any 128-bit value and its sign; filled from the last digit forwards.
    char digits[40];
    char* const last = digits + sizeof digits;
    char* first = last;
    const auto pattern = static_cast<UInt128>(value);
    UInt128 magnitude = value < 0 ? 0 - pattern : pattern;
    // Digits beyond 64 bits one by one, the rest at once.
    while (magnitude > std::numeric_limits<std::uint64_t>::max()) {
        *--first = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    }
    char low[20];
    const auto end =
        std::to_chars(low, low + sizeof low, static_cast<std::uint64_t>(magnitude)).ptr;
    const auto lowDigits = end - low;
    first -= lowDigits;
    std::copy(low, end, first);
    if (value < 0) {
        *--first = '-';
    }
    return std::string(first, last);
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
    std::string digits = FormatWholeNumber(tenths);
    if (digits.size() == 1) {
        digits.insert(digits.begin(), '0');
    }
    std::string text;
    text.reserve(digits.size() + decimalSeparator.size() + 1);
    if (negative && tenths != 0) {
        text += '-';
    }
    text.append(digits, 0, digits.size() - 1);
    text += decimalSeparator;
    text += digits.back();
    return text;
}

} // namespace varnholt::calc
