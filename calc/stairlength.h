// Exact lengths of one railing job, stair or level: every length is (p + q·√D) / M with whole
// p and q, one radicand D = h² + b² and one denominator M for the whole job, so that lengths
// add as integers and compare exactly by signs and squares.
#pragma once

#include "calc/int128.h"

#include <cstdint>

namespace varnholt::calc {

// (whole + root·√D) / M, with D and M from the job's LengthScale.
struct StairLength {
    Int128 whole = 0;
    Int128 root = 0;
    friend StairLength operator+(StairLength x, StairLength y) {
        return {x.whole + y.whole, x.root + y.root};
    }
    friend StairLength operator-(StairLength x, StairLength y) {
        return {x.whole - y.whole, x.root - y.root};
    }
    friend StairLength operator*(Int128 k, StairLength x) { return {k * x.whole, k * x.root}; }
    friend bool operator==(const StairLength&, const StairLength&) = default;
};

// The slope of a job, reduced (17/29 for 170/290; 0/1 when level), and its common denominator
// M = fields · going. The bounds of the entries keep |whole| and |root|·√D of any sum the job
// forms below 2^62, so that their squares stay inside 128 bits.
class LengthScale {
public:
    // rise ≥ 0, going > 0, denominatorFactor > 0 (the number of equal fields, else 1).
    LengthScale(std::int32_t rise, std::int32_t going, std::int32_t denominatorFactor);

    std::int32_t Rise() const { return rise_; }
    std::int32_t Going() const { return going_; }
    Int128 Radicand() const { return radicand_; }
    Int128 Denominator() const { return denominator_; }
    bool Level() const { return rise_ == 0; }

    // numerator/denominator millimetres measured horizontally; denominator divides M.
    StairLength Horizontal(Int128 numerator, Int128 denominator) const;
    // The same horizontal length taken along the rail: · √D / b.
    StairLength AlongRail(Int128 numerator, Int128 denominator) const;
    // numerator/denominator · h/b: how far a vertical cut runs along a width across the rail.
    StairLength Slant(Int128 numerator, Int128 denominator) const;

    // -1, 0 or 1 as x is below, at or above 0.
    int Sign(StairLength x) const;
    int Compare(StairLength x, StairLength y) const { return Sign(x - y); }
    // The largest whole number of millimetres k with k ≤ x.
    Int128 FloorMillimetres(StairLength x) const;
    // The smallest whole k with k · (y) ≥ x, for y > 0 and x ≥ 0.
    Int128 CeilQuotient(StairLength x, StairLength y) const;
    // x in tenths of a millimetre, rounded once, an exact half away from zero.
    Int128 Tenths(StairLength x) const;
    double Millimetres(StairLength x) const;

private:
    // floor((x.whole + x.root·√D) / divisor), divisor > 0.
    Int128 Floor(StairLength x, Int128 divisor) const;

    std::int32_t rise_;
    std::int32_t going_;
    Int128 radicand_;
    Int128 denominator_;
};

} // namespace varnholt::calc
