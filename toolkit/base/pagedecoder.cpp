#include "toolkit/base/pagedecoder.h"

#include "toolkit/base/texts.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <map>

namespace varnholt::toolkit {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiAlphanumeric(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

size_t FindIgnoringCase(std::string_view haystack, std::string_view needle, size_t from = 0) {
    if (needle.empty() || haystack.size() < needle.size())
        return std::string_view::npos;
    for (size_t i = from; i + needle.size() <= haystack.size(); ++i) {
        if (EqualsIgnoringCase(haystack.substr(i, needle.size()), needle))
            return i;
    }
    return std::string_view::npos;
}

// ---- Markup scanning -------------------------------------------------------------------------
// Works on the raw bytes as well as on the decoded UTF-8 text: every character set that the
// decoder meets before it knows better keeps the markup characters at their ASCII values, and
// no multi-byte character of those sets holds '<', '>', '=' or a quote.

struct Attribute {
    std::string_view name;
    std::string_view value; // without its quotes
    size_t begin = 0;       // [begin, end): the whole attribute, name to value
    size_t end = 0;
};

struct Tag {
    std::string_view name;
    bool closing = false;
    size_t nameBegin = 0;
    size_t end = 0; // one past the closing '>' (or the end of the text)
    std::vector<Attribute> attributes;

    const Attribute* find(std::string_view attributeName) const {
        const Attribute* found = nullptr;
        for (const Attribute& a : attributes) {
            if (EqualsIgnoringCase(a.name, attributeName))
                found = &a; // the view takes the last of repeated attributes
        }
        return found;
    }
};

// Reads the attributes from p up to the tag's '>'; returns the position after it.
size_t ReadAttributes(std::string_view s, size_t p, std::vector<Attribute>& attributes) {
    const size_t n = s.size();
    while (true) {
        while (p < n && (IsAsciiSpace(s[p]) || s[p] == '/'))
            ++p;
        if (p >= n)
            return n;
        if (s[p] == '>')
            return p + 1;
        Attribute a;
        a.begin = p;
        while (p < n && !IsAsciiSpace(s[p]) && s[p] != '=' && s[p] != '>' && s[p] != '/')
            ++p;
        if (p == a.begin) { // a lone '=' where a name belongs
            ++p;
            continue;
        }
        a.name = s.substr(a.begin, p - a.begin);
        size_t q = p;
        while (q < n && IsAsciiSpace(s[q]))
            ++q;
        if (q < n && s[q] == '=') {
            ++q;
            while (q < n && IsAsciiSpace(s[q]))
                ++q;
            if (q < n && (s[q] == '"' || s[q] == '\'')) {
                const size_t close = s.find(s[q], q + 1);
                const size_t valueEnd = close == std::string_view::npos ? n : close;
                a.value = s.substr(q + 1, valueEnd - q - 1);
                p = close == std::string_view::npos ? n : close + 1;
            } else {
                const size_t valueBegin = q;
                while (q < n && !IsAsciiSpace(s[q]) && s[q] != '>' &&
                       !(s[q] == '/' && q + 1 < n && s[q + 1] == '>'))
                    ++q;
                a.value = s.substr(valueBegin, q - valueBegin);
                p = q;
            }
        }
        a.end = p;
        attributes.push_back(a);
    }
}

// Calls onTag(const Tag&) for every start and end tag in document order, passing over
// comments, declarations and the content of script and style elements. onTag returns false to
// stop the scan. Each byte is looked at a bounded number of times.
template <typename OnTag> void ScanTags(std::string_view s, OnTag&& onTag) {
    const size_t n = s.size();
    size_t i = 0;
    Tag tag;
    while (i < n) {
        const size_t lt = s.find('<', i);
        if (lt == std::string_view::npos)
            return;
        i = lt + 1;
        if (s.substr(i, 3) == "!--") {
            const size_t e = s.find("-->", i + 3);
            i = e == std::string_view::npos ? n : e + 3;
            continue;
        }
        if (i < n && (s[i] == '!' || s[i] == '?')) {
            const size_t e = s.find('>', i);
            i = e == std::string_view::npos ? n : e + 1;
            continue;
        }
        size_t p = i;
        tag.closing = p < n && s[p] == '/';
        if (tag.closing)
            ++p;
        if (p >= n || !IsAsciiLetter(s[p]))
            continue; // a '<' that starts no tag is text
        tag.nameBegin = p;
        while (p < n && IsAsciiAlphanumeric(s[p]))
            ++p;
        tag.name = s.substr(tag.nameBegin, p - tag.nameBegin);
        tag.attributes.clear();
        tag.end = ReadAttributes(s, p, tag.attributes);
        i = tag.end;
        if (!onTag(static_cast<const Tag&>(tag)))
            return;
        if (!tag.closing &&
            (EqualsIgnoringCase(tag.name, "script") || EqualsIgnoringCase(tag.name, "style"))) {
            const std::string endTag = "</" + std::string(tag.name);
            const size_t e = FindIgnoringCase(s, endTag, i);
            i = e == std::string_view::npos ? n : e;
        }
    }
}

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

PreparedPage ReferencePictures(std::string_view html) {
    PreparedPage page;
    page.html.reserve(html.size() + 256);
    size_t copied = 0;
    const auto replace = [&](size_t begin, size_t end, std::string_view with) {
        page.html.append(html.substr(copied, begin - copied));
        page.html.append(with);
        copied = end;
    };
    ScanTags(html, [&](const Tag& tag) {
        if (tag.closing)
            return true;
        std::string_view addressAttribute;
        if (EqualsIgnoringCase(tag.name, "img")) {
            addressAttribute = "src";
        } else if (EqualsIgnoringCase(tag.name, "body")) {
            addressAttribute = "background";
        } else if (EqualsIgnoringCase(tag.name, "input")) {
            const Attribute* type = tag.find("type");
            if (type == nullptr || !EqualsIgnoringCase(type->value, "image"))
                return true;
            // The view knows no image inputs; as an image it shows the picture and asks for it.
            replace(tag.nameBegin, tag.nameBegin + tag.name.size(), "img");
            addressAttribute = "src";
        } else {
            return true;
        }
        for (const Attribute& a : tag.attributes) {
            if (!EqualsIgnoringCase(a.name, addressAttribute))
                continue;
            const std::string reference = std::string(addressAttribute) + "=\"" +
                                          std::string(kPictureScheme) + ":" +
                                          std::to_string(page.pictureAddresses.size()) + "\"";
            page.pictureAddresses.emplace_back(a.value);
            replace(a.begin, a.end, reference);
        }
        return true;
    });
    page.html.append(html.substr(copied));
    return page;
}

namespace {

// The view's parser: which elements take no children, which are blocks, and where the start
// tags of tables' parts and of paragraphs and list items place their element.
bool IsChildless(std::string_view name) {
    return name == "img" || name == "br" || name == "hr" || name == "meta";
}

bool IsBlock(std::string_view name) {
    static constexpr std::string_view kBlocks[] = {
        "html", "body", "p",  "div",   "h1",    "h2",    "h3",      "h4",         "h5",     "h6",
        "ul",   "ol",   "li", "dl",    "dt",    "dd",    "pre",     "blockquote", "center", "table",
        "tr",   "td",   "th", "thead", "tbody", "tfoot", "caption", "hr"};
    for (const std::string_view block : kBlocks) {
        if (name == block)
            return true;
    }
    return false;
}

bool IsTablePart(std::string_view name) {
    return name == "tr" || name == "td" || name == "th" || name == "thead" || name == "tbody" ||
           name == "tfoot" || name == "caption";
}

// The elements under which the view places a start tag of this name: it closes what lies
// above the nearest of them, or everything when none is open. Empty: no such rule.
std::vector<std::string_view> PlacedUnder(std::string_view name) {
    if (name == "td" || name == "th")
        return {"tr"};
    if (name == "tr")
        return {"table", "thead", "tbody", "tfoot"};
    if (name == "thead" || name == "tbody" || name == "tfoot" || name == "caption")
        return {"table"};
    if (name == "dd")
        return {"dt", "dl"};
    if (name == "dt")
        return {"dl"};
    return {};
}

std::string Lowered(std::string_view name) {
    std::string lowered(name);
    for (char& c : lowered)
        c = LowerAscii(c);
    return lowered;
}

class StructureLimiter {
public:
    explicit StructureLimiter(std::string_view html) : html_(html) {
        out_.reserve(html.size() + html.size() / 64);
    }

    std::string Run() {
        ScanTags(html_, [this](const Tag& tag) {
            const size_t begin = tag.nameBegin - (tag.closing ? 2 : 1);
            if (tag.closing)
                EndTag(Lowered(tag.name), begin, tag.end);
            else
                StartTag(tag, begin);
            return true;
        });
        out_.append(html_.substr(copied_));
        return std::move(out_);
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // Searches for the element a start tag closes go no deeper than this: a page may hold any
    // number of open elements that the view never sees. Not finding one closes nothing, which
    // can only make the nesting look deeper than it is.
    static constexpr size_t kSearchDepth = 2 * kMostNestedElements;
    static constexpr size_t kLongestRepeatedTableTag = 512;

    struct Open {
        std::string name;
        bool kept = true;
        size_t rows = 0;           // of a table
        std::string_view startTag; // of a table, to start its continuation
        size_t table = kNone;      // index of the nearest table at or below this element
    };

    void StartTag(const Tag& tag, size_t begin) {
        const std::string name = Lowered(tag.name);
        const bool selfClosed = tag.end >= 2 && html_[tag.end - 2] == '/';
        const bool childless = IsChildless(name) || selfClosed;

        // Parts of a flattened table are flattened with it; parts outside any table, which the
        // view would gather into a table of its own as slow as it is long, go as well.
        const Open* table = NearestTable();
        const bool partOfFlattened = IsTablePart(name) && (table == nullptr || !table->kept);
        // The closes the tag implies count only if the view sees the tag at all: they are
        // weighed first and made only once the tag is kept.
        const size_t remaining = partOfFlattened ? open_.size() : ImpliedCloseTarget(name);
        size_t depth = keptDepth_;
        size_t tables = keptTables_;
        for (size_t i = remaining; i < open_.size(); ++i) {
            depth -= open_[i].kept;
            tables -= open_[i].kept && open_[i].name == "table";
        }
        const bool kept = !partOfFlattened && (childless || depth < kMostNestedElements) &&
                          !(name == "table" && tables >= kMostNestedTables);
        if (!kept) {
            Remove(begin, tag.end);
        } else {
            while (open_.size() > remaining)
                Pop();
            Open* rowTable = name == "tr" ? NearestTable() : nullptr;
            if (rowTable != nullptr && ++rowTable->rows > kMostRowsPerTable) {
                // The close ends what is open inside the table, as the view does.
                while (&open_.back() != rowTable)
                    Pop();
                Insert(begin, "</table>");
                Insert(begin, rowTable->startTag);
                rowTable->rows = 1;
            }
            if (IsBlock(name))
                pieces_ = 0;
            else
                CountPiece(begin);
        }
        if (childless)
            return;
        Open open{name, kept, 0, {}};
        if (name == "table") {
            // A continuation repeats the table's attributes, unless they are more than any
            // page needs: each copy must cost less than the rows it follows.
            open.startTag = tag.end - begin <= kLongestRepeatedTableTag
                                ? html_.substr(begin, tag.end - begin)
                                : std::string_view("<table>");
        }
        Push(std::move(open));
    }

    void EndTag(const std::string& name, size_t begin, size_t end) {
        const auto count = openCount_.find(name);
        if (count == openCount_.end() || count->second == 0)
            return; // the view passes over an end tag that closes nothing
        while (true) {
            const Open top = Pop();
            if (top.name != name)
                continue;
            if (!top.kept)
                Remove(begin, end);
            else if (!IsBlock(name))
                CountPiece(begin);
            return;
        }
    }

    // How many open elements stay open when a start tag of this name comes, as the view
    // places it.
    size_t ImpliedCloseTarget(const std::string& name) const {
        const size_t size = open_.size();
        if (name == "p") {
            // A paragraph ends the paragraph it would fall into, with what is open inside it.
            for (size_t i = size; i-- > 0 && size - i <= kSearchDepth;) {
                if (IsBlock(open_[i].name))
                    return open_[i].name == "p" ? i : size;
            }
            return size;
        }
        if (name == "li")
            return size > 0 && open_.back().name == "li" ? size - 1 : size;
        if (name == "body")
            return size > 0 && open_.back().name == "head" ? size - 1 : size;
        const std::vector<std::string_view> parents = PlacedUnder(name);
        if (parents.empty())
            return size;
        for (size_t i = size; i-- > 0;) {
            if (size - i > kSearchDepth)
                return size;
            for (const std::string_view parent : parents) {
                if (open_[i].name == parent)
                    return i + 1;
            }
        }
        return 0;
    }

    Open* NearestTable() {
        if (open_.empty() || open_.back().table == kNone)
            return nullptr;
        return &open_[open_.back().table];
    }

    void Push(Open open) {
        open.table = open.name == "table" ? open_.size()
                     : open_.empty()      ? kNone
                                          : open_.back().table;
        ++openCount_[open.name];
        if (open.kept) {
            ++keptDepth_;
            keptTables_ += open.name == "table";
        }
        open_.push_back(std::move(open));
    }

    Open Pop() {
        Open top = std::move(open_.back());
        open_.pop_back();
        --openCount_[top.name];
        if (top.kept) {
            --keptDepth_;
            keptTables_ -= top.name == "table";
            if (IsBlock(top.name))
                pieces_ = 0;
        }
        return top;
    }

    // Every tag of an inline element and every picture starts a new piece of the paragraph.
    void CountPiece(size_t at) {
        if (++pieces_ <= kMostPiecesPerParagraph)
            return;
        // An empty block ends the paragraph's line without a gap; what is open goes on after it.
        Insert(at, "<div></div>");
        pieces_ = 1;
    }

    void Insert(size_t at, std::string_view text) {
        out_.append(html_.substr(copied_, at - copied_));
        out_.append(text);
        copied_ = at;
    }

    void Remove(size_t begin, size_t end) {
        out_.append(html_.substr(copied_, begin - copied_));
        copied_ = end;
    }

    std::string_view html_;
    std::string out_;
    size_t copied_ = 0;
    std::vector<Open> open_;
    std::map<std::string, size_t, std::less<>> openCount_;
    size_t keptDepth_ = 0;
    size_t keptTables_ = 0;
    size_t pieces_ = 0;
};

} // namespace

std::string LimitStructure(std::string_view html) {
    return StructureLimiter(html).Run();
}

DecodedPage DecodePage(std::string_view bytes, std::string_view systemCodeset) {
    DecodedPage decoded;
    PageText text = DecodePageBytes(bytes, systemCodeset);
    if (!text.error.empty()) {
        decoded.error = std::move(text.error);
        return decoded;
    }
    decoded.page = ReferencePictures(text.text);
    decoded.page.html = LimitStructure(decoded.page.html);
    return decoded;
}

std::string SystemCodeset() {
    return nl_langinfo(CODESET);
}

} // namespace varnholt::toolkit
