// The readers skip blanks and zeros sixteen bytes at a time. Here they are compared with a plain
// byte-by-byte reading of the same rules, on texts built around those sixteen-byte steps: runs of
// blanks, tabs and zeros of every length up to the longest text, each broken at every position by
// a byte that looks like a blank or a digit in its low seven bits only, or not at all.
#include "calc/numberreading.h"

#include <charconv>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

namespace varnholt::calc {
namespace {

std::optional<std::int32_t> PlainWholeNumber(std::string_view text) {
    if (text.size() > kLongestWholeNumberText) {
        return std::nullopt;
    }
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos++] == '-';
    }
    unsigned base = 10;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16, pos += 2;
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16, pos += 1;
    } else if (rest.starts_with('%')) {
        base = 2, pos += 1;
    } else if (rest.starts_with('&')) {
        base = 8, pos += 1;
    }
    if (pos == text.size()) {
        return std::nullopt;
    }
    const std::uint64_t limit = base != 10 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const std::string_view digits = "0123456789ABCDEF";
        const char c = text[pos] >= 'a' && text[pos] <= 'f' ? static_cast<char>(text[pos] - 32)
                                                            : text[pos];
        const std::size_t digit = digits.substr(0, base).find(c);
        if (digit == std::string_view::npos) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    const auto pattern = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
    return static_cast<std::int32_t>(pattern);
}

// The decimal reading on a copy of the text, as its rules read.
std::optional<double> PlainDecimalNumber(std::string_view text, std::string_view decimal,
                                         std::string_view thousands) {
    if (!thousands.empty() && thousands != decimal && text.find(thousands) != text.npos) {
        return std::nullopt;
    }
    if (decimal != "." && text.find('.') != text.npos) {
        return std::nullopt;
    }
    std::string copy(text);
    if (const auto at = decimal.empty() ? copy.npos : copy.find(decimal); at != copy.npos) {
        // One character, not a literal: GCC 12 at -O3 falsely reports -Wrestrict for the latter.
        copy.replace(at, decimal.size(), 1, '.');
    }
    while (!copy.empty() && static_cast<unsigned char>(copy.front()) <= 0x20) {
        copy.erase(0, 1);
    }
    while (!copy.empty() && static_cast<unsigned char>(copy.back()) <= 0x20) {
        copy.pop_back();
    }
    std::size_t pos = 0;
    const auto digits = [&] {
        const std::size_t start = pos;
        while (pos < copy.size() && copy[pos] >= '0' && copy[pos] <= '9') {
            ++pos;
        }
        return pos > start;
    };
    if (pos < copy.size() && (copy[pos] == '+' || copy[pos] == '-')) {
        ++pos;
    }
    bool any = digits();
    if (pos < copy.size() && copy[pos] == '.') {
        ++pos;
        any = digits() || any;
    }
    if (!any) {
        return std::nullopt;
    }
    if (pos < copy.size() && (copy[pos] == 'e' || copy[pos] == 'E')) {
        ++pos;
        if (pos < copy.size() && (copy[pos] == '+' || copy[pos] == '-')) {
            ++pos;
        }
        if (!digits()) {
            return std::nullopt;
        }
    }
    if (pos != copy.size()) {
        return std::nullopt;
    }
    const char* first = copy.data() + (copy.front() == '+' ? 1 : 0);
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, copy.data() + copy.size(), value);
    if (error != std::errc() || end != copy.data() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

struct Separators {
    std::string decimal, thousands;
};
// Separators of real regions, and ones that hold blanks or digits, which the texts can contain.
const Separators kSeparators[] = {{".", ","},          {",", "."}, {",", " "}, {"\u066b", "\u066c"},
                                  {" ", ""},           {",", "0"}, {"1", ""},  {"\t", "x"},
                                  {"\xC2\xA0", "\xA0"}};

void ExpectAgreement(const std::string& text) {
    SCOPED_TRACE(::testing::PrintToString(text));
    ASSERT_EQ(ReadWholeNumber(text), PlainWholeNumber(text));
    for (const Separators& s : kSeparators) {
        SCOPED_TRACE(::testing::PrintToString(s.decimal));
        const std::optional<double> expected = PlainDecimalNumber(text, s.decimal, s.thousands);
        ASSERT_EQ(ReadDecimalNumber(text, s.decimal, s.thousands), expected);
        ASSERT_EQ(IsDecimalNumber(text, s.decimal, s.thousands), expected.has_value());
    }
}

// Bytes that share their low seven bits with a blank, a tab or a digit, and their neighbours.
const char kImpostors[] = {'\xA0', '\x89', '\xB0', '\xB9', '\x21', '\x1F', '/', ':', '\x00', '1'};

TEST(ReadingAgreement, RunsOfBlanksTabsAndZerosBrokenAtEveryPosition) {
    for (const char fill : {' ', '\t', '0'}) {
        for (std::size_t run = 0; run <= kLongestWholeNumberText + 2; ++run) {
            for (const std::string& number : {std::string("800"), std::string("-12"),
                                              std::string("$1F"), std::string("7.5")}) {
                const std::string text = std::string(run, fill) + number;
                ExpectAgreement(text);
                ExpectAgreement(number + std::string(run, fill));
                // Breaks in the runs near both ends cover every step of sixteen bytes.
                if (number != "800" || (run > 40 && run < kLongestWholeNumberText - 18)) {
                    continue;
                }
                for (std::size_t at = 0; at < run; ++at) {
                    for (const char impostor : kImpostors) {
                        std::string broken = text;
                        broken[at] = impostor;
                        ExpectAgreement(broken);
                    }
                }
            }
        }
    }
}

TEST(ReadingAgreement, SeededTextsOfNumberCharacters) {
    const std::string alphabet = " \t0123456789+-.,eE$x%&AFaf\xA0\xB0\x89\x01";
    std::mt19937 random(20261221);
    for (int sample = 0; sample < 100000; ++sample) {
        const std::size_t length = random() % (sample % 100 == 0 ? 320 : 24);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        ExpectAgreement(text);
    }
}

} // namespace
} // namespace varnholt::calc
