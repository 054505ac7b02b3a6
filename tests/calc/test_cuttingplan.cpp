// The cutting plan: every plan through the independent checker (tests/calc/plancheck.h); the
// stock counts and offcuts of the workshop sheet's worked examples; a stock length that takes
// exactly n pieces, level and stair; known minima, some one above the simple bound; seeded jobs
// of up to 40 pieces that must be proved, and small ones against a search of every partition.
#include "calc/cuttingplan.h"
#include "calc/workshopsheet.h"
#include "tests/calc/plancheck.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace varnholt::calc {
namespace {

std::string Text(const LengthScale& scale, StairLength length) {
    return FormatSheetTenths(scale.Tenths(length), ",");
}

std::vector<PlanPiece> Alike(const LengthScale& scale, std::int32_t edge, std::int32_t width,
                             std::size_t count) {
    return std::vector<PlanPiece>(count,
                                  PlanPiece{scale.Horizontal(edge, 1), !scale.Level(), width});
}

CuttingPlan CheckedPlan(const LengthScale& scale, const CutRule& rule,
                        const std::vector<PlanPiece>& pieces,
                        std::uint64_t budget = kPlanStepBudget) {
    const CuttingPlan plan = PlanCutting(scale, rule, pieces, budget);
    EXPECT_EQ(check::CheckPlan(scale, rule, pieces, plan), "");
    return plan;
}

// The workshop sheet's worked examples: one field of bars, the stock bars and their offcuts.
struct SheetExample {
    const char* name;
    std::int32_t rise, going, s, height, stock, kerf;
    std::size_t bars;
    std::size_t perStock;
    const char* fullOffcut;
    const char* lastOffcut;
};

class SheetExamples : public testing::TestWithParam<SheetExample> {};

TEST_P(SheetExamples, GiveTheSheetsStockBarsAndOffcuts) {
    const SheetExample& e = GetParam();
    const LengthScale scale(e.rise, e.going, 1);
    const CutRule rule{e.stock, e.kerf};
    const CuttingPlan plan = CheckedPlan(scale, rule, Alike(scale, e.height, e.s, e.bars));
    ASSERT_EQ(plan.bars.size(), 2U);
    EXPECT_EQ(plan.proof, PlanProof::Optimal);
    EXPECT_EQ(plan.bars.front().pieces.size(), e.perStock);
    EXPECT_EQ(Text(scale, plan.bars.front().offcut), e.fullOffcut);
    EXPECT_EQ(Text(scale, plan.bars.back().offcut), e.lastOffcut);
}

INSTANTIATE_TEST_SUITE_P(
    CuttingPlan, SheetExamples,
    testing::Values(SheetExample{"stair", 170, 290, 12, 900, 6000, 2, 7, 6, "579,1", "5090,6"},
                    SheetExample{"stair_kerf_0", 170, 290, 12, 900, 6000, 0, 7, 6, "593,0",
                                 "5093,0"},
                    SheetExample{"level", 0, 1, 12, 900, 6000, 2, 7, 6, "588,0", "5098,0"},
                    SheetExample{"flat_40", 180, 270, 40, 840, 6000, 2, 11, 7, "76,5", "2603,7"}),
    [](const auto& row) { return std::string(row.param.name); });

// n pieces exactly as long as the stock fit one bar; a millimetre less, and they need two.
struct Boundary {
    const char* name;
    std::int32_t rise, going, s, height, kerf;
    std::size_t pieces;
    std::int32_t stock; // exactly what the pieces take
};

class Boundaries : public testing::TestWithParam<Boundary> {};

TEST_P(Boundaries, AreDecidedExactly) {
    const Boundary& e = GetParam();
    const LengthScale scale(e.rise, e.going, 1);
    const std::vector<PlanPiece> pieces = Alike(scale, e.height, e.s, e.pieces);
    EXPECT_EQ(CheckedPlan(scale, {e.stock, e.kerf}, pieces).bars.size(), 1U);
    EXPECT_EQ(CheckedPlan(scale, {e.stock - 1, e.kerf}, pieces).bars.size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(
    CuttingPlan, Boundaries,
    testing::Values(
        // 6·900 + 5·2
        Boundary{"level", 0, 1, 12, 900, 2, 6, 5410},
        Boundary{"level_kerf_0", 0, 1, 12, 900, 0, 6, 5400},
        // wedge 12·100/200 = 6, then 6·900
        Boundary{"stair_kerf_0", 100, 200, 12, 900, 0, 6, 5406},
        // 3-4-5 stair: kerf along the bar 2·5/4 = 2,5, wedge 12·3/4 = 9: 9 + 5·1000 + 4·2,5
        Boundary{"stair_rational_root", 300, 400, 12, 1000, 2, 5, 5019}),
    [](const auto& row) { return std::string(row.param.name); });

// With the root irrational no stock length is met exactly: one just above the need takes the
// pieces, one just below does not. 6 bars of 900 at 170/290 with kerf 2 need 5418,6…
TEST(CuttingPlan, IrrationalNeedsAreDecidedBySquares) {
    const LengthScale scale(170, 290, 1);
    const std::vector<PlanPiece> pieces = Alike(scale, 900, 12, 6);
    // 7,034… + 6·900 + 5·2,318… = 5418,62…
    EXPECT_EQ(CheckedPlan(scale, {5419, 2}, pieces).bars.size(), 1U);
    EXPECT_EQ(CheckedPlan(scale, {5418, 2}, pieces).bars.size(), 2U);
}

// Known minima: where the simple bound is reached, and where it is one short and the search
// has to prove the one more bar.
struct KnownMinimum {
    const char* name;
    std::int32_t rise, going, stock, kerf;
    std::vector<std::int32_t> edges;
    std::int32_t width;
    std::int64_t simpleBound;
    std::size_t minimum;
};

class KnownMinima : public testing::TestWithParam<KnownMinimum> {};

TEST_P(KnownMinima, AreFoundAndProved) {
    const KnownMinimum& e = GetParam();
    const LengthScale scale(e.rise, e.going, 1);
    const CutRule rule{e.stock, e.kerf};
    std::vector<PlanPiece> pieces;
    for (const std::int32_t edge : e.edges) {
        pieces.push_back({scale.Horizontal(edge, 1), !scale.Level(), e.width});
    }
    EXPECT_EQ(StockLowerBound(scale, rule, pieces), e.simpleBound);
    const CuttingPlan plan = CheckedPlan(scale, rule, pieces);
    EXPECT_EQ(plan.bars.size(), e.minimum);
    EXPECT_EQ(plan.proof, PlanProof::Optimal);
    EXPECT_EQ(plan.lowerBound, static_cast<std::int64_t>(e.minimum));
}

INSTANTIATE_TEST_SUITE_P(
    CuttingPlan, KnownMinima,
    testing::Values(
        // Two to a bar at most: 5 pieces, 200 of 100 per bar.
        KnownMinimum{"five_of_two_fifths", 0, 1, 100, 0, {40, 40, 40, 40, 40}, 1, 2, 3},
        // Only one bar can take three (34 + 33 + 33 needs two 33s): nine pieces, five bars.
        KnownMinimum{
            "one_short_triple", 0, 1, 100, 0, {34, 34, 34, 34, 34, 34, 34, 34, 33}, 1, 4, 5},
        // Exactly full bars, kerf between: 2999 + 2 + 2999 = 6000.
        KnownMinimum{"halves_with_kerf", 0, 1, 6000, 2, {2999, 2999, 2999, 2999}, 1, 2, 2},
        // Pairs that only fit crosswise: 60+40, 55+45, 50+50 in 100.
        KnownMinimum{"crosswise_pairs", 0, 1, 100, 0, {60, 55, 50, 50, 45, 40}, 1, 3, 3},
        // At 170/290, five bars of 790 nest two to a stock bar of 2000: 3 bars, bound 2.
        KnownMinimum{"stair_one_short", 170, 290, 2000, 2, {790, 790, 790, 790, 790}, 12, 2, 3},
        // Three bars filled to the millimetre.
        KnownMinimum{
            "three_full_bars", 0, 1, 100, 0, {50, 40, 35, 30, 25, 20, 50, 30, 20}, 1, 3, 3}),
    [](const auto& row) { return std::string(row.param.name); });

// The fewest stock bars of small jobs by trying every partition of the pieces, each bar cut in
// the planner's order (square pieces, then angled ones narrowest class first).
class EveryPartition {
public:
    EveryPartition(const LengthScale& scale, const CutRule& rule,
                   const std::vector<PlanPiece>& pieces)
        : scale_(scale), rule_(rule), pieces_(pieces) {}

    std::size_t Fewest() {
        Assign(0);
        return best_;
    }

private:
    bool Fits(std::vector<std::size_t> bar) const {
        std::stable_sort(bar.begin(), bar.end(), [&](std::size_t x, std::size_t y) {
            const auto key = [&](std::size_t i) {
                return pieces_[i].angled ? pieces_[i].width + 1 : 0;
            };
            return key(x) < key(y);
        });
        return check::Walk(scale_, rule_, pieces_, bar).fits;
    }
    void Assign(std::size_t i) {
        if (bars_.size() >= best_) {
            return;
        }
        if (i == pieces_.size()) {
            best_ = bars_.size();
            return;
        }
        for (std::size_t b = 0; b < bars_.size(); ++b) {
            bars_[b].push_back(i);
            if (Fits(bars_[b])) {
                Assign(i + 1);
            }
            bars_[b].pop_back();
        }
        bars_.push_back({i});
        Assign(i + 1);
        bars_.pop_back();
    }

    const LengthScale& scale_;
    const CutRule& rule_;
    const std::vector<PlanPiece>& pieces_;
    std::vector<std::vector<std::size_t>> bars_;
    std::size_t best_ = SIZE_MAX;
};

// Pieces of one profile: square ones and angled ones of up to two widths, as a flat bar
// standing and lying gives.
std::vector<PlanPiece> RandomPieces(std::mt19937& random, const LengthScale& scale,
                                    std::size_t count, std::int32_t shortest, std::int32_t longest,
                                    bool mixed) {
    std::uniform_int_distribution<std::int32_t> length(shortest, longest);
    std::uniform_int_distribution<int> kind(0, mixed ? 2 : 0);
    std::vector<PlanPiece> pieces;
    for (std::size_t i = 0; i < count; ++i) {
        const int k = scale.Level() ? 0 : kind(random);
        const std::int32_t edge = length(random);
        if (k == 0 && !scale.Level() && !mixed) {
            pieces.push_back({scale.Horizontal(edge, 1), true, 12});
        } else if (k == 0) {
            pieces.push_back({scale.Horizontal(edge, 1), !scale.Level() && !mixed, 12});
        } else {
            // A rail between posts: along the rail, an angled cut of its depth.
            pieces.push_back({scale.AlongRail(edge, 1), true, k == 1 ? 40 : 8});
        }
    }
    return pieces;
}

TEST(CuttingPlan, SmallJobsNeedNoMoreBarsThanEveryPartitionShows) {
    std::mt19937 random(20270104);
    const LengthScale slopes[] = {LengthScale(0, 1, 1), LengthScale(170, 290, 1),
                                  LengthScale(180, 270, 1), LengthScale(17, 1000, 1)};
    for (int sample = 0; sample < 160; ++sample) {
        const LengthScale& scale = slopes[sample % 4];
        const CutRule rule{std::uniform_int_distribution<std::int32_t>(1500, 3000)(random),
                           std::uniform_int_distribution<std::int32_t>(0, 4)(random)};
        const std::size_t count = std::uniform_int_distribution<std::size_t>(1, 8)(random);
        std::vector<PlanPiece> pieces =
            RandomPieces(random, scale, count, 200, 1400, sample % 3 == 0);
        // Pieces no stock bar takes are left out of the plan, and of the partitions.
        const CuttingPlan plan = CheckedPlan(scale, rule, pieces);
        std::erase_if(pieces,
                      [&](const PlanPiece& piece) { return !FitsStock(scale, rule, piece); });
        EXPECT_EQ(plan.proof, PlanProof::Optimal) << "sample " << sample;
        EXPECT_EQ(plan.bars.size(), EveryPartition(scale, rule, pieces).Fewest())
            << "sample " << sample;
    }
}

// A job of up to 40 pieces of one profile is always proved within the budget: a railing's
// pieces come in a few lengths (the bars, the rails of fields of a few widths, a gate field).
TEST(CuttingPlan, JobsOfFortyPiecesAreProved) {
    std::mt19937 random(4040);
    const LengthScale slopes[] = {LengthScale(0, 1, 1), LengthScale(170, 290, 1),
                                  LengthScale(160, 300, 3)};
    for (int sample = 0; sample < 120; ++sample) {
        const LengthScale& scale = slopes[sample % 3];
        const CutRule rule{6000, 2};
        const std::size_t count = std::uniform_int_distribution<std::size_t>(20, 40)(random);
        const std::size_t lengths = std::uniform_int_distribution<std::size_t>(1, 8)(random);
        const std::vector<PlanPiece> kinds =
            RandomPieces(random, scale, lengths, 300, 2800, sample % 4 == 0);
        std::vector<PlanPiece> pieces;
        std::uniform_int_distribution<std::size_t> kind(0, lengths - 1);
        for (std::size_t i = 0; i < count; ++i) {
            pieces.push_back(kinds[kind(random)]);
        }
        const CuttingPlan plan = CheckedPlan(scale, rule, pieces);
        EXPECT_EQ(plan.proof, PlanProof::Optimal)
            << "sample " << sample << ": " << plan.bars.size() << " bars, bound " << plan.lowerBound
            << ", " << plan.steps << " steps";
    }
}

// Forty pieces of as many lengths: proved on all but the hardest samples, and always checked.
TEST(CuttingPlan, JobsOfFortyLengthsAreMostlyProved) {
    std::mt19937 random(4040);
    const LengthScale slopes[] = {LengthScale(0, 1, 1), LengthScale(170, 290, 1),
                                  LengthScale(160, 300, 3)};
    int proved = 0;
    for (int sample = 0; sample < 60; ++sample) {
        const LengthScale& scale = slopes[sample % 3];
        const std::size_t count = std::uniform_int_distribution<std::size_t>(20, 40)(random);
        const std::vector<PlanPiece> pieces =
            RandomPieces(random, scale, count, 300, 2800, sample % 4 == 0);
        proved += CheckedPlan(scale, {6000, 2}, pieces).proof == PlanProof::Optimal ? 1 : 0;
    }
    EXPECT_GE(proved, 58);
}

// Without a budget the plan is first fit's, with its bound, and says so: first fit puts 5 and
// 4 together and needs three bars of 10 where 5+3+2 and 4+3+3 take two.
TEST(CuttingPlan, OutOfBudgetGivesAGoodPlanAndItsBound) {
    const LengthScale scale(0, 1, 1);
    std::vector<PlanPiece> job;
    for (const std::int32_t edge : {5, 4, 3, 3, 3, 2}) {
        job.push_back({scale.Horizontal(edge, 1), false, 1});
    }
    const CuttingPlan unproved = CheckedPlan(scale, {10, 0}, job, 0);
    EXPECT_EQ(unproved.proof, PlanProof::Unproved);
    EXPECT_EQ(unproved.bars.size(), 3U);
    EXPECT_EQ(unproved.lowerBound, 2);
    const CuttingPlan proved = CheckedPlan(scale, {10, 0}, job);
    EXPECT_EQ(proved.proof, PlanProof::Optimal);
    EXPECT_EQ(proved.bars.size(), 2U);
}

// Square and angled pieces share a bar where that saves one: the square ones are cut first.
TEST(CuttingPlan, SquareAndAngledPiecesShareABar) {
    const LengthScale scale(170, 290, 1);
    const CutRule rule{6000, 2};
    std::vector<PlanPiece> pieces = Alike(scale, 900, 12, 3);
    pieces.push_back({scale.Horizontal(2500, 1), false, 60});
    const CuttingPlan plan = CheckedPlan(scale, rule, pieces);
    ASSERT_EQ(plan.bars.size(), 1U);
    EXPECT_EQ(plan.bars.front().pieces.front(), 3U);
}

TEST(CuttingPlan, PiecesLongerThanTheStockAreLeftOut) {
    const LengthScale scale(170, 290, 1);
    std::vector<PlanPiece> pieces = Alike(scale, 900, 12, 3);
    pieces.insert(pieces.begin() + 1, {scale.AlongRail(5200, 1), false, 40});
    const CuttingPlan plan = CheckedPlan(scale, {6000, 2}, pieces);
    EXPECT_EQ(plan.unfit, std::vector<std::size_t>{1});
    ASSERT_EQ(plan.bars.size(), 1U);
    EXPECT_EQ(plan.bars.front().pieces, (std::vector<std::size_t>{0, 2, 3}));
}

TEST(CuttingPlan, AThousandPiecesArePlannedAndChecked) {
    std::mt19937 random(1000);
    const LengthScale scale(170, 290, 1);
    const std::vector<PlanPiece> pieces = RandomPieces(random, scale, 1000, 300, 2800, true);
    const CuttingPlan plan = CheckedPlan(scale, {6000, 2}, pieces);
    EXPECT_GE(static_cast<std::int64_t>(plan.bars.size()), plan.lowerBound);
    EXPECT_LE(plan.steps, kPlanStepBudget + 1000 * 1000);
}

} // namespace
} // namespace varnholt::calc
