/*
 * Rewrites a page in one forward pass: the tag scan hands over one tag after another, and a shared
 * copy position splits the output into stretches taken over as they are and replacements put
 * between them. Replacements must therefore come in ascending order and must not overlap.
 */
#include "toolkit/base/picturereferences.h"

#include "toolkit/base/pagemarkup.h"

namespace varnholt::toolkit {

using namespace markup;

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
        // An end tag carries no address, and returning true lets the scan go on.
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
            // The index is the list's size before the address joins it, so the first picture
            // becomes src="varnholt-picture:0" and its address is entry 0. Adding the address
            // first would shift every reference by one.
            const std::string reference = std::string(addressAttribute) + "=\"" +
                                          std::string(kPictureScheme) + ":" +
                                          std::to_string(page.pictureAddresses.size()) + "\"";
            page.pictureAddresses.emplace_back(a.value);
            replace(a.begin, a.end, reference);
        }
        return true;
    });
    // The rest after the last replacement; for a page without pictures this is the whole page.
    page.html.append(html.substr(copied));
    return page;
}

} // namespace varnholt::toolkit
