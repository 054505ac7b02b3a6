/*
 * Compares ASCII letters without regard to case and splits the inside of a tag into attributes.
 * The attributes are views into the scanned text and positions in it, so that text must outlive
 * them. Reading stops after the tag's '>' or, where that is missing, at the end of the text.
 */
#include "toolkit/base/pagemarkup.h"

namespace varnholt::toolkit::markup {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

size_t FindIgnoringCase(std::string_view haystack, std::string_view needle, size_t from) {
    // An empty needle is never found, unlike with std::string_view::find.
    if (needle.empty() || haystack.size() < needle.size())
        return std::string_view::npos;
    for (size_t i = from; i + needle.size() <= haystack.size(); ++i) {
        if (EqualsIgnoringCase(haystack.substr(i, needle.size()), needle))
            return i;
    }
    return std::string_view::npos;
}
std::string Lowered(std::string_view name) {
    std::string lowered(name);
    for (char& c : lowered)
        c = LowerAscii(c);
    return lowered;
}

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
            // Without this step the loop would stand still at the '='.
            ++p;
            continue;
        }
        a.name = s.substr(a.begin, p - a.begin);
        // q looks ahead for '=' while p stays at the name's end, so in "a b" the blank belongs to
        // neither attribute.
        size_t q = p;
        while (q < n && IsAsciiSpace(s[q]))
            ++q;
        if (q < n && s[q] == '=') {
            ++q;
            while (q < n && IsAsciiSpace(s[q]))
                ++q;
            if (q < n && (s[q] == '"' || s[q] == '\'')) {
                // A '>' inside quotes does not end the tag; an unclosed quote takes the rest of
                // the text.
                const size_t close = s.find(s[q], q + 1);
                const size_t valueEnd = close == std::string_view::npos ? n : close;
                a.value = s.substr(q + 1, valueEnd - q - 1);
                p = close == std::string_view::npos ? n : close + 1;
            } else {
                const size_t valueBegin = q;
                // A slash ends the value only right before '>': "src=a/b/>" gives "a/b".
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

} // namespace varnholt::toolkit::markup
