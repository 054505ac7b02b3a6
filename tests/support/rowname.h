// GoogleTest accepts only letters, digits and underscores in the names of parameterised rows.
#pragma once

#include <cctype>
#include <string>

namespace varnholt::testsupport {

inline std::string RowName(std::string name) {
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

} // namespace varnholt::testsupport
