#include "toolkit/base/pagecharset.h"

#include "toolkit/base/pagemarkup.h"
#include "toolkit/base/texts.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <map>

namespace varnholt::toolkit {

using namespace markup;

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// ---- Character conversion --------------------------------------------------------------------

// Bytes as UTF-8; each maximal invalid subsequence becomes one replacement character.
void AppendUtf8(std::string_view in, std::string& out) {
    const size_t n = in.size();
    size_t i = 0;
    while (i < n) {
        size_t run = i;
        while (run < n && static_cast<unsigned char>(in[run]) < 0x80)
            ++run;
        out.append(in.substr(i, run - i));
        i = run;
        if (i >= n)
            return;
        const auto lead = static_cast<unsigned char>(in[i]);
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        }
        if (length == 0) {
            out.append(kReplacementCharacter);
            ++i;
            continue;
        }
        size_t k = 1;
        while (k < length && i + k < n) {
            const auto c = static_cast<unsigned char>(in[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                break;
            ++k;
        }
        if (k == length)
            out.append(in.substr(i, length));
        else
            out.append(kReplacementCharacter);
        i += k;
    }
}

void AppendLatin1(std::string_view in, std::string& out) {
    for (const char ch : in) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

// Writes out what the converter holds back and returns it to its initial state. CP1255 and
// CP1258 hold a base letter back in case a combining mark follows.
void FlushConverter(iconv_t cd, std::string& out) {
    char buffer[64];
    while (true) {
        char* output = buffer;
        size_t outputLeft = sizeof buffer;
        const size_t result = iconv(cd, nullptr, nullptr, &output, &outputLeft);
        const int error = errno;
        out.append(buffer, static_cast<size_t>(output - buffer));
        if (result != static_cast<size_t>(-1) || error != E2BIG)
            return;
    }
}

// Converts with iconv; a byte that starts no character becomes a replacement character, and so
// does an incomplete character at the end. The letter held back before such a byte is written
// first, so that the text keeps the order of the bytes.
void AppendConverted(iconv_t cd, std::string_view in, std::string& out) {
    char buffer[4096];
    char* input = const_cast<char*>(in.data());
    size_t inputLeft = in.size();
    while (inputLeft > 0) {
        char* output = buffer;
        size_t outputLeft = sizeof buffer;
        const size_t result = iconv(cd, &input, &inputLeft, &output, &outputLeft);
        const int error = errno;
        out.append(buffer, static_cast<size_t>(output - buffer));
        if (result != static_cast<size_t>(-1) || error == E2BIG)
            continue;
        FlushConverter(cd, out);
        out.append(kReplacementCharacter);
        if (error == EINVAL) {
            inputLeft = 0;
        } else {
            ++input;
            --inputLeft;
        }
    }
    FlushConverter(cd, out);
}

// Names are compared lower-cased and without hyphens.
std::string NormalisedCharsetName(std::string_view name) {
    std::string normalised;
    for (const char c : name) {
        if (c != '-')
            normalised.push_back(LowerAscii(c));
    }
    return normalised;
}

enum class Conversion { Utf8, Latin1, Iconv };

struct Charset {
    Conversion conversion = Conversion::Latin1;
    std::string iconvName;   // for Conversion::Iconv
    bool asciiMarkup = true; // false where the markup cannot be found in the raw bytes
};

// The glibc names for the recognised character sets. "koi8" is KOI8-R: glibc's plain "KOI8"
// is a different set.
const std::map<std::string, std::string, std::less<>>& RecognisedCharsets() {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"iso885915", "ISO-8859-15"}, {"iso88592", "ISO-8859-2"}, {"cp1250", "CP1250"},
        {"cp1251", "CP1251"},         {"cp1252", "CP1252"},       {"cp1253", "CP1253"},
        {"cp1254", "CP1254"},         {"cp1255", "CP1255"},       {"cp1256", "CP1256"},
        {"cp1257", "CP1257"},         {"cp1258", "CP1258"},       {"cp437", "CP437"},
        {"cp850", "CP850"},           {"cp852", "CP852"},         {"cp866", "CP866"},
        {"cp874", "CP874"},           {"cp932", "CP932"},         {"cp936", "CP936"},
        {"cp949", "CP949"},           {"cp950", "CP950"},         {"koi8", "KOI8-R"},
        {"macintosh", "MACINTOSH"},   {"ucs2le", "UCS-2LE"},      {"ucs2be", "UCS-2BE"},
    };
    return names;
}

Charset CharsetForIconvName(const std::string& iconvName) {
    const std::string normalised = NormalisedCharsetName(iconvName);
    if (normalised == "utf8")
        return {Conversion::Utf8, {}, true};
    if (normalised == "iso88591")
        return {Conversion::Latin1, {}, true};
    return {Conversion::Iconv, iconvName, normalised.rfind("ucs2", 0) != 0};
}

// What a declared name means; an unrecognised one takes the bytes as UTF-8.
Charset CharsetForDeclaredName(std::string_view declared, std::string_view systemCodeset) {
    const std::string name = NormalisedCharsetName(declared);
    if (name == "utf8")
        return {Conversion::Utf8, {}, true};
    if (name == "iso88591")
        return {Conversion::Latin1, {}, true};
    if (name == "ansi")
        return CharsetForIconvName(std::string(systemCodeset));
    const auto found = RecognisedCharsets().find(name);
    if (found == RecognisedCharsets().end())
        return {Conversion::Utf8, {}, true};
    return CharsetForIconvName(found->second);
}

// Keeps one iconv descriptor per character set for the length of one decoding.
class Converters {
public:
    Converters() = default;
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;
    ~Converters() {
        for (auto& [name, cd] : open_) {
            if (cd != kNone)
                iconv_close(cd);
        }
    }

