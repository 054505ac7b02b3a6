// The workshop sheet of a result: the mark-out list measured from a chosen post and edge, or
// from the middle of the field, along the sloped rail of a stair, and the cut list with the
// stock to order, cut nested on a stair. Every length comes from the whole-millimetre entries
// exactly and is rounded once to a tenth, also where a square root is involved.
#pragma once

#include "calc/int128.h"
#include "calc/markout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::calc {

// No entered length is larger: 100 m is beyond any railing, and the bound keeps every exact
// intermediate far inside 128 bits.
inline constexpr std::int32_t kLargestSheetMillimetres = 100000;
inline constexpr std::int32_t kMostFields = 1000;

enum class MeasureFrom { LeftPost, RightPost, Middle };
enum class ReferenceEdge { Inner, Centre, Outer }; // of the post; not used from the middle
enum class Profile { Square, Round, Flat };

// The sheet's entries as typed (UTF-8). Only those the choices need are read: P for the
// centre line or outer edge, rise and going for a stair, the rest for the cut list, T for a
// flat bar.
struct SheetEntries {
    MeasureFrom from = MeasureFrom::LeftPost;
    ReferenceEdge edge = ReferenceEdge::Inner;
    std::string postWidth;
    bool stair = false;
    std::string rise;
    std::string going;
    bool cutList = false;
    std::string height;
    std::string fields = "1";
    Profile profile = Profile::Square;
    std::string flatThickness;
    std::string stockLength = "6000";
    std::string kerf = "2";
};

enum class SheetField { PostWidth, Rise, Going, Height, Fields, FlatThickness, StockLength, Kerf };

// What is wrong with one entry.
enum class EntryProblem {
    Empty,           // nothing but blanks
    NotWhole,        // anything but digits (with blanks around them)
    Negative,        // a "-" before the digits
    TooLarge,        // beyond kLargestSheetMillimetres, or kMostFields fields
    Zero,            // 0 where a going, a height, a thickness, a count or a stock length is needed
    TooSteep,        // a rise more than √3 times the going: steeper than 60°
    PostWiderThanG,  // P > G
    LongerThanStock, // not even one bar fits in the stock length
};

struct SheetProblem {
    SheetField field;
    EntryProblem problem;
    friend bool operator==(const SheetProblem&, const SheetProblem&) = default;
};

// One bar's marks in tenths of a millimetre, signed: from the middle, left of it is negative.
struct SheetRow {
    std::int64_t bar = 0;
    Int128 left = 0;
    Int128 centre = 0;
    Int128 right = 0;
};

// Along the sloped rail, in tenths of a millimetre.
struct StairFigures {
    double angleDegrees = 0.0;
    Int128 innerLength = 0; // G
    Int128 footprint = 0;   // S
    Int128 gap = 0;
    Int128 pitch = 0;
};

// Between parallel rails at the angle α of the stair a vertical bar is a parallelogram: both
// edges are H long, both ends cut parallel at α from square, and it reaches S·tan α further
// over its points. On a level railing both lengths are H.
struct CutFigures {
    Int128 edgeLength = 0;        // tenths: H
    Int128 overPoints = 0;        // tenths: H + S·h/b, what a bar takes up on the saw
    double sawAngleDegrees = 0.0; // α, 0 on a level railing
    std::int64_t barsInAllFields = 0;
    Int128 totalLength = 0; // tenths: every bar over its points
    std::int64_t piecesPerStock = 0;
    std::int64_t stockBars = 0;
    // Tenths, of a stock bar that gives piecesPerStock pieces; only when at least one does.
    std::optional<Int128> offcutOfFullStock;
    Int128 offcutOfLastStock = 0; // tenths, of the last stock bar, which may give fewer
    double barsKilograms = 0.0;
    double stockKilograms = 0.0;
};

// Every entry as it was read, in whole millimetres (fields: a count); 0 where the choices
// leave an entry out or it could not be read.
struct SheetValues {
    std::int32_t postWidth = 0;
    std::int32_t rise = 0;
    std::int32_t going = 0;
    std::int32_t height = 0;
    std::int32_t fields = 0;
    std::int32_t flatThickness = 0;
    std::int32_t stockLength = 0;
    std::int32_t kerf = 0;
    friend bool operator==(const SheetValues&, const SheetValues&) = default;
};

