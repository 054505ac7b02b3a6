// Every text the toolkit shows the user: the failure messages, in English as the program has
// always given them (and in German the one it did not have), and the captions of its boxes. The one
// message not here is a damaged picture's, which is the image reader's own.
#pragma once

#include <string>
#include <string_view>

namespace varnholt::toolkit::texts {

// Built front to back, as GCC 12 at -O3 falsely reports -Wrestrict for a literal put in front
// of a std::string.
inline std::string UnableToOpenFile(std::string_view address) {
    std::string message("Unable to open file \"");
    message.append(address).append(1, '"');
    return message;
}
inline constexpr std::string_view kUcs2BigEndianRefused =
    "UCS-2BE document encoding not supported!";
inline constexpr std::string_view kUcs2LittleEndianRefused =
    "UCS-2LE document encoding not supported!";
inline constexpr std::string_view kUnknownPictureExtension = "Unknown picture extension";
inline constexpr std::string_view kUnknownPictureFormat = "Unknown picture format";
// The pictures of one page would together take more memory than a page may have.
inline std::string PicturesOverBudget(std::string_view address, long long megabytes) {
    std::string message("Das Bild \"");
    message.append(address)
        .append("\" wird nicht geladen: die Bilder dieser Seite brauchten zusammen mehr als ")
        .append(std::to_string(megabytes))
        .append(" MB Speicher");
    return message;
}
// A page that no simplification would let the view lay out in reasonable time.
inline constexpr std::string_view kPageTooCostly =
    "Die Seite ist zu aufwendig aufgebaut, um sie im Infofenster anzuzeigen";

// The error box: the failure's message, then this, then its two buttons.
inline constexpr std::string_view kErrorBoxButtonsExplained =
    "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
inline constexpr std::string_view kOkCaption = "OK";
inline constexpr std::string_view kAbortCaption = "Abort";

} // namespace varnholt::toolkit::texts
