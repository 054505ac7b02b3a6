// The mark-out list of a railing run: each field's bars measured from that field's post (with
// the sheet's choice of post and edge) or from the start of the run, the first post's outer
// face, so that a rail laid along the whole run is marked in one pass. Along the rail on a
// stair; every mark exact and rounded once to a tenth.
#pragma once

#include "calc/railrun.h"
#include "calc/workshopsheet.h"

#include <vector>

namespace varnholt::calc {

enum class RunMarksFrom {
    FieldPost, // post and edge as the sheet chooses them, for each field
    RunStart,  // the first post's outer face
};

struct RunMarkChoice {
    RunMarksFrom from = RunMarksFrom::FieldPost;
    MeasureFrom post = MeasureFrom::LeftPost;  // FieldPost only
    ReferenceEdge edge = ReferenceEdge::Inner; // FieldPost from a post only
};

// One list of rows per field, in tenths; a field without bars has none. run.kind is Laid.
std::vector<std::vector<SheetRow>> MarkRun(const RailRun& run, const RunMarkChoice& choice);

} // namespace varnholt::calc
