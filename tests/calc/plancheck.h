// A cutting plan checked on its own terms, apart from the planner: each piece used once (or
// left out because no stock bar takes it), and
// each stock bar walked cut by cut, face by face, to where its last piece ends, compared with
// the stock length by squares of whole numbers.
#pragma once

#include "calc/cuttingplan.h"

#include <string>
#include <vector>

namespace varnholt::calc::check {

// x + y·√D over the job's denominator M.
struct Surd {
    Int128 x = 0;
    Int128 y = 0;
};

inline Surd operator+(Surd a, Surd b) {
    return {a.x + b.x, a.y + b.y};
}

// Whether x + y·√D < 0, by cases of sign and a comparison of squares.
inline bool Negative(Surd a, Int128 radicand) {
    if (a.x <= 0 && a.y <= 0) {
        return a.x < 0 || a.y < 0;
    }
    if (a.x >= 0 && a.y >= 0) {
        return false;
    }
    if (a.x < 0) { // and y > 0: negative when x² > y²·D
        return a.x * a.x > a.y * a.y * radicand;
    }
    return a.y * a.y * radicand > a.x * a.x; // x > 0, y < 0
}

// The material left on the stock bar starts at a face: square at `low`, or slanted, `low` at
// the lower edge and low + width·h/b at the upper edge.
struct Face {
    bool slanted = false;
    Surd low;
    std::int32_t width = 0;
};

// One stock bar cut in this order: whether every piece lies within the stock length, and the
// offcut left after the last cut at its shorter edge.
struct Walked {
    bool fits = true;
    Surd rest;
};

inline Walked Walk(const LengthScale& scale, const CutRule& rule,
                   const std::vector<PlanPiece>& pieces, const std::vector<std::size_t>& order) {
    const Int128 m = scale.Denominator();
    const Int128 d = scale.Level() ? 1 : scale.Radicand();
    const Int128 b = scale.Going();
    const Int128 h = scale.Rise();
    // kerf along the bar: k square, k·√D/b at the stair angle; width·h/b across a slanted face.
    const Surd kerf{rule.kerf * m, 0};
    const Surd angledKerf = scale.Level() ? kerf : Surd{0, rule.kerf * m / b};
    const auto across = [&](std::int32_t width) {
        return Surd{width * h * m / b, 0};
    };
    const Surd stock{rule.stockLength * m, 0};
    const auto minus = [](Surd a) {
        return Surd{-a.x, -a.y};
    };

    Walked walked;
    Face face; // the fresh, square end at 0
    for (const std::size_t index : order) {
        const PlanPiece& piece = pieces[index];
        if (face.slanted && (!piece.angled || piece.width != face.width)) {
            // Square the slanted face off at its far corner.
            face = {false, face.low + across(face.width), 0};
        }
        if (piece.angled && !face.slanted) {
            // The first cut at the angle takes a wedge off the square face.
            face = {true, face.low, piece.width};
        }
        const StairLength e = piece.edge;
        const Surd pieceEnd =
            face.low + (scale.Level() ? Surd{e.whole + e.root, 0} : Surd{e.whole, e.root});
        const Surd farthest = piece.angled ? pieceEnd + across(piece.width) : pieceEnd;
        if (Negative(stock + minus(farthest), d)) {
            walked.fits = false;
        }
        // The cut that parts the piece off.
        face = piece.angled ? Face{true, pieceEnd + angledKerf, piece.width}
                            : Face{false, pieceEnd + kerf, 0};
    }
    walked.rest = stock + minus(face.slanted ? face.low + across(face.width) : face.low);
    if (Negative(walked.rest, d)) {
        walked.rest = {};
    }
    return walked;
}

// "" when the plan is sound; else what is wrong with it.
inline std::string CheckPlan(const LengthScale& scale, const CutRule& rule,
                             const std::vector<PlanPiece>& pieces, const CuttingPlan& plan) {
    std::vector<int> used(pieces.size(), 0);
    for (std::size_t n = 0; n < plan.bars.size(); ++n) {
        const StockBar& bar = plan.bars[n];
        const std::string where = "stock bar " + std::to_string(n + 1) + ": ";
        if (bar.pieces.empty()) {
            return where + "no pieces";
        }
        for (const std::size_t index : bar.pieces) {
            if (index >= pieces.size()) {
                return where + "no such piece";
            }
            ++used[index];
        }
        const Walked walked = Walk(scale, rule, pieces, bar.pieces);
        if (!walked.fits) {
            return where + "runs beyond the stock length";
        }
        const StairLength shown = bar.offcut;
        const Surd reported =
            scale.Level() ? Surd{shown.whole + shown.root, 0} : Surd{shown.whole, shown.root};
        if (reported.x != walked.rest.x || reported.y != walked.rest.y) {
            return where + "offcut differs";
        }
    }
    // A piece left out must be one that no stock bar takes.
    for (const std::size_t index : plan.unfit) {
        if (index >= pieces.size() || Walk(scale, rule, pieces, {index}).fits) {
            return "piece " + std::to_string(index) + " left out though it fits";
        }
        ++used[index];
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (used[i] != 1) {
            return "piece " + std::to_string(i) + " used " + std::to_string(used[i]) + " times";
        }
    }
    const auto count = static_cast<std::int64_t>(plan.bars.size());
    if (count < plan.lowerBound) {
        return "fewer stock bars than the lower bound";
    }
    if ((plan.proof == PlanProof::Optimal) != (count == plan.lowerBound)) {
        return "proof does not match the bound";
    }
    return "";
}

} // namespace varnholt::calc::check
