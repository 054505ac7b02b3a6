// Times the bar spacing calculation against the pass-by-pass search it replaces, on the worked
// examples and on the longest search of 32-bit inputs, and prints how many times faster it is.
#include "calc/barsearch.h"
#include "calc/barspacing.h"
#include "calc/literalsearch.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

namespace {

struct Input {
    const char* name;
    std::int32_t s, a, g;
    bool longSearch = false; // about 1.07e9 passes: the pass-by-pass search runs once
};

const Input kInputs[] = {
    {"S12_A120_G1000", 12, 120, 1000},   {"S0_A120_G1000", 0, 120, 1000},
    {"S10_A120_G300", 10, 120, 300},     {"S12_A120_G121", 12, 120, 121},
    {"S0_A120_G1200", 0, 120, 1200},     {"S0_A125_G3001", 0, 125, 3001},
    {"S20_A150_G1000", 20, 150, 1000},   {"S500_A120_G1000", 500, 120, 1000},
    {"S600_A120_G1000", 600, 120, 1000}, {"S1_A1_G2147483647", 1, 1, 2147483647, true},
};

void Calculate(benchmark::State& state, const Input& input) {
    const std::string s = std::to_string(input.s);
    const std::string a = std::to_string(input.a);
    const std::string g = std::to_string(input.g);
    for (auto _ : state) {
        benchmark::DoNotOptimize(varnholt::CalculateBarSpacing(s, a, g, ",", "."));
    }
}

void ClosedFormSearch(benchmark::State& state, const Input& input) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(varnholt::calc::SearchBarCount(input.s, input.a, input.g));
    }
}

void LiteralSearch(benchmark::State& state, const Input& input) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(varnholt::calc::reference::LiteralSearch(
            input.s, input.a, input.g, std::numeric_limits<std::uint64_t>::max()));
    }
}

// Keeps the CPU time per iteration of every run, by benchmark name, next to the usual table.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                nanoseconds[run.run_name.function_name] =
                    run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

} // namespace

int main(int argc, char** argv) {
    for (const Input& input : kInputs) {
        const std::string name = input.name;
        benchmark::RegisterBenchmark(("Calculate/" + name).c_str(), Calculate, input);
        benchmark::RegisterBenchmark(("ClosedFormSearch/" + name).c_str(), ClosedFormSearch, input);
        auto* literal =
            benchmark::RegisterBenchmark(("LiteralSearch/" + name).c_str(), LiteralSearch, input);
        if (input.longSearch) {
            literal->Iterations(1)->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf(
        "\nCPU time per call, and how many times longer the pass-by-pass search takes than\n"
        "the whole calculation and than the closed-form search alone\n");
    std::printf("%-20s %14s %14s %16s %12s %12s\n", "input", "calculation", "closed form",
                "pass by pass", "/ calc.", "/ closed");
    for (const Input& input : kInputs) {
        const std::string name = input.name;
        const auto calculate = reporter.nanoseconds.find("Calculate/" + name);
        const auto closed = reporter.nanoseconds.find("ClosedFormSearch/" + name);
        const auto literal = reporter.nanoseconds.find("LiteralSearch/" + name);
        if (calculate == reporter.nanoseconds.end() || closed == reporter.nanoseconds.end() ||
            literal == reporter.nanoseconds.end()) {
            continue;
        }
        std::printf("%-20s %11.1f ns %11.1f ns %13.1f ns %11.3gx %11.3gx\n", input.name,
                    calculate->second, closed->second, literal->second,
                    literal->second / calculate->second, literal->second / closed->second);
    }
    return 0;
}
