// The picture references of a decoded page: each picture element's address is replaced by a
// reference of its own, which the view later asks the picture handler for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnholt::toolkit {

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

} // namespace varnholt::toolkit
