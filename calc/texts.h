// Every text the calculation shows or raises: the German notices and result line, and the
// English failure messages.
#pragma once

#include <string>
#include <string_view>

namespace varnholt::calc::texts {

inline constexpr std::string_view kFieldsEmpty = "Bitte ALLE Felder aufüllen";
inline constexpr std::string_view kSpacingNotSmaller =
    "Der Stababstand mus kleiner sein als das Rahmen Innenmaß";
inline constexpr std::string_view kNoBarCount = "Für diese Maße gibt es keine Stabzahl";
// The result line: count, kResultMiddle, gap, kResultEnd.
inline constexpr std::string_view kResultMiddle = " Stäbe mit einen Abstand von ";
inline constexpr std::string_view kResultEnd = "mm";

inline constexpr std::string_view kDivisionByZero = "Division by zero";
inline constexpr std::string_view kInvalidOperation = "Invalid floating point operation";
// "text" followed by what is wrong with it. Built front to back: GCC 12 at -O3 falsely reports
// -Wrestrict inside std::string for a literal put in front of a string ("\"" + std::string(...)).
inline std::string QuotedWithReason(std::string_view text, std::string_view reason) {
    std::string message;
    message.reserve(text.size() + reason.size() + 2);
    message.append(1, '"').append(text).append(1, '"').append(reason);
    return message;
}
inline std::string InvalidInteger(std::string_view text) {
    return QuotedWithReason(text, " is an invalid integer");
}
inline std::string InvalidFloat(std::string_view text) {
    return QuotedWithReason(text, " is an invalid float");
}

} // namespace varnholt::calc::texts
