// The page catalogue: the main window's page entries and the page file each one opens in the
// information window.
#pragma once

#include <string_view>

namespace varnholt::ui {

class TForm2;

struct CataloguePage {
    std::string_view menuEntry; // the entry's object name in the main window's layout
    std::string_view path;      // relative to the working directory; a backslash separates folders
    // What screen readers call the view while it shows the page, in UTF-8: the entry's words,
    // spelled as today, where the entry keeps its historic spelling.
    std::string_view name;
};

// clang-format off
inline constexpr CataloguePage kPageCatalogue[] = {
    {"MenuItem8",  "infos\\zollrohre.html",   "Zollrohre"},
    {"MenuItem9",  "infos\\wolramelekt.html", "Wolframelektroden"},
    {"MenuItem17", "infos\\9.html",           "Vermessingen"},
    {"MenuItem18", "infos\\8.html",           "Rost-Oberfläche"},
    {"MenuItem10", "infos\\1.html",           "Katzenkopf"},
    {"MenuItem11", "infos\\3.html",           "Handwerksgruß"},
    {"MenuItem12", "infos\\2.html",           "Geheime Künste"},
    {"MenuItem13", "infos\\4.html",           "Feierabend"},
    {"MenuItem14", "infos\\5.html",           "Walz"},
    {"MenuItem15", "infos\\6.html",           "Ohrring"},
    {"MenuItem16", "infos\\7.html",           "Stock im Eisen"},
    {"MenuItem2",  "info.html",                "Info"},
};
// clang-format on

// The page of a menu entry; throws std::out_of_range for an entry not in the catalogue.
std::string_view CataloguePagePath(std::string_view menuEntry);

// Reads the page file anew and shows it in window, which comes to the front, under the page's
// name from the catalogue. Throws Failure when the file cannot be opened, its encoding is
// refused or it is too costly to lay out; window keeps its page then.
void OpenPage(TForm2& window, std::string_view cataloguePath);

} // namespace varnholt::ui
