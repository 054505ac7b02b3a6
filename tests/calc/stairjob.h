// The worked stair example of a whole railing, as its parts' tests share it: L 3600, P 60,
// X 1300, 170/290, bars of 900 between top and bottom rails of flat 40×8 standing, posts of
// 1100 and a handrail, for S 12 and A 120.
#pragma once

#include "calc/railparts.h"
#include "calc/railrun.h"

namespace varnholt::testsupport {

inline calc::RunEntries StairRun() {
    calc::RunEntries run;
    run.length = "3600";
    run.postWidth = "60";
    run.largestSpacing = "1300";
    run.stair = true;
    run.rise = "170";
    run.going = "290";
    return run;
}

inline calc::PartsEntries StairParts() {
    calc::PartsEntries entries;
    entries.height = "900";
    entries.postLength = "1100";
    entries.topRail.layout = calc::RailLayout::BetweenPosts;
    entries.topRail.profile = {calc::ProfileShape::Flat, "40", "8"};
    entries.topRail.flatStanding = true;
    entries.bottomRail = entries.topRail;
    entries.handrail = true;
    return entries;
}

} // namespace varnholt::testsupport
