// The cutting plan of a whole job: one plan per profile, each through the independent checker,
// its pieces traced back to the parts, and the stock entries' messages.
#include "calc/jobplan.h"
#include "calc/texts.h"
#include "tests/calc/plancheck.h"
#include "tests/calc/stairjob.h"

#include <gtest/gtest.h>
#include <string>

namespace varnholt::calc {
namespace {

JobParts StairJob() {
    return MakeParts(MakeRun(12, 120, testsupport::StairRun()), testsupport::StairParts());
}

TEST(JobPlan, EveryProfileIsPlannedAndChecked) {
    const JobParts parts = StairJob();
    const SawList list = MakeSawList(parts);
    const JobPlan job = PlanJob(parts, list, {});
    ASSERT_EQ(job.kind, JobPlanKind::Planned);
    ASSERT_EQ(job.profiles.size(), list.groups.size());
    std::int64_t bars = 0;
    for (const ProfilePlan& profile : job.profiles) {
        std::vector<PlanPiece> pieces;
        for (const PlannedPiece& planned : profile.pieces) {
            const JobPiece& piece = parts.pieces[planned.piece];
            EXPECT_EQ(ProfileName(piece.profile), profile.name);
            pieces.push_back({piece.edge, piece.angled, piece.width});
        }
        EXPECT_EQ(check::CheckPlan(parts.scale, profile.rule, pieces, profile.plan), "");
        EXPECT_EQ(profile.proof, "optimal");
        bars += static_cast<std::int64_t>(profile.pieces.size());
    }
    // 24 bars, 4 posts, 6 rails, the handrail.
    EXPECT_EQ(bars, 35);
    // 24 bars of 907,0 over the points, 6 to a stock bar of 6000.
    EXPECT_EQ(job.profiles[0].plan.bars.size(), 4U);
}

TEST(JobPlan, StockEntriesGetTheirMessages) {
    const JobParts parts = StairJob();
    const SawList list = MakeSawList(parts);
    const JobPlan job =
        PlanJob(parts, list, {{"0", "2"}, {"6000", "x"}, {"6000", "2"}, {"3000", "0"}});
    // Bars, posts, rails, and the handrail of 4173,0 in a stock of 3000.
    EXPECT_EQ(job.kind, JobPlanKind::Problems);
    EXPECT_TRUE(job.profiles.empty());
    const std::vector<StockProblem> expected = {
        {0, StockEntry::StockLength, std::string(texts::kEntryZero)},
        {1, StockEntry::Kerf, std::string(texts::kEntryNotWhole)},
        {3, StockEntry::StockLength, "Zu kurz: Das längste Teil (4173,0 mm) passt nicht hinein."},
    };
    EXPECT_EQ(job.problems, expected);
}

TEST(JobPlan, SaysHowManyBarsMoreAtMost) {
    CuttingPlan plan;
    plan.bars.resize(7);
    plan.lowerBound = 6;
    plan.proof = PlanProof::Unproved;
    EXPECT_EQ(PlanProofText(plan), "höchstens 1 Stange mehr als nötig");
    plan.lowerBound = 5;
    EXPECT_EQ(PlanProofText(plan), "höchstens 2 Stangen mehr als nötig");
    plan.proof = PlanProof::Optimal;
    EXPECT_EQ(PlanProofText(plan), "optimal");
}

} // namespace
} // namespace varnholt::calc