struct WorkshopSheet {
    SheetValues values;
    std::vector<SheetProblem> problems; // in field order; when not empty, only values and
                                        // overPoints are set besides
    Int128 overPoints = 0;              // tenths, with LongerThanStock: the bar that does not fit
    std::vector<SheetRow> rows;         // one per bar when the list has rows
    std::optional<StairFigures> stair;  // with a rise above 0
    std::optional<CutFigures> cut;
};

// One bar to be cut from stock: its edge length H, its width S in the railing plane, the
// slope rise/going of the rails it stands between (rise 0 for a level railing), and the saw's
// kerf measured square to the blade. On a stair the bars are cut nested with the saw left at
// α, each cut parting two pieces; the first cut leaves a wedge S·h/b at the stock's square
// start, and the kerf takes k·√(h² + b²)/b along the bar. So n pieces fit in a stock length L
// when S·h/b + n·H + (n − 1)·k·√(h² + b²)/b ≤ L; level, when n·H + (n − 1)·k ≤ L. The first
// cut's kerf falls inside the wedge and the last cut's may run off the end of the stock, so only
// the n − 1 cuts between pieces cost length, as on a level railing, to which a rise of 0 comes
// down.
struct NestedCut {
    std::int32_t height = 1; // 1 to kLargestSheetMillimetres
    std::int32_t width = 0;  // 0 to kLargestSheetMillimetres
    std::int32_t rise = 0;   // 0 to kLargestSheetMillimetres
    std::int32_t going = 1;  // 1 to kLargestSheetMillimetres
    std::int32_t kerf = 0;   // 0 to kLargestSheetMillimetres
};

struct StockUse {
    std::int64_t pieces = 0; // 0: not even one fits
    Int128 offcut = 0;       // tenths
};

// The most pieces of cut that fit in stockLength (1 to kLargestSheetMillimetres), and what is
// left after them, as StockOffcut gives it.
StockUse PiecesFromStock(const NestedCut& cut, std::int32_t stockLength);

// What is left of stockLength after pieces pieces (that fit) and the cut that parts the last
// off, in tenths, measured at the offcut's shorter edge: L − S·h/b − n·H − n·k·√(h² + b²)/b,
// and 0 where the last cut runs off the end.
Int128 StockOffcut(const NestedCut& cut, std::int32_t stockLength, std::int64_t pieces);

// Steel, 7,85 kg/dm³.
inline constexpr double kSteelKilogramsPerCubicMillimetre = 7.85e-6;

// Whether a stair and a cut list can be worked out for the result: a list with rows, bars no
// thicker and fields no wider than kLargestSheetMillimetres, S ≥ 0.
bool WorkshopExtrasApply(const MarkOutDimensions& dimensions);

// A stair and a cut list are left out for a result WorkshopExtrasApply refuses.
WorkshopSheet MakeWorkshopSheet(const MarkOutDimensions& dimensions, const SheetEntries& entries);

// A whole number of millimetres (or a count) from 0 to largest, with blanks around it allowed.
struct EntryReading {
    std::int32_t value = 0;
    std::optional<EntryProblem> problem;
};
EntryReading ReadEntry(std::string_view text, std::int32_t largest);

// The largest whole number whose square is at most value.
UInt128 IntegerSquareRoot(UInt128 value);

// numerator/denominator · √(rise² + going²)/going, the length along the rail of a horizontal
// length, in tenths rounded once, an exact half away from zero. denominator > 0, going > 0,
// and 400·numerator²·(rise² + going²) below 2^127.
Int128 TenthsAlongRail(Int128 numerator, Int128 denominator, std::int32_t rise, std::int32_t going);

// tenths / 10 as FormatTenths writes it, the whole part of five digits and more grouped in
// threes with a narrow no-break space: "29 854,0".
std::string FormatSheetTenths(Int128 tenths, std::string_view decimalSeparator);

// A whole number as the sheet writes it, grouped like FormatSheetTenths: "100 000".
std::string FormatSheetWhole(std::int64_t value);

// number (digits, maybe a sign before and a fraction after) with its leading digits grouped
// when there are five or more.
std::string GroupSheetDigits(std::string_view number);

} // namespace varnholt::calc
