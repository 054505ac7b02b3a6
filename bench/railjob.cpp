// A railing run at its largest and a big cutting plan, against the one-field workshop sheet
// calculation measured in the same run: a run of 50 fields with 200 bars each worked out whole
// after a keystroke (fields, marks both ways, parts with holed rails, saw list and the cutting
// plan of every profile), goal ≤ 100 ms; the cutting plan of 1 000 pieces of one profile, goal ≤
// 200 ms.
#include "bench/loadaverage.h"
#include "calc/cuttingplan.h"
#include "calc/jobplan.h"
#include "calc/railparts.h"
#include "calc/runmarks.h"
#include "calc/sawlist.h"
#include "calc/workshopsheet.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace varnholt::calc;

constexpr int kRounds = 15;

template <typename Work> double MedianMilliseconds(Work work) {
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The baseline: the workshop sheet of one field (S 12, A 120, G 1000: 7 bars) with a stair and
// a cut list.
bool OneFieldSheet() {
    SheetEntries entries;
    entries.stair = true;
    entries.rise = std::to_string(170);
    entries.going = std::to_string(290);
    entries.cutList = true;
    entries.height = std::to_string(900);
    const WorkshopSheet sheet = MakeWorkshopSheet({12, 120, 1000, 7}, entries);
    return sheet.problems.empty() && sheet.rows.size() == 7;
}

// 50 fields of 401 between posts of 10 with S 1 and A 1: 200 bars each, on a stair.
bool LargestRun() {
    RunEntries entries;
    entries.length = std::to_string(50 * 411 + 10);
    entries.postWidth = std::to_string(10);
    entries.largestSpacing = std::to_string(411);
    entries.stair = true;
    entries.rise = std::to_string(170);
    entries.going = std::to_string(290);
    const RailRun run = MakeRun(1, 1, entries);
    if (run.kind != RunKind::Laid || run.fields.size() != 50 || run.fields[0].bars != 200) {
        return false;
    }
    const auto fromPost = MarkRun(run, {});
    const auto fromStart = MarkRun(run, {RunMarksFrom::RunStart});
    PartsEntries parts;
    parts.height = std::to_string(900);
    parts.postLength = std::to_string(1100);
    parts.topRail.layout = RailLayout::BetweenPosts;
    parts.topRail.profile = {ProfileShape::Flat, "40", "8"};
    parts.topRail.holed = true;
    parts.bottomRail.layout = RailLayout::BetweenPosts;
    parts.bottomRail.profile = {ProfileShape::Flat, "40", "8"};
    parts.bottomRail.holed = true;
    const JobParts job = MakeParts(run, parts);
    if (job.kind != PartsKind::Listed) {
        return false;
    }
    const SawList list = MakeSawList(job);
    const JobPlan plan = PlanJob(job, list, {});
    const bool planned = plan.kind == JobPlanKind::Planned && plan.profiles.size() == 3;
    return fromPost.size() == 50 && fromStart.back().size() == 200 && planned;
}

// 1 000 pieces of one profile of as many lengths, bars and rails at the stair angle.
std::vector<PlanPiece> ThousandPieces(const LengthScale& scale) {
    std::mt19937 random(1000);
    std::uniform_int_distribution<std::int32_t> length(300, 2800);
    std::vector<PlanPiece> pieces;
    for (int i = 0; i < 1000; ++i) {
        pieces.push_back(
            {i % 2 == 0 ? scale.Horizontal(length(random), 1) : scale.AlongRail(length(random), 1),
             true, i % 2 == 0 ? 40 : 8});
    }
    return pieces;
}

} // namespace

int main() {
    std::printf("load average: %s\n", LoadAverage().c_str());
    bool measured = true;
    const double sheet = MedianMilliseconds([&] { measured = OneFieldSheet() && measured; });
    const double run = MedianMilliseconds([&] { measured = LargestRun() && measured; });
    const LengthScale scale(170, 290, 1);
    const std::vector<PlanPiece> pieces = ThousandPieces(scale);
    CuttingPlan plan;
    const double thousand = MedianMilliseconds([&] {
        plan = PlanCutting(scale, {6000, 2}, pieces);
    });
    if (!measured || plan.bars.empty() || sheet <= 0.0) {
        std::fprintf(stderr, "could not measure: a calculation failed or took no time\n");
        return 1;
    }
    std::printf("median of %d rounds\n", kRounds);
    std::printf("%-44s %10.4f ms\n", "one-field workshop sheet (baseline)", sheet);
    std::printf("%-44s %10.3f ms  %8.0fx baseline  (goal <= 100 ms)\n",
                "run of 50 fields x 200 bars, all figures", run, run / sheet);
    std::printf("%-44s %10.3f ms  %8.0fx baseline  (goal <= 200 ms)\n",
                "cutting plan of 1 000 pieces", thousand, thousand / sheet);
    std::printf("  %zu stock bars, lower bound %lld, %s, %llu steps\n", plan.bars.size(),
                static_cast<long long>(plan.lowerBound),
                plan.proof == PlanProof::Optimal ? "optimal" : "unproved",
                static_cast<unsigned long long>(plan.steps));
    return 0;
}
