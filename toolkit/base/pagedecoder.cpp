/*
 * Chains three steps, each working on the text the one before left, and stops at the first
 * refusal.
 */
#include "toolkit/base/pagedecoder.h"

#include "toolkit/base/texts.h"

namespace varnholt::toolkit {

DecodedPage DecodePage(std::string_view bytes, std::string_view systemCodeset) {
    DecodedPage decoded;
    PageText text = DecodePageBytes(bytes, systemCodeset);
    if (!text.error.empty()) {
        // refusal keeps its default here, EEncodingError.
        decoded.error = std::move(text.error);
        return decoded;
    }
    decoded.page = ReferencePictures(text.text);
    LimitedStructure limited = LimitStructure(decoded.page.html);
    if (limited.tooCostly) {
        // The page was filled above; clearing it keeps a refused page empty.
        decoded.page = {};
        decoded.error = texts::kPageTooCostly;
        decoded.refusal = varnholt::toolkit::TFailureKind::EOutOfResources;
        return decoded;
    }
    decoded.page.html = std::move(limited.html);
    return decoded;
}

} // namespace varnholt::toolkit
