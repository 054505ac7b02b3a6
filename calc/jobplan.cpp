/*
 * Plans the cutting of a job group by group and gathers what is wrong with the typed stock
 * entries. For each group, PlanJob reads both entries, spreads the matching parts into single
 * pieces and hands them to PlanCutting; PlanProofText then words the proof. A problem skips only
 * its own group, so one call reports the problems of all groups, but a single one empties the
 * whole result of plans.
 */
#include "calc/jobplan.h"

#include "calc/jobentry.h"
#include "calc/numberreading.h"
#include "calc/texts.h"
#include "calc/workshopsheet.h"

#include <utility>

namespace varnholt::calc {

std::string PlanProofText(const CuttingPlan& plan) {
    if (plan.proof == PlanProof::Optimal) {
        return std::string(texts::kPlanOptimal);
    }
    // With 5 bars planned and a lower bound of 4, extra is 1 and takes the singular wording.
    const auto extra = static_cast<std::int64_t>(plan.bars.size()) - plan.lowerBound;
    std::string text(texts::kPlanAtMost);
    text += FormatWholeNumber(extra);
    text += extra == 1 ? texts::kPlanMoreThanNeededOne : texts::kPlanMoreThanNeeded;
    return text;
}

JobPlan PlanJob(const JobParts& parts, const SawList& list,
                const std::vector<StockEntries>& stock) {
    JobPlan job;
    const LengthScale& scale = parts.scale;
    for (std::size_t g = 0; g < list.groups.size(); ++g) {
        const StockEntries entries = g < stock.size() ? stock[g] : StockEntries{};
        const JobEntryReading length = ReadJobEntry(entries.stockLength, ZeroAllowed::No);
        const JobEntryReading kerf = ReadJobEntry(entries.kerf, ZeroAllowed::Yes);
        if (length.message) {
            job.problems.push_back({g, StockEntry::StockLength, *length.message});
        }
        if (kerf.message) {
            job.problems.push_back({g, StockEntry::Kerf, *kerf.message});
        }
        ProfilePlan profile;
        profile.name = list.groups[g].name;
        profile.rule = {length.value, kerf.value};
        std::vector<PlanPiece> pieces;
        for (std::size_t p = 0; p < parts.pieces.size(); ++p) {
            const JobPiece& piece = parts.pieces[p];
            if (!(piece.profile == list.groups[g].profile)) {
                continue;
            }
            // Both lists grow in step: index i of pieces, which the plan's bars and unfit use,
            // must name the same piece in profile.pieces.
            for (std::int64_t copy = 0; copy < piece.count; ++copy) {
                profile.pieces.push_back({p, copy});
                pieces.push_back({piece.edge, piece.angled, piece.width});
            }
        }
        // Tested only after both entries are read, so both can be reported. A refused stock length
        // is 0 here, below the 1 that PlanCutting requires.
        if (length.message || kerf.message) {
            continue;
        }
        profile.plan = PlanCutting(scale, profile.rule, pieces);
        if (!profile.plan.unfit.empty()) {
            // The longest piece left out, over its points, as the saw list shows it.
            Int128 longest = 0;
            for (const std::size_t unfit : profile.plan.unfit) {
                const JobPiece& piece = parts.pieces[profile.pieces[unfit].piece];
                const Int128 tenths = scale.Tenths(piece.overPoints);
                longest = tenths > longest ? tenths : longest;
            }
            job.problems.push_back({g, StockEntry::StockLength,
                                    texts::PieceLongerThanStock(FormatSheetTenths(longest, ","))});
            continue;
        }
        profile.proof = PlanProofText(profile.plan);
        job.profiles.push_back(std::move(profile));
    }
    // kind starts as Problems, so only a job without any problem changes it; a list without groups
    // counts as planned.
    if (job.problems.empty()) {
        job.kind = JobPlanKind::Planned;
    } else {
        job.profiles.clear();
    }
    return job;
}

} // namespace varnholt::calc
