// The user's regional number separators, taken from the locale that governs numbers.
#pragma once

#include <functional>
#include <string>

namespace varnholt::toolkit {

struct NumberSeparators {
    std::string decimal;   // UTF-8, e.g. "," under de_DE
    std::string thousands; // UTF-8, e.g. "." under de_DE
};

// The locale name for numbers: LC_ALL, else LC_NUMERIC, else LANG, the first one set and
// not empty; "C" when none is. lookup reads one environment variable (nullptr when unset).
std::string NumericLocaleName(const std::function<const char*(const char*)>& lookup);

// The separators of the named locale, from Qt's locale tables, so the result neither depends
// on the locales installed on the system nor touches the process's C locale. Unknown names
// give those of "C".
NumberSeparators SeparatorsOfLocale(const std::string& localeName);

// The separators for the current environment.
NumberSeparators ReadNumberSeparators();

} // namespace varnholt::toolkit
