/*
 * Groups a job's pieces by profile and turns them into rounded rows with weights. Pieces are first
 * gathered as pointers, one list per group, then sorted on their exact lengths, and only then
 * rounded to tenths and added up into the group and job totals.
 */
#include "calc/sawlist.h"

#include <algorithm>

namespace varnholt::calc {

SawList MakeSawList(const JobParts& parts) {
    const LengthScale& scale = parts.scale;
    SawList list;
    std::vector<std::vector<const JobPiece*>> members;
    for (const JobPiece& piece : parts.pieces) {
        auto group = std::find_if(list.groups.begin(), list.groups.end(),
                                  [&](const SawGroup& g) { return g.profile == piece.profile; });
        if (group == list.groups.end()) {
            SawGroup added;
            added.profile = piece.profile;
            added.name = ProfileName(piece.profile);
            added.kilogramsPerMetre = KilogramsPerMetre(piece.profile, parts.material);
            list.groups.push_back(added);
            members.emplace_back();
            group = list.groups.end() - 1;
        }
        // members runs parallel to list.groups, so one index serves both. The pointers refer into
        // parts.pieces, which must outlive this call unchanged.
        members[static_cast<std::size_t>(group - list.groups.begin())].push_back(&piece);
    }
    for (std::size_t g = 0; g < list.groups.size(); ++g) {
        std::vector<const JobPiece*>& pieces = members[g];
        // Sorting on exact lengths orders even pieces that round to the same tenth; pieces equal
        // in both lengths keep the job's order.
        std::stable_sort(pieces.begin(), pieces.end(), [&](const JobPiece* x, const JobPiece* y) {
            const int over = scale.Compare(x->overPoints, y->overPoints);
            return over != 0 ? over > 0 : scale.Compare(x->edge, y->edge) > 0;
        });
        SawGroup& group = list.groups[g];
        for (const JobPiece* piece : pieces) {
            SawRow row;
            row.part = piece->part;
            row.count = piece->count;
            row.edgeTenths = scale.Tenths(piece->edge);
            row.overPointsTenths = scale.Tenths(piece->overPoints);
            row.angleDegrees = piece->angled ? parts.angleDegrees : 0.0;
            row.kilograms = static_cast<double>(piece->count) * piece->kilogramsEach;
            group.pieces += row.count;
            group.kilograms += row.kilograms;
            group.rows.push_back(row);
        }
        // Weights stay unrounded doubles here.
        list.kilograms += group.kilograms;
    }
    return list;
}

} // namespace varnholt::calc
