/*
 * Turns the typed entries of a laid run into a list of pieces with their masses, and into hole
 * positions for the rails the bars pass through. MakeParts first reads the entries that the chosen
 * layouts need, gathering problems in one PartsReadings, and returns just those problems if there
 * are any. Otherwise it sets parts.scale, which AddPiece, AddRail and HolesOf all use, and then
 * adds bars, posts, rails and handrail in that order. Lengths stay exact; masses and the stair
 * angle are doubles.
 */
#include "calc/railparts.h"

#include "calc/jobentry.h"
#include "calc/texts.h"
#include "calc/workshopsheet.h"

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace varnholt::calc {

namespace {

// Collects problems across all reads instead of stopping at the first, so one pass can report
// every unusable entry.
class PartsReadings {
public:
    // The value comes back even when a problem was recorded, so callers may go on reading but must
    // not build on it until problems is known to be empty.
    std::int32_t Read(JobPart part, PartEntry entry, const std::string& text, ZeroAllowed zero) {
        const JobEntryReading reading = ReadJobEntry(text, zero);
        if (reading.message) {
            problems.push_back({part, entry, *reading.message});
        }
        return reading.value;
    }
    ProfileSize ReadProfile(JobPart part, const ProfileEntries& entries) {
        ProfileSize profile{entries.shape, 0, 0};
        profile.a = Read(part, PartEntry::Size, entries.a, ZeroAllowed::No);
        // Square and round bars keep t = 0 and their thickness text is never read, so text left
        // there cannot raise a problem.
        if (entries.shape != ProfileShape::Square && entries.shape != ProfileShape::Round) {
            const std::size_t before = problems.size();
            profile.t = Read(part, PartEntry::Thickness, entries.t, ZeroAllowed::No);
            // Judges the pair just when the thickness itself read without a problem and there is a
            // positive a to compare with, so one bad entry does not bring a second message. A tube
            // 42×21 is reported, since 2·21 is not below 42.
            if (problems.size() == before && profile.a > 0 && !ProfileSound(profile)) {
                problems.push_back(
                    {part, PartEntry::Thickness, std::string(texts::kEntryWallTooThick)});
            }
        }
        return profile;
    }
    std::vector<PartsProblem> problems;
};

// A rail's entries as numbers. Whatever the layout does not use stays 0, for instance the
// overhangs of a rail between the posts.
struct RailReading {
    ProfileSize profile;
    std::int32_t overhangStart = 0;
    std::int32_t overhangEnd = 0;
    std::int32_t holeSize = 0;
};

RailReading ReadRail(PartsReadings& readings, JobPart part, const RailEntries& entries,
                     std::int32_t s) {
    RailReading rail;
    // A rail that is not there has none of its texts read, so they cannot block the job.
    if (entries.layout == RailLayout::None) {
        return rail;
    }
    rail.profile = readings.ReadProfile(part, entries.profile);
    if (entries.layout == RailLayout::Through) {
        rail.overhangStart =
            readings.Read(part, PartEntry::OverhangStart, entries.overhangStart, ZeroAllowed::Yes);
        rail.overhangEnd =
            readings.Read(part, PartEntry::OverhangEnd, entries.overhangEnd, ZeroAllowed::Yes);
    }
    if (entries.holed) {
        // An empty text, or one of blanks and tabs alone, means bar size plus 1: a 12 mm bar gets
        // a 13 mm hole. It has to be caught before Read, which would take the text as an entry.
        rail.holeSize =
            entries.holeSize.find_first_not_of(" \t") == std::string::npos
                ? s + 1
                : readings.Read(part, PartEntry::HoleSize, entries.holeSize, ZeroAllowed::No);
    }
    return rail;
}

// The rail's measure in the railing plane, square to its length.
std::int32_t DepthInPlane(const ProfileSize& profile, bool flatStanding) {
    // A flat bar 40×8 counts 8 when lying and 40 when standing; other shapes count a whatever
    // flatStanding says.
    return profile.shape == ProfileShape::Flat && !flatStanding ? profile.t : profile.a;
}

// What a hole made square to the rail's face runs through: a tube's wall, else the whole rail.
std::int32_t HoledThickness(const ProfileSize& profile, bool flatStanding) {
    if (profile.shape == ProfileShape::SquareTube || profile.shape == ProfileShape::RoundTube) {
        return profile.t;
    }
    return DepthInPlane(profile, flatStanding);
}

// Takes the piece by value, so the mass can be filled in here for every caller. parts.scale, edge
// and profile must be set before the call.
void AddPiece(JobParts& parts, JobPiece piece, Material material) {
    piece.kilogramsEach =
        KilogramsPerMetre(piece.profile, material) * parts.scale.Millimetres(piece.edge) / 1000.0;
    // Pieces alike in part, profile and both lengths become one entry with a higher count: fields
    // of 900, 1200 and 900 give a 900 entry with count 2 and a 1200 entry with count 1. Width and
    // angled need no comparison, because within one run they are the same for all pieces of a
    // part. The linear search keeps the order of first appearance.
    for (JobPiece& listed : parts.pieces) {
        if (listed.part == piece.part && listed.profile == piece.profile &&
            listed.edge == piece.edge && listed.overPoints == piece.overPoints) {
            listed.count += piece.count;
            return;
        }
    }
    parts.pieces.push_back(piece);
}

// The centre of bar number bar in field from the field's left post, exactly: MarkBar of the
// dimensions scaled by the width's denominator.
ExactLength BarCentre(const RailRun& run, const RunFieldFigures& field, std::int64_t bar) {
    // A field width may be a fraction, but MarkBar takes whole numbers. For a width of 1000/3 and
    // s = 12, it is called with 36 and 1000, both in thirds, and the result's denominator is
    // multiplied by 3 to return to millimetres.
    const Int128 d = field.width.denominator;
    const BarMarks marks =
        MarkBar(static_cast<std::int32_t>(run.s * d),
                static_cast<std::int32_t>(field.width.numerator), field.bars, bar);
    return {marks.centre.numerator, marks.centre.denominator * d};
}

RailHoles HolesOf(const RailRun& run, const JobParts& parts, JobPart part,
                  const RailEntries& entries, const RailReading& rail) {
    RailHoles holes;
    holes.part = part;
    holes.size = rail.holeSize;
    holes.slotLength = parts.scale.AlongRail(rail.holeSize, 1) +
                       parts.scale.Slant(HoledThickness(rail.profile, entries.flatStanding), 1);
    // A rail running through has one list for its whole length, opened before the loop. A rail
    // between the posts opens a list per field, even for a field without bars, so list positions
    // match field positions.
    const bool through = entries.layout == RailLayout::Through;
    if (through) {
        holes.centres.emplace_back();
    }
    for (const RunFieldFigures& field : run.fields) {
        if (!through) {
            holes.centres.emplace_back();
        }
        for (std::int64_t bar = 1; bar <= field.bars; ++bar) {
            ExactLength x = BarCentre(run, field, bar);
            Int128 offset = 0;
            if (through) {
                // Adds the field's start to the centre over a common denominator, which moves the
                // origin from the field's left post to the outer face of the first post.
                x = {x.numerator * field.start.denominator + field.start.numerator * x.denominator,
                     x.denominator * field.start.denominator};
                // The overhang is already measured along the rail, so it skips the slope
                // conversion and is just brought to tenths: 50 mm adds 500.
                offset = Int128{10} * rail.overhangStart;
            }
            holes.centres.back().push_back(
                offset + TenthsAlongRail(x.numerator, x.denominator, run.rise, run.going));
        }
    }
    return holes;
}

void AddRail(JobParts& parts, const RailRun& run, JobPart part, const RailEntries& entries,
             const RailReading& rail, Material material) {
    const LengthScale& scale = parts.scale;
    JobPiece piece;
    piece.part = part;
    piece.profile = rail.profile;
    piece.width = DepthInPlane(rail.profile, entries.flatStanding);
    if (entries.layout == RailLayout::Through) {
        // The run's length is horizontal and is converted to the slope. The overhangs are typed
        // along the rail and go in unconverted, summed in 128 bits so that two large entries
        // cannot overflow.
        piece.edge = scale.AlongRail(run.length.numerator, run.length.denominator) +
                     scale.Horizontal(Int128{rail.overhangStart} + rail.overhangEnd, 1);
        // Through rails are not angled, so they take up no more on the saw than their edge length.
        piece.overPoints = piece.edge;
        piece.count = 1;
        AddPiece(parts, piece, material);
        return;
    }
    // Cut vertical against the posts: a parallelogram d·h/b longer over its points.
    piece.angled = !scale.Level();
    // Adds one piece per field and leaves it to AddPiece to join equal ones, so equal fields end
    // as a single entry.
    for (const RunFieldFigures& field : run.fields) {
        piece.edge = scale.AlongRail(field.width.numerator, field.width.denominator);
        piece.overPoints = piece.edge + scale.Slant(piece.width, 1);
        piece.count = 1;
        AddPiece(parts, piece, material);
    }
}

} // namespace

// Reads everything before computing anything; the order of the reads is the order in which
// problems are listed.
JobParts MakeParts(const RailRun& run, const PartsEntries& entries) {
    PartsReadings readings;
    const std::int32_t height =
        readings.Read(JobPart::Bars, PartEntry::Height, entries.height, ZeroAllowed::No);
    // The bar's a is the S the run was laid out with, not an entry; t stays 0 unless the bar is
    // flat.
    ProfileSize barProfile{entries.barShape, run.s, 0};
    if (entries.barShape == ProfileShape::Flat) {
        barProfile.t =
            readings.Read(JobPart::Bars, PartEntry::Across, entries.barAcross, ZeroAllowed::No);
    }
    const std::int32_t postLength =
        readings.Read(JobPart::Posts, PartEntry::Length, entries.postLength, ZeroAllowed::No);
    const ProfileSize postProfile = readings.ReadProfile(JobPart::Posts, entries.postProfile);
    const RailReading top = ReadRail(readings, JobPart::TopRail, entries.topRail, run.s);
    const RailReading bottom = ReadRail(readings, JobPart::BottomRail, entries.bottomRail, run.s);
    RailReading handrail;
    if (entries.handrail) {
        handrail.profile = readings.ReadProfile(JobPart::Handrail, entries.handrailProfile);
        handrail.overhangStart = readings.Read(JobPart::Handrail, PartEntry::OverhangStart,
                                               entries.handrailOverhangStart, ZeroAllowed::Yes);
        handrail.overhangEnd = readings.Read(JobPart::Handrail, PartEntry::OverhangEnd,
                                             entries.handrailOverhangEnd, ZeroAllowed::Yes);
    }
    JobParts parts;
    // The early return leaves kind at its default, Problems, and the lists of pieces and holes
    // empty.
    if (!readings.problems.empty()) {
        parts.problems = std::move(readings.problems);
        return parts;
    }
    parts.kind = PartsKind::Listed;
    // Must come before the first piece, because every length and mass below is worked out with
    // this scale.
    parts.scale = LengthScale(run.rise, run.going, run.fieldDenominator);
    parts.material = entries.material;
    parts.angleDegrees = std::atan2(static_cast<double>(run.rise), static_cast<double>(run.going)) *
                         180.0 / std::numbers::pi;
    const LengthScale& scale = parts.scale;

    // A bar runs through each holed rail, by the rail's vertical thickness d·√(h²+b²)/b.
    JobPiece bar;
    bar.part = JobPart::Bars;
    bar.profile = barProfile;
    bar.width = run.s;
    bar.edge = scale.Horizontal(height, 1);
    // Changes bar.edge in place, so both rails have to be added before overPoints is derived from
    // it. A rail that is absent or not holed adds nothing: the bar ends against it.
    const auto throughRail = [&](const RailEntries& rail, const RailReading& reading) {
        if (rail.layout != RailLayout::None && rail.holed) {
            bar.edge =
                bar.edge + scale.AlongRail(DepthInPlane(reading.profile, rail.flatStanding), 1);
        }
    };
    throughRail(entries.topRail, top);
    throughRail(entries.bottomRail, bottom);
    bar.angled = !scale.Level();
    bar.overPoints = bar.edge + scale.Slant(run.s, 1);
    bar.count = run.bars;
    // A run whose fields are all narrow enough to stay open has no bars, and an entry with count 0
    // is left out.
    if (bar.count > 0) {
        AddPiece(parts, bar, entries.material);
    }

    JobPiece post;
    post.part = JobPart::Posts;
    post.profile = postProfile;
    post.width = postProfile.a;
    post.edge = scale.Horizontal(postLength, 1);
    post.overPoints = post.edge;
    post.count = run.Posts();
    AddPiece(parts, post, entries.material);

    // The tuples hold pointers, so the entries and readings are not copied; top before bottom sets
    // the order of both pieces and holes.
    for (const auto& [part, railEntries, reading] :
         {std::tuple{JobPart::TopRail, &entries.topRail, &top},
          std::tuple{JobPart::BottomRail, &entries.bottomRail, &bottom}}) {
        if (railEntries->layout == RailLayout::None) {
            continue;
        }
        AddRail(parts, run, part, *railEntries, *reading, entries.material);
        if (railEntries->holed) {
            parts.holes.push_back(HolesOf(run, parts, part, *railEntries, *reading));
        }
    }
    if (entries.handrail) {
        // The handrail borrows the through-rail path of AddRail, which takes just layout and
        // flatStanding from these entries. The sizes and overhangs come from the handrail reading,
        // and a flat handrail counts as lying.
        RailEntries through;
        through.layout = RailLayout::Through;
        AddRail(parts, run, JobPart::Handrail, through, handrail, entries.material);
    }
    return parts;
}

} // namespace varnholt::calc
