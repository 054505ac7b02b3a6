#include "calc/numberreading.h"

#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>

namespace varnholt::calc {

namespace {

// Field texts may be long runs of blanks or leading zeros. Where the processor has SSE2 they are
// skipped sixteen bytes at a time: each byte class below is a test of one byte and, for SSE2, a
// test of sixteen that sets the bytes of the class to all ones.
struct BlankOrTab {
    static bool Is(char c) { return c == ' ' || c == '\t'; }
#if defined(__SSE2__)
    static __m128i Are(__m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                            _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
    }
#endif
};

struct ZeroDigit {
    static bool Is(char c) { return c == '0'; }
#if defined(__SSE2__)
    static __m128i Are(__m128i v) { return _mm_cmpeq_epi8(v, _mm_set1_epi8('0')); }
#endif
};

// Bytes up to U+0020: blanks and control characters.
struct ControlOrBlank {
    static bool Is(char c) { return static_cast<unsigned char>(c) <= 0x20; }
#if defined(__SSE2__)
    static __m128i Are(__m128i v) {
        return _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x20)), v);
    }
#endif
};

struct Digit {
    static bool Is(char c) { return c >= '0' && c <= '9'; }
#if defined(__SSE2__)
    static __m128i Are(__m128i v) {
        const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8('0'));
        return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset);
    }
#endif
};

// The first position from pos on, before end, that holds a byte outside Class; end if none.
template <class Class> std::size_t SkipWhile(std::string_view text, std::size_t pos, std::size_t end) {
#if defined(__SSE2__)
    while (end - pos >= 16) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        const auto others = static_cast<unsigned>(~_mm_movemask_epi8(Class::Are(bytes))) & 0xFFFFu;
        if (others != 0) {
            return pos + static_cast<std::size_t>(std::countr_zero(others));
        }
        pos += 16;
    }
#endif
    while (pos < end && Class::Is(text[pos])) {
        ++pos;
    }
    return pos;
}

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

// Most digits without leading zeros that can stay within 32 bits, by base.
unsigned LongestDigits(unsigned base) {
    switch (base) {
    case 2:
        return 32;
    case 8:
        return 11;
    case 16:
        return 8;
    default:
        return 10;
    }
}

// The text as the decimal reading sees it, with its first decimal separator standing for ".",
// read in place rather than copied.
class DecimalView {
public:
    DecimalView(std::string_view text, std::string_view decimalSeparator) : text_(text) {
        if (!decimalSeparator.empty() && decimalSeparator != ".") {
            at_ = text.find(decimalSeparator);
            separatorSize_ = decimalSeparator.size();
        }
    }
    bool Replaced() const { return at_ != std::string_view::npos; }
    std::size_t size() const { return Replaced() ? text_.size() - separatorSize_ + 1 : text_.size(); }
    char operator[](std::size_t i) const {
        if (!Replaced() || i < at_) {
            return text_[i];
        }
        return i == at_ ? '.' : text_[i + separatorSize_ - 1];
    }
    template <class Class> std::size_t Skip(std::size_t pos, std::size_t end) const {
        if (!Replaced()) {
            return SkipWhile<Class>(text_, pos, end);
        }
        while (pos < end && Class::Is((*this)[pos])) {
            ++pos;
        }
        return pos;
    }
    // The bytes of [begin, end) when nothing was replaced.
    std::string_view Range(std::size_t begin, std::size_t end) const {
        return text_.substr(begin, end - begin);
    }

private:
    std::string_view text_;
    std::size_t at_ = std::string_view::npos;
    std::size_t separatorSize_ = 0;
};

// Where the number lies in a text that the decimal reading accepts in form.
struct DecimalForm {
    bool valid = false;
    std::size_t begin = 0, end = 0;
    bool exponent = false;
};

