/*
 * Lays out a railing run: the fields between the posts, the number of bars in each with their gap
 * and pitch, and the post axes. MakeRun reads the entries through RunReadings and stops with the
 * problems if there are any. It then places the fields by equal division or from given widths, and
 * fills in the bars with FieldBarCount. A layout that breaks a limit leaves through Limited, and
 * kind becomes Laid at the very end. Positions are kept as unreduced fractions, so nothing is
 * rounded.
 */
#include "calc/railrun.h"

#include "calc/jobentry.h"
#include "calc/texts.h"
#include "calc/workshopsheet.h"

#include <utility>

namespace varnholt::calc {

namespace {

ExactLength Of(Int128 numerator, Int128 denominator) {
    return {numerator, denominator};
}

// ceil(x / y) for x ≥ 0, y > 0.
Int128 CeilDivide(Int128 x, Int128 y) {
    // Whole division drops the remainder, so y − 1 is added first: 7 / 3 becomes 9 / 3 = 3, while
    // 6 / 3 becomes 8 / 3 = 2.
    return (x + y - 1) / y;
}

class RunReadings {
public:
    std::int32_t Read(RunEntry entry, const std::string& text, ZeroAllowed zero,
                      std::size_t index = 0) {
        const JobEntryReading reading = ReadJobEntry(text, zero);
        if (reading.message) {
            problems.push_back({entry, index, *reading.message});
        }
        return reading.value;
    }
    // Lets a check that combines entries stay silent when one of them already has a problem.
    bool Fine(RunEntry entry) const {
        for (const RunProblem& problem : problems) {
            if (problem.entry == entry) {
                return false;
            }
        }
        return true;
    }
    std::vector<RunProblem> problems;
};

// Empties fields, axes and bar count, since a limit may be met when some fields are already filled
// in; figures such as s, a and the post width stay.
RailRun Limited(RailRun run, RunLimit limit, std::string_view message) {
    run.kind = RunKind::Limited;
    run.limit = limit;
    run.limitMessage = message;
    run.fields.clear();
    run.postAxes.clear();
    run.bars = 0;
    return run;
}

} // namespace

// (G − S·n)/(n + 1) ≤ A  ⇔  n·(S + A) ≥ G − A, so n = ceil((G − A)/(S + A)) where G > A.
std::int64_t FieldBarCount(std::int32_t s, std::int32_t a, const ExactLength& width) {
    const Int128 over = width.numerator - Int128{a} * width.denominator;
    // A field no wider than a needs no bar.
    if (over <= 0) {
        return 0;
    }
    // For s = 12, a = 120 and a width of 1000 this is 880 / 132, rounded up to 7. Seven bars leave
    // gaps of 916 / 8 = 114.5, while six would leave 928 / 7, about 132.6.
    return static_cast<std::int64_t>(CeilDivide(over, (Int128{s} + a) * width.denominator));
}

RailRun MakeRun(std::int32_t s, std::int32_t a, const RunEntries& entries) {
    RailRun run;
    run.s = s;
    run.a = a;
    RunReadings readings;
    std::int32_t length = 0;
    std::int32_t largestSpacing = 0;
    std::vector<std::int32_t> widths;
    if (entries.layout == RunLayout::EqualFields) {
        length = readings.Read(RunEntry::Length, entries.length, ZeroAllowed::No);
    }
    run.postWidth = readings.Read(RunEntry::PostWidth, entries.postWidth, ZeroAllowed::Yes);
    if (entries.layout == RunLayout::EqualFields) {
        largestSpacing =
            readings.Read(RunEntry::LargestSpacing, entries.largestSpacing, ZeroAllowed::No);
    } else {
        for (std::size_t i = 0; i < entries.widths.size(); ++i) {
            widths.push_back(readings.Read(RunEntry::Width, entries.widths[i], ZeroAllowed::No, i));
        }
    }
    if (entries.stair) {
        run.rise = readings.Read(RunEntry::Rise, entries.rise, ZeroAllowed::Yes);
        run.going = readings.Read(RunEntry::Going, entries.going, ZeroAllowed::No);
        // tan 60° = √3: steeper when h² > 3b².
        if (readings.Fine(RunEntry::Rise) && readings.Fine(RunEntry::Going) &&
            Int128{run.rise} * run.rise > 3 * Int128{run.going} * run.going) {
            // Comparing squares keeps the test in whole numbers: with a going of 100 the bound is
            // 30000, so a rise of 173 (29929) passes and 174 (30276) is refused.
            readings.problems.push_back({RunEntry::Rise, 0, std::string(texts::kEntryTooSteep)});
        }
    }
    if (!readings.problems.empty()) {
        run.problems = std::move(readings.problems);
        return run;
    }
    // Without a rise the typed going has no effect, so all level runs get the same slope 0/1.
    if (run.rise == 0) {
        run.going = 1;
    }
    // From here on s and a are at least 1, so the divisor in FieldBarCount cannot be zero.
    if (s < 1 || a < 1 || s > kLargestSheetMillimetres) {
        return Limited(std::move(run), RunLimit::UnsuitableResult, texts::kRunUnsuitableResult);
    }

    const std::int32_t p = run.postWidth;
    if (entries.layout == RunLayout::EqualFields) {
        if (length <= p) {
            return Limited(std::move(run), RunLimit::NoFields, texts::kRunNoFieldsLength);
        }
        // The fewest n with (L − P)/n ≤ X.
        const Int128 count = CeilDivide(Int128{length} - p, largestSpacing);
        // Compared while still 128 bits wide, before the count is narrowed and fields are created.
        if (count > kMostRunFields) {
            return Limited(std::move(run), RunLimit::TooManyFields, texts::kRunTooManyFields);
        }
        const auto n = static_cast<std::int32_t>(count);
        run.fieldDenominator = n;
        run.length = Of(length, 1);
        // For L = 2000, P = 40 and a largest spacing of 1200, n is 2, the width 1880/2 = 940 and
        // the starts are 40 and 1020. Posts that use up the length make the width zero or
        // negative; the comparison with the bar further down catches that.
        const ExactLength width = Of(Int128{length} - p - Int128{n} * p, n);
        for (std::int32_t i = 0; i < n; ++i) {
            RunFieldFigures field;
            field.width = width;
            field.axisSpacing = Of(Int128{length} - p, n);
            field.start = Of(Int128{p} * n + Int128{i} * (Int128{length} - p), n);
            run.fields.push_back(field);
        }
    } else {
        if (widths.empty()) {
            return Limited(std::move(run), RunLimit::NoFields, texts::kRunNoFieldsWidths);
        }
        if (widths.size() > static_cast<std::size_t>(kMostRunFields)) {
            return Limited(std::move(run), RunLimit::TooManyFields, texts::kRunTooManyFields);
        }
        // Runs along the inner faces: widths 900 and 1200 with P = 40 start at 40 and 980. After
        // the last field it has also passed the last post, so 2220 is the whole length.
        Int128 position = p;
        for (const std::int32_t width : widths) {
            RunFieldFigures field;
            field.width = Of(width, 1);
            field.axisSpacing = Of(Int128{width} + p, 1);
            field.start = Of(position, 1);
            position += Int128{width} + p;
            run.fields.push_back(field);
        }
        if (position > kLargestSheetMillimetres) {
            return Limited(std::move(run), RunLimit::TooLong, texts::kRunTooLong);
        }
        run.length = Of(position, 1);
    }

    for (RunFieldFigures& field : run.fields) {
        // Multiplied out instead of divided, so the comparison is exact. It applies even to a
        // field that would need no bar.
        if (field.width.numerator < Int128{s} * field.width.denominator) {
            return Limited(std::move(run), RunLimit::NarrowerThanBar, texts::kRunNarrowerThanBar);
        }
        field.bars = FieldBarCount(s, a, field.width);
        if (field.bars > kMostBarsInRunField) {
            return Limited(std::move(run), RunLimit::TooManyBars, texts::kRunTooManyBars);
        }
        const Int128 d = field.width.denominator;
        const Int128 n1 = Int128{field.bars} + 1;
        // The n bars leave n + 1 equal gaps, and the pitch is gap plus s, which simplifies to (G +
        // S)/(n + 1). For G = 940, S = 12 and 7 bars, the gap is 856 / 8 = 107 and the pitch 952 /
        // 8 = 119.
        field.gap = Of(field.width.numerator - Int128{s} * field.bars * d, d * n1);
        field.pitch = Of(field.width.numerator + Int128{s} * d, d * n1);
        run.bars += field.bars;
    }
    // Each post's axis lies P/2 before its field's start; the last one P/2 after the last field.
    for (const RunFieldFigures& field : run.fields) {
        // Doubling the denominator keeps half a post width whole for odd P as well: a start of 40
        // with P = 40 gives an axis at 20.
        const Int128 d = field.start.denominator;
        run.postAxes.push_back(Of(2 * field.start.numerator - Int128{p} * d, 2 * d));
    }
    // There is at least one field here, because both layouts return earlier when they have none.
    const ExactLength& last = run.fields.back().start;
    const ExactLength& lastWidth = run.fields.back().width;
    // last.denominator and lastWidth.denominator are alike: n or 1.
    run.postAxes.push_back(
        Of(2 * (last.numerator + lastWidth.numerator) + Int128{p} * last.denominator,
           2 * last.denominator));
    run.kind = RunKind::Laid;
    return run;
}

} // namespace varnholt::calc
