// The cutting plan of a whole railing job: one plan per profile of the saw list, each with its
// stock length and kerf as typed, its pieces named by the part they come from, and the line
// that says whether the plan is the fewest stock bars.
#pragma once

#include "calc/cuttingplan.h"
#include "calc/sawlist.h"

#include <string>
#include <vector>

namespace varnholt::calc {

// A profile's stock as typed: stock length and kerf in whole millimetres.
struct StockEntries {
    std::string stockLength = "6000";
    std::string kerf = "2";
};

enum class StockEntry { StockLength, Kerf };

struct StockProblem {
    std::size_t group = 0; // the saw list's group, that is the profile
    StockEntry entry = StockEntry::StockLength;
    std::string message;
    friend bool operator==(const StockProblem&, const StockProblem&) = default;
};

// Which piece of the job a plan's piece is: JobParts::pieces[piece], one of its count.
struct PlannedPiece {
    std::size_t piece = 0;
    std::int64_t copy = 0;
};

struct ProfilePlan {
    std::string name; // as the saw list names the profile
    CutRule rule;
    std::vector<PlannedPiece> pieces; // the plan's piece indices refer to this list
    CuttingPlan plan;
    std::string proof; // „optimal“ or „höchstens 2 Stangen mehr als nötig“
};

enum class JobPlanKind {
    Problems, // a stock entry cannot be used or takes not even the longest piece: problems
    Planned,  // one plan per group of the saw list
};

struct JobPlan {
    JobPlanKind kind = JobPlanKind::Problems;
    std::vector<StockProblem> problems;
    std::vector<ProfilePlan> profiles;
};

// stock: one per group of list (missing ones: 6000 and 2). parts.kind is Listed and list is
// MakeSawList(parts).
JobPlan PlanJob(const JobParts& parts, const SawList& list, const std::vector<StockEntries>& stock);

// „optimal“, or how many stock bars more than needed the plan may have.
std::string PlanProofText(const CuttingPlan& plan);

} // namespace varnholt::calc
