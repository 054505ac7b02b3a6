// The parts of a railing run: the bars cut to fit between the rails, the posts, the top and
// bottom rail between the posts or running through, the handrail, and the holes of a rail the
// bars pass through. Every length is exact (a StairLength of the job's LengthScale).
#pragma once

#include "calc/profiles.h"
#include "calc/railrun.h"
#include "calc/stairlength.h"

#include <optional>
#include <string>
#include <vector>

namespace varnholt::calc {

enum class JobPart { Bars, Posts, TopRail, BottomRail, Handrail };
enum class PartEntry {
    Height,
    Across,
    Length,
    Size,
    Thickness,
    OverhangStart,
    OverhangEnd,
    HoleSize
};

// A profile as typed: its shape, and a and t (t for a flat bar and the tubes only).
struct ProfileEntries {
    ProfileShape shape = ProfileShape::Square;
    std::string a;
    std::string t;
};

enum class RailLayout {
    None,
    BetweenPosts, // one piece per field, G long, its ends cut against the posts
    Through,      // one piece over all posts, L plus an overhang at each end
};

struct RailEntries {
    RailLayout layout = RailLayout::None;
    ProfileEntries profile;
    // A flat rail with a (not t) in the railing plane; other profiles ignore it.
    bool flatStanding = false;
    std::string overhangStart = "0"; // through: beyond the first post's outer face, along the rail
    std::string overhangEnd = "0";
    bool holed = false;   // „gelocht“: the bars pass through it
    std::string holeSize; // empty: S + 1
};

struct PartsEntries {
    std::string height;                           // H, the clear height between the rails
    ProfileShape barShape = ProfileShape::Square; // Square, Round or Flat: S from the result
    std::string barAcross;                        // T, a flat bar's measure across the railing
    std::string postLength;
    ProfileEntries postProfile{ProfileShape::SquareTube, "60", "3"};
    RailEntries topRail;
    RailEntries bottomRail;
    bool handrail = false;
    ProfileEntries handrailProfile{ProfileShape::RoundTube, "42", "2"};
    std::string handrailOverhangStart = "0";
    std::string handrailOverhangEnd = "0";
    Material material = Material::Steel;
};

struct PartsProblem {
    JobPart part = JobPart::Bars;
    PartEntry entry = PartEntry::Height;
    std::string message;
    friend bool operator==(const PartsProblem&, const PartsProblem&) = default;
};

// Pieces alike in every figure, count times.
struct JobPiece {
    JobPart part = JobPart::Bars;
    ProfileSize profile;
    StairLength edge;       // at its edges
    StairLength overPoints; // what it takes up on the saw: edge + width·h/b when angled
    bool angled = false;    // both ends cut parallel, at the stair angle from square
    std::int32_t width = 0; // across the cut, in the railing plane
    std::int64_t count = 0;
    double kilogramsEach = 0.0; // from the edge length: a parallelogram weighs as its rectangle
};

// The holes of a rail the bars pass through, along the rail from its own end.
struct RailHoles {
    JobPart part = JobPart::TopRail;
    std::int32_t size = 0; // the hole's width (a slot's width on a stair)
    // Along the rail on a stair: size·√(h²+b²)/b at the face, and longer by e·h/b where the
    // hole runs square to the face through material e thick (a tube's wall, else the rail).
    StairLength slotLength;
    // Tenths; for a rail between the posts one list per field, for one running through one list.
    std::vector<std::vector<Int128>> centres;
};

enum class PartsKind {
    Problems, // an entry cannot be used: problems names each; nothing else is set
    Listed,   // pieces and holes are set
};

struct JobParts {
    PartsKind kind = PartsKind::Problems;
    std::vector<PartsProblem> problems;
    LengthScale scale{0, 1, 1};
    double angleDegrees = 0.0; // the stair angle α; 0 when level
    Material material = Material::Steel;
    std::vector<JobPiece> pieces; // bars, posts, top rail, bottom rail, handrail
    std::vector<RailHoles> holes;
};

// run.kind must be RunKind::Laid.
JobParts MakeParts(const RailRun& run, const PartsEntries& entries);

} // namespace varnholt::calc
