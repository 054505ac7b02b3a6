// Fuzz target for the page decoder: arbitrary page bytes, decoded, with their picture
// references prepared and their structure limited as the information window does. Besides crashes
// it checks that every text that comes out is valid UTF-8, that the output grows at most linearly
// with the input, and the decodings that follow from the bytes alone: a page without a character
// set holds each byte as the character of the same number, and a valid UTF-8 page after its
// byte-order mark comes out unchanged. From the same bytes it builds pages of its own to check
// the structure limits that follow from a page's shape alone: the longest run without a break,
// the cells of a row, and whether a style sheet stays. Slow inputs are caught by libFuzzer's
// -timeout on inputs of up to -max_len bytes.
#include "fuzz/fuzzcheck.h"
#include "toolkit/base/pagedecoder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using varnholt::toolkit::DecodePageBytes;
using varnholt::toolkit::PageText;
using varnholt::toolkit::PreparedPage;
using varnholt::toolkit::ReferencePictures;

// The code points of strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF),
// or nothing when the text is not.
std::optional<std::vector<std::uint32_t>> codePoints(std::string_view text) {
    std::vector<std::uint32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = (code << 6) | (c & 0x3F);
        }
        const std::uint32_t lowest = length == 1   ? 0
                                     : length == 2 ? 0x80
                                     : length == 3 ? 0x800
                                                   : 0x10000;
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        points.push_back(code);
        i += length;
    }
    return points;
}

bool isValidUtf8(std::string_view text) {
    return codePoints(text).has_value();
}

bool containsIgnoringCase(std::string_view text, std::string_view lowerNeedle) {
    for (std::size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < lowerNeedle.size() && same; ++k) {
            const char c = text[i + k];
            same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lowerNeedle[k];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

void checkDecoded(std::string_view bytes, const PageText& decoded) {
    if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE")) {
        FUZZ_CHECK(decoded.error == (bytes[0] == '\xFE'
                                         ? "UCS-2BE document encoding not supported!"
                                         : "UCS-2LE document encoding not supported!"));
        FUZZ_CHECK(decoded.text.empty());
        return;
    }
    FUZZ_CHECK(decoded.error.empty());
    FUZZ_CHECK(isValidUtf8(decoded.text));
    // No character set takes more than three UTF-8 bytes for one byte of the page.
    FUZZ_CHECK(decoded.text.size() <= 3 * bytes.size());

    if (bytes.starts_with("\xEF\xBB\xBF")) {
        if (isValidUtf8(bytes.substr(3))) {
            FUZZ_CHECK(decoded.text == bytes.substr(3));
        }
    } else if (!containsIgnoringCase(bytes, "charset=")) {
        const std::optional<std::vector<std::uint32_t>> points = codePoints(decoded.text);
        FUZZ_CHECK(points && points->size() == bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            FUZZ_CHECK((*points)[i] == static_cast<unsigned char>(bytes[i]));
        }
    }
}

void checkPrepared(std::string_view text, const PreparedPage& page) {
    FUZZ_CHECK(isValidUtf8(page.html));
    std::size_t searchFrom = 0;
    for (std::size_t i = 0; i < page.pictureAddresses.size(); ++i) {
        const std::string& address = page.pictureAddresses[i];
        FUZZ_CHECK(isValidUtf8(address));
        // Each element's reference, in the order of the elements.
        const std::string reference =
            std::string(varnholt::toolkit::kPictureScheme) + ":" + std::to_string(i) + "\"";
        const std::size_t at = page.html.find(reference, searchFrom);
        FUZZ_CHECK(at != std::string::npos);
        searchFrom = at + reference.size();
    }
    // A reference replaces at least the attribute name, "=" and the address.
    FUZZ_CHECK(page.html.size() <= text.size() + 40 * page.pictureAddresses.size());
}

// Flattening only drops and adds tags: the page stays valid UTF-8 and grows by at most a
// fixed share (an empty block per paragraph of many tags, a table's start tag per many rows).
void checkLimited(std::string_view html, const std::string& limited) {
    FUZZ_CHECK(isValidUtf8(limited));
    FUZZ_CHECK(limited.size() <= 2 * html.size() + 600);
}

// Text without markup: no run of characters without a blank grows past the limit, and taking
// out the zero-width spaces gives the text back.
void checkLongestRun(std::string_view text) {
    constexpr std::string_view kBreak = "\xE2\x80\x8B";
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, kBreak.size(), kBreak) == 0)
            i += kBreak.size() - 1; // the page's own, told apart from those added only by place
        else if (text[i] != '<' && text[i] != '&')
            plain.push_back(text[i]);
    }
    const std::string limited = varnholt::toolkit::LimitStructure(plain).html;
    std::string without;
    std::size_t run = 0;
    for (std::size_t i = 0; i < limited.size(); ++i) {
        if (limited.compare(i, kBreak.size(), kBreak) == 0) {
            run = 0;
            i += kBreak.size() - 1;
            continue;
        }
        const char c = limited[i];
        without.push_back(c);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')
            run = 0;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            FUZZ_CHECK(++run <= varnholt::toolkit::kLongestUnbrokenRun);
    }
    FUZZ_CHECK(without == plain);
}

