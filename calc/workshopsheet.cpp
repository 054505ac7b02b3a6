/*
 * Turns a mark-out result and the typed entries into a workshop sheet: mark rows, stair figures
 * and a cut list. MakeWorkshopSheet first reads the entries the choices need, then checks them
 * against each other, and returns with the problems before any row is worked out if one was found.
 * Lengths stay exact fractions until a single rounding to tenths by integer square root; floating
 * point serves the angle and the weights. The stock figures rest on comparing squares, so whether
 * a piece fits is never a matter of rounding.
 */
#include "calc/workshopsheet.h"

#include "calc/numberreading.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace varnholt::calc {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Empty text counts as no digits, so a lone minus sign is reported as not whole rather than as
// negative.
bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The horizontal distance x measured from the chosen reference instead of the left post's
// inner edge.
ExactLength Measured(const ExactLength& x, std::int32_t g, const SheetEntries& entries,
                     std::int32_t postWidth) {
    ExactLength measured = x;
    switch (entries.from) {
    case MeasureFrom::LeftPost:
        break;
    case MeasureFrom::RightPost:
        // From the right post the distance is G − x, so marks count down as the bar number rises.
        measured = {g * x.denominator - x.numerator, x.denominator};
        break;
    case MeasureFrom::Middle:
        // Distances from the middle are signed, negative to its left, and return here because no
        // post edge applies to them.
        return {2 * x.numerator - g * x.denominator, 2 * x.denominator};
    }
    switch (entries.edge) {
    case ReferenceEdge::Inner:
        return measured;
    case ReferenceEdge::Centre:
        // Half a post width may end in a half millimetre, so the denominator is doubled to stay
        // whole.
        return {2 * measured.numerator + postWidth * measured.denominator,
                2 * measured.denominator};
    case ReferenceEdge::Outer:
        return {measured.numerator + postWidth * measured.denominator, measured.denominator};
    }
    return measured;
}

// Collects the readings of the entries the choices need, and their problems in field order.
class Readings {
public:
    // Failed readings give 0 and a recorded problem, so the caller can go on and collect the
    // problems of later entries in one pass.
    std::int32_t Read(SheetField field, const std::string& text, std::int32_t largest) {
        const EntryReading reading = ReadEntry(text, largest);
        if (reading.problem) {
            problems.push_back({field, *reading.problem});
        }
        return reading.value;
    }
    // A value that must not be 0, once it has been read without a problem.
    std::int32_t ReadPositive(SheetField field, const std::string& text, std::int32_t largest) {
        // An unchanged problem count means this reading succeeded; otherwise its 0 would earn a
        // second message for the same entry.
        const std::size_t before = problems.size();
        const std::int32_t value = Read(field, text, largest);
        if (problems.size() == before && value == 0) {
            problems.push_back({field, EntryProblem::Zero});
        }
        return value;
    }
    // Also true for a field that was never read, which lets a level railing pass the slope checks.
    bool Fine(SheetField field) const {
        for (const SheetProblem& problem : problems) {
            if (problem.field == field) {
                return false;
            }
        }
        return true;
    }
    void Add(SheetField field, EntryProblem problem) { problems.push_back({field, problem}); }

    std::vector<SheetProblem> problems;
};

double CrossSection(Profile profile, std::int32_t s, std::int32_t flatThickness) {
    switch (profile) {
    case Profile::Square:
        // The conversion comes before the product, as 100 000² does not fit in 32 bits.
        return static_cast<double>(s) * s;
    case Profile::Round:
        return std::numbers::pi * s * s / 4.0;
    case Profile::Flat:
        return static_cast<double>(s) * flatThickness;
    }
    return 0.0;
}

} // namespace

