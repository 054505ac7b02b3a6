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

// Limits beyond which LimitStructure flattens a page. The view's layout time grows with the
// square of the nesting depth, exponentially with the nesting of tables, with the square of the
// pieces of text and pictures in one paragraph, and far faster per row in one long table than
// in short ones. Written pages stay well below these limits.
inline constexpr size_t kMostNestedElements = 200;
inline constexpr size_t kMostNestedTables = 6;
inline constexpr size_t kMostRowsPerTable = 200;
inline constexpr size_t kMostPiecesPerParagraph = 200;

// Follows the nesting as the view will build it and flattens what lies beyond the limits: an
// element nested deeper, or a table inside too many tables, loses its start and end tags (and
// such a table its rows' and cells' tags, as have rows and cells outside any table) while its
// content stays; a longer table goes on as a new table with the same attributes; a longer
// paragraph goes on in a new line.
std::string LimitStructure(std::string_view html);

struct DecodedPage {
    PreparedPage page;
    std::string error; // as in PageText; the page is empty then
};

// DecodePageBytes, ReferencePictures and LimitStructure.
DecodedPage DecodePage(std::string_view bytes, std::string_view systemCodeset);

// The character set of the process's locale (LC_CTYPE), which stands for "ansi" on this system.
std::string SystemCodeset();

} // namespace varnholt::toolkit