// sign? digits ("." digits?)? | sign? "." digits, then (("e" | "E") sign? digits)?, between blanks
DecimalForm ReadDecimalForm(const DecimalView& view) {
    DecimalForm form;
    std::size_t begin = view.Skip<ControlOrBlank>(0, view.size());
    std::size_t end = view.size();
    while (end > begin && ControlOrBlank::Is(view[end - 1])) {
        --end;
    }
    std::size_t pos = begin;
    if (pos < end && (view[pos] == '+' || view[pos] == '-')) {
        ++pos;
    }
    std::size_t digitsEnd = view.Skip<Digit>(pos, end);
    bool hasDigits = digitsEnd > pos;
    pos = digitsEnd;
    if (pos < end && view[pos] == '.') {
        ++pos;
        digitsEnd = view.Skip<Digit>(pos, end);
        hasDigits = hasDigits || digitsEnd > pos;
        pos = digitsEnd;
    }
    if (!hasDigits) {
        return form;
    }
    if (pos < end && (view[pos] == 'e' || view[pos] == 'E')) {
        form.exponent = true;
        ++pos;
        if (pos < end && (view[pos] == '+' || view[pos] == '-')) {
            ++pos;
        }
        digitsEnd = view.Skip<Digit>(pos, end);
        if (digitsEnd == pos) {
            return form;
        }
        pos = digitsEnd;
    }
    form.valid = pos == end;
    form.begin = begin;
    form.end = end;
    return form;
}

// The form of the text under the separators, or an invalid form when a separator refuses it.
DecimalForm ReadDecimalForm(const DecimalView& view, std::string_view text,
                            std::string_view decimalSeparator, std::string_view thousandSeparator) {
    if (!thousandSeparator.empty() && thousandSeparator != decimalSeparator &&
        text.find(thousandSeparator) != std::string_view::npos) {
        return {};
    }
    if (decimalSeparator != "." && text.find('.') != std::string_view::npos) {
        return {};
    }
    return ReadDecimalForm(view);
}

