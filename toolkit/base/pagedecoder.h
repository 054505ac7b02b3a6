// Turns the bytes of a page file into the HTML text the view shows: the character set, the
// picture references and the bounds on the page's structure, one after the other.
#pragma once

#include "toolkit/base/failurekind.h"
#include "toolkit/base/pagecharset.h"
#include "toolkit/base/pagestructure.h"
#include "toolkit/base/picturereferences.h"

namespace varnholt::toolkit {

struct DecodedPage {
    PreparedPage page;
    std::string error; // the message for the user when the page is refused; the page is empty then
    varnholt::toolkit::TFailureKind refusal = varnholt::toolkit::TFailureKind::EEncodingError;
};

// DecodePageBytes, ReferencePictures and LimitStructure.
DecodedPage DecodePage(std::string_view bytes, std::string_view systemCodeset);

} // namespace varnholt::toolkit
