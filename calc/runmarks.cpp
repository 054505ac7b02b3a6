#include "calc/runmarks.h"

namespace varnholt::calc {

namespace {

// x + y of two exact lengths.
ExactLength Sum(const ExactLength& x, const ExactLength& y) {
    return {x.numerator * y.denominator + y.numerator * x.denominator,
            x.denominator * y.denominator};
}

ExactLength Scaled(const ExactLength& x, Int128 numerator, Int128 denominator) {
    return {x.numerator * numerator, x.denominator * denominator};
}

// x, measured from the field's left post's inner face, from the chosen reference instead.
ExactLength Measured(const ExactLength& x, const RailRun& run, const RunFieldFigures& field,
                     const RunMarkChoice& choice) {
    if (choice.from == RunMarksFrom::RunStart) {
        return Sum(field.start, x);
    }
    ExactLength measured = x;
    switch (choice.post) {
    case MeasureFrom::LeftPost:
        break;
    case MeasureFrom::RightPost:
        measured = Sum(field.width, Scaled(x, -1, 1));
        break;
    case MeasureFrom::Middle:
        return Sum(x, Scaled(field.width, -1, 2));
    }
    switch (choice.edge) {
    case ReferenceEdge::Inner:
        return measured;
    case ReferenceEdge::Centre:
        return Sum(measured, {run.postWidth, 2});
    case ReferenceEdge::Outer:
        return Sum(measured, {run.postWidth, 1});
    }
    return measured;
}

} // namespace

std::vector<std::vector<SheetRow>> MarkRun(const RailRun& run, const RunMarkChoice& choice) {
    std::vector<std::vector<SheetRow>> marks;
    marks.reserve(run.fields.size());
    for (const RunFieldFigures& field : run.fields) {
        std::vector<SheetRow>& rows = marks.emplace_back();
        rows.reserve(static_cast<std::size_t>(field.bars));
        // MarkBar on the dimensions scaled by the width's denominator gives the marks scaled
        // alike; S ≤ 100 000 and at most 50 fields keep S·d inside 32 bits.
        const Int128 d = field.width.denominator;
        const auto along = [&](const ExactLength& scaled) {
            const ExactLength measured =
                Measured({scaled.numerator, scaled.denominator * d}, run, field, choice);
            return TenthsAlongRail(measured.numerator, measured.denominator, run.rise, run.going);
        };
        for (std::int64_t bar = 1; bar <= field.bars; ++bar) {
            const BarMarks m =
                MarkBar(static_cast<std::int32_t>(run.s * d),
                        static_cast<std::int32_t>(field.width.numerator), field.bars, bar);
            rows.push_back({bar, along(m.left), along(m.centre), along(m.right)});
        }
    }
    return marks;
}

} // namespace varnholt::calc