std::optional<double> ValueOf(const DecimalView& view, const DecimalForm& form) {
    std::size_t begin = form.begin;
    // from_chars takes no "+".
    if (view[begin] == '+') {
        ++begin;
    }
    std::string copy;
    std::string_view number;
    if (view.Replaced()) {
        copy.reserve(form.end - begin);
        for (std::size_t i = begin; i < form.end; ++i) {
            copy += view[i];
        }
        number = copy;
    } else {
        number = view.Range(begin, form.end);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

// The usual field text: up to nine decimal digits and nothing else, always within 32 bits.
std::optional<std::int32_t> ReadPlainDigits(std::string_view text) {
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return static_cast<std::int32_t>(value);
}

bool HasBlankOrDigit(std::string_view text) {
    for (const char c : text) {
        if (BlankOrTab::Is(c) || Digit::Is(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::int32_t> ReadWholeNumber(std::string_view text) {
    if (const auto plain = ReadPlainDigits(text)) {
        return plain;
    }
    if (text.size() > kLongestWholeNumberText) {
        return std::nullopt;
    }
    std::size_t pos = SkipWhile<BlankOrTab>(text, 0, text.size());
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    unsigned base = 10;
    const char first = pos < text.size() ? text[pos] : '\0';
    // c | 0x20 is 'x' for "x" and "X" only.
    if (first == '0' && pos + 1 < text.size() && (text[pos + 1] | 0x20) == 'x') {
        base = 16;
        pos += 2;
    } else if (first == '$' || (first | 0x20) == 'x') {
        base = 16;
        pos += 1;
    } else if (first == '%') {
        base = 2;
        pos += 1;
    } else if (first == '&') {
        base = 8;
        pos += 1;
    }
    if (pos == text.size()) {
        return std::nullopt;
    }
    // Leading zeros change no value. Beyond them, more digits than the base can hold in 32 bits
    // are too large, and a text that long with any other byte is no number either.
    pos = SkipWhile<ZeroDigit>(text, pos, text.size());
    if (text.size() - pos > LongestDigits(base)) {
        return std::nullopt;
    }
    // Base 10 is bounded by the sign; the other bases by the 32-bit pattern.
    const std::uint64_t limit = base != 10 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t magnitude = 0;
    if (base == 10) {
        for (; pos < text.size(); ++pos) {
            const unsigned digit = static_cast<unsigned char>(text[pos]) - unsigned{'0'};
            if (digit > 9) {
                return std::nullopt;
            }
            magnitude = magnitude * 10 + digit;
        }
    }
    for (; pos < text.size(); ++pos) {
        const unsigned digit = DigitValue(text[pos], base);
        if (digit == base) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
    }
    if (magnitude > limit) {
        return std::nullopt;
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
    const DecimalView view(text, decimalSeparator);
    const DecimalForm form = ReadDecimalForm(view, text, decimalSeparator, thousandSeparator);
    if (!form.valid) {
        return std::nullopt;
    }
    return ValueOf(view, form);
}

bool IsDecimalNumber(std::string_view text, std::string_view decimalSeparator,
                     std::string_view thousandSeparator) {
    // Blanks, tabs and digits alone, under separators that hold none of them: neither separator
    // nor "." can occur, and the digits are the number.
    if (text.size() <= kLongestWholeNumberText) {
        const std::size_t digits = SkipWhile<BlankOrTab>(text, 0, text.size());
        if (digits < text.size() && SkipWhile<Digit>(text, digits, text.size()) == text.size() &&
            !HasBlankOrDigit(decimalSeparator) && !HasBlankOrDigit(thousandSeparator)) {
            return true;
        }
    }
    const DecimalView view(text, decimalSeparator);
    const DecimalForm form = ReadDecimalForm(view, text, decimalSeparator, thousandSeparator);
    if (!form.valid) {
        return false;
    }
    // Without an exponent, 300 characters can neither exceed a double nor round a value that is
    // not zero to zero.
    constexpr std::size_t kAlwaysInRange = 300;
    if (!form.exponent && form.end - form.begin <= kAlwaysInRange) {
        return true;
    }
    return ValueOf(view, form).has_value();
}

std::size_t WriteWholeNumber(Int128 value, char* out) {
    if (value >= std::numeric_limits<std::int64_t>::min() &&
        value <= std::numeric_limits<std::int64_t>::max()) {
        return static_cast<std::size_t>(
            std::to_chars(out, out + kLongestWholeNumber, static_cast<std::int64_t>(value)).ptr -
            out);
    }
    // Filled from the last digit forwards.
    char digits[kLongestWholeNumber];
    char* const last = digits + sizeof digits;
    char* first = last;
    const auto pattern = static_cast<UInt128>(value);
    UInt128 magnitude = value < 0 ? 0 - pattern : pattern;
    do {
        *--first = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *--first = '-';
    }
    const auto size = static_cast<std::size_t>(last - first);
    std::memcpy(out, first, size);
    return size;
}

std::string FormatWholeNumber(Int128 value) {
    char digits[kLongestWholeNumber];
    return std::string(digits, WriteWholeNumber(value, digits));
}

std::size_t WriteTenths(Int128 numerator, Int128 denominator, char* out, char& tenth) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const Int128 magnitude = negative ? -numerator : numerator;
    // Nearest tenth of magnitude / denominator, a half upwards: floor((20m + d) / 2d); in 64 bits
    // whenever 20m + d stays below 2^63.
    constexpr Int128 kNarrow = Int128{1} << 58;
    Int128 tenths = 0;
    if (magnitude < kNarrow && denominator < kNarrow) {
        const auto m = static_cast<std::uint64_t>(magnitude);
        const auto d = static_cast<std::uint64_t>(denominator);
        tenths = (20 * m + d) / (2 * d);
    } else {
        tenths = (20 * magnitude + denominator) / (2 * denominator);
    }
    std::size_t size = 0;
    if (negative && tenths != 0) {
        out[size++] = '-';
    }
    size += WriteWholeNumber(tenths / 10, out + size);
    tenth = static_cast<char>('0' + static_cast<int>(tenths % 10));
    return size;
}

std::string FormatTenths(Int128 numerator, Int128 denominator, std::string_view decimalSeparator) {
    char integer[kLongestWholeNumber + 1];
    char tenth = '0';
    const std::size_t size = WriteTenths(numerator, denominator, integer, tenth);
    std::string text;
    text.reserve(size + decimalSeparator.size() + 1);
    text.append(integer, size);
    text += decimalSeparator;
    text += tenth;
    return text;
}

} // namespace varnholt::calc
