/*
 * Turns the outcome of ReadEntry into a value or a German message, so a caller tests message
 * before it uses value, which is 0 on refusal.
 */
#include "calc/jobentry.h"

#include "calc/texts.h"
#include "calc/workshopsheet.h"

namespace varnholt::calc {

JobEntryReading ReadJobEntry(std::string_view text, ZeroAllowed zero) {
    const EntryReading reading = ReadEntry(text, kLargestSheetMillimetres);
    if (!reading.problem) {
        // Zero reads without a problem, so only this check refuses it: a kerf may be 0, a stock
        // length may not.
        if (reading.value == 0 && zero == ZeroAllowed::No) {
            return {0, std::string(texts::kEntryZero)};
        }
        return {reading.value, std::nullopt};
    }
    switch (*reading.problem) {
    case EntryProblem::Empty:
        return {0, std::string(texts::kEntryEmpty)};
    case EntryProblem::Negative:
        return {0, std::string(texts::kEntryNegative)};
    case EntryProblem::TooLarge:
        return {0, std::string(texts::kEntryTooLarge)};
    default:
        return {0, std::string(texts::kEntryNotWhole)};
    }
}

} // namespace varnholt::calc
