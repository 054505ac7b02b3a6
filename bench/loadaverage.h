// What the benchmarks print of the machine's load beside their figures, so that a reader can
// tell a quiet run from a busy one.
#pragma once

#include <fstream>
#include <string>

// The line of /proc/loadavg: the 1-, 5- and 15-minute load averages and the running tasks.
inline std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string load;
    if (!std::getline(file, load))
        return "unknown";
    return load;
}
