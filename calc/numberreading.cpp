#include "numberreading.h"

#include <charconv>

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
    std::string number;
    const auto at = decimalSeparator.empty() ? std::string_view::npos : text.find(decimalSeparator);
    if (at == std::string_view::npos) {
        number = text;
    } else {
        number.reserve(text.size());
        number += text.substr(0, at);
        number += '.';
        number += text.substr(at + decimalSeparator.size());
    }
    std::string_view trimmed = number;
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
    // Built from the last digit forwards; 40 places hold any 128-bit value and its sign.
    char digits[40];
    char* first = digits + sizeof digits;
    const bool negative = value < 0;
    auto magnitude = static_cast<UInt128>(value);
    if (negative) {
        magnitude = 0 - magnitude;
    }
    do {
        *--first = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) {
        *--first = '-';
    }
    return std::string(first, digits + sizeof digits);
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
