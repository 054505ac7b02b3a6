// Reading one whole-millimetre entry of a railing job, with the German message to show beside
// the entry when it cannot be used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnholt::calc {

enum class ZeroAllowed { Yes, No };

struct JobEntryReading {
    std::int32_t value = 0;
    std::optional<std::string> message; // set when the entry cannot be used
};

// A whole number of millimetres from 0 (or 1) to 100 000, blanks around it allowed.
JobEntryReading ReadJobEntry(std::string_view text, ZeroAllowed zero);

} // namespace varnholt::calc
