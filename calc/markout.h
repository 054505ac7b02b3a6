// The mark-out list of a result: where each bar stands, measured from the inner edge of the
// left post, computed exactly from the whole-millimetre dimensions and the bar count.
#pragma once

#include "calc/int128.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::calc {

// Counts above this get the summary only: nobody marks out more bars one by one, and a table
// of millions of rows would only stall the window that shows it.
inline constexpr std::int64_t kMostListedBars = 500;

// The dimensions of a result: S, A and G as read from the fields, and the bar count shown.
struct MarkOutDimensions {
    std::int32_t s = 0;
    std::int32_t a = 0;
    std::int32_t g = 0;
    std::int64_t barCount = 0;
};

// A length in millimetres, exactly numerator / denominator; denominator > 0.
struct ExactLength {
    Int128 numerator = 0;
    Int128 denominator = 1;
};

struct BarMarks {
    ExactLength left;
    ExactLength centre;
    ExactLength right;
};

// The gap of barCount bars, (G - S*n) / (n + 1), as the result line shows it. barCount != -1.
ExactLength MarkOutGap(std::int32_t s, std::int32_t g, std::int64_t barCount);

// The pitch from one bar's left edge to the next one's: gap + S = (G + S) / (n + 1).
ExactLength MarkOutPitch(std::int32_t s, std::int32_t g, std::int64_t barCount);

// The edges and centre of bar number bar (1 to barCount), each one exact, so that a position
// never carries the rounding of the positions before it.
BarMarks MarkBar(std::int32_t s, std::int32_t g, std::int64_t barCount, std::int64_t bar);

// Why a list has no rows.
enum class MarkOutRows {
    Listed,  // one row per bar
    TooMany, // more than kMostListedBars bars
    NoBars,  // fewer than one bar (only with negative dimensions pasted into the fields)
};

// One row of the list in text form, millimetres with one decimal.
struct MarkOutRow {
    std::string bar;
    std::string left;
    std::string centre;
    std::string right;
};

// The whole list in text form: numbers as the result line writes them, each rounded once on
// its exact value to the nearest tenth, an exact half away from zero.
struct MarkOutList {
    std::string s;
    std::string a;
    std::string g;
    std::string barCount;
    std::string gap;
    std::string pitch;
    MarkOutRows kind = MarkOutRows::Listed;
    std::vector<MarkOutRow> rows; // empty unless kind is Listed
};

// decimalSeparator: the user's regional decimal separator (UTF-8). dimensions.barCount != -1,
// which no result has.
MarkOutList MarkOut(const MarkOutDimensions& dimensions, std::string_view decimalSeparator);

} // namespace varnholt::calc
