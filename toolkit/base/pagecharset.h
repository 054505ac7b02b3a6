// Turns the bytes of a page file into UTF-8 text: character-set detection and conversion.
// Pure functions of their arguments: no widget, no file, no global state.
#pragma once

#include <string>
#include <string_view>

namespace varnholt::toolkit {

struct PageText {
    std::string text;  // valid UTF-8
    std::string error; // empty when decoded; otherwise the refusal message for the user
};

// Decodes a page: a UCS-2 byte-order mark refuses it, a UTF-8 mark makes it UTF-8, otherwise
// it starts as ISO-8859-1 and meta elements inside an explicit head switch the character set
// for the text after them. systemCodeset is what the name "ansi" stands for.
PageText DecodePageBytes(std::string_view bytes, std::string_view systemCodeset);

// The character set of the process's locale (LC_CTYPE), which stands for "ansi" on this system.
std::string SystemCodeset();

} // namespace varnholt::toolkit
