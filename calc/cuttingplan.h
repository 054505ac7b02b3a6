// The cutting plan of one profile: which pieces come out of which stock bar, in the order they
// are cut, and the offcut of each bar, with the fewest stock bars that can be proved within a
// fixed search budget. Pieces cut at the stair angle nest: the saw stays at the angle, each cut
// serves two pieces, and a run of them loses one wedge at its start.
#pragma once

#include "calc/stairlength.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnholt::calc {

// Steps (fit checks and search nodes) the search for the fewest stock bars may take, fixed
// before it starts: 35 to 70 ms on a desktop of 2020 (bench/railjob.cpp, the 40-piece tests).
inline constexpr std::uint64_t kPlanStepBudget = 3'000'000;

struct PlanPiece {
    StairLength edge;       // its length at its edges
    bool angled = false;    // both ends cut parallel at the stair angle
    std::int32_t width = 0; // across the cut, in the railing plane (for the wedge)
};

// How cutting works out along a stock bar: stock length L, kerf k measured square to the blade.
struct CutRule {
    std::int32_t stockLength = 6000;
    std::int32_t kerf = 2;
};

struct StockBar {
    std::vector<std::size_t> pieces; // indices into the planned pieces, in cut order
    StairLength used;                // from the bar's start to the last piece's farthest point
    StairLength offcut;              // what is left after the last cut, at its shorter edge
};

enum class PlanProof {
    Optimal,  // no plan has fewer stock bars
    Unproved, // the search ran out of its budget: at most stockBars − lowerBound bars too many
};

struct CuttingPlan {
    std::vector<StockBar> bars;
    std::vector<std::size_t> unfit; // pieces longer than a stock bar, left out of the plan
    std::int64_t lowerBound = 0;
    PlanProof proof = PlanProof::Optimal;
    std::uint64_t steps = 0; // fit checks the search made
};

// The length a stock bar takes for these pieces in this order, to the last piece's farthest
// point: a kerf k after each square piece, k·√(h²+b²)/b after each angled one, and a wedge
// width·h/b where a slanted face is squared up; the cuts that take a wedge off cost no more.
StairLength UsedLength(const LengthScale& scale, const CutRule& rule,
                       const std::vector<PlanPiece>& pieces, const std::vector<std::size_t>& order);

// Whether a piece fits a stock bar on its own.
bool FitsStock(const LengthScale& scale, const CutRule& rule, const PlanPiece& piece);

// The plain bound: the pieces' total cost as they nest over the usable stock length, rounded
// up, and no fewer than the pieces no two of which can share a bar.
std::int64_t StockLowerBound(const LengthScale& scale, const CutRule& rule,
                             const std::vector<PlanPiece>& pieces);

// Pieces that do not fit a stock bar on their own (FitsStock) are listed as unfit and left out.
// stockLength ≥ 1, kerf ≥ 0; angled pieces of at most 8 widths (a profile has 3 at most: S, a
// and t), as each set of them a bar may hold has its own room.
CuttingPlan PlanCutting(const LengthScale& scale, const CutRule& rule,
                        const std::vector<PlanPiece>& pieces,
                        std::uint64_t stepBudget = kPlanStepBudget);

} // namespace varnholt::calc
