// Fuzz target for the calculation's whole-number and decimal readings. The first byte picks a
// pair of regional separators, the rest is the field text. Besides crashes it checks the
// relations that must hold for every text: blanks in front, round trips of a value read, and
// the agreement of the two readings on texts that both accept.
#include "calc/numberreading.h"
#include "fuzz/fuzzcheck.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

using varnholt::calc::ReadDecimalNumber;
using varnholt::calc::ReadWholeNumber;

struct Separators {
    std::string_view decimal;
    std::string_view thousand;
};

// Separators as regional settings hand them out, including blanks and the no-break spaces.
constexpr Separators kSeparators[] = {
    {".", ","}, {",", "."}, {",", " "}, {",", "\xC2\xA0"}, {",", "\xE2\x80\xAF"},
    {".", "'"}, {".", "."}, {",", ","}, {".", ""},
};

bool contains(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}

std::string concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string s;
    s.reserve(a.size() + b.size() + c.size());
    s.append(a).append(b).append(c);
    return s;
}

// "$", "x", "X", "0x", "0X", "%" or "&" after the blanks and the sign.
bool hasBasePrefix(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) {
        return false;
    }
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    if (i >= text.size()) {
        return false;
    }
    const char c = text[i];
    if (c == '$' || c == 'x' || c == 'X' || c == '%' || c == '&') {
        return true;
    }
    return c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X');
}

void checkWholeNumber(std::string_view text) {
    const std::optional<std::int32_t> value = ReadWholeNumber(text);
    if (text.size() > varnholt::calc::kLongestWholeNumberText) {
        FUZZ_CHECK(!value);
        return;
    }
    if (text.size() < varnholt::calc::kLongestWholeNumberText) {
        FUZZ_CHECK(ReadWholeNumber(concat(" ", text)) == value);
        FUZZ_CHECK(ReadWholeNumber(concat("\t", text)) == value);
    }
    if (!value) {
        return;
    }
    FUZZ_CHECK(text.find_first_not_of(" \t+-$xX%&0123456789abcdefABCDEF") ==
               std::string_view::npos);
    FUZZ_CHECK(!ReadWholeNumber(concat(text, " ")));
    FUZZ_CHECK(ReadWholeNumber(std::to_string(*value)) == value);
    char hex[16];
    std::snprintf(hex, sizeof hex, "$%X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(*value)));
    FUZZ_CHECK(ReadWholeNumber(hex) == value);
}

// The text without its first decimal separator and without bytes up to U+0020 at either end.
std::string_view numberPart(std::string& buffer, std::string_view text, std::string_view decimal) {
    buffer.assign(text);
    if (const std::size_t at = buffer.find(decimal); !decimal.empty() && at != std::string::npos) {
        buffer.erase(at, decimal.size());
    }
    std::string_view rest = buffer;
    while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= 0x20) {
        rest.remove_prefix(1);
    }
    while (!rest.empty() && static_cast<unsigned char>(rest.back()) <= 0x20) {
        rest.remove_suffix(1);
    }
    return rest;
}

void checkDecimalNumber(std::string_view text, Separators separators) {
    const auto read = [&](std::string_view t) {
        return ReadDecimalNumber(t, separators.decimal, separators.thousand);
    };
    const std::optional<double> value = read(text);
    const bool hasThousand =
        separators.thousand != separators.decimal && contains(text, separators.thousand);
    if (hasThousand || (separators.decimal != "." && contains(text, "."))) {
        FUZZ_CHECK(!value);
    }
    // No separator of the table holds a line feed or U+0001.
    FUZZ_CHECK(read(concat("\n", text, "\x01")) == value);
    if (value) {
        FUZZ_CHECK(std::isfinite(*value));
        std::string buffer;
        const std::string_view number = numberPart(buffer, text, separators.decimal);
        FUZZ_CHECK(number.find_first_not_of("0123456789+-eE") == std::string_view::npos);
        FUZZ_CHECK(number.find_first_of("0123456789") != std::string_view::npos);
    }
    if (const std::optional<std::int32_t> whole = ReadWholeNumber(text)) {
        if (hasBasePrefix(text) || hasThousand) {
            FUZZ_CHECK(!value);
        } else {
            FUZZ_CHECK(value == static_cast<double>(*whole));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const Separators separators = kSeparators[data[0] % std::size(kSeparators)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    checkWholeNumber(text);
    checkDecimalNumber(text, separators);
    return 0;
}
