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

// Beside an entry of the railing run, its parts and its cutting plan that cannot be used.
inline constexpr std::string_view kEntryEmpty = "Bitte eine Zahl eingeben.";
inline constexpr std::string_view kEntryNotWhole = "Nur ganze Millimeter, ohne Komma oder Einheit.";
inline constexpr std::string_view kEntryNegative = "Darf nicht negativ sein.";
inline constexpr std::string_view kEntryTooLarge = "Zu groß: höchstens 100\u202F000.";
inline constexpr std::string_view kEntryZero = "Muss größer als 0 sein.";
inline constexpr std::string_view kEntryTooSteep =
    "Steiler als 60°: Bitte Steigung und Auftritt prüfen.";
inline constexpr std::string_view kEntryWallTooThick = "Zu dick: Die Wand füllt das Rohr.";
// "Zu kurz: Das längste Teil (4173,0 mm) passt nicht hinein."
inline std::string PieceLongerThanStock(std::string_view length) {
    std::string message("Zu kurz: Das längste Teil (");
    message.append(length).append(" mm) passt nicht hinein.");
    return message;
}

// Why a run whose entries read is not laid out.
inline constexpr std::string_view kRunUnsuitableResult =
    "Für dieses Ergebnis nicht möglich: Stabstärke und Abstand müssen mindestens 1 mm sein.";
inline constexpr std::string_view kRunNoFieldsLength =
    "Kein Feld: Die Länge muss größer als die Pfostenbreite sein.";
inline constexpr std::string_view kRunNoFieldsWidths =
    "Kein Feld: Bitte mindestens eine Feldbreite eingeben.";
inline constexpr std::string_view kRunTooManyFields =
    "Mehr als 50 Felder: Bitte den Pfostenabstand vergrößern oder den Zug teilen.";
inline constexpr std::string_view kRunTooLong =
    "Zu lang: Über die Endpfosten höchstens 100\u202F000 mm.";
inline constexpr std::string_view kRunNarrowerThanBar = "Die Felder wären schmaler als ein Stab.";
inline constexpr std::string_view kRunTooManyBars =
    "Mehr als 500 Stäbe in einem Feld: So viele Stäbe setzt niemand einzeln.";

// Whether a cutting plan has the fewest stock bars: „optimal“, or „höchstens 2 Stangen mehr
// als nötig“ (kPlanAtMost, the count, then the singular or plural ending).
inline constexpr std::string_view kPlanOptimal = "optimal";
inline constexpr std::string_view kPlanAtMost = "höchstens ";
inline constexpr std::string_view kPlanMoreThanNeededOne = " Stange mehr als nötig";
inline constexpr std::string_view kPlanMoreThanNeeded = " Stangen mehr als nötig";

// Profiles and materials as the saw list names them.
inline constexpr std::string_view kProfileSquare = "Vierkant";
inline constexpr std::string_view kProfileRound = "Rund";
inline constexpr std::string_view kProfileFlat = "Flach";
inline constexpr std::string_view kProfileSquareTube = "Vierkantrohr";
inline constexpr std::string_view kProfileRoundTube = "Rundrohr";
inline constexpr std::string_view kMaterialSteel = "Stahl";
inline constexpr std::string_view kMaterialStainless = "Edelstahl";
inline constexpr std::string_view kMaterialAluminium = "Aluminium";
// The pieces of a railing job.
inline constexpr std::string_view kPieceBar = "Stab";
inline constexpr std::string_view kPiecePost = "Pfosten";
inline constexpr std::string_view kPieceTopRail = "Obergurt";
inline constexpr std::string_view kPieceBottomRail = "Untergurt";
inline constexpr std::string_view kPieceHandrail = "Handlauf";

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
