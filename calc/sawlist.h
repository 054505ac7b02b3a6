// The saw list („Sägeliste“) of a railing job: every piece grouped by profile, longest first,
// with its count, its lengths at the edge and over the points, the saw angle at each end and
// the weight of each group and of the whole job.
#pragma once

#include "calc/railparts.h"

#include <string>
#include <vector>

namespace varnholt::calc {

struct SawRow {
    JobPart part = JobPart::Bars;
    std::int64_t count = 0;
    Int128 edgeTenths = 0;
    Int128 overPointsTenths = 0;
    // From square, at each end; both ends parallel where it is not 0.
    double angleDegrees = 0.0;
    double kilograms = 0.0; // all count pieces
};

struct SawGroup {
    ProfileSize profile;
    std::string name; // „Vierkant 12“
    double kilogramsPerMetre = 0.0;
    std::vector<SawRow> rows; // longest over the points first
    std::int64_t pieces = 0;
    double kilograms = 0.0;
};

struct SawList {
    std::vector<SawGroup> groups; // in the order the parts first use each profile
    double kilograms = 0.0;
};

// parts.kind is Listed.
SawList MakeSawList(const JobParts& parts);

} // namespace varnholt::calc