// A table whose rows end where the bytes say: every cell stays, no row holds more than the
// limit, and the tables stay balanced.
void checkCellsPerRow(std::string_view bytes) {
    std::string page = "<table><tr>";
    std::size_t cells = 0;
    for (const char c : bytes.substr(0, 256)) {
        if (c == '\n') {
            page += "</tr><tr>";
        } else {
            page += "<td>x</td>";
            ++cells;
        }
    }
    page += "</tr></table>";
    // Repeated, so that short inputs reach the limit of a row too; kept small, so that the
    // decoder itself gets most of the fuzzing time.
    constexpr std::size_t kTimes = 2;
    std::string repeated;
    for (std::size_t i = 0; i < kTimes; ++i)
        repeated += page;
    const std::string limited = varnholt::toolkit::LimitStructure(repeated).html;
    std::size_t keptCells = 0;
    std::size_t rowCells = 0;
    std::size_t tables = 0;
    std::size_t tableEnds = 0;
    for (std::size_t at = 0; (at = limited.find('<', at)) != std::string::npos; ++at) {
        const std::string_view tag = std::string_view(limited).substr(at, 7);
        if (tag.starts_with("<td>")) {
            ++keptCells;
            FUZZ_CHECK(++rowCells <= varnholt::toolkit::kMostCellsPerRow);
        } else if (tag.starts_with("<tr>")) {
            rowCells = 0;
        } else if (tag.starts_with("<table>")) {
            ++tables;
        } else if (tag.starts_with("</table")) {
            ++tableEnds;
        }
    }
    FUZZ_CHECK(keptCells == kTimes * cells);
    FUZZ_CHECK(tables == tableEnds);
}

// A style sheet of rules that look at ancestors, over nested div and spans: it stays while the
// matches it costs are within the limit and goes once they are clearly beyond; the body stays.
void checkStyleRules(std::string_view bytes) {
    if (bytes.size() < 3)
        return;
    const std::size_t rules = static_cast<unsigned char>(bytes[0]);
    const std::size_t depth = static_cast<unsigned char>(bytes[1]) % 200u;
    const std::size_t spans = static_cast<unsigned char>(bytes[2]); // one paragraph's worth
    std::string sheet = "<style>";
    for (std::size_t i = 0; i < rules; ++i)
        sheet += ".q" + std::to_string(i) + " * {color:red}\n";
    sheet += "</style>";
    std::string body;
    for (std::size_t i = 0; i < depth; ++i)
        body += "<div>";
    for (std::size_t i = 0; i < spans; ++i)
        body += "<span>x</span> ";
    for (std::size_t i = 0; i < depth; ++i)
        body += "</div>";
    const std::string limited = varnholt::toolkit::LimitStructure(sheet + body).html;
    // The depths of all elements together; the style element itself adds one for each rule.
    const std::size_t depths = depth * (depth + 1) / 2 + spans * (depth + 1);
    if (rules * (depths + 1) <= varnholt::toolkit::kMostStyleMatches)
        FUZZ_CHECK(limited == sheet + body);
    else if (rules * depths > varnholt::toolkit::kMostStyleMatches)
        FUZZ_CHECK(limited == body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // What "ansi" stands for: the C locale's ASCII or a UTF-8 locale.
    const std::string_view systemCodeset = size % 2 == 0 ? "UTF-8" : "ANSI_X3.4-1968";
    const PageText decoded = DecodePageBytes(bytes, systemCodeset);
    checkDecoded(bytes, decoded);
    const PreparedPage prepared = ReferencePictures(decoded.text);
    checkPrepared(decoded.text, prepared);
    checkLimited(prepared.html, varnholt::toolkit::LimitStructure(prepared.html).html);
    checkLongestRun(decoded.text);
    checkCellsPerRow(bytes);
    checkStyleRules(bytes);
    return 0;
}
