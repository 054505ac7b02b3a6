// Pages as people write them that come near the limits of the page decoder's structure pass:
// the view must show each as a plain QTextBrowser would.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace varnholt::testsupport {

inline std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    repeated.reserve(text.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// A price list of the given rows of six columns under a header row.
inline std::string PriceTable(int rows) {
    std::string table = "<table border=1><tr><th>Nr.</th><th>Profil</th><th>Ma\xC3\x9F</th>"
                        "<th>L\xC3\xA4nge</th><th>Gewicht</th><th>Preis</th></tr>\n";
    for (int row = 1; row <= rows; ++row) {
        const std::string n = std::to_string(row);
        table += "<tr><td>" + n + "</td><td>Vierkant</td><td>" + n +
                 " mm</td><td>6000 mm</td><td>" + std::to_string(row % 97) + ",5 kg</td><td>" +
                 std::to_string(row % 53) + ",20 \xE2\x82\xAC</td></tr>\n";
    }
    return table + "</table>";
}

inline std::vector<std::pair<std::string, std::string>> OrdinaryPages() {
    std::string listing = "<pre>";
    for (int line = 1; line <= 120; ++line)
        listing += "<span style=\"color:#a00\">" + std::to_string(line) +
                   "</span> <span style=\"color:#00a\">Stab</span> = <span "
                   "style=\"color:#0a0\">" +
                   std::to_string(line * 7) + "</span>; <span style=\"color:#888\">// mm</span>\n";
    listing += "</pre>";
    return {
        {"a table of 700 rows and 6 columns", "<html><body>" + PriceTable(700) + "</body></html>"},
        {"a price list of 2,000 rows", "<html><body>" + PriceTable(2000) + "</body></html>"},
        {"300 words, each a bold link",
         "<p>" + Repeated("<a href=\"#x\"><b>Stahl</b></a> ", 300) + "</p>"},
        {"a listing of 120 lines with coloured spans", listing},
        {"300 lines of bold and italic",
         "<p>" + Repeated("<b>Rohr</b> und <i>Stab</i><br>", 300) + "</p>"},
    };
}

} // namespace varnholt::testsupport
