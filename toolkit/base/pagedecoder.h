// Turns the bytes of a page file into the HTML text the view shows: character-set detection and
// conversion, and the picture references the view later asks the picture handler for.
// Pure functions of their arguments: no widget, no file, no global state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnholt::toolkit {

struct PageText {
    std::string text;  // valid UTF-8
    std::string error; // empty when decoded; otherwise the refusal message for the user
};

// Decodes a page: a UCS-2 byte-order mark refuses it, a UTF-8 mark makes it UTF-8, otherwise
// it starts as ISO-8859-1 and meta elements inside an explicit head switch the character set
// for the text after them. systemCodeset is what the name "ansi" stands for.
PageText DecodePageBytes(std::string_view bytes, std::string_view systemCodeset);

// The URL scheme under which a prepared page names its pictures: "varnholt-picture:<index>",
// the index into PreparedPage::pictureAddresses. Qt's URL handling would otherwise alter
// addresses with spaces, backslashes, "%" or non-ASCII letters before they reach the handler.
inline constexpr std::string_view kPictureScheme = "varnholt-picture";

struct PreparedPage {
    std::string html;                          // UTF-8, ready for QTextDocument::setHtml
    std::vector<std::string> pictureAddresses; // each picture element's address as written
};

// Replaces the address of every picture element (img src, body background, and input of type
// image, which becomes an img) by its own picture reference, so that each element asks for its
// picture once, with its address unchanged.
PreparedPage ReferencePictures(std::string_view html);

struct DecodedPage {
    PreparedPage page;
    std::string error; // as in PageText; the page is empty then
};

// DecodePageBytes followed by ReferencePictures.
DecodedPage DecodePage(std::string_view bytes, std::string_view systemCodeset);

// The character set of the process's locale (LC_CTYPE), which stands for "ansi" on this system.
std::string SystemCodeset();

} // namespace varnholt::toolkit