    void append(const Charset& charset, std::string_view in, std::string& out) {
        switch (charset.conversion) {
        case Conversion::Utf8:
            AppendUtf8(in, out);
            return;
        case Conversion::Latin1:
            AppendLatin1(in, out);
            return;
        case Conversion::Iconv:
            break;
        }
        auto [it, inserted] = open_.try_emplace(charset.iconvName, kNone);
        if (inserted)
            it->second = iconv_open("UTF-8", charset.iconvName.c_str());
        if (it->second == kNone) // a code page this C library lacks: the bytes as they are
            AppendUtf8(in, out);
        else
            AppendConverted(it->second, in, out);
    }

private:
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
    std::map<std::string, iconv_t, std::less<>> open_;
};

// The character set named in a meta element's content attribute: what follows "charset=" up
// to a blank, double quote, comma, semicolon or the end of the value.
bool DeclaredCharset(const Tag& meta, std::string_view& declared) {
    const Attribute* content = meta.find("content");
    if (content == nullptr)
        return false;
    const size_t at = FindIgnoringCase(content->value, "charset=");
    if (at == std::string_view::npos)
        return false;
    const std::string_view rest = content->value.substr(at + 8);
    size_t end = 0;
    while (end < rest.size() && !IsAsciiSpace(rest[end]) && rest[end] != '"' && rest[end] != ',' &&
           rest[end] != ';')
        ++end;
    declared = rest.substr(0, end);
    return true;
}

} // namespace

PageText DecodePageBytes(std::string_view bytes, std::string_view systemCodeset) {
    PageText result;
    if (bytes.starts_with("\xFE\xFF")) {
        result.error = texts::kUcs2BigEndianRefused;
        return result;
    }
    if (bytes.starts_with("\xFF\xFE")) {
        result.error = texts::kUcs2LittleEndianRefused;
        return result;
    }
    result.text.reserve(bytes.size() + bytes.size() / 8);
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        AppendUtf8(bytes.substr(3), result.text);
        return result;
    }

    Converters converters;
    Charset charset; // ISO-8859-1 until a meta element says otherwise
    size_t pieceBegin = 0;
    bool inHead = false;
    ScanTags(bytes, [&](const Tag& tag) {
        if (EqualsIgnoringCase(tag.name, "head")) {
            inHead = !tag.closing;
        } else if (EqualsIgnoringCase(tag.name, "body")) {
            inHead = false;
        } else if (inHead && !tag.closing && EqualsIgnoringCase(tag.name, "meta")) {
            std::string_view declared;
            if (DeclaredCharset(tag, declared)) {
                converters.append(charset, bytes.substr(pieceBegin, tag.end - pieceBegin),
                                  result.text);
                pieceBegin = tag.end;
                charset = CharsetForDeclaredName(declared, systemCodeset);
                // In UCS-2 the markup that follows is no longer ASCII: no further switches.
                return charset.asciiMarkup;
            }
        }
        return true;
    });
    converters.append(charset, bytes.substr(pieceBegin), result.text);
    return result;
}

std::string SystemCodeset() {
    return nl_langinfo(CODESET);
}

} // namespace varnholt::toolkit
