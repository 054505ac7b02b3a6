// Markup scanning for the page decoder: finds start and end tags and their attributes. Works on
// the raw bytes as well as on the decoded UTF-8 text: every character set that the decoder meets
// before it knows better keeps the markup characters at their ASCII values, and no multi-byte
// character of those sets holds '<', '>', '=' or a quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnholt::toolkit::markup {

inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

inline bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsAsciiAlphanumeric(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
size_t FindIgnoringCase(std::string_view haystack, std::string_view needle, size_t from = 0);
std::string Lowered(std::string_view name);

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
size_t ReadAttributes(std::string_view s, size_t p, std::vector<Attribute>& attributes);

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

} // namespace varnholt::toolkit::markup
