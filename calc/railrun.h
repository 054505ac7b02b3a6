// A railing run („Geländerzug“): its fields between the posts, either equal fields over a
// length or fields of their own widths, each with its bar count by the main calculation's
// rule, worked out exactly; the posts' axes; and the limits a run is refused at.
#pragma once

#include "calc/markout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnholt::calc {

inline constexpr std::int32_t kMostRunFields = 50;
inline constexpr std::int64_t kMostBarsInRunField = 500;

enum class RunLayout {
    EqualFields, // L, P and X: the fewest equal fields whose axis spacing is at most X
    OwnWidths,   // a clear width per field, P between them
};

// The run's entries as typed (UTF-8). S and A come from the main calculation's result.
struct RunEntries {
    RunLayout layout = RunLayout::EqualFields;
    std::string length;              // L over the end posts' outer faces (equal fields)
    std::string postWidth;           // P
    std::string largestSpacing;      // X, axis to axis (equal fields)
    std::vector<std::string> widths; // G₁, G₂, … (own widths)
    bool stair = false;
    std::string rise;  // h, when a stair
    std::string going; // b, when a stair
};

enum class RunEntry { Length, PostWidth, LargestSpacing, Width, Rise, Going };

// One entry that cannot be used, and the German message to show beside it.
struct RunProblem {
    RunEntry entry = RunEntry::Length;
    std::size_t index = 0; // which width, for RunEntry::Width
    std::string message;
    friend bool operator==(const RunProblem&, const RunProblem&) = default;
};

// Why a run whose entries all read fine is not laid out.
enum class RunLimit {
    UnsuitableResult, // the result's S or A is below 1, or S beyond 100 000: no bar to set
    NoFields,         // L not beyond P, or no widths entered
    TooManyFields,    // more than kMostRunFields fields
    TooLong,          // more than 100 000 mm over the end posts (own widths add up)
    NarrowerThanBar,  // a field's clear width is below S
    TooManyBars,      // a field needs more than kMostBarsInRunField bars
};

enum class RunKind {
    Problems, // an entry cannot be read: problems names each one; nothing else is set
    Limited,  // the entries read, but the run is refused: limit and limitMessage say why
    Laid,     // the fields, posts and totals are set
};

struct RunFieldFigures {
    ExactLength width;       // clear width G between the posts' faces
    ExactLength axisSpacing; // G + P
    std::int64_t bars = 0;   // 0 where G ≤ A
    ExactLength gap;         // (G − S·n)/(n + 1); G without bars
    ExactLength pitch;       // (G + S)/(n + 1), from a bar's left edge to the next one's
    ExactLength start;       // the left post's inner face, from the start of the run
};

struct RailRun {
    RunKind kind = RunKind::Problems;
    std::vector<RunProblem> problems;
    RunLimit limit = RunLimit::NoFields;
    std::string limitMessage;

    std::int32_t s = 0;
    std::int32_t a = 0;
    std::int32_t postWidth = 0;
    std::int32_t rise = 0;  // 0 when level
    std::int32_t going = 1; // 1 when level
    // Every exact length of the run has a denominator dividing this: the count of equal
    // fields, or 1 for fields of their own widths.
    std::int32_t fieldDenominator = 1;
    ExactLength length; // L over the end posts' outer faces, horizontal
    std::vector<RunFieldFigures> fields;
    std::vector<ExactLength> postAxes; // from the start of the run (the first post's outer face)
    std::int64_t bars = 0;
    std::int64_t Posts() const { return static_cast<std::int64_t>(postAxes.size()); }
};

// The fewest bars in a field of clear width G for which no gap exceeds A: the smallest n ≥ 0
// with (G − S·n)/(n + 1) ≤ A. s ≥ 0, a ≥ 1, width > 0.
std::int64_t FieldBarCount(std::int32_t s, std::int32_t a, const ExactLength& width);

RailRun MakeRun(std::int32_t s, std::int32_t a, const RunEntries& entries);

} // namespace varnholt::calc