// The order of the checks picks the message: blank text is empty, "-5" negative, "12,5" or "+5"
// not whole. Blanks are trimmed at the ends only, so "1 000" is not whole either.
EntryReading ReadEntry(std::string_view text, std::int32_t largest) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return {0, EntryProblem::Empty};
    }
    if (text.front() == '-' && AllDigits(text.substr(1))) {
        return {0, EntryProblem::Negative};
    }
    if (!AllDigits(text)) {
        return {0, EntryProblem::NotWhole};
    }
    // Leading zeros must not count towards the nine digits. One digit is kept, so "000" reads as
    // 0.
    while (text.size() > 1 && text.front() == '0') {
        text.remove_prefix(1);
    }
    // Nine digits stay below 2^31, whatever they are.
    if (text.size() > 9) {
        return {0, EntryProblem::TooLarge};
    }
    std::int32_t value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    if (value > largest) {
        return {0, EntryProblem::TooLarge};
    }
    return {value, std::nullopt};
}

// Returns the root rounded down, found one binary digit at a time from the highest power of four
// not above value. For 10 the bit starts at 4: the remainder becomes 6 and root 4; at bit 1, 6 ≥ 5
// leaves 1 and root becomes 2 + 1 = 3.
UInt128 IntegerSquareRoot(UInt128 value) {
    UInt128 root = 0;
    UInt128 bit = UInt128{1} << 126;
    while (bit > value) {
        bit >>= 2;
    }
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

// With v = 10·|numerator|, m = denominator·going and d = rise² + going², the tenths are
// v·√d/m, rounded: floor((2v·√d + m) / 2m). As m is whole, the floor of 2v·√d, that is the
// integer square root of 4v²·d, may stand in for 2v·√d, and no root is ever inexact.
Int128 TenthsAlongRail(Int128 numerator, Int128 denominator, std::int32_t rise,
                       std::int32_t going) {
    // Working on the magnitude rounds halves away from zero on both sides, so marks either side of
    // the middle mirror each other.
    const bool negative = numerator < 0;
    const UInt128 v = static_cast<UInt128>(negative ? -numerator : numerator) * 10;
    const UInt128 m = static_cast<UInt128>(denominator) * static_cast<UInt128>(going);
    const UInt128 d = static_cast<UInt128>(static_cast<std::int64_t>(rise) * rise) +
                      static_cast<UInt128>(static_cast<std::int64_t>(going) * going);
    // For 290 mm on a stair of 170/290, v is 2900, m 290 and d 113 000; twice is 1 949 697, and (1
    // 949 697 + 290)/580 gives 3362, that is 336.2 mm. With rise 0 and going 1 the root is exact
    // and this is plain rounding.
    const UInt128 twice = IntegerSquareRoot(4 * v * v * d);
    const auto tenths = static_cast<Int128>((twice + m) / (2 * m));
    return negative ? -tenths : tenths;
}

// Groups only the leading run of digits after an optional sign; a decimal part is copied
// unchanged. Numbers of up to four digits stay ungrouped.
std::string GroupSheetDigits(std::string_view number) {
    // U+202F: as thin as a thin space, and a number never breaks across lines.
    constexpr std::string_view kNarrowSpace = "\xE2\x80\xAF";
    const std::size_t first = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    std::size_t end = first;
    while (end < number.size() && number[end] >= '0' && number[end] <= '9') {
        ++end;
    }
    const std::size_t digits = end - first;
    if (digits < 5) {
        return std::string(number);
    }
    std::string grouped(number.substr(0, first));
    for (std::size_t i = 0; i < digits; ++i) {
        // Counts from the right: in 12345 three digits remain at i = 2, so the space goes before
        // the 3.
        if (i > 0 && (digits - i) % 3 == 0) {
            grouped += kNarrowSpace;
        }
        grouped += number[first + i];
    }
    grouped += number.substr(end);
    return grouped;
}

std::string FormatSheetTenths(Int128 tenths, std::string_view decimalSeparator) {
    return GroupSheetDigits(FormatTenths(tenths, 10, decimalSeparator));
}

std::string FormatSheetWhole(std::int64_t value) {
    return GroupSheetDigits(std::to_string(value));
}

namespace {

// (p − r·√d)/q in tenths, rounded once with an exact half upwards, for a positive value, r ≥ 0,
// q > 0 and 400·r²·d below 2^127. With X = 20p + q − 20r·√d the tenths are floor(X / 2q), and
// as 2q is whole, floor(X) = 20p + q − ceil(20r·√d) may stand in for X.
Int128 TenthsOfDifference(Int128 p, Int128 r, UInt128 d, Int128 q) {
    const UInt128 square = UInt128{400} * static_cast<UInt128>(r) * static_cast<UInt128>(r) * d;
    UInt128 root = IntegerSquareRoot(square);
    // The root is rounded up because it is subtracted. With p = 10, r = 1, d = 2 and q = 1 the
    // square is 800 and the root 29, so (200 + 1 − 29)/2 gives 86 tenths for 8.586.
    if (root * root < square) {
        ++root;
    }
    return (20 * p + q - static_cast<Int128>(root)) / (2 * q);
}

UInt128 SlopeSquare(const NestedCut& cut) {
    return static_cast<UInt128>(static_cast<std::int64_t>(cut.rise) * cut.rise) +
           static_cast<UInt128>(static_cast<std::int64_t>(cut.going) * cut.going);
}

// L·b − S·h − n·H·b: what is left of the stock after the wedge and n pieces, times b, before
// any kerf.
Int128 RoomAfter(const NestedCut& cut, std::int32_t stockLength, std::int64_t pieces) {
    // The factor b clears the denominator of the wedge S·h/b, so the room stays a whole number. It
    // turns negative when the pieces are too long for the stock.
    return Int128{stockLength} * cut.going - Int128{cut.width} * cut.rise -
           Int128{pieces} * cut.height * cut.going;
}

// Whether p ≥ r·√d, for r ≥ 0, decided on squares.
bool AtLeastRootTimes(Int128 p, Int128 r, UInt128 d) {
    // The sign of p is tested first, since squaring would make a negative room look like a large
    // one.
    return p >= 0 && static_cast<UInt128>(r) * static_cast<UInt128>(r) * d <=
                         static_cast<UInt128>(p) * static_cast<UInt128>(p);
}

bool Fits(const NestedCut& cut, std::int32_t stockLength, std::int64_t pieces) {
    // Pieces need a kerf only between them, hence pieces − 1. A slanted kerf takes K·√d/b along
    // the stock, which times b is K·√d. The count must be at least 1 to keep that factor from
    // going negative.
    return AtLeastRootTimes(RoomAfter(cut, stockLength, pieces), Int128{pieces - 1} * cut.kerf,
                            SlopeSquare(cut));
}

} // namespace

Int128 StockOffcut(const NestedCut& cut, std::int32_t stockLength, std::int64_t pieces) {
    const Int128 room = RoomAfter(cut, stockLength, pieces);
    // Here each piece has its own kerf, as the last one must also be cut off the offcut. Level,
    // with H = 1000, kerf 3 and L = 2004, two pieces fit (4 ≥ 3) but the two kerfs take 6, so the
    // offcut is 0.
    const Int128 kerfs = Int128{pieces} * cut.kerf;
    const UInt128 d = SlopeSquare(cut);
    // Nothing is left where the last cut reaches past the end of the shorter edge.
    if (room <= 0 || static_cast<UInt128>(room) * static_cast<UInt128>(room) <=
                         static_cast<UInt128>(kerfs) * static_cast<UInt128>(kerfs) * d) {
        return 0;
    }
    return TenthsOfDifference(room, kerfs, d, cut.going);
}

StockUse PiecesFromStock(const NestedCut& cut, std::int32_t stockLength) {
    // The count is at most L/H; fitting is monotone in it.
    std::int64_t low = 0;
    // The height must not be 0; MakeWorkshopSheet calls this only once the height has been read
    // without a problem.
    std::int64_t high = stockLength / cut.height;
    while (low < high) {
        // Rounding the middle up makes low = 0, high = 1 test 1; rounding down would test 0 and
        // loop forever. It also means a count of 0 is never tested, and 0 comes back when not even
        // one piece fits.
        const std::int64_t middle = low + (high - low + 1) / 2;
        if (Fits(cut, stockLength, middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return {low, low > 0 ? StockOffcut(cut, stockLength, low) : 0};
}

bool WorkshopExtrasApply(const MarkOutDimensions& dimensions) {
    return dimensions.barCount >= 1 && dimensions.barCount <= kMostListedBars &&
           dimensions.s >= 0 && dimensions.s <= kLargestSheetMillimetres && dimensions.g >= 1 &&
           dimensions.g <= kLargestSheetMillimetres;
}

WorkshopSheet MakeWorkshopSheet(const MarkOutDimensions& dimensions, const SheetEntries& entries) {
    // Plain names rather than a structured binding: the lambdas below capture them.
    const std::int32_t s = dimensions.s;
    const std::int32_t g = dimensions.g;
    const std::int64_t n = dimensions.barCount;
    // A stair and a cut list are worked out only for a listed result of workshop size.
    const bool extras = WorkshopExtrasApply(dimensions);
    const bool stair = entries.stair && extras;
    const bool cutList = entries.cutList && extras;
    Readings readings;

    std::int32_t postWidth = 0;
    if (entries.from != MeasureFrom::Middle && entries.edge != ReferenceEdge::Inner) {
        // The post width is read only where it enters the distances, so unusable text there does
        // not block a sheet measured from an inner edge or the middle.
        postWidth =
            readings.Read(SheetField::PostWidth, entries.postWidth, kLargestSheetMillimetres);
        if (readings.Fine(SheetField::PostWidth) && postWidth > g) {
            readings.Add(SheetField::PostWidth, EntryProblem::PostWiderThanG);
        }
    }
    // A level railing is a stair without rise: its going divides out.
    std::int32_t rise = 0;
    std::int32_t going = 1;
    if (stair) {
        rise = readings.Read(SheetField::Rise, entries.rise, kLargestSheetMillimetres);
        going = readings.ReadPositive(SheetField::Going, entries.going, kLargestSheetMillimetres);
        // tan 60° = √3: steeper when h² > 3b².
        if (readings.Fine(SheetField::Rise) && readings.Fine(SheetField::Going) &&
            static_cast<std::int64_t>(rise) * rise > 3 * static_cast<std::int64_t>(going) * going) {
            readings.Add(SheetField::Rise, EntryProblem::TooSteep);
        }
    }
    std::int32_t height = 0;
    std::int32_t fields = 0;
    std::int32_t flatThickness = 0;
    std::int32_t stockLength = 0;
    std::int32_t kerf = 0;
    if (cutList) {
        height =
            readings.ReadPositive(SheetField::Height, entries.height, kLargestSheetMillimetres);
        fields = readings.ReadPositive(SheetField::Fields, entries.fields, kMostFields);
        if (entries.profile == Profile::Flat) {
            flatThickness = readings.ReadPositive(SheetField::FlatThickness, entries.flatThickness,
                                                  kLargestSheetMillimetres);
        }
        stockLength = readings.ReadPositive(SheetField::StockLength, entries.stockLength,
                                            kLargestSheetMillimetres);
        // Shearing and punching leave no kerf.
        kerf = readings.Read(SheetField::Kerf, entries.kerf, kLargestSheetMillimetres);
    }

    WorkshopSheet sheet;
    // The values are stored before the problems are checked, so a refused sheet carries them too.
    // A level sheet shows going 0, although the sums use 1.
    sheet.values = {postWidth, rise,          stair ? going : 0, height,
                    fields,    flatThickness, stockLength,       kerf};
    const bool slopeKnown = readings.Fine(SheetField::Rise) && readings.Fine(SheetField::Going);
    const NestedCut piece{height, s, rise, going, kerf};
    // H + S·h/b over the denominator b.
    const Int128 overPoints = Int128{height} * going + Int128{s} * rise;
    StockUse stockUse;
    // Runs before the return for problems, so a piece too long for the stock is reported together
    // with, say, an unusable field count. It needs just the entries named here to be fine.
    if (cutList && slopeKnown && readings.Fine(SheetField::Height) &&
        readings.Fine(SheetField::StockLength) && readings.Fine(SheetField::Kerf)) {
        stockUse = PiecesFromStock(piece, stockLength);
        if (stockUse.pieces == 0) {
            readings.Add(SheetField::StockLength, EntryProblem::LongerThanStock);
            // Passing slope 0/1 only divides and rounds, as this length is already measured along
            // the piece. It is set here so that a refused sheet still has the length that did not
            // fit.
            sheet.overPoints = TenthsAlongRail(overPoints, going, 0, 1);
        }
    }
    if (!readings.problems.empty()) {
        // A late finding such as a too short stock was appended after the kerf's, so the order is
        // restored here. Each field has at most one problem, so ties cannot arise.
        std::sort(readings.problems.begin(), readings.problems.end(),
                  [](const SheetProblem& x, const SheetProblem& y) { return x.field < y.field; });
        sheet.problems = std::move(readings.problems);
        return sheet;
    }

    // Rows depend on the bar count alone; dimensions outside the workshop limits still get them,
    // measured level.
    if (n >= 1 && n <= kMostListedBars) {
        sheet.rows.reserve(static_cast<std::size_t>(n));
        const auto along = [&](const ExactLength& x) {
            // The reference is changed on the exact fraction, so each mark is rounded once and
            // errors do not add up.
            const ExactLength measured = Measured(x, g, entries, postWidth);
            return TenthsAlongRail(measured.numerator, measured.denominator, rise, going);
        };
        for (std::int64_t bar = 1; bar <= n; ++bar) {
            const BarMarks marks = MarkBar(s, g, n, bar);
            sheet.rows.push_back({bar, along(marks.left), along(marks.centre), along(marks.right)});
        }
    }
    // Tests the rise rather than the choice, so a stair entered with rise 0 is treated as level
    // and gets no stair figures.
    if (rise > 0) {
        const ExactLength gap = MarkOutGap(s, g, n);
        const ExactLength pitch = MarkOutPitch(s, g, n);
        sheet.stair = StairFigures{
            std::atan2(static_cast<double>(rise), static_cast<double>(going)) * 180.0 /
                std::numbers::pi,
            TenthsAlongRail(g, 1, rise, going),
            TenthsAlongRail(s, 1, rise, going),
            TenthsAlongRail(gap.numerator, gap.denominator, rise, going),
            TenthsAlongRail(pitch.numerator, pitch.denominator, rise, going),
        };
    }
    if (cutList) {
        CutFigures cut;
        cut.edgeLength = Int128{height} * 10;
        cut.overPoints = TenthsAlongRail(overPoints, going, 0, 1);
        cut.sawAngleDegrees = sheet.stair ? sheet.stair->angleDegrees : 0.0;
        cut.barsInAllFields = n * fields;
        // Multiplied before rounding: 100 pieces of 292 040/290 mm give 100 703.4 mm, where the
        // rounded 1007.0 would give 100 700.0.
        cut.totalLength = TenthsAlongRail(overPoints * cut.barsInAllFields, going, 0, 1);
        cut.piecesPerStock = stockUse.pieces;
        // Rounds up: 23 bars at 5 per stock need (23 + 4)/5 = 5. pieces is at least 1, since 0 was
        // already returned as a problem.
        cut.stockBars = (cut.barsInAllFields + stockUse.pieces - 1) / stockUse.pieces;
        // Fewer bars than one stock holds leave no full stock, so its offcut stays unset.
        if (cut.barsInAllFields >= stockUse.pieces) {
            cut.offcutOfFullStock = stockUse.offcut;
        }
        // The last stock gets the remainder, 23 − 4·5 = 3 in that example; 25 bars leave it a full
        // 5 rather than 0.
        cut.offcutOfLastStock = StockOffcut(
            piece, stockLength, cut.barsInAllFields - (cut.stockBars - 1) * stockUse.pieces);
        const double section = CrossSection(entries.profile, s, flatThickness);
        // Uses the edge length H, not the length over the points: with parallel end cuts, what one
        // end gains the other loses, so the volume is section times H.
        cut.barsKilograms = static_cast<double>(cut.barsInAllFields) * section * height *
                            kSteelKilogramsPerCubicMillimetre;
        cut.stockKilograms = static_cast<double>(cut.stockBars) * section * stockLength *
                             kSteelKilogramsPerCubicMillimetre;
        sheet.cut = cut;
    }
    return sheet;
}

} // namespace varnholt::calc
