// Timing for the benchmarks that compare the program with a baseline in the same run: the
// two take turns, so that a change in the machine's load falls on both alike.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace varnholt::bench {

inline double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double Milliseconds(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The medians of rounds runs of program and baseline, taking turns; none if any run failed.
template <typename Program, typename Baseline>
std::optional<std::pair<double, double>> Alternated(int rounds, Program program,
                                                    Baseline baseline) {
    std::vector<double> programTimes;
    std::vector<double> baselineTimes;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<double> ours = program();
        const std::optional<double> theirs = baseline();
        if (!ours || !theirs)
            return std::nullopt;
        programTimes.push_back(*ours);
        baselineTimes.push_back(*theirs);
    }
    return std::pair(Median(programTimes), Median(baselineTimes));
}

} // namespace varnholt::bench
