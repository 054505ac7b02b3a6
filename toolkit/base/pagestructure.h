// The structure pass of the page decoder: bounds what the view must lay out before the view
// sees the page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnholt::toolkit {

// Limits beyond which LimitStructure simplifies a page. Each guards against one cost of the
// view's layout; what it costs and where it was measured is told in pagestructure.cpp. Written
// pages stay well below them.
inline constexpr size_t kMostNestedElements = 200;
inline constexpr size_t kMostNestedTables = 6;
inline constexpr size_t kMostCellsPerRow = 50;
inline constexpr size_t kMostCellsPerTable = 13000;
inline constexpr size_t kMostPicturesPerParagraph = 400;
inline constexpr size_t kLongestUnbrokenRun = 300;
// Selectors times the elements they are matched with; a selector that looks at ancestors
// counts once for each of them.
inline constexpr size_t kMostStyleMatches = 2000000;
// Beyond this many elements, or table cells, after the rest is simplified, a page is refused.
inline constexpr size_t kMostElements = 300000;
inline constexpr size_t kMostCellsPerPage = 80000;

struct LimitedStructure {
    std::string html;       // the page as the view gets it; empty when refused
    bool tooCostly = false; // refused: no simplification brings it within the view's means
};

// Follows the nesting as the view will build it and simplifies what lies beyond the limits,
// keeping every word and every boundary between words: an element nested deeper, or a table
// inside too many tables, loses its start and end tags (and such a table its rows' and cells'
// tags, as have rows and cells outside any table) while its content stays, a block or table
// part leaving a blank; a longer table goes on as a new table with the same attributes and,
// when its first row is of header cells only, that row again; a longer row goes on in a new
// row; a paragraph with more pictures goes on in a new line; a longer run of
// characters without a blank gets a zero-width space; style sheets that would be matched too
// often go.
LimitedStructure LimitStructure(std::string_view html);

} // namespace varnholt::toolkit
