// The workshop sheet of a result: the mark-out list measured from a chosen post and edge, or
// from the middle of the field, along the sloped rail of a stair, and the cut list with the
// stock to order. Every length comes from the whole-millimetre entries exactly and is rounded
// once to a tenth, also where a square root is involved.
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
    Empty,             // nothing but blanks
    NotWhole,          // anything but digits (with blanks around them)
    Negative,          // a "-" before the digits
    TooLarge,          // beyond kLargestSheetMillimetres, or kMostFields fields
    Zero,              // 0 where a going, a thickness, a count, a stock length or a kerf is needed
    TooSteep,          // a rise more than √3 times the going: steeper than 60°
    PostWiderThanG,    // P > G
    ShortSideVanishes, // H ≤ (S/2)·h/b: the short side of the cut would be nothing
    LongerThanStock,   // not even one bar fits in the stock length
    ResultTooLarge,    // a stair or a cut list for a result that WorkshopExtrasApply refuses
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

struct CutFigures {
    Int128 shortSide = 0; // tenths; both sides are H on a level railing
    Int128 longSide = 0;
    std::int64_t barsInAllFields = 0;
    Int128 totalLength = 0; // tenths: every bar at its long side
    std::int64_t piecesPerStock = 0;
    std::int64_t stockBars = 0;
    Int128 offcutOfFullStock = 0; // tenths, of a stock bar that gives piecesPerStock pieces
    Int128 offcutOfLastStock = 0; // tenths, of the last stock bar, which may give fewer
    double barsKilograms = 0.0;
    double stockKilograms = 0.0;
};

struct WorkshopSheet {
    std::vector<SheetProblem> problems; // in field order; when not empty, nothing else is set
    std::vector<SheetRow> rows;         // one per bar when the list has rows
    std::optional<StairFigures> stair;  // with a rise above 0
    std::optional<CutFigures> cut;
};

// Steel, 7,85 kg/dm³.
inline constexpr double kSteelKilogramsPerCubicMillimetre = 7.85e-6;

// Whether a stair and a cut list can be worked out for the result: a list with rows, bars no
// thicker and fields no wider than kLargestSheetMillimetres, S ≥ 0.
bool WorkshopExtrasApply(const MarkOutDimensions& dimensions);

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

// tenths / 10 as FormatTenths writes it.
std::string FormatSheetTenths(Int128 tenths, std::string_view decimalSeparator);

} // namespace varnholt::calc
